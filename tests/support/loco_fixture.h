// Locomotives and trains of the tests: records, working directories with LOKS/ and the bundled
// descriptions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driving/loco.h"
#include "driving/train.h"
#include "platform/graphics.h"
#include "tests/temp_directory.h"

namespace test_support {

// A description in the tool's text format with every field set to its own value.
extern const std::string_view fullDescription;

// A record that can work: name "Test 1", 4 axles, 160 km/h, categories RE and RB.
Loco PlainLoco();

// A locomotive that allows every category: 80 t, 19 m, maximum speed 250 km/h, 4 axles,
// power constant 4000 kN km/h (190 kN at the start), tractive effort 300 kN, adhesive mass
// 80 t, running resistance 2000 N at standstill.
Loco EveryCategoryLoco();

// A locomotive without running resistance, as a multiple unit (no wagon resistance), whose
// tractive effort and adhesion never bind: traction is bounded only by the plan's acceleration.
Loco IdealLoco(double powerConstant = 1000);

// An electric locomotive of 86 t for 200 km/h: power constant 23040 kN km/h, tractive effort
// 300 kN, dynamic brake 60 %, anti-slip, running resistance terms 1700, 12 and 0.55 with speed
// offset 15, one unit, 19.6 m, the eye 3.45 m high and 0.6 m right, speedometer scale 1.2, LZB,
// every category, 4 axles, and a cab frame of pillars, roof, visor, desk and mirror (13 shapes).
Loco CabFrameLoco();

// A train of the category with the given mass, length and maximum speed.
TrainData Train(std::uint8_t category, double mass, double length, std::int16_t maxSpeed);

// A train of the category behind `loco`: `coaches` coaches of `coachMass` kg and 26.4 m each,
// the brake moving `brakeRate` percent per second, 150 brake percent, 65 km/h allowed after a
// signal at stop.
TrainData CoachTrain(std::uint8_t category, const Loco& loco, int coaches, double coachMass,
                     std::int16_t maxSpeed, double brakeRate);

// A fresh temporary directory made the current one (drive 0), with an empty LOKS/ in it;
// drives A: and B: are not ready unless set with SetDrive. Everything is undone on destruction.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    const std::string& Path() const { return directory.Path(); }
    std::string Loks() const { return Path() + "/LOKS"; }
    // Makes drive 1 (A:) or 2 (B:) the directory `name` under this one (created, with LOKS/).
    std::string SetDrive(int drive, const std::string& name);
    // Writes a record as LOKS/<name> of the directory `dir` (default: this one).
    void Put(const std::string& name, const Loco& loco, const std::string& dir = {});
    void PutBytes(const std::string& name, const std::vector<std::uint8_t>& bytes,
                  const std::string& dir = {});

private:
    TempWorkDirectory directory;
};

// The bundled descriptions: file paths, sorted.
std::vector<std::string> BundledDescriptions();
std::string ReadText(const std::string& path);

}  // namespace test_support
