// Stops, platforms and tracks: the draws of each step on scripted cases and the layout they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/generator.h"
#include "tests/support/scripted_random.h"

namespace {

// Scripts the random draws of route generation and checks the stops, platforms and tracks that
// come out. Most tests queue draw values in a ScriptedRandom, run one generation step on a Route
// and compare the points it wrote. The queue is consumed strictly in order, so a step that draws
// once more, once less or in another order shifts every later value and fails. StopsOf and
// Turnouts reduce a route to short comparable forms, and Describe prints stops in failure
// messages. One test uses the seeded RandomGenerator instead and checks rules that must hold for
// any draws.
struct Stop {
    int point;
    bool station, halt;
    int kind;
    // Lets whole vectors of stops be compared with EXPECT_EQ; a member added to Stop joins the
    // comparison by itself.
    friend bool operator==(const Stop&, const Stop&) = default;
};

// Scans the whole route from point 1, not just the generated length, so a stop left over beyond
// the end of the line also appears in the list. The result is in ascending point order.
std::vector<Stop> StopsOf(const Route& route) {
    std::vector<Stop> stops;
    for (int i = 1; i <= routePoints; ++i)
        if (route[i].IsStop())
            stops.push_back({i, route[i].station, route[i].halt, route[i].stationKind});
    return stops;
}

// Writes point, flag letters and kind without separators: a station of kind 1 at point 20 followed
// by a halt of kind 0 at 65 reads "20S1 65H0 ".
std::string Describe(const std::vector<Stop>& stops) {
    std::string s;
    for (const Stop& stop : stops)
        s += std::to_string(stop.point) + (stop.station ? "S" : "") + (stop.halt ? "H" : "") +
             std::to_string(stop.kind) + " ";
    return s;
}

// The width is 200 / (3 - 1) = 100. An intermediate stop lies at Trunc(width * (slot - 1.25 +
// draw)), so a draw of 0.905 in slot 1 gives Trunc(65.5) = 65. The start station at 20 takes no
// draw.
TEST(GenerateStations, TakesItsDrawsInOrder) {
    // 200 points, 3 stops: slot width 100.
    ScriptedRandom random;
    random.Queue(0.3);          // slot 1
    random.Queue(0.905);        // p = 65
    random.Queue({0.5, 0.5});   // kind 0 (slot 1), a halt
    random.Queue(0.7);          // the same slot again
    // A place must lie at least 32 points after the stop before it, here 65, so -25 is refused
    // each time. The next 0.0 is refused as well, and only then does the fallback ask Random(12)
    // for a distance beyond the minimum.
    random.Queue(0.0, 25);      // p = -25, 25 times
    random.Queue({0.0, 5});     // fallback: p = 65 + 32 + 5
    random.Queue({0.1, 0.8});   // kind 0, a station
    random.Queue(0.9);          // next slot (also by the fallback)
    random.Queue(0.955);        // slot 2: p = 170
    random.Queue(0.5);          // kind 2, a station without a draw
    random.Queue(0.1);          // slot 3
    // The END station uses half its draw: 100 * (1.75 + 0.25) = 200 is only 30 points after the
    // stop at 170 and is drawn again; 100 * (1.75 + 0.405) = 215.5 becomes 215.
    random.Queue({0.5, 0.81});  // END: 200 is too close, then 215
    Route route;
    // Point 700 lies far beyond the 200 generated points. Both settings must disappear, the halt
    // because StopsOf would otherwise list it as a sixth stop.
    route[700].scenery = tunnel;
    route[700].halt = true;
    ASSERT_TRUE(GenerateStations(route, 200, 3, ordinaryLine, random));

    // Five draws up to the repeated slot, 25 refused places, one more refused place with its
    // Random(12), then eight draws to the END station.
    std::string expected = "Random() Random() Random() Random() Random()";
    for (int i = 0; i < 25; ++i) expected += " Random()";
    expected +=
        " Random() Random(12) Random() Random() Random() Random() Random() Random() "
        "Random() Random()";
    EXPECT_EQ(random.CallLine(), expected);
    EXPECT_EQ(random.Left(), 0u);
    const std::vector<Stop> stops = {{20, true, false, 1},
                                     {65, false, true, 0},
                                     {102, true, false, 0},
                                     {170, true, false, 2},
                                     {215, true, false, 9}};
    EXPECT_EQ(StopsOf(route), stops) << Describe(StopsOf(route));
    EXPECT_EQ(route[700].scenery, 0);  // the whole feature byte is cleared
}

// The number of draws depends on the route type and on the kind drawn. An ordinary line makes no
// halt draw for kind 2, while an S-Bahn does and can turn kind 2 into a halt. A high-speed line
// may need a second kind draw, and its last draw of 0.1 still leaves a station.
TEST(GenerateStations, KindAndFlagsOfAStopByRouteType) {
    struct Case {
        const char* label;
        RouteType type;
        // The length of this list matters as much as its values: one entry too many or too few
        // moves the END station's draws.
        std::vector<double> kindDraws;  // the draws after the stop's place
        Stop stop;
    };
    const Case cases[] = {
        {"ordinary, kind 2", ordinaryLine, {0.5}, {145, true, false, 2}},
        {"ordinary, kind 0 halt", ordinaryLine, {0.3, 0.69}, {145, false, true, 0}},
        {"ordinary, passing", ordinaryLine, {0.3, 0.7}, {145, true, false, 0}},
        {"high-speed, 0.7 draw", highSpeedLine, {0.6, 0.1}, {145, true, false, 0}},
        {"high-speed, kind 2", highSpeedLine, {0.7, 0.5}, {145, true, false, 2}},
        {"high-speed, second draw", highSpeedLine, {0.7, 0.3, 0.1}, {145, true, false, 0}},
        {"S-Bahn, kind 2 halt", sBahnLine, {0.7, 0.4, 0.2}, {145, false, true, 2}},
        {"S-Bahn, kind 2 station", sBahnLine, {0.7, 0.4, 0.7}, {145, true, false, 2}},
        {"S-Bahn, kind 0 halt", sBahnLine, {0.1, 0.2}, {145, false, true, 0}},
        {"type 7 as ordinary", static_cast<RouteType>(7), {0.5}, {145, true, false, 2}},
    };
    for (const Case& c : cases) {
        // 200 points, 3 stops, slot 2 drawn: one intermediate stop at 145, END at 215.
        ScriptedRandom random;
        // 0.5 selects slot 2, leaving slot 1 without a stop, and 100 * (0.75 + 0.705) = 145.5
        // gives point 145.
        random.Queue({0.5, 0.705});
        for (double v : c.kindDraws) random.Queue(v);
        // 0.1 moves on to slot 3, the last, and 0.81 puts the END station at 215.
        random.Queue({0.1, 0.81});
        Route route;
        ASSERT_TRUE(GenerateStations(route, 200, 3, c.type, random)) << c.label;
        // Together with the next check this fixes the exact number of draws: nothing stays queued
        // and nothing is drawn from an empty queue.
        EXPECT_EQ(random.Left(), 0u) << c.label;
        EXPECT_EQ(random.emptyDraws, 0) << c.label;
        const std::vector<Stop> stops = {{20, true, false, 1}, c.stop, {215, true, false, 9}};
        EXPECT_EQ(StopsOf(route), stops) << c.label << ": " << Describe(StopsOf(route));
    }
}

// The stop count sets the slot width, here 1000 / (2 - 1), and is no upper limit: a first draw
// that selects slot 1 adds a stop before the END station, so a count of 2 yields three stops.
TEST(GenerateStations, TwoStopsWithSlotOneMayStillGetAnIntermediateStop) {
    ScriptedRandom random;
    random.Queue({0.2, 0.5, 0.5, 0.9, 0.1, 0.5});  // slot 1, p = 250, kind 0 station, slot 2
    Route route;
    ASSERT_TRUE(GenerateStations(route, 1000, 2, ordinaryLine, random));
    EXPECT_EQ(random.Left(), 0u);
    // END at Trunc(1000 * (0.75 + 0.25)) = 1000.
    const std::vector<Stop> stops = {
        {20, true, false, 1}, {250, true, false, 0}, {1000, true, false, 9}};
    EXPECT_EQ(StopsOf(route), stops) << Describe(StopsOf(route));
}

TEST(GenerateStations, EndStationIsCappedAt1990) {
    ScriptedRandom random;
    // The factor is 0.75 + 0.99 / 2 = 1.245, which gives 2452 before the cap.
    random.Queue({0.7, 0.99});  // slot 2 of 2: END at Trunc(1970 * 1.245) -> 1990
    Route route;
    ASSERT_TRUE(GenerateStations(route, 1970, 2, ordinaryLine, random));
    EXPECT_EQ(route.EndStation(), 1990);
}

TEST(GenerateStations, RefusesWhatNoRouteCanHold) {
    struct Case {
        std::int16_t length, count;
    };
    // The cases sit just outside the accepted range: 31 and 1971 are refused where 32 and 1970 are
    // accepted, and a count below 2 leaves no room for both a start and an END station.
    const Case cases[] = {{200, 1}, {200, 0},  {200, -3}, {31, 2},
                          {0, 2},   {-100, 5}, {1971, 5}, {32767, 10}};
    for (const Case& c : cases) {
        ScriptedRandom random;
        Route route;
        // A successful run writes the start station at point 20, so a halt surviving there shows
        // that the refusal came before the route was touched.
        route[20].halt = true;
        EXPECT_FALSE(GenerateStations(route, c.length, c.count, ordinaryLine, random))
            << c.length << " " << c.count;
        EXPECT_TRUE(random.calls.empty());
        EXPECT_TRUE(route[20].halt);
    }
}

// Between 20 and 1990 at most 62 stops fit at 32 points apart, so counts of 100 and more can never
// be met. Generation must still succeed and finish with an END station.
TEST(GenerateStations, EndsWhereTheStopsNoLongerFit) {
    // Up to far more stops than the route has room for: the stops run out at the end of the line
    // and the END station still lies at 1990 at the latest.
    const std::int16_t lengths[] = {32, 200, 1000, 1970};
    const std::int16_t counts[] = {2, 3, 10, 60, 100, 1000, 32767};
    for (std::int16_t length : lengths)
        for (std::int16_t count : counts)
            for (std::uint32_t seed = 1; seed <= 20; ++seed) {
                RandomGenerator random;
                // A fixed seed makes a failure repeatable from the label alone.
                random.Seed(seed);
                Route route;
                ASSERT_TRUE(GenerateStations(route, length, count, sBahnLine, random));
                const std::vector<Stop> stops = StopsOf(route);
                const std::string label = std::to_string(length) + " points, " +
                                          std::to_string(count) + " stops, seed " +
                                          std::to_string(seed);
                ASSERT_GE(stops.size(), 2u) << label;
                EXPECT_EQ(stops.front().point, 20) << label;
                EXPECT_EQ(stops.back().kind, endStation) << label;
                EXPECT_LE(stops.back().point, 1990) << label;
                // The END station is included, so capping it at 1990 must not bring it closer than
                // 32 points to the stop before it.
                for (std::size_t k = 1; k < stops.size(); ++k)
                    EXPECT_GE(stops[k].point - stops[k - 1].point, 32) << label;
            }
}

// A station at s gets its platform on s - 6 to s, a halt at h on h - 5 to h - 1. The whole run
// copies the side of the point just before it, 93 and 294 here.
TEST(PlacePlatforms, MarksStationsAndHaltsAndKeepsOrDrawsSides) {
    Route route;
    route[100].station = true;
    route[100].stationKind = 2;
    route[200].station = true;  // passing station: no platform
    route[300].halt = true;
    route[300].stationKind = 2;  // an S-Bahn halt keeps the halt platform
    route[3].platform = 1;       // before point 7: not cleared
    route[50].platform = 1;      // stale: cleared
    route[50].linesideLeft = route[50].linesideRight = true;
    route[93].platformSide = true;  // the point before the station's platform
    route[294].platformSide = false;
    // Set opposite to point 294, so that finding them false afterwards proves the side was copied.
    for (int i = 295; i <= 299; ++i) route[i].platformSide = true;

    ScriptedRandom random;
    random.WhenEmpty(0.9, 0);
    PlacePlatforms(route, false, random);
    // One draw for each point from 7 to 2030 is made even when the sides are kept, so the flag
    // does not shift the draws of later steps.
    EXPECT_EQ(random.calls.size(), 2030u - 7 + 1);

    for (int i = 1; i <= routePoints; ++i) {
        // Point 3 keeps its platform because clearing starts at point 7; the passing station at
        // 200 adds none.
        const bool expected = i == 3 || (i >= 94 && i <= 100) || (i >= 295 && i <= 299);
        EXPECT_EQ(route[i].platform, expected ? 1 : 0) << i;
    }
    EXPECT_TRUE(route[50].linesideLeft && route[50].linesideRight);
    // Sides kept, and each run takes the side of the point before it.
    for (int i = 94; i <= 100; ++i) EXPECT_TRUE(route[i].platformSide) << i;
    for (int i = 295; i <= 299; ++i) EXPECT_FALSE(route[i].platformSide) << i;

    // New sides: every point draws its own, then the runs follow the point before them.
    ScriptedRandom sides;
    sides.WhenEmpty(0.9, 0);
    // A draw of 0.4 sets the side and 0.6 clears it. Points 94 to 100 draw 0.6 themselves, so they
    // end up true only by following point 93.
    for (int i = 7; i <= 2030; ++i) sides.Queue(i == 93 ? 0.4 : 0.6);
    PlacePlatforms(route, true, sides);
    EXPECT_EQ(sides.emptyDraws, 0);
    EXPECT_TRUE(route[93].platformSide);
    for (int i = 94; i <= 100; ++i) EXPECT_TRUE(route[i].platformSide) << i;
    for (int i = 294; i <= 299; ++i) EXPECT_FALSE(route[i].platformSide) << i;
}

// The slots C and D of a point as "C-2 D+10" (absent slots left out).
std::string Turnouts(const RoutePoint& p) {
    std::string s;
    // Slots 0 and 1, the two running tracks, are left out. Negative offsets bring their own sign,
    // so only positive ones need a "+".
    for (int slot = 2; slot <= 3; ++slot)
        if (p.trackPresent[slot])
            s += std::string(s.empty() ? "" : " ") + (slot == 2 ? "C" : "D") +
                 (p.trackOffset[slot] > 0 ? "+" : "") + std::to_string(p.trackOffset[slot]);
    return s;
}

// With the station at 20, entry crossovers would begin at point 5, before the first point
// processed, 8. That leaves four draws instead of the usual six: two for sidings and two for
// exits.
TEST(GenerateTracks, LaysTheStartStation) {
    Route route;
    route[20].station = true;
    route[20].stationKind = startStation;
    ScriptedRandom random;
    random.WhenEmpty(0.99, 0);  // every draw refuses; the start station's kind lays everything
    GenerateTracks(route, ordinaryLine, random);
    // Sidings at i = 8 (station at i + 12), exit crossovers at i = 27 (station at i - 7).
    EXPECT_EQ(random.CallLine(), "Random() Random() Random() Random()");

    // The points before the station already carry all four tracks, with C and D at their full
    // offset of 10.
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(route[i].trackPresent, (std::array<bool, 4>{true, true, true, true})) << i;
        EXPECT_EQ(route[i].trackOffset, (std::array<std::int8_t, 4>{2, -2, -10, 10})) << i;
    }
    // The sidings move out by one per point to 10, stay there until s + 2 and come back in. The
    // exit crossovers then carry C from -2 to +2 and D from +2 to -2, ending at s + 10.
    const std::pair<int, const char*> expected[] = {
        {8, "C-2 D+2"},    {9, "C-3 D+3"},  {12, "C-9 D+9"}, {13, "C-10 D+10"},
        {22, "C-10 D+10"}, {23, "C-9 D+9"}, {26, "C-3 D+3"}, {27, "C-2 D+2"},
        {28, "C-1 D+1"},   {29, "C+1 D-1"}, {30, "C+2 D-2"}, {31, ""}};
    for (const auto& [point, turnouts] : expected)
        EXPECT_EQ(Turnouts(route[point]), turnouts) << point;
    for (int i = 8; i <= 2020; ++i) {
        EXPECT_TRUE(route[i].trackPresent[0] && route[i].trackPresent[1]) << i;
        EXPECT_EQ(route[i].trackOffset[0], 2) << i;
        EXPECT_EQ(route[i].trackOffset[1], -2) << i;
    }
    // The running tracks stop at point 2020, short of the end of the route array.
    for (int i = 2021; i <= routePoints; ++i)
        EXPECT_FALSE(route[i].trackPresent[0] || route[i].trackPresent[1]) << i;
}

// A siding needs its entry crossover, whatever its own draw says, and a siding once laid brings
// its exit even if the exit draw refuses. An exit crossover can also be laid alone. The limits lie
// between 0.64 and 0.65 on ordinary lines and between 0.76 and 0.77 on high-speed lines.
TEST(GenerateTracks, DrawsPerStationTestAndLaysWhatTheDrawsAllow) {
    struct Case {
        const char* label;
        RouteType type;
        int kind;
        // Mind the order at the exit: D draws before C, the reverse of the entry and the sidings.
        std::vector<double> draws;  // entry C, entry D, siding C, siding D, exit D, exit C
        // Turnouts at s - 15, s - 13, s - 12, s - 7, s + 2, s + 7, s + 8, s + 10, s + 11.
        std::vector<std::string> turnouts;
    };
    const Case cases[] = {
        {"all refused",
         ordinaryLine,
         2,
         {0.9, 0.9, 0.9, 0.9, 0.9, 0.9},
         {"", "", "", "", "", "", "", "", ""}},
        {"all laid",
         ordinaryLine,
         2,
         {0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
         {"C+2 D-2", "C-1 D+1", "C-2 D+2", "C-10 D+10", "C-10 D+10", "C-2 D+2", "C-1 D+1",
          "C+2 D-2", ""}},
        {"only D",
         ordinaryLine,
         2,
         {0.9, 0.64, 0.9, 0.1, 0.9, 0.9},
         {"D-2", "D+1", "D+2", "D+10", "D+10", "D+2", "D+1", "D-2", ""}},
        {"siding C without entry",
         ordinaryLine,
         2,
         {0.9, 0.9, 0.1, 0.9, 0.9, 0.9},
         {"", "", "", "", "", "", "", "", ""}},
        {"entry C, siding refused",
         ordinaryLine,
         2,
         {0.1, 0.9, 0.9, 0.9, 0.9, 0.9},
         {"C+2", "C-1", "C-2", "", "", "", "", "", ""}},
        {"exit crossovers alone",
         ordinaryLine,
         2,
         {0.9, 0.9, 0.9, 0.9, 0.1, 0.1},
         {"", "", "", "", "", "C-2 D+2", "C-1 D+1", "C+2 D-2", ""}},
        {"END: all whatever the draws",
         ordinaryLine,
         9,
         {0.9, 0.9, 0.9, 0.9, 0.9, 0.9},
         {"C+2 D-2", "C-1 D+1", "C-2 D+2", "C-10 D+10", "C-10 D+10", "C-2 D+2", "C-1 D+1",
          "C+2 D-2", ""}},
        {"passing, 0.65 refused",
         ordinaryLine,
         0,
         {0.65, 0.65, 0.65, 0.65, 0.65, 0.65},
         {"", "", "", "", "", "", "", "", ""}},
        {"high-speed, 0.76 laid",
         highSpeedLine,
         0,
         {0.76, 0.77, 0.76, 0.76, 0.77, 0.77},
         {"C+2", "C-1", "C-2", "C-10", "C-10", "C-2", "C-1", "C+2", ""}},
    };
    // These offsets sample both ends of each crossover and siding; s + 11 must be empty again.
    const int at[] = {-15, -13, -12, -7, 2, 7, 8, 10, 11};
    const int s = 500;
    for (const Case& c : cases) {
        Route route;
        route[s].station = true;
        route[s].stationKind = static_cast<std::uint8_t>(c.kind);
        route[800].halt = true;  // halts draw nothing and get no tracks
        ScriptedRandom random;
        for (double v : c.draws) random.Queue(v);
        GenerateTracks(route, c.type, random);
        // Six draws are made even where the outcome is already settled, as at an END station or
        // for a siding without an entry.
        EXPECT_EQ(random.calls.size(), 6u) << c.label;
        EXPECT_EQ(random.Left(), 0u) << c.label;
        for (std::size_t k = 0; k < std::size(at); ++k)
            EXPECT_EQ(Turnouts(route[s + at[k]]), c.turnouts[k]) << c.label << " at s" << at[k];
        EXPECT_EQ(Turnouts(route[790]) + Turnouts(route[800]), "") << c.label;
    }
}

// Without a station there is nothing to draw or lay, so tracks C and D set beforehand keep their
// offsets and do not spread to the neighbouring point.
TEST(GenerateTracks, KeepsTracksAlreadyThere) {
    Route route;
    route[1000].trackPresent[2] = true;
    route[1000].trackOffset[2] = -6;
    route[1500].trackPresent[3] = true;
    route[1500].trackOffset[3] = 4;
    ScriptedRandom random;
    GenerateTracks(route, ordinaryLine, random);
    EXPECT_TRUE(random.calls.empty());
    EXPECT_EQ(Turnouts(route[1000]), "C-6");
    EXPECT_EQ(Turnouts(route[1500]), "D+4");
    EXPECT_EQ(Turnouts(route[1001]), "");
}

}  // namespace
