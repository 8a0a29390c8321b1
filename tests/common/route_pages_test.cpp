// The route profile and route map pages: drawn texts and pixel probes of small hand-made routes,
// and both pages of the bundled routes.
#include "common/route_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <tuple>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/drawn_checks.h"
#include "tests/support/screens.h"
#include "tests/support/test_routes.h"
#include "tools/sample_routes.h"

namespace {

using namespace test_support;

// A level double-track line from the start station (stop record 20, short name "Sta") to the
// END station (stop record 1990, "End"): both pages run from point 17 to point 1987.
void StartAndEnd(Route& route) {
    PlainLine(route, {80});
    AddStation(route, 20, startStation, "Sta");
    AddStation(route, 1990, endStation, "End");
}

// The graphics screen as the simulator starts it before its route pages.
void StartPages(HeadlessRig& rig) {
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(rig.machine, registered, maxX, maxY, aspect);
}

// The profile's x of point i on a route whose END name point is 1987.
int ProfileX(int i) {
    return static_cast<int>(i * 590.0 / 1987 + 26);
}

void DrawProfile(HeadlessRig& rig, const Route& route, int cursor = 0,
                 const SectionNames& names = {}, bool electrified = true,
                 std::uint8_t signalSystem = signalsKS) {
    StartPages(rig);
    rig.backend.Keys(" ");
    DrawRouteProfile(rig.machine, route, names, RouteName("Testlinie"), {electrified, signalSystem},
                     cursor);
}

void DrawMap(HeadlessRig& rig, const Route& route, int cursor = 0) {
    StartPages(rig);
    rig.backend.Keys(" ");
    DrawRouteMap(rig.machine, route, RouteName("Testlinie"), cursor);
}

// The one drawn text equal to `text`.
DrawnText OnlyText(const HeadlessBackend& backend, std::string_view text) {
    const std::vector<DrawnText> found = TextsNamed(backend, text);
    EXPECT_EQ(found.size(), 1u) << "text " << text;
    return found.empty() ? DrawnText{} : found.front();
}

// The pixels of `colour` in the rectangle x0..x1, y0..y1 of the page shown.
int PixelsOf(const Machine& machine, int colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) count += PixelAt(machine, x, y) == colour;
    return count;
}

TEST(RouteProfile, SpansTheNamePointsOfStartAndEndStation) {
    Route route;
    StartAndEnd(route);
    SectionNames names{};
    names[1] = Text<20>("Anfang");
    HeadlessRig rig;
    DrawProfile(rig, route, 0, names);

    // A level route never falls below its start: it lies on y = 300 from x 31 to x 616 (where
    // the END station's pole stands on it).
    EXPECT_EQ(PixelAt(rig.machine, 31, 300), 13);
    EXPECT_EQ(PixelAt(rig.machine, 615, 300), 13);
    EXPECT_EQ(PixelAt(rig.machine, 616, 300), 1);
    EXPECT_EQ(PixelAt(rig.machine, 30, 300), 0);
    EXPECT_EQ(PixelAt(rig.machine, 617, 300), 0);

    // The start station's flag: a pole of 80 in colour 1, its name, km, height, section name.
    EXPECT_EQ(PixelAt(rig.machine, 31, 250), 1);
    EXPECT_EQ(PixelAt(rig.machine, 31, 221), 1);
    EXPECT_EQ(PixelAt(rig.machine, 31, 219), 0);
    EXPECT_EQ(PixelAt(rig.machine, 39, 221), 1);  // the cloth, 8 pixels wide
    EXPECT_EQ(PixelAt(rig.machine, 39, 225), 1);
    const DrawnText name = OnlyText(rig.backend, "Sta");
    EXPECT_EQ(std::make_tuple(name.x, name.y, name.colour), std::make_tuple(31, 196, 1));
    const DrawnText km = OnlyText(rig.backend, " 0.00");
    EXPECT_EQ(std::make_tuple(km.x, km.y, km.colour), std::make_tuple(31, 205, 13));
    const std::vector<DrawnText> heights = TextsNamed(rig.backend, "  0");  // start and END
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_EQ(std::make_tuple(heights[0].x, heights[0].y, heights[0].colour),
              std::make_tuple(31, 214, 2));
    const DrawnText section = OnlyText(rig.backend, "Anfang");
    EXPECT_EQ(std::make_tuple(section.x, section.y, section.colour), std::make_tuple(31, 180, 15));
    // Written upwards from there, in a narrow column above the point.
    EXPECT_GT(PixelsOf(rig.machine, 15, 25, 140, 37, 179), 0);
    EXPECT_EQ(PixelsOf(rig.machine, 15, 0, 140, 24, 190), 0);
    EXPECT_EQ(PixelsOf(rig.machine, 15, 25, 182, 37, 190), 0);
    EXPECT_EQ(OnlyText(rig.backend, "98.50").x, 616);

    const DrawnText prompt = OnlyText(rig.backend, "Weiter ==> [Taste]");
    EXPECT_EQ(std::make_tuple(prompt.x, prompt.y, prompt.colour), std::make_tuple(320, 344, 15));
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
}

TEST(RouteProfile, FlagsShowTheKindOfStop) {
    struct Case {
        const char* name;
        bool station;
        std::uint8_t kind;
        int pole;  // pixels
        int colour;
    };
    const Case cases[] = {
        {"Pas", true, passingStation, 45, 9},
        {"Mid", true, intermediateStation, 80, 1},
        {"Hk2", false, intermediateStation, 45, 1},  // a halt that carries a kind
        {"Hlt", false, passingStation, 10, 9},
    };
    Route route;
    StartAndEnd(route);
    int k = 300;
    for (const Case& c : cases) {
        if (c.station)
            AddStation(route, k, c.kind, c.name);
        else {
            AddHalt(route, k, c.name);
            route[k].stationKind = c.kind;
        }
        k += 300;
    }
    HeadlessRig rig;
    DrawProfile(rig, route);

    for (const Case& c : cases) {
        const DrawnText name = OnlyText(rig.backend, c.name);
        EXPECT_EQ(name.y, 300 - c.pole - 24) << c.name;
        EXPECT_EQ(name.colour, c.colour) << c.name;
        // The pole ends one pixel below the pole height; the cloth reaches 8 pixels right.
        EXPECT_EQ(PixelAt(rig.machine, name.x, 300 - c.pole + 1), c.colour) << c.name;
        EXPECT_EQ(PixelAt(rig.machine, name.x + 8, 300 - c.pole + 1), c.colour) << c.name;
        EXPECT_EQ(PixelAt(rig.machine, name.x - 1, 300 - c.pole + 3), 0) << c.name;
    }
}

TEST(RouteProfile, HeightsStartFromTheLowestPoint) {
    // Down by -11 per mille over 100 points, then up again: each point changes the height by
    // -11 div 2 = -5 dm (truncated), 50 m below the start at the bottom.
    Route route;
    StartAndEnd(route);
    for (int i = 100; i <= 199; ++i) route[i].gradient = -11;
    for (int i = 200; i <= 299; ++i) route[i].gradient = 11;
    AddStation(route, 203, intermediateStation, "Low");
    route[routePoints].departureTime = 100;  // the lowest height
    HeadlessRig rig;
    DrawProfile(rig, route);

    // The start is 500 dm above the lowest point; the curve is raised by another 500 dm.
    EXPECT_EQ(PixelAt(rig.machine, 31, 294), 13);             // 300 - 1000 * 10 / 1987 = 294.97
    EXPECT_EQ(PixelAt(rig.machine, ProfileX(200), 297), 13);  // 300 - 500 * 10 / 1987
    EXPECT_EQ(OnlyText(rig.backend, "Low").y, 297 - 80 - 24);
    EXPECT_EQ(TextsNamed(rig.backend, "100").size(), 1u);  // the bottom: 0 + 100 m
    EXPECT_EQ(TextsNamed(rig.backend, "150").size(), 2u);  // start and END: 50 + 100 m
    EXPECT_EQ(OnlyText(rig.backend, "max. Steigung :   1.1%").colour, 13);
    EXPECT_EQ(OnlyText(rig.backend, "max. Gefälle :  -1.1%").colour, 13);
}

TEST(RouteProfile, HeightsBeyond16BitsStayRight) {
    // 40 per mille up to a summit station at name point 1700: 20 dm per point, 3368 m in all.
    Route route;
    StartAndEnd(route);
    for (int i = 1; i < 1700; ++i) route[i].gradient = 40;
    AddStation(route, 1703, intermediateStation, "Top");
    HeadlessRig rig;
    DrawProfile(rig, route);

    const std::vector<DrawnText> heights = TextsNamed(rig.backend, "3368");  // summit and END
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_EQ(std::make_tuple(heights[0].y, heights[0].colour), std::make_tuple(130 - 80 - 6, 2));
    EXPECT_EQ(OnlyText(rig.backend, "Top").y, 130 - 80 - 24);  // 300 - 33680 * 10 / 1987
    EXPECT_EQ(PixelAt(rig.machine, ProfileX(1690), 131), 13);  // 300 - 33480 * 10 / 1987
    EXPECT_EQ(TextsNamed(rig.backend, "max. Steigung :   4.0%").size(), 1u);
}

TEST(RouteProfile, HeaderBandCoversWhatReachesIntoIt) {
    // 64 per mille up to a station at name point 1260 (x 400): 39776 dm, so it stands at
    // y = 300 - 397760 / 1987 = 99 and its pole of 80 reaches up to y = 20, into the band.
    Route route;
    StartAndEnd(route);
    for (int i = 1; i < 1260; ++i) route[i].gradient = 64;
    AddStation(route, 1263, intermediateStation, "Hoc");
    HeadlessRig rig;
    DrawProfile(rig, route);

    ASSERT_EQ(ProfileX(1260), 400);
    EXPECT_EQ(PixelAt(rig.machine, 400, 36), 1);  // the pole below the band
    EXPECT_EQ(PixelAt(rig.machine, 400, 35), 0);  // the band is filled after the curve
    EXPECT_EQ(PixelAt(rig.machine, 400, 28), 0);
}

TEST(RouteProfile, MarksSignalsStructuresTrackAndSpeeds) {
    Route route;
    StartAndEnd(route);
    route[500].mainSignal = true;
    route[700].scenery = tunnel;
    route[1500].scenery = bridge;
    route[400].scenery = levelCrossing;
    for (int i = 1195; i <= 1205; ++i) route[i].trackPresent[1] = false;  // single track
    SetSpeed(route, 1000, 1099, 120);
    HeadlessRig rig;
    DrawProfile(rig, route);

    struct Probe {
        int point, dy, colour;
        const char* what;
    };
    const Probe probes[] = {
        {500, -2, 3, "main signal"},   {500, -3, 3, "main signal"},   {700, -2, 11, "tunnel"},
        {1500, 2, 6, "bridge"},        {400, 2, 5, "level crossing"}, {1200, 0, 15, "single track"},
        {1000, 0, 13, "double track"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(rig.machine, ProfileX(p.point), 300 + p.dy), p.colour) << p.what;

    // The line speed in tens of km/h where it changes, and only there.
    const DrawnText up = OnlyText(rig.backend, "12");
    EXPECT_EQ(std::make_tuple(up.x, up.y, up.colour), std::make_tuple(ProfileX(1000), 310, 15));
    EXPECT_EQ(OnlyText(rig.backend, "8").x, ProfileX(1100));
}

TEST(RouteProfile, HeaderNamesTheRouteAndItsAttributes) {
    struct Case {
        bool electrified;
        std::uint8_t signalSystem;
        const char* title;
    };
    const Case cases[] = {
        {true, signalsKS, "Streckenprofil: Testlinie (E/KS)"},
        {false, signalsHV, "Streckenprofil: Testlinie (nE/HV)"},
        {true, signalsHl, "Streckenprofil: Testlinie (E/Hl)"},
        {false, 9, "Streckenprofil: Testlinie (nE/)"},
    };
    Route route;
    StartAndEnd(route);
    for (const Case& c : cases) {
        HeadlessRig rig;
        DrawProfile(rig, route, 0, {}, c.electrified, c.signalSystem);
        const DrawnText title = OnlyText(rig.backend, c.title);
        EXPECT_EQ(std::make_tuple(title.x, title.y, title.colour), std::make_tuple(320, 5, 13))
            << c.title;
    }

    HeadlessRig rig;
    DrawProfile(rig, route);
    const std::vector<test_support::ExpectedText> legend = {
        {"Streckenverlauf : (grau...eingl. / weiss...zweigl.)", 320, 14, 13},
        {"Bahnhof", 90, 23, 1},
        {"Übf/Hp.", 180, 23, 9},
        {"XX.XX km-Pos.", 270, 23, 13},
        {"Höhe [m]", 360, 23, 2},
        {"(Hp-)Signal", 450, 23, 3},
        {"XX *10 km/h", 540, 23, 15},
        {"max. Steigung :   0.0%", 160, 32, 13},
        {"max. Gefälle :   0.0%", 320, 32, 13},
        {"Tunnel", 480, 32, 11},
        {"Brücke", 540, 32, 6},
        {"BÜ", 600, 32, 5},
    };
    test_support::ExpectTexts(rig.backend, legend);
}

TEST(RouteProfile, MarksTheEditorCursorInsideTheDrawnStretchOnly) {
    Route route;
    StartAndEnd(route);
    HeadlessRig marked;
    StartPages(marked);
    marked.backend.Keys(" ");
    DrawRouteProfileWithCursor(marked.machine, route, {}, RouteName("Testlinie"), {true, signalsKS},
                               1000);
    const DrawnText label = OnlyText(marked.backend, "EDITOR-Pos.");
    EXPECT_EQ(std::make_tuple(label.x, label.y, label.colour),
              std::make_tuple(ProfileX(1000), 333, 5));
    EXPECT_EQ(PixelAt(marked.machine, ProfileX(1000), 315), 5);

    for (int outside : {16, 1988}) {
        HeadlessRig unmarked;
        DrawProfile(unmarked, route, outside);
        EXPECT_TRUE(TextsNamed(unmarked.backend, "EDITOR-Pos.").empty()) << outside;
    }
}

TEST(RouteMap, StraightLineRunsUpThePageThroughItsCentre) {
    Route route;
    StartAndEnd(route);
    HeadlessRig rig;
    DrawMap(rig, route);

    // 1971 steps of 300 / 1970 * 0.775 pixels, centred on y = 190.
    // From y = 306 up to y = 73; the stations' symbols cover its ends.
    for (int y = 80; y <= 300; ++y) EXPECT_EQ(PixelAt(rig.machine, 320, y), 13) << "y " << y;
    EXPECT_NE(PixelAt(rig.machine, 320, 310), 13);
    EXPECT_NE(PixelAt(rig.machine, 320, 70), 13);
    EXPECT_EQ(PixelAt(rig.machine, 319, 190), 0);
    const std::vector<DrawnText> symbols = TextsNamed(rig.backend, "+");  // no sidings
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(std::make_tuple(symbols[0].x, symbols[0].y, symbols[0].colour),
              std::make_tuple(320, 306, 3));
    EXPECT_EQ(std::make_tuple(symbols[1].x, symbols[1].y, symbols[1].colour),
              std::make_tuple(320, 73, 1));
    EXPECT_EQ(OnlyText(rig.backend, "Testlinie").y, 10);
}

TEST(RouteMap, HeaderLegendAndPrompt) {
    Route route;
    StartAndEnd(route);
    HeadlessRig rig;
    DrawMap(rig, route);

    const std::vector<test_support::ExpectedText> legend = {
        {"Testlinie", 320, 10, 13},
        {"Streckenverlauf : (grau...eingl. / weiss...zweigl.)", 320, 20, 13},
        {"* = Start-Bf.", 128, 30, 3},
        {"* = Zwischen-Bf.", 256, 30, 2},
        {"* = ÜBf/Hp.", 384, 30, 11},
        {"* = END-Bahnhof", 512, 30, 1},
        {"+ = Haltepunkt", 128, 40, 15},
        {"x = Bf. ohne Nebengl.", 256, 40, 15},
        {"* = Bf. m. 1 Nebengl.", 384, 40, 15},
        {"# = Bf. m. 2 Nebengl.", 512, 40, 15},
        {"Gitternetzlinien alle 5 km", 320, 50, 15},
        {"Weiter ==> [Taste]", 320, 343, 15},
    };
    test_support::ExpectTexts(rig.backend, legend);
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
}

TEST(RouteMap, StartCourseTurnsTheLine) {
    Route route;
    StartAndEnd(route);
    route[routePoints].arrivalTime = 90;  // east
    HeadlessRig rig;
    DrawMap(rig, route);

    const auto onLine = [&](int x) {
        return PixelAt(rig.machine, x, 189) == 13 || PixelAt(rig.machine, x, 190) == 13;
    };
    // From x = 169 to x = 469; the stations' symbols cover its ends.
    for (int x = 180; x <= 458; ++x) EXPECT_TRUE(onLine(x)) << "x " << x;
    EXPECT_FALSE(onLine(165));
    EXPECT_FALSE(onLine(475));
}

TEST(RouteMap, GridLinesEvery5Km) {
    Route route;
    StartAndEnd(route);
    HeadlessRig rig;
    DrawMap(rig, route);

    // 100 points are 300 / 1970 * 100 = 15.23 pixels across, 11.80 pixels down.
    struct Probe {
        int x, y, colour;
    };
    const Probe probes[] = {
        {615, 62, 5}, {600, 62, 5}, {584, 62, 5}, {616, 62, 0}, {21, 62, 5},  // vertical lines
        {12, 328, 5}, {12, 316, 5}, {12, 327, 0}, {12, 69, 5},                // horizontal lines
        {12, 57, 0},  // line 24 would lie at y = 57: at or above 60 it is not drawn
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(rig.machine, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(RouteMap, StopSymbolsShowKindAndSidings) {
    Route route;
    StartAndEnd(route);
    AddHalt(route, 400, "Hlt");
    AddStation(route, 700, intermediateStation, "Aaa");
    SetTrack(route, 686, 686, 2, -10);  // 11 points before the name point
    AddStation(route, 1000, passingStation, "Bbb");
    SetTrack(route, 997, 997, 3, 10);  // at the name point
    AddStation(route, 1300, intermediateStation, "Ccc");
    SetTrack(route, 1297, 1297, 2, -10);
    SetTrack(route, 1297, 1297, 3, 10);
    SetTrack(route, 1998, 1998, 3, 10);  // 11 points after the END name point
    HeadlessRig rig;
    DrawMap(rig, route);

    struct Symbol {
        const char* text;
        std::vector<int> colours;  // in drawing order
    };
    const Symbol symbols[] = {
        {"+", {3, 11}},  // start station, halt
        {"x", {2, 1}},   // siding 11 points before; END station with one 11 points after
        {"*", {11}},     // one siding at the name point
        {"#", {2}},      // both sidings at the name point
    };
    for (const Symbol& s : symbols) {
        std::vector<int> colours;
        for (const DrawnText& drawn : TextsNamed(rig.backend, s.text))
            colours.push_back(drawn.colour);
        EXPECT_EQ(colours, s.colours) << s.text;
    }
}

TEST(RouteMap, MarksTheEditorCursorInsideTheDrawnStretchOnly) {
    Route route;
    StartAndEnd(route);
    HeadlessRig marked;
    DrawMap(marked, route, 1000);
    const DrawnText label = OnlyText(marked.backend, "EDITOR-Pos.");
    EXPECT_EQ(std::make_tuple(label.x, label.y, label.colour), std::make_tuple(40, 320, 6));
    EXPECT_EQ(PixelAt(marked.machine, 40, 310), 6);
    EXPECT_EQ(PixelAt(marked.machine, 180, 250), 6);  // on the way to the cursor at (320, 190)

    HeadlessRig unmarked;
    StartPages(unmarked);
    unmarked.backend.Keys(" ");
    DrawRouteMapWithCursor(unmarked.machine, route, RouteName("Testlinie"), 1988);
    EXPECT_TRUE(TextsNamed(unmarked.backend, "EDITOR-Pos.").empty());
    EXPECT_EQ(PixelAt(unmarked.machine, 40, 310), 0);
}

// Routes no editor writes: both pages must still draw and return after their key.
TEST(RoutePages, SurviveMalformedRoutes) {
    struct Case {
        const char* what;
        void (*make)(Route&);
    };
    const Case cases[] = {
        {"no stations", [](Route& r) { PlainLine(r, {80}); }},
        {"END before start",
         [](Route& r) {
             r[8].stationKind = endStation;
             r[2030].stationKind = startStation;
         }},
        {"END on the map's default start", [](Route& r) { r[20].stationKind = endStation; }},
        {"steepest gradients",
         [](Route& r) {
             StartAndEnd(r);
             for (int i = 1; i <= routePoints; ++i) r[i].gradient = i < 1000 ? 127 : -128;
         }},
        {"sharpest curves",
         [](Route& r) {
             StartAndEnd(r);
             for (int i = 1; i <= routePoints; ++i) r[i].curvature = i % 2 ? 127 : -128;
         }},
        {"course and height not numbers",
         [](Route& r) {
             StartAndEnd(r);
             r[routePoints].arrivalTime = std::numeric_limits<float>::quiet_NaN();
             r[routePoints].departureTime = std::numeric_limits<float>::infinity();
         }},
        {"stops everywhere",
         [](Route& r) {
             for (int i = 1; i <= routePoints; ++i) {
                 r[i].station = r[i].halt = true;
                 r[i].stationKind = static_cast<std::uint8_t>(i % 5 == 0 ? 0 : 2 + i % 7);
                 r[i].trackPresent = {true, true, true, true};
             }
             r[20].stationKind = startStation;
             r[1990].stationKind = endStation;
             r[routePoints].arrivalTime = 1e30f;
             r[routePoints].departureTime = -1e30f;
         }},
    };
    for (const Case& c : cases) {
        Route route;
        c.make(route);
        HeadlessRig rig;
        DrawProfile(rig, route, 1000);
        DrawMap(rig, route, 1000);
        EXPECT_EQ(rig.backend.KeysLeft(), 0u) << c.what;
        EXPECT_EQ(TextsNamed(rig.backend, "Weiter ==> [Taste]").size(), 2u) << c.what;
    }
}

// Both pages of every bundled route. With KOLUMAR_PAGE_PNG_DIR set, the pages are also written
// there as PNG pictures to be looked at.
TEST(RoutePages, DrawTheBundledRoutes) {
    const char* pngDirectory = std::getenv("KOLUMAR_PAGE_PNG_DIR");
    for (int index = 0; index < static_cast<int>(sampleRouteSlots.size()); ++index) {
        RouteBuilder builder;
        const RouteSet& set = BuildSampleRoute(builder, index);
        int stops = 0;
        for (int k = 1; k <= routePoints; ++k) stops += set.route[k].IsStop() ? 1 : 0;
        const std::string slot(1, sampleRouteSlots[index]);

        HeadlessRig profile;
        StartPages(profile);
        profile.backend.Keys(" ");
        DrawRouteProfile(profile.machine, set.route, set.sectionNames, set.name, set.attributes);
        // Every stop has its flag with the km of its name point.
        int flags = 0;
        for (const DrawnText& drawn : profile.backend.texts)
            flags += drawn.colour == 13 && drawn.y > 40 && drawn.text.find('.') == 2;
        EXPECT_EQ(flags, stops) << slot;

        HeadlessRig map;
        StartPages(map);
        map.backend.Keys(" ");
        DrawRouteMap(map.machine, set.route, set.name);
        int symbols = 0;
        for (const DrawnText& drawn : map.backend.texts) symbols += drawn.text.size() == 1;
        EXPECT_EQ(symbols, stops) << slot;

        if (pngDirectory) {
            std::filesystem::create_directories(pngDirectory);
            const std::string base = std::string(pngDirectory) + "/route-" + slot;
            EXPECT_TRUE(profile.backend.SavePng(base + "-profile.png"));
            EXPECT_TRUE(map.backend.SavePng(base + "-map.png"));
        }
    }
}

}  // namespace
