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

// Supplies the locomotives, trains, description files and working directories that tests share,
// and a reference drawing of the cab frame. The locomotives are built in memory; WorkDir writes
// them as sealed records into LOKS folders and points the drive variables of the environment at
// such folders. The text below exercises the description parser, with one shape line for each kind
// that DrawCabFrame can draw.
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

// Fields not set here keep the defaults of Loco. EveryCategoryLoco builds on this one, so a change
// here reaches it too.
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
    // Bits 4 and 6, which make 16 + 64 = 80.
    loco.categoryMask = (1 << 4) | (1 << 6);
    return loco;
}

Loco EveryCategoryLoco() {
    Loco loco = PlainLoco();
    loco.seriesName = Text<20>("T 101");
    loco.maxSpeed = 250;
    loco.maxDynamicBrake = 60;
    loco.powerConstant = 4000;
    loco.locoMass = loco.adhesiveMass = 80000;
    loco.locoLength = 19;
    loco.resistA = 2000;
    // Sets the ten lowest bits, 0 to 9.
    loco.categoryMask = 0x3FF;
    return loco;
}

// Tractive effort and adhesive mass are set so high that they never limit the pull, which leaves
// the power constant to decide. The round mass and length keep expected values easy to work out by
// hand.
Loco IdealLoco(double powerConstant) {
    Loco loco;
    loco.seriesName = Text<20>("120");
    loco.maxSpeed = 250;
    loco.powerConstant = powerConstant;
    loco.maxTractiveEffort = 1e9;
    loco.locoMass = 100000;
    loco.adhesiveMass = 1e9;
    loco.locoLength = 100;
    loco.unitCount = 1;
    loco.multipleUnit = true;
    loco.categoryMask = 0x3FF;
    return loco;
}

// Sets only what the caller chooses and a fixed train number; the rest stays at the defaults of
// TrainData.
TrainData Train(std::uint8_t category, double mass, double length, std::int16_t maxSpeed) {
    TrainData train;
    train.category = category;
    train.mass = mass;
    train.length = length;
    train.maxSpeed = maxSpeed;
    train.trainNumber = 4711;
    return train;
}

// Clears both drive variables, so that settings from the calling shell or an earlier test cannot
// redirect this one.
WorkDir::WorkDir() {
    std::filesystem::create_directory(Loks());
    ::unsetenv("KOLUMAR_DRIVE_A");
    ::unsetenv("KOLUMAR_DRIVE_B");
}

// The environment belongs to the whole process, so drives set here would otherwise carry over into
// later tests.
WorkDir::~WorkDir() {
    ::unsetenv("KOLUMAR_DRIVE_A");
    ::unsetenv("KOLUMAR_DRIVE_B");
}

// Drive 1 sets the variable for A, any other number the one for B, replacing an earlier value. The
// returned path can be passed to Put as its directory.
std::string WorkDir::SetDrive(int drive, const std::string& name) {
    const std::string dir = Path() + "/" + name;
    std::filesystem::create_directories(dir + "/LOKS");
    ::setenv(drive == 1 ? "KOLUMAR_DRIVE_A" : "KOLUMAR_DRIVE_B", dir.c_str(), 1);
    return dir;
}

// Seals the locomotive into a valid record first; PutBytes takes any bytes and so can also write
// damaged files.
void WorkDir::Put(const std::string& name, const Loco& loco, const std::string& dir) {
    const LocoRecordBytes bytes = SealLocoRecord(loco);
    PutBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), dir);
}

void WorkDir::PutBytes(const std::string& name, const std::vector<std::uint8_t>& bytes,
                       const std::string& dir) {
    // An empty directory name means the working directory itself. The LOKS folder must already
    // exist, since opening a stream creates none; a file of the same name is overwritten.
    std::ofstream out((dir.empty() ? Path() : dir) + "/LOKS/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::vector<std::string> BundledDescriptions() {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KOLUMAR_SOURCE_DIR) + "/data/locos"))
        if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    // Directory iteration has no fixed order, so sorting keeps the sequence the same on each
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void DrawCabFrame(Graphics& graphics, const Loco& loco, bool tunnelAhead) {
    const CabViewport view = CabViewportOf(loco);
    // Shape coordinates count from the corner of this viewport, and clipping cuts off what reaches
    // beyond it. Shapes are drawn in stored order, so later ones cover earlier ones.
    graphics.SetViewPort(view.x1, view.y1, view.x2, view.y2, true);
    for (const CabShape& shape : loco.cabShapes) {
        // Ahead of a tunnel, colours above 3 all become 10: 12 turns into 10, while 3 stays.
        const int colour = tunnelAhead && shape.colour > 3 ? 10 : shape.colour;
        Point points[4];
        // All four points are copied whatever the kind; each case uses only as many as it needs.
        for (int p = 0; p < 4; ++p) points[p] = {shape.x[p], shape.y[p]};
        switch (shape.kind) {
            case '4':
            case '3':
                graphics.SetColor(colour);
                graphics.SetFillStyle(FillStyle::Solid, colour);
                // The kind's digit is the number of corners, so '3' fills a triangle and '4' a
                // quadrilateral.
                graphics.FillPoly(shape.kind - '0', points);
                break;
            case 'B':
                // A bar has no outline and takes its colour from the fill style alone, so the
                // drawing colour is not set.
                graphics.SetFillStyle(FillStyle::Solid, colour);
                graphics.Bar(points[0].x, points[0].y, points[1].x, points[1].y);
                break;
            case 'L':
                graphics.SetColor(colour);
                graphics.Line(points[0].x, points[0].y, points[1].x, points[1].y);
                break;
            case 'Z':
                graphics.SetColor(colour);
                // Three lines join the four points into an open path; the last point is not joined
                // to the first.
                for (int p = 0; p < 3; ++p)
                    graphics.Line(points[p].x, points[p].y, points[p + 1].x, points[p + 1].y);
                break;
            default:
                break;
        }
    }
}

}  // namespace test_support
