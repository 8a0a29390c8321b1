// Whole drives for the tests and the picture tool: a bundled route with a locomotive, set up as
// the main cycle sets it up (train, stops, tracks, mass, timetable), and a scripted driver who
// reads the cab message, the speed, the signals and the limits ahead and presses one key per
// pass.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "simulator/simulator.h"
#include "tools/route_builder.h"

namespace whole_drive {

// The locomotive of a plain-text description as the catalogue loads it: through its file
// record, with the speedometer scale derived where the file leaves it open. Nothing, with the
// reason in `error`, when the description cannot be read.
std::optional<Loco> DescribedLoco(std::string_view description, std::string& error);

// What the driver does and leaves undone.
struct DriverRules {
    bool obeySignals = true;    // stops short of a signal at stop
    int ignoreMagnetsFrom = 0;  // Enter when a magnet asks for it, but not from this point on
    int cruiseKmh = 999;        // never faster than this
    double sifaSeconds = 15;    // acknowledges SIFA this long after the last acknowledgement
};

// A stop the train made: the stop record at whose stopping place it stood, and when.
struct StopMade {
    int stopRecord;
    double simTime;
};

class WholeDrive {
public:
    // Route `routeIndex` of the bundled ones, the locomotive, the keys of the train set-up
    // (category, wagons, stop question), the random seed and the time of day and date of the
    // headless clock. The set-up should leave none of its keys (backend.KeysLeft()).
    WholeDrive(int routeIndex, const Loco& locomotive, std::string_view setUpKeys,
               TimeOfDay start = {12, 0, 0, 0}, Date date = {2026, 6, 15, 1},
               std::uint32_t seed = 1990);

    // The stop records marked for a stop by the set-up (start station excluded).
    std::vector<int> PlannedStops() const;

    // The start of the drive, as the main cycle starts it.
    void Start();
    // One pass: the driver's key for it (if any), then the pass itself. After it the page just
    // drawn is the one shown.
    void Pass();
    // Passes until the drive ends or `passes` have run; true when the drive ended.
    bool RunToEnd(int passes = 400000);
    // Passes until `until` holds after a pass (or the drive ends); true when it held.
    bool RunUntil(const std::function<bool(const WholeDrive&)>& until, int passes = 400000);
    // The steps after the drive with the keys for the evaluation and the diagram pages; they
    // should leave none of them (backend.KeysLeft()).
    void End();

    // A key for the next pass, before the driver's own.
    void Press(std::uint8_t character, std::uint8_t scanCode = 0);

    // The whole screen as drawn by the last pass, as a PNG file.
    bool SaveScreen(const std::string& path);

    HeadlessBackend backend;
    Machine machine;
    RouteBuilder builder;
    std::unique_ptr<Simulator> sim;
    DriverRules rules;
    int passMs = 0;  // virtual time each pass takes before its clock step; 0: the minimum pass
    std::vector<StopMade> stops;
    int passCount = 0;
    std::int16_t topSpeed = 0;
    bool forcedBrakeSeen = false;

private:
    std::optional<KeyEvent> ChooseKey() const;
    std::vector<KeyEvent> pressed;
    Text<40> lastMessage;
};

}  // namespace whole_drive
