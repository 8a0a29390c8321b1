// Main signals, repeaters, junction signals and signal types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/generator.h"
#include "tests/support/scripted_random.h"

namespace {

// Scans in rising order, so callers can compare the result with a sorted list and subtract
// neighbours.
std::vector<int> MainSignals(const Route& route) {
    std::vector<int> points;
    for (int i = 1; i <= routePoints; ++i)
        if (route[i].mainSignal) points.push_back(i);
    return points;
}

std::string Describe(const std::vector<int>& points) {
    std::string s;
    for (int p : points) s += std::to_string(p) + " ";
    return s;
}

// Double track on every point, as GenerateTracks lays it on the open line.
void DoubleTrack(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        route[i].trackPresent[0] = route[i].trackPresent[1] = true;
        route[i].trackOffset[0] = 2;
        route[i].trackOffset[1] = -2;
    }
}

// Lays the third track on from .. to, both included. Its presence is what gives a station turnouts
// in these tests.
void SidingC(Route& route, int from, int to) {
    for (int i = from; i <= to; ++i) {
        route[i].trackPresent[2] = true;
        route[i].trackOffset[2] = -10;
    }
}

TEST(GenerateSignals, StationSignalsOnlyWhereTurnoutsFollow) {
    Route route;
    DoubleTrack(route);
    route[500].station = true;  // sidings: entry and exit signals
    // Entry and exit signals stand at s - 17 and s + 3, here 483 and 503. The siding begins five
    // points after the first and ends four after the second, so both have turnout track ahead.
    SidingC(route, 488, 507);
    route[1000].station = true;  // no turnout track: no station signals, and stale ones go
    // These are the exit and entry places of the station on 1000, so signals left from before
    // stand exactly where new ones would.
    route[1003].mainSignal = route[983].mainSignal = true;
    ScriptedRandom random;
    random.WhenEmpty(0.99, 0);  // no block signal
    GenerateSignals(route, ordinaryLine, random);
    EXPECT_EQ(MainSignals(route), (std::vector<int>{483, 503})) << Describe(MainSignals(route));
}

TEST(GenerateSignals, StartStationEntrySignalFallsOnPoint3) {
    Route route;
    DoubleTrack(route);
    // The usual offsets from 20 give 3 and 23, so even this close to the start of the route the
    // entry signal is not dropped.
    route[20].station = true;
    route[20].stationKind = startStation;
    SidingC(route, 1, 30);
    ScriptedRandom random;
    random.WhenEmpty(0.99, 0);
    GenerateSignals(route, ordinaryLine, random);
    EXPECT_EQ(MainSignals(route), (std::vector<int>{3, 23})) << Describe(MainSignals(route));
}

TEST(GenerateSignals, BlockSignalsSkipTheWindowsOfStopsAndSignals) {
    // Every draw accepts: block signals at 42, 52, ... except where a stop refuses them.
    Route route;
    DoubleTrack(route);
    // Without a siding the station gets no entry or exit signal, so all signals found here are
    // block signals.
    route[500].station = true;
    route[800].halt = true;
    ScriptedRandom random;
    GenerateSignals(route, ordinaryLine, random);
    const std::vector<int> signals = MainSignals(route);
    for (int p : signals) {
        const int d = p - 500;
        // The refused stretch runs from 26 points before the station to 14 after it, with gaps
        // only at d = -17 and d = 3.
        EXPECT_FALSE((d >= 4 && d <= 14) || (d >= -16 && d <= 2) || (d >= -26 && d <= -18))
            << "signal at " << p << " near the station";
        EXPECT_FALSE(p >= 795 && p <= 800) << "signal at " << p << " before the halt";
        EXPECT_TRUE(p >= 42 && p <= 1990) << p;
    }
    for (std::size_t k = 1; k < signals.size(); ++k)
        EXPECT_EQ(signals[k] - signals[k - 1] >= 10, true) << signals[k];
    // Around the station the windows leave s - 17 and s + 3 free: block signals there stand
    // where the entry and exit signals would.
    const std::vector<int> near500 = [&] {
        std::vector<int> v;
        for (int p : signals)
            if (p >= 460 && p <= 540) v.push_back(p);
        return v;
    }();
    // After 472 the next try is 482, refused at d = -18, so the signal falls on 483. From there
    // 493 .. 502 are refused and 503 is free; 513 and 514 are refused again, which moves the next
    // one to 515.
    EXPECT_EQ(near500, (std::vector<int>{462, 472, 483, 503, 515, 525, 535})) << Describe(near500);
    // One call per signal: a point inside a window is passed over before anything is drawn, and
    // each draw made is accepted.
    EXPECT_EQ(random.calls.size(), signals.size());
}

TEST(GenerateSignals, BlockSignalProbabilityByTypeAndTrack) {
    struct Case {
        RouteType type;
        bool doubleTrack;
        double threshold;
    };
    // Single track has a quarter of the double-track chance, for example 0.02 instead of 0.08.
    // High-speed lines have half the ordinary chance and S-Bahn lines twice as much. Type 5 counts
    // as an ordinary line.
    const Case cases[] = {{ordinaryLine, true, 0.08},
                          {ordinaryLine, false, 0.02},
                          {highSpeedLine, true, 0.04},
                          {highSpeedLine, false, 0.01},
                          {sBahnLine, true, 0.16},
                          {sBahnLine, false, 0.04},
                          {static_cast<RouteType>(5), true, 0.08}};
    for (const Case& c : cases)
        for (const bool below : {true, false}) {
            Route route;
            for (int i = 1; i <= routePoints; ++i) {
                route[i].trackPresent[0] = true;
                route[i].trackPresent[1] = c.doubleTrack;
            }
            ScriptedRandom random;
            // The limit is strict: a draw equal to it places no signal.
            random.Queue(below ? c.threshold - 1e-9 : c.threshold);
            random.WhenEmpty(0.99, 0);
            GenerateSignals(route, c.type, random);
            EXPECT_EQ(route[42].mainSignal, below) << c.type << " " << c.doubleTrack;
            // Points 42 .. 1990 take one draw each, 1949 in all. A signal on 42 leaves 43 .. 51
            // without a draw, so 1940 remain.
            EXPECT_EQ(random.calls.size(), 1990u - 42 + 1 - (below ? 9 : 0))
                << c.type << " " << c.doubleTrack;
        }
}

// A main signal at `signal` seen over the points before it.
struct RepeaterCase {
    // Curvature, scenery and kind are put on all of 100 .. 102. The turnout and the crossover mark
    // go on 100 alone, and signalBefore is a main signal on 99.
    const char* label;
    int curvature;
    std::uint8_t scenery, kind;
    bool turnout, crossover, signalBefore;
    int distance;  // of the repeater on 100, 0 for none
};

// At distance 3 a tunnel hides the signal from a curvature of 2 on, to either side, while trees
// need 5. In the last three rows the view is blocked well enough, but a turnout, a crossover mark
// or a main signal just before still rules the repeater out.
TEST(PlaceSignalRepeaters, StandsBeforeHiddenSignals) {
    // Main signal on 100 + d; the view from 100 .. 102 is what counts.
    const RepeaterCase cases[] = {
        {"straight tunnel", 0, tunnel, 0, false, false, false, 0},
        {"tunnel, d 3 needs 2", 1, tunnel, 0, false, false, false, 0},
        {"tunnel, curve 2", 2, tunnel, 0, false, false, false, 3},
        {"tunnel, left curve", -2, tunnel, 0, false, false, false, 3},
        {"portal does not hide", 5, tunnelPortal, 0, false, false, false, 0},
        {"trees, curve 4", 4, treesBoth, 0, false, false, false, 0},
        {"trees, curve 5", 5, treeLeft, 0, false, false, false, 3},
        {"trees on a stop kind", 5, treeRight, 2, false, false, false, 0},
        {"turnout near", 5, tunnel, 0, true, false, false, 0},
        {"crossover mark", 5, tunnel, 0, false, true, false, 0},
        {"signal just before", 5, tunnel, 0, false, false, true, 0},
    };
    for (const RepeaterCase& c : cases) {
        Route route;
        route[103].mainSignal = true;
        for (int k = 100; k <= 102; ++k) {
            route[k].curvature = static_cast<std::int8_t>(c.curvature);
            route[k].scenery = c.scenery;
            route[k].stationKind = c.kind;
        }
        if (c.turnout) {
            route[100].trackPresent[3] = true;
            route[100].trackOffset[3] = 7;
        }
        route[100].crossoverMark = c.crossover;
        route[99].mainSignal = c.signalBefore;
        PlaceSignalRepeaters(route);
        // Flag and distance go together: a place that gets no repeater has false and 0.
        EXPECT_EQ(route[100].distantSignal, c.distance != 0) << c.label;
        EXPECT_EQ(route[100].distantDistance, c.distance) << c.label;
    }
}

// Where a point suits two signals, the farther one decides. Point 97 is six before 103 and nine
// before 106 and ends with 9; point 100 is three before 103 and six before 106 and ends with 6.
// Changing the order of the passes would change these values.
TEST(PlaceSignalRepeaters, LaterPassesOverwriteTheDistance) {
    Route route;
    route[103].mainSignal = route[106].mainSignal = route[107].mainSignal = true;
    for (int k = 90; k <= 110; ++k) {
        route[k].scenery = tunnel;
        // Sharp enough to hide a signal at distances 3, 6 and 9 alike, so the curve rules out none
        // of them.
        route[k].curvature = 12;
    }
    PlaceSignalRepeaters(route);
    const std::pair<int, int> expected[] = {
        {94, 9},  // nine before 103
        {97, 9},  // six before 103, then nine before 106
        {98, 9},  {100, 6}, {101, 6},
        {103, 3}, {104, 0},  // three before 107, but the main signal on 103 stands just before it
        {95, 0},  {102, 0}};
    for (const auto& [point, distance] : expected) {
        EXPECT_EQ(route[point].distantSignal, distance != 0) << point;
        EXPECT_EQ(route[point].distantDistance, distance) << point;
    }

    // Adds only, and a second run changes nothing.
    Route again;
    // No main signal stands on this route, so there is nothing to repeat and the values set here
    // must survive.
    again[500].distantSignal = true;
    again[500].distantDistance = 20;
    PlaceSignalRepeaters(again);
    EXPECT_TRUE(again[500].distantSignal);
    EXPECT_EQ(again[500].distantDistance, 20);
}

TEST(MarkJunctionSignals, MarksSignalsBeforeTurnoutsAndTheirAnnouncers) {
    Route route;
    route[100].mainSignal = true;  // turnout on 109: indicator
    // Nine points is the farthest a turnout counts: 109 still does for the signal on 100, while
    // 210 is ten past 200 and does not.
    route[109].trackPresent[2] = true;
    route[200].mainSignal = true;  // turnout on 210 only: none
    route[210].trackPresent[3] = true;
    route[300].speedIndicator = true;  // no main signal: cleared
    route[10].speedIndicator = true;   // outside 21 .. 2020: kept
    route[2030].speedIndicator = true;
    route[80].distantSignal = true;  // announces 100
    route[80].distantDistance = 20;
    route[180].distantSignal = true;  // announces 200
    route[180].distantDistance = 20;
    // 97 + 3 is 100, which does get an indicator, so the lack of a distant signal is all that
    // keeps the announcer off.
    route[97].distantDistance = 3;     // a distance without a distant signal
    route[2020].distantSignal = true;  // looks past the end of the route
    // 2020 + 255 is 2275, beyond the last point 2040, so there is no signal to look up and no
    // announcer may result.
    route[2020].distantDistance = 255;
    route[2025].speedAnnouncer = true;  // outside 1 .. 2020: kept
    // Point 80 comes before the signal it announces, and its announcer depends on the indicator of
    // 100. The indicators must therefore be settled first; a single pass in point order doing both
    // would look at 100 too early.
    MarkJunctionSignals(route);
    EXPECT_TRUE(route[100].speedIndicator);
    EXPECT_FALSE(route[200].speedIndicator);
    EXPECT_FALSE(route[300].speedIndicator);
    EXPECT_TRUE(route[10].speedIndicator);
    EXPECT_TRUE(route[2030].speedIndicator);
    EXPECT_TRUE(route[80].speedAnnouncer);
    EXPECT_FALSE(route[180].speedAnnouncer);
    EXPECT_FALSE(route[97].speedAnnouncer);
    EXPECT_FALSE(route[2020].speedAnnouncer);
    EXPECT_TRUE(route[2025].speedAnnouncer);
}

TEST(SetSignalTypes, WritesTheTypeOfEveryPoint) {
    Route route;
    route[1].mainSignal = true;
    route[1].distantSignal = true;
    route[500].distantSignal = true;
    route[2040].mainSignal = true;
    route[700].signalState = 3;
    // A main signal takes precedence: point 1 has both and becomes 1, while 500 has a distant
    // signal alone and becomes 2. The old 3 on 700 turns to 0 because neither stands there. Points
    // 1 and 2040 show that both ends are covered.
    SetSignalTypes(route);
    EXPECT_EQ(route[1].signalState, 1);
    EXPECT_EQ(route[500].signalState, 2);
    EXPECT_EQ(route[700].signalState, 0);
    EXPECT_EQ(route[2040].signalState, 1);
}

}  // namespace
