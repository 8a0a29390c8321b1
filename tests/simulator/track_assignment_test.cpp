// Tests of the track choice: switching chances against a scripted generator, forced moves at
// the ends of tracks, and the speed in force on the chosen tracks and behind main signals.
#include "simulator/track_assignment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/support/loco_fixture.h"
#include "tests/support/test_routes.h"

namespace {

using namespace test_support;

TrainData Category(std::uint8_t category) {
    TrainData train;
    train.category = category;
    return train;
}

// The track expected at a point from the draws a seed gives (draw n is the n-th Random() of
// the route, from 0).
struct Check {
    int point;
    std::function<int(const double* draws)> expected;
};

// A few seeds, among them two whose draw number `draw` lies just below and just above
// `chance`, so that a chance off by a little shows.
std::vector<std::uint32_t> SeedsAround(double chance, int draw) {
    std::vector<std::uint32_t> found{1, 2, 3};
    bool below = false, above = chance >= 1;
    for (std::uint32_t seed = 0; seed < 1000000 && !(below && above); ++seed) {
        RandomGenerator replay;
        replay.Seed(seed);
        double r = 0;
        for (int n = 0; n <= draw; ++n) r = replay.Random();
        if (!below && r < chance && r > chance - 0.001) {
            found.push_back(seed);
            below = true;
        } else if (!above && r >= chance && r < chance + 0.001) {
            found.push_back(seed);
            above = true;
        }
    }
    return found;
}

// Runs the assignment for seeds around the chance of one draw and compares the tracks with
// the expectations.
void ExpectAroundChance(const std::function<void(Route&)>& build, const TrainData& train,
                        double chance, int draw, const std::vector<Check>& checks,
                        const std::string& name) {
    HeadlessRig rig;
    Route route;
    for (std::uint32_t seed : SeedsAround(chance, draw)) {
        build(route);
        rig.machine.random.Seed(seed);
        RandomGenerator replay;
        replay.Seed(seed);
        const double draws[2] = {replay.Random(), replay.Random()};
        AssignTracks(rig.machine, route, train);
        for (const Check& check : checks)
            EXPECT_EQ(route[check.point].trackUsed, check.expected(draws))
                << name << " seed " << seed << " draws " << draws[0] << " " << draws[1] << " at "
                << check.point;
    }
}

TEST(AssignTracks, MainTrackOnlyLineStaysOnTrackOne) {
    HeadlessRig rig;
    Route route;
    SingleTrackLine(route);
    AddStation(route, 300, intermediateStation);
    route[300].stopHere = true;
    for (int i = 1; i <= routePoints; ++i)
        route[i].lineSpeed = static_cast<std::uint8_t>(60 + i % 90);
    route[5].trackUsed = 2;
    route[900].trackUsed = 3;
    route[400].mainSignal = true;
    rig.machine.random.Seed(42);
    AssignTracks(rig.machine, route, Category(categoryRb));
    for (int i = 1; i <= routePoints; ++i) {
        ASSERT_EQ(route[i].trackUsed, 0) << i;
        ASSERT_EQ(route[i].trackSpeed, route[i].lineSpeed) << i;
    }
    EXPECT_EQ(rig.machine.random.State(), 42u);  // no turnout, no draw
}

TEST(AssignTracks, SwitchingChanceFromTrackOne) {
    // Track C leaves main track 1 at point 1000 and joins it again at 1010: the only draw of
    // the route decides. Stops and the END station 12 and 15 points ahead raise the chance.
    struct Case {
        const char* name;
        std::uint8_t category;
        int speed;
        bool stop15, end15, stop12, end12;
        double chance;
    };
    const Case cases[] = {
        {"RB 80", categoryRb, 80, false, false, false, false, 0.11},
        {"RB 120", categoryRb, 120, false, false, false, false, 0.09},
        {"RB 160", categoryRb, 160, false, false, false, false, 0.07},
        {"IC 160", categoryIc, 160, false, false, false, false, 0.05},
        {"RE 80", categoryRe, 80, false, false, false, false, 0.09},
        {"SE 80", categorySe, 80, false, false, false, false, 0.11},
        {"stop in 15", categoryRb, 80, true, false, false, false, 0.16},
        {"END in 15", categoryRb, 80, false, true, false, false, 0.26},
        {"stop in 12", categoryRb, 80, false, false, true, false, 0.26},
        {"END stop in 12", categoryRb, 80, false, false, true, true, 0.46},
        {"both", categoryIc, 120, true, true, true, true, 0.62},
        {"freight stop in 15", categoryLightFreight, 80, true, false, false, false, 0.16},
        {"freight stop in 12", categoryHeavyFreight, 160, false, false, true, false, 1.0},
    };
    for (const Case& c : cases) {
        const auto build = [&](Route& route) {
            SingleTrackLine(route, 1900, c.speed);
            AddSiding(route, trackC, 1000, 1010);
            route[1015].stopHere = c.stop15;
            if (c.end15) route[1015].stationKind = endStation;
            route[1012].stopHere = c.stop12;
            if (c.end12) route[1012].stationKind = endStation;
        };
        const auto expected = [&](const double* r) {
            return r[0] < c.chance ? trackC : trackMain1;
        };
        ExpectAroundChance(build, Category(c.category), c.chance, 0,
                           {{1000, expected}, {1005, expected}}, c.name);
    }
}

// Main track 1 ends at point 50, where track D takes the train over to main track 2
// (joined at 60); track C leaves main track 2 at 1000 and joins it again at 1010.
void CrossToTrackTwo(Route& route) {
    SingleTrackLine(route);
    for (int i = 51; i <= routePoints; ++i) route[i].trackPresent[trackMain1] = false;
    for (int i = 60; i <= routePoints; ++i) route[i].trackPresent[trackMain2] = true;
    AddSiding(route, trackD, 50, 60);
    route[60].trackOffset[trackD] = route[60].trackOffset[trackMain2];
    AddSiding(route, trackC, 1000, 1010, trackMain2);
}

TEST(AssignTracks, FromTrackTwoTheChanceIsHigher) {
    HeadlessRig rig;
    Route route;
    CrossToTrackTwo(route);
    AssignTracks(rig.machine, route, Category(categoryRb));
    EXPECT_EQ(route[50].trackUsed, trackD);  // main track 1 ends: the train must leave it
    EXPECT_EQ(route[55].trackUsed, trackD);
    EXPECT_EQ(route[55].trackSpeed, 40);
    EXPECT_EQ(route[60].trackUsed, trackMain2);
    EXPECT_EQ(route[61].trackSpeed, 80);

    // Draw 0 is taken where track D leaves main track 1; at the end of C, where it meets
    // main track 2, the train always returns to it.
    const auto expected = [](const double* r) { return r[1] < 0.39 ? trackC : trackMain2; };
    ExpectAroundChance(
        CrossToTrackTwo, Category(categoryRb), 0.39, 1,
        {{1000, expected}, {1005, expected}, {1010, [](const double*) { return trackMain2; }}},
        "track 2 to C");
    // Where main track 2 does not go on, the train takes C whatever the draw.
    ExpectAroundChance(
        [](Route& route) {
            CrossToTrackTwo(route);
            for (int i = 1001; i <= 1009; ++i) route[i].trackPresent[trackMain2] = false;
        },
        Category(categoryRb), 0.39, 1, {{1005, [](const double*) { return trackC; }}},
        "track 2 ends");
}

TEST(AssignTracks, FreightTakesTheSidingBeforeItsStop) {
    // Track D leaves main track 1 at 1000, meets it again at 1010 and goes on to 1020.
    // A freight stop 12 points ahead of 1000 makes the siding certain; at 1010 the train
    // stays on D with the chance 0.11 + 0.05, and at 1020, where D ends, returns to track 1.
    const auto build = [](Route& route) {
        SingleTrackLine(route);
        AddSiding(route, trackD, 1000, 1020);
        route[1010].trackOffset[trackD] = route[1010].trackOffset[trackMain1];
        route[1012].stopHere = true;
    };
    ExpectAroundChance(build, Category(categoryLightFreight), 0.16, 1,
                       {{1000, [](const double*) { return trackD; }},
                        {1015, [](const double* r) { return r[1] < 0.16 ? trackD : trackMain1; }},
                        {1020, [](const double*) { return trackMain1; }}},
                       "freight");
}

TEST(AssignTracks, SpeedInForceOnTheChosenTrackAndBehindMainSignals) {
    HeadlessRig rig;
    Route route;
    SingleTrackLine(route);
    AddSiding(route, trackC, 1000, 1010);
    route[1012].stopHere = true;    // freight: C is certain
    route[986].mainSignal = true;   // 14 points before the change of track
    route[1200].mainSignal = true;  // no change behind it
    route[2030].trackUsed = 2;      // the last 20 points keep their track
    AssignTracks(rig.machine, route, Category(categoryHeavyFreight));
    for (int i = 980; i <= 1015; ++i) {
        const bool turnout = (i >= 986 && i <= 991) || (i >= 1000 && i <= 1009);
        EXPECT_EQ(route[i].trackSpeed, turnout ? 40 : 80) << i;
    }
    EXPECT_EQ(route[991].trackUsed, trackMain1);
    EXPECT_EQ(route[1200].trackSpeed, 80);
    EXPECT_EQ(route[2030].trackUsed, 2);
    EXPECT_EQ(route[2030].trackSpeed, 40);
}

}  // namespace
