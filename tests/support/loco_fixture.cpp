// Locomotives and trains of the tests.
#include "tests/support/loco_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

// Supplies fixed test data: a description text, locomotive and train records, and a directory tree
// to hold record files. The record functions set the fields a test relies on and leave the rest at
// the type's defaults, so a changed default reaches the tests through them. WorkDir owns the
// temporary directory, SetDrive adds drives below it through environment variables, and Put seals
// a record and hands the bytes to PutBytes. Those variables belong to the whole process, so two
// WorkDir objects alive at once would share their drive settings.
const std::string_view fullDescription = R"(# every field with a value of its own
file = LOK1C.V29
seriesName = Prüf 1
maxSpeed = 151
axleCount = 6
maxDynamicBrake = 45
cabViewX = 64
powerConstant = 12345.6
maxTractiveEffort = 271.3
locoMass = 84500
adhesiveMass = 84000.5
locoLength = 19.5
speedoScale = 1.1
unitCount = 1
resistA = 1234.5
resistB = 11.25
resistC = 0.573
resistSpeedOffset = -14.5
eyeHeight = 3.45
eyeLateral = -0.61
hasLzb = yes
antiSlip = no
sandOn = yes
multipleUnit = no
tractionSound = yes
multiTraction = yes
tilting = no
categories = IC-Airport RE Gag
shape = 4 12  0 0  52 0  96 145  -3 146
shape = 3 11  1 2  3 4  5 6
shape = B 10  7 8  9 10
shape = L 0  11 12  13 14
shape = Z 15  15 16  17 18  19 20  -32768 32767
)";

Loco PlainLoco() {
    Loco loco;
    loco.seriesName = Text<20>("Test 1");
    loco.maxSpeed = 160;
    loco.axleCount = 4;
    loco.maxDynamicBrake = 50;
    loco.cabViewX = 64;
    loco.powerConstant = 18000;
    loco.maxTractiveEffort = 300;
    loco.locoMass = 84000;
    loco.adhesiveMass = 84000;
    loco.locoLength = 19.5;
    loco.speedoScale = 1.5;
    loco.unitCount = 1;
    loco.resistA = 1500;
    loco.eyeHeight = 3.5;
    loco.eyeLateral = 0.6;
    // Categories are bits of a mask: bits 4 and 6 together give 0x50.
    loco.categoryMask = (1 << 4) | (1 << 6);
    return loco;
}

// Starts from PlainLoco, so the axle count, tractive effort, speedometer scale and eye position
// come from there; changing them in PlainLoco changes this locomotive too.
Loco EveryCategoryLoco() {
    Loco loco = PlainLoco();
    loco.seriesName = Text<20>("T 101");
    loco.maxSpeed = 250;
    loco.maxDynamicBrake = 60;
    loco.powerConstant = 4000;
    loco.locoMass = loco.adhesiveMass = 80000;
    loco.locoLength = 19;
    loco.resistA = 2000;
    loco.categoryMask = 0x3FF;
    return loco;
}

Loco IdealLoco(double powerConstant) {
    Loco loco;
    loco.seriesName = Text<20>("120");
    loco.maxSpeed = 250;
    loco.powerConstant = powerConstant;
    // The two values of 1e9 are limits far above what any test train can reach, so neither ever
    // decides the traction.
    loco.maxTractiveEffort = 1e9;
    loco.locoMass = 100000;
    loco.adhesiveMass = 1e9;
    loco.locoLength = 100;
    loco.unitCount = 1;
    loco.multipleUnit = true;
    loco.categoryMask = 0x3FF;
    return loco;
}

Loco CabFrameLoco() {
    Loco loco;
    loco.seriesName = Text<20>("Bench");
    loco.maxSpeed = 200;
    loco.axleCount = 4;
    loco.maxDynamicBrake = 60;
    loco.cabViewX = 64;
    loco.powerConstant = 23040;
    loco.maxTractiveEffort = 300;
    loco.locoMass = loco.adhesiveMass = 86000;
    loco.locoLength = 19.6;
    loco.speedoScale = 1.2;
    loco.unitCount = 1;
    loco.resistA = 1700;
    loco.resistB = 12;
    loco.resistC = 0.55;
    loco.resistSpeedOffset = 15;
    loco.eyeHeight = 3.45;
    loco.eyeLateral = 0.6;
    loco.hasLzb = true;
    loco.antiSlip = true;
    loco.categoryMask = 0x3ff;
    const CabShape shapes[] = {
        {'B', 12, {0, 510, 0, 0}, {0, 9, 0, 0}},
        {'4', 12, {0, 52, 96, 0}, {0, 0, 145, 145}},
        {'4', 12, {474, 510, 510, 452}, {0, 0, 145, 145}},
        {'4', 10, {52, 474, 471, 55}, {9, 9, 16, 16}},
        {'4', 11, {0, 510, 510, 0}, {127, 131, 145, 145}},
        {'4', 10, {246, 424, 432, 238}, {131, 133, 145, 145}},
        {'L', 0, {92, 455, 0, 0}, {127, 131, 0, 0}},
        {'L', 0, {55, 92, 0, 0}, {16, 127, 0, 0}},
        {'L', 0, {471, 455, 0, 0}, {16, 131, 0, 0}},
        {'Z', 0, {489, 503, 503, 489}, {38, 38, 64, 64}},
        {'B', 10, {118, 182, 0, 0}, {134, 142, 0, 0}},
        {'B', 3, {128, 136, 0, 0}, {136, 140, 0, 0}},
        {'B', 1, {300, 306, 0, 0}, {137, 141, 0, 0}},
    };
    // Fills the first 13 slots of cabShapes in this order; slots behind them keep their default
    // contents.
    for (std::size_t i = 0; i < std::size(shapes); ++i) loco.cabShapes[i] = shapes[i];
    return loco;
}

TrainData Train(std::uint8_t category, double mass, double length, std::int16_t maxSpeed) {
    TrainData train;
    train.category = category;
    train.mass = mass;
    train.length = length;
    train.maxSpeed = maxSpeed;
    train.trainNumber = 4711;
    return train;
}

TrainData CoachTrain(std::uint8_t category, const Loco& loco, int coaches, double coachMass,
                     std::int16_t maxSpeed, double brakeRate) {
    // Mass and length include the locomotive. With EveryCategoryLoco and 5 coaches of 40000 kg
    // this gives 80000 + 200000 = 280000 kg and 19 + 132 = 151 m.
    TrainData train = Train(category, loco.locoMass + coaches * coachMass,
                            loco.locoLength + coaches * 26.4, maxSpeed);
    train.brakeRate = brakeRate;
    train.brakePercentage = 150;
    train.redSignalSpeed = 65;
    return train;
}

WorkDir::WorkDir() {
    // The member `directory` is constructed before this body runs, so Path() is already valid
    // here. The drive variables are cleared so that settings from the caller's environment cannot
    // leak into a test.
    std::filesystem::create_directory(Loks());
    ::unsetenv("KOLUMAR_DRIVE_A");
    ::unsetenv("KOLUMAR_DRIVE_B");
}

WorkDir::~WorkDir() {
    ::unsetenv("KOLUMAR_DRIVE_A");
    ::unsetenv("KOLUMAR_DRIVE_B");
}

std::string WorkDir::SetDrive(int drive, const std::string& name) {
    const std::string dir = Path() + "/" + name;
    // Creates the drive directory and its LOKS/ in one step and accepts directories that exist
    // already, so a drive can be set repeatedly.
    std::filesystem::create_directories(dir + "/LOKS");
    ::setenv(drive == 1 ? "KOLUMAR_DRIVE_A" : "KOLUMAR_DRIVE_B", dir.c_str(), 1);
    return dir;
}

void WorkDir::Put(const std::string& name, const Loco& loco, const std::string& dir) {
    const LocoRecordBytes bytes = SealLocoRecord(loco);
    PutBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), dir);
}

void WorkDir::PutBytes(const std::string& name, const std::vector<std::uint8_t>& bytes,
                       const std::string& dir) {
    // The stream creates the file but no directories, so `dir` has to contain LOKS/ already, as a
    // path returned by SetDrive does.
    std::ofstream out((dir.empty() ? Path() : dir) + "/LOKS/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::vector<std::string> BundledDescriptions() {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KOLUMAR_SOURCE_DIR) + "/data/locos"))
        if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    // Directory iteration has no defined order; sorting keeps the sequence the same on every
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadText(const std::string& path) {
    // Binary mode keeps line ends as stored. A file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test_support
