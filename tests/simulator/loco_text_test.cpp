// Tests of the plain-text locomotive descriptions and of the bundled locomotive set, including
// what their cab frames leave visible.
#include "tools/loco_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "cabview/cab_overlay.h"
#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "platform/numbers.h"
#include "tests/support/loco_fixture.h"

using namespace test_support;

namespace {

// The full description with the line starting with `key =` replaced (or removed when
// `line` is empty), or `line` appended when no such key is there.
std::string WithLine(const std::string& key, const std::string& line) {
    std::string text(fullDescription);
    // The newline ties the search to the start of a line, and " = " to the end of the key, so a
    // key is not found inside another one. The first line of the text has no newline before it and
    // cannot be replaced.
    const std::size_t at = text.find("\n" + key + " = ");
    // The description has to end with a newline, or the added line would run on from its last one.
    if (at == std::string::npos) return text + line + "\n";
    const std::size_t end = text.find('\n', at + 1);
    // An empty replacement takes the old line's newline along, so later lines move up by one; the
    // tilting case, with a newline inside its replacement, moves them down by one.
    return text.substr(0, at + 1) + line + (line.empty() ? "" : "\n") + text.substr(end + 1);
}

// Several values sit just past a limit: 40000 does not fit a 16-bit integer, 1e39 exceeds the
// largest Real48 (about 1.7e38), "Einundzwanzig Zeichen" has 21 characters for a name of 20, and
// colour 16 follows 15. The two "cannot work" cases are well-formed lines whose values are refused
// for the locomotive as a whole.
TEST(LocoText, FaultyDescriptionsAreRejectedWithTheirLine) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {WithLine("maxSpeed", "maxSpeed = 151 km/h"), "line 4: maxSpeed: a whole number"},
        {WithLine("axleCount", "axleCount = 40000"), "line 5: axleCount: a whole number"},
        {WithLine("locoMass", "locoMass = 1e39"), "line 10: locoMass: a number"},
        {WithLine("locoMass", "locoMass = inf"), "line 10: locoMass: a number"},
        {WithLine("locoMass", "locoMass = 8,5"), "line 10: locoMass: a number"},
        {WithLine("hasLzb", "hasLzb = 1"), "hasLzb: yes or no"},
        {WithLine("categories", "categories = IC ICX"), "categories:"},
        {WithLine("categories", "categories ="), "categories:"},
        {WithLine("file", "file = LOK1A.V30"), "line 2: file must be"},
        {WithLine("file", "file = ../LOK1A.V29"), "line 2: file must be"},
        {WithLine("file", "file = lok1a.v29"), "line 2: file must be"},
        {WithLine("file", "file = LOK9A.V29"), "line 2: file must be"},
        {WithLine("seriesName", "seriesName = Einundzwanzig Zeichen"), "line 3: seriesName"},
        {WithLine("seriesName", "seriesName = Lok €"), "line 3: seriesName"},
        {WithLine("tilting", "tilting = no\ntilting = yes"), "line 28: key tilting given twice"},
        {WithLine("colour", "colour = 3"), "unknown key colour"},
        {WithLine("junk", "just words"), "key = value expected"},
        {WithLine("maxSpeed", ""), "missing key maxSpeed"},
        {WithLine("file", ""), "missing key file"},
        {WithLine("shape", "shape = 5 1  1 1  2 2"), "kind must be"},
        {WithLine("shape", "shape = 4 16  1 1  2 2  3 3  4 4"), "colour must be 0..15"},
        {WithLine("shape", "shape = B 1  1 1  2 2  3 3"), "kind B needs 2 points"},
        {WithLine("shape", "shape = L 1  1 1  2 40000"), "coordinates"},
        {WithLine("adhesiveMass", "adhesiveMass = 90000"), "cannot work: adhesiveMass above"},
        {WithLine("cabViewX", "cabViewX = 130"), "cannot work: cabViewX"},
    };
    for (const auto& c : cases) {
        LocoDescription description;
        std::string error;
        EXPECT_FALSE(ParseLocoText(c.text, description, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error << " / " << c.error;
    }

    // Eleven more shapes must push the total past 15, so this relies on fullDescription having at
    // least five of its own.
    std::string tooMany(fullDescription);
    for (int i = 0; i < 11; ++i) tooMany += "shape = L 1  1 1  2 2\n";
    LocoDescription description;
    std::string error;
    EXPECT_FALSE(ParseLocoText(tooMany, description, error));
    EXPECT_NE(error.find("more than 15 shapes"), std::string::npos) << error;
}

// The text mixes line ends with and without a carriage return, has a comment behind a value, blank
// and comment-only lines, and no newline after its last line. The optional keys are left out.
TEST(LocoText, DefaultsAndComments) {
    const std::string text =
        "file = LOKTZ.V29  # a comment\r\n"
        "seriesName = X\n\n   # only a comment\n"
        "maxSpeed = 50\naxleCount = 2\nmaxDynamicBrake = 0\ncabViewX = 0\n"
        "powerConstant = 100\nmaxTractiveEffort = 10\nlocoMass = 20000\nadhesiveMass = 20000\n"
        "locoLength = 10\nresistA = 0\nresistB = 0\nresistC = 0\nresistSpeedOffset = 0\n"
        "eyeHeight = 3\neyeLateral = 0\ncategories = Sg";
    LocoDescription description;
    std::string error;
    ASSERT_TRUE(ParseLocoText(text, description, error)) << error;
    EXPECT_EQ(description.fileName, Text<12>("LOKTZ.V29"));
    EXPECT_EQ(description.loco.unitCount, 1.0);
    // A scale of 0 means that none was given; being below 0.5, it is replaced when the catalogue
    // loads the file, here by 260 / 59.
    EXPECT_EQ(description.loco.speedoScale, 0.0);
    EXPECT_FALSE(description.loco.hasLzb || description.loco.multiTraction);
    // Sg is bit 8 of the mask, and no other category may be set.
    EXPECT_EQ(description.loco.categoryMask, 1 << 8);
    for (const CabShape& shape : description.loco.cabShapes) EXPECT_EQ(shape, CabShape{});
}

struct Bundled {
    std::string source;
    LocoDescription description;
};

// EXPECT is used because ASSERT would need a function returning void. A description that fails to
// parse is reported and still added to the result, so the tests go on with what was read of it.
std::vector<Bundled> LoadBundled() {
    std::vector<Bundled> all;
    for (const std::string& path : BundledDescriptions()) {
        Bundled b{path, {}};
        std::string error;
        EXPECT_TRUE(ParseLocoText(ReadText(path), b.description, error)) << path << ": " << error;
        all.push_back(b);
    }
    return all;
}

TEST(BundledLocos, CoverEveryGroupCategoryAndFlag) {
    const std::vector<Bundled> all = LoadBundled();
    ASSERT_GE(all.size(), 10u);
    std::set<std::string> names;
    std::set<char> groups;
    std::uint16_t categories = 0;
    int lzb = 0, antiSlip = 0, multipleUnit = 0, tractionSound = 0, multiTraction = 0, tilting = 0;
    for (const Bundled& b : all) {
        const Loco& loco = b.description.loco;
        // insert reports false for a name already in the set: two descriptions with one file name
        // would overwrite each other in the directory.
        EXPECT_TRUE(names.insert(std::string(b.description.fileName.View())).second) << b.source;
        groups.insert(static_cast<char>(b.description.fileName[3]));
        categories |= loco.categoryMask;
        lzb += loco.hasLzb;
        antiSlip += loco.antiSlip;
        multipleUnit += loco.multipleUnit;
        tractionSound += loco.tractionSound;
        multiTraction += loco.multiTraction;
        tilting += loco.tilting;
        // Unused entries of cabShapes do not count, only those of a kind that is drawn.
        int drawn = 0;
        for (const CabShape& shape : loco.cabShapes) drawn += IsDrawnCabShape(shape.kind);
        EXPECT_GE(drawn, 6) << b.source;
        EXPECT_FALSE(loco.storedSandOn) << b.source;
        EXPECT_EQ(loco.unitCount, 1.0) << b.source;
        // The same replacement as on loading. With it the product is 260 * v / (v + 9), for
        // instance 248.8 at 200 km/h, and stays below 260, so only a scale given in the
        // description can break the limit.
        const double scale =
            loco.speedoScale < 0.5 ? 260.0 / (loco.maxSpeed + 9) : loco.speedoScale;
        EXPECT_LE(loco.maxSpeed * scale, 260) << b.source << ": speedometer scale";
        // No vehicle claims more starting force than its wheels can put on dry rail.
        EXPECT_LE(loco.maxTractiveEffort * 1000, 0.36 * 9.81 * loco.adhesiveMass)
            << b.source << ": tractive effort beyond adhesion";
    }
    // Each string holds the keys of one kind of vehicle in the group menu, the digit first where
    // there is one. One locomotive under any of its keys is enough; S and T are not required.
    const std::string groupSets[] = {"1ABCD", "EF", "4GH", "2IJKL", "MN", "6OP", "0QR"};
    for (const std::string& set : groupSets) {
        bool found = false;
        for (char g : set) found = found || groups.contains(g);
        EXPECT_TRUE(found) << "no locomotive in the groups " << set;
    }
    // Ten category bits, 0 to 9. They need not come from one locomotive, as the masks of the whole
    // set are combined.
    EXPECT_EQ(categories & 0x3FF, 0x3FF);
    EXPECT_GT(lzb, 0);
    EXPECT_GT(antiSlip, 0);
    EXPECT_GT(multipleUnit, 0);
    EXPECT_GT(tractionSound, 0);
    EXPECT_GT(multiTraction, 0);
    EXPECT_GT(tilting, 0);
}

// Screen point of something `height` m above the rails, `lateral` m right of the centre of
// main track 1, `distance` m ahead, on straight level double track, seen from the loco's eye.
Point ViewPoint(const Loco& loco, double distance, double lateral, double height, double aspect) {
    // Pixels per metre across and up at this distance: at 100 m and an aspect of 0.775 they are
    // 7.69 and 5.41.
    const double hs = 769 / distance, vs = 419 / (aspect * distance);
    // The track centre tends to 255 + 108.33 * eyeLateral far ahead and moves against the eye as
    // it comes nearer. An eye 1 m to the right gives 355.64 at 100 m.
    const double xc = 255 + 108.33 * loco.eyeLateral + hs * (0 - loco.eyeLateral);
    // Rails lie below the horizon at 87.5, because y grows downwards. Rail height and object
    // height are rounded separately: an eye at 3 m sees the rail at 100 m on 103.7, so 104, and a
    // point 5.5 m high 30 pixels above it, on 74.
    const double yRail = std::nearbyint(87.5 + vs * loco.eyeHeight);
    return {static_cast<int>(std::nearbyint(xc + hs * lateral)),
            static_cast<int>(yRail - std::nearbyint(height * vs))};
}

// The cab as Backspace leaves it: shapes mirrored about the middle of the view, the eye on the
// other side.
Loco Mirrored(Loco loco) {
    // Changing the eye without the shapes, or the reverse, would test a view that no cab has. The
    // argument is a copy, so the caller's record stays as it was.
    loco.eyeLateral = -loco.eyeLateral;
    for (CabShape& shape : loco.cabShapes)
        for (std::int16_t& x : shape.x) x = static_cast<std::int16_t>(cabViewWidth - x);
    return loco;
}

// Fills the cab view with a colour no frame uses, draws the frame with the parked wiper, and
// reports which of the track points ahead and of the signal screens on the right it covers,
// also with the cab mirrored.
TEST(BundledLocos, CabFramesLeaveTheTrackAheadAndTheSignalsVisible) {
    const int clear = 6;
    const double aspect = 0.775;
    for (const Bundled& b : LoadBundled())
        for (bool mirrored : {false, true}) {
            const Loco loco = mirrored ? Mirrored(b.description.loco) : b.description.loco;
            const std::string name = b.source + (mirrored ? " mirrored" : "");
            Graphics graphics;
            graphics.Reset();
            // From here on coordinates count from the left edge of the cab view, so the points of
            // ViewPoint need no allowance for cabViewX; the last argument clips drawing to the
            // view.
            graphics.SetViewPort(loco.cabViewX, 0, loco.cabViewX + cabViewWidth, 145, true);
            graphics.SetFillStyle(FillStyle::Solid, clear);
            graphics.Bar(0, 0, cabViewWidth, 145);
            DrawCabOverlay(graphics, CabOverlayInputs{}, CabLayoutOf(loco));
            // A point is visible when the overlay left the fill colour there, so the fill has to
            // come before the overlay.
            const auto visible = [&](Point p) { return graphics.GetPixel(p.x, p.y) == clear; };
            // The two rails lie 0.72 m either side of the track centre, and both must be free.
            for (double d : {100.0, 150.0, 250.0, 400.0, 700.0, 1000.0}) {
                EXPECT_TRUE(visible(ViewPoint(loco, d, -0.72, 0, aspect)) &&
                            visible(ViewPoint(loco, d, 0.72, 0, aspect)))
                    << name << ": rails at " << d << " m";
            }
            for (double d : {50.0, 100.0, 200.0, 400.0, 800.0}) {
                // The signal stands 3 m to the right, less 0.3 m rounded to whole pixels and
                // turned back into metres. At 50 m that is 4.6, so 5 pixels or 0.325 m; at 800 m
                // it rounds to nothing. Mirroring the cab does not move the signal to the left.
                const double hs = 769 / d;
                const double o = -std::nearbyint(0.3 * hs) / hs;
                for (double h : {4.5, 5.5})
                    EXPECT_TRUE(visible(ViewPoint(loco, d, 3.0 + o, h, aspect)))
                        << name << ": signal at " << d << " m, " << h << " m high";
            }
        }
}

// The cab view filled with a colour no frame uses, then the overlay with the wiper parked, the
// status text as F1 shows it or not, in the open or before a tunnel.
void DrawOverlay(Graphics& graphics, const Loco& loco, bool showStatus, bool tunnelAhead,
                 int clear) {
    graphics.Reset();
    graphics.SetViewPort(loco.cabViewX, 0, loco.cabViewX + cabViewWidth, 145, true);
    graphics.SetFillStyle(FillStyle::Solid, clear);
    graphics.Bar(0, 0, cabViewWidth, 145);
    // The other inputs keep their defaults, so two pictures made with a different showStatus
    // differ in the status text alone.
    CabOverlayInputs in;
    in.showStatus = showStatus;
    in.tunnelAhead = tunnelAhead;
    DrawCabOverlay(graphics, in, CabLayoutOf(loco));
}

// No frame shape takes the rainy sky's colour, and the status text lies wholly on the frame in
// colours whose tone differs from the text's grey at every light level, also before a tunnel
// and with the cab mirrored.
TEST(BundledLocos, CabFramesStayApartFromTheRainySkyAndCarryTheStatusText) {
    const int clear = colourSky;
    // Different colour numbers can still look alike once the palette is dimmed, so the comparison
    // is of red, green and blue at the given level.
    const auto sameTone = [](int a, int b, int level) {
        return PaletteRed(a, level) == PaletteRed(b, level) &&
               PaletteGreen(a, level) == PaletteGreen(b, level) &&
               PaletteBlue(a, level) == PaletteBlue(b, level);
    };
    for (const Bundled& b : LoadBundled()) {
        for (const CabShape& shape : b.description.loco.cabShapes)
            EXPECT_FALSE(IsDrawnCabShape(shape.kind) && shape.colour == colourStone)
                << b.source << ": a shape in the rainy sky's colour";
        for (bool mirrored : {false, true})
            for (bool tunnel : {false, true}) {
                const Loco loco = mirrored ? Mirrored(b.description.loco) : b.description.loco;
                const std::string name =
                    b.source + (mirrored ? " mirrored" : "") + (tunnel ? " in a tunnel" : "");
                Graphics with, without;
                DrawOverlay(with, loco, true, tunnel, clear);
                DrawOverlay(without, loco, false, tunnel, clear);
                // The box starts inside out and grows with each pixel that differs between the two
                // pictures. If none differs, x2 stays at -1 and the assertion below stops the
                // test.
                int x1 = cabViewWidth, y1 = 145, x2 = -1, y2 = -1;
                for (int y = 0; y <= 145; ++y)
                    for (int x = 0; x <= cabViewWidth; ++x)
                        if (with.GetPixel(x, y) != without.GetPixel(x, y)) {
                            x1 = std::min(x1, x), x2 = std::max(x2, x);
                            y1 = std::min(y1, y), y2 = std::max(y2, y);
                        }
                ASSERT_GE(x2, x1) << name << ": no status text";
                // Colours are taken from the picture without the text, over the whole box and so
                // also between the letters.
                std::set<int> under;
                for (int y = y1; y <= y2; ++y)
                    for (int x = x1; x <= x2; ++x) under.insert(without.GetPixel(x, y));
                EXPECT_FALSE(under.contains(clear))
                    << name << ": the status text reaches beyond the frame";
                // The fill colour is left out because the check before has already reported it;
                // the text itself is drawn in colourGrey.
                for (int c : under)
                    for (int level = 0; level <= 9; ++level)
                        EXPECT_FALSE(c != clear && sameTone(c, colourGrey, level))
                            << name << ": colour " << c
                            << " under the status text is grey at level " << level;
            }
    }
}

TEST(LocoText, WritesTheDescribedFileIntoADirectory) {
    WorkDir dir;
    std::string error;
    ASSERT_TRUE(WriteLocoText(dir.Loks(), fullDescription, error)) << error;
    // The name LOK1C.V29 comes from the description, not from the caller. Reading the file back as
    // authentic shows that the check word was written to match.
    const auto record = ReadLocoFile(dir.Loks() + "/LOK1C.V29");
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->authentic);
    // The directory is not created on demand; the call fails and says so in error.
    EXPECT_FALSE(WriteLocoText(dir.Path() + "/missing/dir", fullDescription, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
