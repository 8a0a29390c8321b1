// Line profile, bridges, tunnels, trees and level crossings: draws on scripted cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "tests/support/scripted_random.h"

namespace {

// Joins at most the first n recorded calls with single spaces. A log shorter than n gives a
// shorter string, so a missing call fails the comparison instead of reading past the end.
std::string FirstCalls(const ScriptedRandom& random, std::size_t n) {
    std::string line;
    for (std::size_t k = 0; k < n && k < random.calls.size(); ++k)
        line += (k ? " " : "") + random.calls[k];
    return line;
}

// Thirteen scripted values serve point 23 and three serve point 24. Their order matters: one draw
// added, dropped or moved hands the later values to the wrong calls and changes the results.
TEST(GenerateLineProfile, TakesItsDrawsInOrder) {
    Route route;
    route[20].station = true;
    route[20].stationKind = startStation;
    route[32].station = true;  // nine points after 23
    // Old values on a point ahead of the first section; the first expected row wants them replaced
    // by 80, 0 and 0.
    route[5].lineSpeed = 200;
    route[5].gradient = 8;
    route[5].curvature = 3;
    ScriptedRandom random;
    // Point 23, after the start station: speed 120 drawn, then 100 instead; the draw of 0.9
    // does not keep the section from starting there; length 20 + 10.
    random.Queue({4, 2, 0.9, 10});
    // Curve target: not straight, a new one; 0 is too small, then +10.
    random.Queue({0.5, 0.1, 11, 21});
    random.Queue(1);  // curvature 0 + 1 + 1
    // Gradient target 10 (no zero), then the station nine ahead makes it 4.
    random.Queue({0.01, 15, 0.5, 0});
    // Point 24: straight target, a step down of 1; no new gradient target.
    random.Queue({0.1, 0, 0.5});
    random.WhenEmpty(0.99, 0);
    GenerateLineProfile(route, ordinaryLine, random);

    // The ranges are compared as well as the order. Random(51) takes the 10 that is added to 20
    // for the section length, and the two Random(23) calls take 11 and 21, the rejected and the
    // accepted curve target.
    EXPECT_EQ(FirstCalls(random, 16),
              "Random(12) Random(5) Random() Random(51) Random() Random() Random(23) Random(23) "
              "Random(2) Random() Random(21) Random() Random(5) Random() Random(2) Random()");
    EXPECT_EQ(random.misfits, 0);
    struct Expected {
        int point, speed, curvature, gradient;
    };
    // The gradient moves by 2 per point towards its target of 4, so 23 gets 2 and 24 gets 4.
    // Curvature reaches 2 on point 23, then steps down by 1 on point 24.
    const Expected expected[] = {{5, 80, 0, 0}, {22, 80, 0, 0}, {23, 100, 2, 2}, {24, 100, 1, 4}};
    for (const Expected& e : expected) {
        EXPECT_EQ(route[e.point].lineSpeed, e.speed) << e.point;
        EXPECT_EQ(route[e.point].curvature, e.curvature) << e.point;
        EXPECT_EQ(route[e.point].gradient, e.gradient) << e.point;
    }
}

TEST(GenerateLineProfile, DrawsSpeedsAndSectionLengthsByType) {
    struct Case {
        RouteType type;
        int drawn;      // the first draw, Random(6), Random(9) or Random(12)
        double start;   // the draw that starts the section
        bool endAhead;  // the END station 17 points ahead
        int speed;      // line speed of point 23
        const char* calls;
    };
    // The third or fourth call shows whether a section began: Random(n) draws its length, from 41
    // values at speed 80 to 101 at 250, while a plain Random() means none started. A start draw of
    // 0.5 is accepted and 0.6 refused, which leaves the point at 80 despite the 200 drawn; with
    // the END station ahead even 0.9 starts a section. Type 9 draws as an ordinary line does.
    const Case cases[] = {
        {ordinaryLine, 0, 0.5, false, 80, "Random(12) Random() Random(41)"},
        {ordinaryLine, 2, 0.5, false, 100, "Random(12) Random() Random(51)"},
        {ordinaryLine, 4, 0.5, false, 120, "Random(12) Random() Random(61)"},
        {ordinaryLine, 6, 0.5, false, 140, "Random(12) Random() Random(71)"},
        {ordinaryLine, 9, 0.5, false, 160, "Random(12) Random() Random(81)"},
        {ordinaryLine, 10, 0.5, false, 160, "Random(12) Random() Random(81)"},
        {ordinaryLine, 11, 0.5, false, 200, "Random(12) Random() Random(91)"},
        {ordinaryLine, 11, 0.6, false, 80, "Random(12) Random() Random()"},
        {ordinaryLine, 11, 0.9, true, 80, "Random(12) Random(5) Random() Random(41)"},
        {highSpeedLine, 0, 0.5, false, 200, "Random(6) Random() Random(91)"},
        {highSpeedLine, 1, 0.5, false, 200, "Random(6) Random() Random(91)"},
        {highSpeedLine, 2, 0.5, false, 250, "Random(6) Random() Random(101)"},
        {highSpeedLine, 5, 0.5, false, 250, "Random(6) Random() Random(101)"},
        {sBahnLine, 8, 0.5, false, 160, "Random(9) Random() Random(81)"},
        {sBahnLine, 3, 0.5, false, 110, "Random(9) Random() Random(51)"},
        {static_cast<RouteType>(9), 11, 0.5, false, 200, "Random(12) Random() Random(91)"},
    };
    for (const Case& c : cases) {
        Route route;
        // The station flag stays unset, so the kind alone must make the procedure see the END
        // station.
        if (c.endAhead) route[40].stationKind = endStation;
        ScriptedRandom random;
        random.Queue(c.drawn);
        // The station ahead adds a Random(5) draw between the speed and the start draw. Its 0
        // gives speed 80 in place of the 200 drawn; without this entry the start value would go to
        // that call.
        if (c.endAhead) random.Queue(0);
        random.Queue(c.start);
        random.WhenEmpty(0.99, 0);
        GenerateLineProfile(route, c.type, random);
        EXPECT_EQ(route[23].lineSpeed, c.speed) << c.type << " " << c.drawn;
        EXPECT_EQ(FirstCalls(random, c.endAhead ? 4 : 3), c.calls) << c.type << " " << c.drawn;
    }
}

// Runs on real draws from a fixed seed, because the checks are rules that hold whatever is drawn.
TEST(GenerateLineProfile, FillsTheEndAndLeavesItsLzbAlone) {
    RandomGenerator random;
    random.Seed(7);
    Route route;
    // Set everywhere beforehand, so that a true left at both ends shows those points were not
    // written.
    for (int i = 1; i <= routePoints; ++i) route[i].lzb = true;
    route[2030].curvature = 5;
    route[2030].gradient = -6;
    GenerateLineProfile(route, highSpeedLine, random);
    for (int i = 2016; i <= routePoints; ++i) EXPECT_EQ(route[i].lineSpeed, route[2015].lineSpeed);
    for (int i = 2015; i <= routePoints; ++i) EXPECT_TRUE(route[i].lzb) << i;
    for (int i = 1; i <= 21; ++i) EXPECT_TRUE(route[i].lzb) << i;
    EXPECT_EQ(route[2030].curvature, 5);
    EXPECT_EQ(route[2030].gradient, -6);
    for (int i = 23; i <= 2015; ++i) {
        // A point's flag depends on both neighbours, so it is settled one point late, which is why
        // i - 1 is checked. Speeds 200, 200, 160 on i - 2 .. i leave i - 1 without LZB. With i
        // from 23 to 2015 this covers points 22 .. 2014.
        EXPECT_EQ(route[i - 1].lzb, route[i - 2].lineSpeed > 160 && route[i - 1].lineSpeed > 160 &&
                                        route[i].lineSpeed > 160)
            << i;
        // Slopes start from 0 and change by 2 or not at all between neighbours, so they stay even.
        EXPECT_EQ(route[i].gradient % 2, 0) << i;
        EXPECT_LE(std::abs(route[i].gradient - route[i - 1].gradient), 2) << i;
    }
}

// Queues `count` points' worth of five refusing bridge draws.
void RefuseBridges(ScriptedRandom& random, int count) {
    // 0.99 is refused by all five bridge rules, and the second argument repeats it. Counting by
    // points works because a point takes its five draws whatever their outcome.
    random.Queue(0.99, 5 * count);
}

TEST(GenerateBridges, FiveDrawsPerPointAndRunsGrowFromTheirStart) {
    struct Case {
        const char* label;
        std::vector<double> draws;
        int flatBefore;         // gradient of 99 is 0
        bool at99, at98, at96;  // bridges before point 100
        bool bridge;
    };
    // Draw k belongs to rule k. Each rule after the first also needs something before point 100: a
    // level point 99, a bridge on 99, one on 98, or bridges on both 96 and 98. A low draw alone is
    // not enough, as 0.11 without a bridge on 99 builds nothing.
    const Case cases[] = {
        {"anywhere", {0.01, 0.99, 0.99, 0.99, 0.99}, 0, false, false, false, true},
        {"0.02 fails", {0.02, 0.99, 0.99, 0.99, 0.99}, 0, false, false, false, false},
        {"flat before", {0.99, 0.07, 0.99, 0.99, 0.99}, 1, false, false, false, true},
        {"not flat before", {0.99, 0.07, 0.99, 0.99, 0.99}, 0, false, false, false, false},
        {"after a bridge", {0.99, 0.99, 0.11, 0.99, 0.99}, 0, true, false, false, true},
        {"0.11 alone", {0.99, 0.99, 0.11, 0.99, 0.99}, 0, false, false, false, false},
        {"two after", {0.99, 0.99, 0.99, 0.17, 0.99}, 0, false, true, false, true},
        {"four and two after", {0.99, 0.99, 0.99, 0.99, 0.21}, 0, false, true, true, true},
        {"only two after", {0.99, 0.99, 0.99, 0.99, 0.21}, 0, false, true, false, false},
        {"every test", {0, 0, 0, 0, 0}, 1, true, true, true, true},
    };
    for (const Case& c : cases) {
        Route route;
        // A slope everywhere keeps the rule for level ground out of play, unless the case levels
        // point 99.
        for (int i = 1; i <= routePoints; ++i) route[i].gradient = 2;
        if (c.flatBefore) route[99].gradient = 0;
        route[99].scenery = c.at99 ? bridge : 0;
        route[98].scenery = c.at98 ? bridge : 0;
        route[96].scenery = c.at96 ? bridge : 0;
        route[100].stationKind = 2;
        ScriptedRandom random;
        // Uses up the draws of points 30 .. 99, 70 points and 350 values, so that the row's five
        // land on point 100.
        RefuseBridges(random, 100 - 30);
        for (double v : c.draws) random.Queue(v);
        random.WhenEmpty(0.99, 0);
        GenerateBridges(route, random);
        EXPECT_EQ(route[100].scenery == bridge, c.bridge) << c.label;
        EXPECT_EQ(route[100].stationKind, 2) << c.label;
        // A bridge now stands right before 101 in some rows, yet the 0.99 draws refuse one there:
        // a run grows only by a draw.
        EXPECT_EQ(route[101].scenery, 0) << c.label;
        // 1961 points with five draws each make 9805 calls, also where the first draw has already
        // built the bridge.
        EXPECT_EQ(random.calls.size(), 5u * (1990 - 30 + 1)) << c.label;
    }
}

// Inside a tunnel a point's draw decides the next point. Point 30 draws 0.05 and becomes the
// portal with 31 as tunnel; 31 and 32 draw 0.71 and extend it to 32 and 33; 33 draws 0.72 and
// stops it.
TEST(GenerateTunnels, PortalThenTunnelWhileTheDrawsLast) {
    Route route;
    ScriptedRandom random;
    random.Queue({0.05, 0.71, 0.71, 0.72});  // portal on 30, tunnel 31 .. 33, ends at 33
    random.WhenEmpty(0.99, 0);
    GenerateTunnels(route, random);
    EXPECT_EQ(route[30].scenery, tunnelPortal);
    for (int i = 31; i <= 33; ++i) EXPECT_EQ(route[i].scenery, tunnel) << i;
    EXPECT_EQ(route[34].scenery, 0);
    EXPECT_EQ(route[1991].scenery, 0);
    EXPECT_EQ(random.calls.size(), 1990u - 30 + 1);
}

TEST(GenerateTunnels, ProbabilitiesFollowTheLineSpeed) {
    struct Case {
        int speed;
        double start, keepOn;
    };
    // The speeds sit on both sides of the band edges 120, 160 and 200, and an edge belongs to the
    // slower band. Faster lines start tunnels less often but keep them going longer.
    const Case cases[] = {{80, 0.06, 0.72},  {120, 0.06, 0.72}, {121, 0.05, 0.84},
                          {160, 0.05, 0.84}, {161, 0.04, 0.88}, {200, 0.04, 0.88},
                          {201, 0.03, 0.92}, {250, 0.03, 0.92}};
    for (const Case& c : cases)
        for (const bool below : {true, false}) {
            Route route;
            for (int i = 1; i <= routePoints; ++i)
                route[i].lineSpeed = static_cast<std::uint8_t>(c.speed);
            ScriptedRandom random;
            random.Queue(below ? c.start - 1e-9 : c.start);
            random.Queue(below ? c.keepOn - 1e-9 : c.keepOn);
            random.WhenEmpty(0.99, 0);
            GenerateTunnels(route, random);
            EXPECT_EQ(route[30].scenery == tunnelPortal, below) << c.speed;
            // Point 31 becomes tunnel together with the portal, so 32 is the first point that
            // depends on the second draw.
            EXPECT_EQ(route[32].scenery == tunnel, below) << c.speed;
        }
}

TEST(GenerateTunnels, StaysClearOfBridges) {
    Route route;
    route[500].scenery = bridge;
    for (int i = 490; i <= 499; ++i) route[i].scenery = tunnel;  // a tunnel running into it
    ScriptedRandom random;
    random.WhenEmpty(0.0, 0);  // every draw starts or continues a tunnel
    GenerateTunnels(route, random);
    // No draw where a bridge lies on i - 5 .. i + 4.
    EXPECT_EQ(random.calls.size(), 1990u - 30 + 1 - 10);
    // Point 496 has the bridge four points ahead and 505 has it five behind; these ten are the
    // points that take no draw.
    for (int i = 496; i <= 505; ++i) EXPECT_NE(route[i].scenery, tunnelPortal) << i;
    EXPECT_EQ(route[500].scenery, bridge);
    EXPECT_EQ(route[501].scenery, 0);             // 496 .. 500 add nothing, so 501 stays open
    EXPECT_EQ(route[506].scenery, tunnelPortal);  // 505 draws nothing; 506 starts anew
    EXPECT_EQ(route[507].scenery, tunnel);
}

TEST(GenerateTreesAndCrossings, PlacesCrossingsOnlyWhereNothingForbidsThem) {
    struct Case {
        const char* label;
        int speed;
        bool platformNext;
        std::vector<double> draws;
        int scenery3, scenery4;  // of points 3 and 4
        const char* calls;       // the first draws
    };
    // 0.975 puts a crossing on point 3 unless a speed above 160 or a platform on the next point
    // forbids it. The point then goes on to Random(4), where 2 is a tree on the left and 1 one on
    // the right. A crossing takes no second draw and keeps point 4 empty and without draws, so the
    // second Random() of the first row belongs to point 5.
    const Case cases[] = {
        {"crossing", 160, false, {0.975}, levelCrossing, 0, "Random() Random() Random(4)"},
        {"fast line",
         161,
         false,
         {0.975, 2},
         treeLeft,
         treeRight,
         "Random() Random(4) Random() Random(4)"},
        {"platform beside",
         100,
         true,
         {0.975, 2},
         treeLeft,
         treeRight,
         "Random() Random(4) Random() Random(4)"},
    };
    for (const Case& c : cases) {
        Route route;
        for (int i = 1; i <= routePoints; ++i)
            route[i].lineSpeed = static_cast<std::uint8_t>(c.speed);
        if (c.platformNext) route[4].platform = 1;
        ScriptedRandom random;
        for (double v : c.draws) random.Queue(v);  // a crossing, unless something forbids it
        random.WhenEmpty(0.5, 1);
        GenerateTreesAndCrossings(route, random);
        EXPECT_EQ(route[3].scenery, c.scenery3) << c.label;
        EXPECT_EQ(route[4].scenery, c.scenery4) << c.label;
        EXPECT_EQ(route[5].scenery, treeRight) << c.label;
        EXPECT_EQ(FirstCalls(random, c.scenery3 == levelCrossing ? 3 : 4), c.calls) << c.label;
    }
}

TEST(GenerateTreesAndCrossings, KeepsAwayFromStationsAndStructures) {
    Route route;
    route[100].stationKind = 2;
    route[200].scenery = bridge;
    route[300].scenery = tunnel;
    route[400].scenery = tunnelPortal;
    route[500].scenery = levelCrossing;
    route[600].halt = true;  // a halt of kind 0 gets trees
    // Trees already there are no obstacle: the point is drawn anew and ends with trees on both
    // sides.
    route[700].scenery = treeLeft;
    ScriptedRandom random;
    random.WhenEmpty(0.5, 3);
    GenerateTreesAndCrossings(route, random);
    for (int feature : {100, 200, 300, 400, 500})
        for (int i : {feature - 1, feature + 1}) EXPECT_EQ(route[i].scenery, 0) << i;
    EXPECT_EQ(route[200].scenery, bridge);
    EXPECT_EQ(route[500].scenery, levelCrossing);
    EXPECT_EQ(route[100].scenery, 0);
    for (int i = 599; i <= 601; ++i) EXPECT_EQ(route[i].scenery, treesBoth) << i;
    EXPECT_EQ(route[700].scenery, treesBoth);
    EXPECT_EQ(route[2].scenery, 0);
    EXPECT_EQ(route[2036].scenery, 0);
    EXPECT_EQ(route[2035].scenery, treesBoth);
    // Five features block themselves and both neighbours, so 2033 - 15 = 2018 points take two
    // draws each, 4036 in all. The halt on 600 blocks none.
    EXPECT_EQ(random.calls.size(), 2u * (2035 - 3 + 1 - 5 * 3));
}

}  // namespace
