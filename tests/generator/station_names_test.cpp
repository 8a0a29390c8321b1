// Station names: the name parts, each kind of stop with and without its sidings, the cut at 20
// characters, the sections a name goes to, and the editor's help page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "generator/generator.h"
#include "platform/headless/headless_backend.h"
#include "scripted_random.h"

namespace {

// Positions in the prefix and suffix tables, queued as the first two draws. Inserting a part
// before them would change the name in most tests here.
constexpr int hoch = 19, heim = 23;  // "Hoch" + "heim"

// Holds what NameStation needs besides the route. The braces leave every section name empty, so a
// test can tell written sections from untouched ones, and the constructor fills the part tables
// before the first draw.
struct Names {
    NameParts prefixes, suffixes;
    SectionNames names{};
    SectionShortNames shortNames{};
    Names() { FillNameParts(prefixes, suffixes); }
    void Name(const Route& route, int point, ScriptedRandom& random) {
        NameStation(route, names, shortNames, prefixes, suffixes, point, random);
    }
};

// Sets the two flags and the kind independently, so a test can build a halt with a station's kind.
// The first two tracks are always laid; c and d stand for the sidings that decide the additions to
// the name.
void MakeStop(RoutePoint& p, bool station, bool halt, std::uint8_t kind, bool c, bool d) {
    p.station = station;
    p.halt = halt;
    p.stationKind = kind;
    p.trackPresent = {true, true, c, d};
}

TEST(NameParts, HoldBothTablesInOrder) {
    Names n;
    EXPECT_EQ(n.prefixes[0], Cp437<20>("Achter"));
    EXPECT_EQ(n.prefixes[3], Text<20>("B\x84ren"));  // ä is one byte
    EXPECT_EQ(n.prefixes[15], Cp437<20>("Groß"));
    EXPECT_EQ(n.prefixes[52], Cp437<20>("Zoll"));
    EXPECT_EQ(n.suffixes[0], Cp437<20>("ach"));
    EXPECT_EQ(n.suffixes[30], Cp437<20>("kirchen"));
    EXPECT_EQ(n.suffixes[35], Cp437<20>("mühle"));
    EXPECT_EQ(n.suffixes[52], Cp437<20>("zell"));
    // Catches a gap in either table, which would otherwise show only as a name with a missing half
    // when that index is drawn.
    for (int i = 0; i < namePartCount; ++i) {
        EXPECT_FALSE(n.prefixes[i].Empty()) << i;
        EXPECT_FALSE(n.suffixes[i].Empty()) << i;
    }
}

// Sidings and kind decide the addition: a passing station gets ÜST., ÜBF. or BBF for none, one or
// two sidings, and HBF needs both sidings. The third draw puts Bad in front for 0 and 1, Neu for 2
// and 3, and nothing from 4 on.
TEST(NameStation, NamesEachKindOfStop) {
    struct Case {
        const char* label;
        bool station, halt;
        std::uint8_t kind;
        bool c, d;
        std::vector<double> draws;  // prefix, suffix, r, then the HBF draw if any
        const char* name;           // UTF-8
        const char* calls;
    };
    const char* three = "Random(53) Random(53) Random(10)";
    // The fourth draw is made only for a station of kind 2 or 8 with both sidings. There 0.59
    // gives HBF and 0.6 does not. Making it for other stops would shift the draws of every later
    // name.
    const char* four = "Random(53) Random(53) Random(10) Random()";
    // The last two cases reach 22 characters and lose two. Bad Blankenkirchen has 18, so of the
    // four in " HBF" only " H" is left; with ÜST. in front the end of the name itself is cut.
    const Case cases[] = {
        {"passing, no siding",
         true,
         false,
         0,
         false,
         false,
         {hoch, heim, 5},
         "ÜST.Hochheim",
         three},
        {"passing, track C", true, false, 0, true, false, {hoch, heim, 5}, "ÜBF.Hochheim", three},
        {"passing, track D", true, false, 0, false, true, {hoch, heim, 5}, "ÜBF.Hochheim", three},
        {"passing, C and D", true, false, 0, true, true, {hoch, heim, 5}, "Hochheim BBF", three},
        {"start, C and D", true, false, 1, true, true, {hoch, heim, 5}, "Hochheim HBF", three},
        {"END, C and D", true, false, 9, true, true, {hoch, heim, 5}, "Hochheim HBF", three},
        {"kind 2, draw 0.59",
         true,
         false,
         2,
         true,
         true,
         {hoch, heim, 5, 0.59},
         "Hochheim HBF",
         four},
        {"kind 2, draw 0.6", true, false, 2, true, true, {hoch, heim, 5, 0.6}, "Hochheim", four},
        {"kind 8, draw 0.3",
         true,
         false,
         8,
         true,
         true,
         {hoch, heim, 5, 0.3},
         "Hochheim HBF",
         four},
        {"kind 12, C and D", true, false, 12, true, true, {hoch, heim, 5}, "Hochheim", three},
        {"kind 2, track C", true, false, 2, true, false, {hoch, heim, 5}, "Hochheim", three},
        {"start, no siding", true, false, 1, false, false, {hoch, heim, 5}, "Hochheim", three},
        {"halt", false, true, 0, false, false, {hoch, heim, 5}, "Hochheim", three},
        {"halt kind 2, C and D", false, true, 2, true, true, {hoch, heim, 5}, "Hochheim", three},
        {"r 0", false, true, 0, false, false, {hoch, heim, 0}, "Bad Hochheim", three},
        {"r 1", false, true, 0, false, false, {hoch, heim, 1}, "Bad Hochheim", three},
        {"r 2", false, true, 0, false, false, {hoch, heim, 2}, "Neu Hochheim", three},
        {"r 3", false, true, 0, false, false, {hoch, heim, 3}, "Neu Hochheim", three},
        {"r 4", false, true, 0, false, false, {hoch, heim, 4}, "Hochheim", three},
        {"r 9, passing", true, false, 0, false, false, {hoch, heim, 9}, "ÜST.Hochheim", three},
        {"Bad, passing", true, false, 0, false, false, {hoch, heim, 0}, "ÜST.Bad Hochheim", three},
        {"cut at 20", true, false, 1, true, true, {5, 30, 0}, "Bad Blankenkirchen H", three},
        {"cut with ÜST.", true, false, 0, false, false, {5, 30, 1}, "ÜST.Bad Blankenkirch", three},
    };
    for (const Case& c : cases) {
        Route route;
        // For point 109 the board sections are 10 and 11, so section 10 is where the results are
        // read below.
        MakeStop(route[109], c.station, c.halt, c.kind, c.c, c.d);
        ScriptedRandom random;
        for (double v : c.draws) random.Queue(v);
        Names n;
        n.Name(route, 109, random);
        // The name is converted before it is compared, because the 20 characters are counted in
        // CP437, where Ü takes one byte and not the two of UTF-8.
        const Text<20> expected(cp437::FromUtf8(c.name));
        EXPECT_EQ(n.names[10], expected) << c.label << ": " << n.names[10].Utf8();
        EXPECT_EQ(random.CallLine(), c.calls) << c.label;
        EXPECT_EQ(random.emptyDraws, 0) << c.label;
        // The short name takes two characters of the prefix and one of the suffix: Ho + h, Bl + k.
        // Bad, Neu and the station additions do not enter it.
        const Text<3> shortName = c.draws[0] == hoch ? Text<3>("Hoh") : Text<3>("Blk");
        EXPECT_EQ(n.shortNames[10], shortName) << c.label;
    }
}

TEST(NameStation, ShortNameCountsBytes) {
    Route route;
    MakeStop(route[109], true, false, 2, false, false);
    ScriptedRandom random;
    random.Queue({3, 2, 0});  // "Bären" + "bach", "Bad " in front
    Names n;
    n.Name(route, 109, random);
    EXPECT_EQ(n.names[10], Text<20>("Bad B\x84renbach"));
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(n.shortNames[10], Text<3>("B\x84"
                                        "b"));
}

TEST(NameStation, WritesTheSectionsOfItsNameBoards) {
    struct Case {
        int point;
        std::vector<int> named;  // sections that carry the name
    };
    // Sections (p - 3) div 10, (p + 1) div 10 and (p - 7) div 10.
    const Case cases[] = {{109, {10, 11}}, {20, {1, 2}}, {15, {0, 1}}, {2025, {201, 202}},
                          {17, {1}},       {28, {2}},    {22, {1, 2}}};
    for (const Case& c : cases) {
        Route route;
        MakeStop(route[c.point], false, true, 0, false, false);
        ScriptedRandom random;
        random.Queue({hoch, heim, 5});
        Names n;
        n.Name(route, c.point, random);
        // All sections are checked, not just the expected ones, so a write to a wrong section
        // fails too.
        for (int s = 0; s < sectionCount; ++s) {
            const bool named = std::find(c.named.begin(), c.named.end(), s) != c.named.end();
            EXPECT_EQ(n.names[s], named ? Text<20>("Hochheim") : Text<20>()) << c.point << " " << s;
            EXPECT_EQ(n.shortNames[s], named ? Text<3>("Hoh") : Text<3>()) << c.point << " " << s;
        }
    }
}

TEST(NameStation, LeavesTheSectionOfAnotherStop) {
    // A halt 12 points after the station owns section 11, which the station would also write.
    Route route;
    MakeStop(route[109], true, false, 2, false, false);
    MakeStop(route[121], false, true, 0, false, false);
    Names n;
    // Stands for a name the halt already has. Its own sections are (121 - 3) div 10 = 11 and (121
    // + 1) div 10 = 12, while the station reaches 11 through (109 + 1) div 10.
    n.names[11] = Text<20>("Althain");
    n.shortNames[11] = Text<3>("Alh");
    ScriptedRandom random;
    random.Queue({hoch, heim, 5});
    n.Name(route, 109, random);
    EXPECT_EQ(n.names[10], Text<20>("Hochheim"));
    EXPECT_EQ(n.names[11], Text<20>("Althain"));
    EXPECT_EQ(n.shortNames[11], Text<3>("Alh"));
}

// Neither tracks nor a kind make a stop without one of the two flags. Points 0 and 2041, just
// outside the route, must also return before any draw or access.
TEST(NameStation, PointWithoutStopDrawsNothing) {
    Route route;
    route[109].trackPresent = {true, true, true, true};
    route[109].stationKind = 2;  // a kind without the station or halt flag
    ScriptedRandom random;
    Names n;
    n.Name(route, 109, random);
    n.Name(route, 0, random);
    n.Name(route, 2041, random);
    EXPECT_TRUE(random.calls.empty());
    for (int s = 0; s < sectionCount; ++s) EXPECT_TRUE(n.names[s].Empty()) << s;
}

TEST(NameAllStations, NamesStopsOn15To2025InOrder) {
    Route route;
    MakeStop(route[14], true, false, 0, false, false);  // outside: not named
    MakeStop(route[20], true, false, 1, true, true);
    MakeStop(route[60], false, true, 0, false, false);
    MakeStop(route[2025], true, false, 9, true, true);
    MakeStop(route[2026], false, true, 0, false, false);  // outside
    ScriptedRandom random;
    // Three values for each of the three stops in range. If point 14 were named too, it would take
    // the first three and every later name would shift.
    random.Queue({0, 0, 5, 1, 1, 5, 2, 2, 5});
    Names n;
    NameAllStations(route, n.names, n.shortNames, n.prefixes, n.suffixes, random);
    // No fourth draw, although two of the stops become HBF: kinds 1 and 9 with both sidings get it
    // without one.
    EXPECT_EQ(random.calls.size(), 9u);
    EXPECT_EQ(random.emptyDraws, 0);
    EXPECT_EQ(n.names[1], Text<20>("Achterach HBF"));
    EXPECT_EQ(n.names[5], Text<20>("Altau"));
    EXPECT_EQ(n.names[202], Text<20>("Altenbach HBF"));
    EXPECT_EQ(n.shortNames[202], Text<3>("Alb"));
}

TEST(ShowEditorHelp, ShowsTheManualLineAndWaitsForAKey) {
    HeadlessRig rig;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(rig.machine, registered, maxX, maxY, aspect);
    rig.machine.graphics.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    rig.machine.graphics.SetFillStyle(FillStyle::Solid, 4);
    rig.machine.graphics.Bar(0, 0, 639, 349);  // something to clear
    // Drops texts recorded so far, so that only those of the help page are counted below.
    rig.backend.texts.clear();
    // The key has to be queued before the call, because the page does not return until it has read
    // one. That none is left afterwards shows that it took exactly this key.
    rig.backend.Keys("x");
    ShowEditorHelp(rig.machine);
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);

    const auto& texts = rig.backend.texts;
    // Stops the test here if the count is wrong, because the checks below index both entries.
    ASSERT_EQ(texts.size(), 2u) << rig.backend.ScreenSummary();
    EXPECT_EQ(texts[0].text, "Detaillierte Hilfe finden Sie im Handbuch zum Editor.");
    EXPECT_EQ(texts[1].text, "Weiter ==> [Taste]");
    const int places[2][2] = {{320, 120}, {320, 300}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(texts[i].x, places[i][0]) << texts[i].text;
        EXPECT_EQ(texts[i].y, places[i][1]) << texts[i].text;
        EXPECT_EQ(texts[i].colour, 15) << texts[i].text;
        EXPECT_EQ(texts[i].font, Font::Small) << texts[i].text;
        EXPECT_EQ(texts[i].size, 4) << texts[i].text;
    }
    // The old picture is gone: the corners are background.
    const auto& frame = rig.backend.LastFrame();
    // Stops before the corner checks, as an empty frame has no first or last pixel. The bar
    // covered the whole screen in colour 4, so a 0 in the corners means the page cleared it.
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame[0], 0u);
    EXPECT_EQ(frame[frame.size() - 1], 0u);

    // Saves the page as a picture only if the variable is set; a normal run writes no files.
    if (const char* directory = std::getenv("KOLUMAR_PAGE_PNG_DIR")) {
        std::filesystem::create_directories(directory);
        EXPECT_TRUE(rig.backend.SavePng(std::string(directory) + "/editor-help.png"));
    }
}

}  // namespace
