// Tests of speed limits, turnout speeds, curves and gradients.
#include <gtest/gtest.h>

#include "tests/editor/edit_fixture.h"

namespace {

// Only points 23 to 1990 get the speed; the start and the end of the route keep what LayOwnRoute
// gave them, which later tests rely on. Normalize() runs last so that the fix-up sees the new
// speeds.
std::unique_ptr<EditFixture> RouteAt(int speed) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    for (int i = 23; i <= 1990; ++i) f->route[i].lineSpeed = static_cast<std::uint8_t>(speed);
    f->Normalize();
    return f;
}

// Both ends are included, so 497 to 509 gives 13 values.
std::vector<int> Curvatures(const Route& r, int from, int to) {
    std::vector<int> values;
    for (int i = from; i <= to; ++i) values.push_back(r[i].curvature);
    return values;
}

TEST(SetCurve, LaysSevenPointsAndRampsByTheStepOfItsStrength) {
    struct Case {
        int speed, direction, strength;
        std::vector<int> from497to509;  // point 500, block 499 .. 505
    };
    // At 120 km/h the inner points 500 to 504 get 9, the block's ends 499 and 505 already drop by
    // the step of 3 to 6, and 3 follows outside on two points each. At 80 km/h the values are 4
    // and step 2, negative for the other direction. At 250 km/h both strengths give 1, so there is
    // no value between it and straight track.
    const Case cases[] = {
        {120, 1, 1, {3, 3, 6, 9, 9, 9, 9, 9, 6, 3, 3, 0, 0}},
        {80, -1, 3, {0, -2, -2, -4, -4, -4, -4, -4, -2, -2, 0, 0, 0}},
        {250, 1, 1, {0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {250, -1, 3, {0, 0, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto f = RouteAt(c.speed);
        SetCurve(f->tools, f->route, f->shortNames, 500, c.direction, c.strength);
        EXPECT_EQ(Curvatures(f->route, 497, 509), c.from497to509)
            << c.speed << " km/h, strength " << c.strength;
    }
}

TEST(SetCurve, StraightTrackInACurveRampsBackToIt) {
    auto f = RouteAt(120);
    // With 9 all around, the ramps must rise from 0 to the old curve, not fall to 0: 3 at the
    // block's ends, 6 on two points, then 9 again at 496 and 508.
    for (int i = 480; i <= 520; ++i) f->route[i].curvature = 9;
    SetCurve(f->tools, f->route, f->shortNames, 500, 0, 1);
    EXPECT_EQ(Curvatures(f->route, 496, 508),
              (std::vector<int>{9, 6, 6, 3, 0, 0, 0, 0, 0, 3, 6, 6, 9}));
}

TEST(SetCurve, RampsStopAtTheEndsOfTheRoute) {
    auto f = RouteAt(80);
    // The old values bend the other way, so a point that the call left out would show by its sign.
    f->route[1].curvature = -13;
    f->route[2].curvature = -13;
    SetCurve(f->tools, f->route, f->shortNames, 2, 1, 1);  // block 1 .. 7
    EXPECT_EQ(f->route[1].curvature, 13);
    for (int i = 2036; i <= routePoints; ++i) f->route[i].curvature = -5;
    SetCurve(f->tools, f->route, f->shortNames, 2036, 1, 1);  // block 2035 .. 2041
    EXPECT_EQ(f->route[2040].curvature, 5);
}

TEST(ChangeGradient, RaisesSevenPointsWithRampsOfTwo) {
    auto f = RouteAt(160);
    ChangeGradient(f->tools, f->route, f->shortNames, 500, 2);
    ChangeGradient(f->tools, f->route, f->shortNames, 500, 2);
    std::vector<int> g;
    for (int i = 497; i <= 507; ++i) g.push_back(f->route[i].gradient);
    // The second call adds to the first. Points 500 to 504 reach 4, while the block's ends and one
    // point beyond each stay at 2, so neighbours differ by at most 2.
    EXPECT_EQ(g, (std::vector<int>{0, 2, 2, 4, 4, 4, 4, 4, 2, 2, 0}));
    // 30 + 2 would be 32, which is refused with one beep and an unchanged route; the same holds
    // for the downward slope.
    f->route[800].gradient = 30;
    ExpectUnchanged(
        *f, 1, [&] { ChangeGradient(f->tools, f->route, f->shortNames, 800, 2); }, "32 per mille");
    f->route[800].gradient = -30;
    ExpectUnchanged(
        *f, 1, [&] { ChangeGradient(f->tools, f->route, f->shortNames, 800, -2); },
        "-32 per mille");
}

TEST(SetSpeedLimit, SetsTheSectionToTheNextSignalOrSpeedChange) {
    auto f = RouteAt(120);
    Route& r = f->route;
    PlaceMainSignal(f->tools, r, f->shortNames, 600);
    PlaceMainSignal(f->tools, r, f->shortNames, 700);
    for (int i = 595; i <= 604; ++i) r[i].lineSpeed = 100;  // a short section before: absorbed
    SetSpeedLimit(f->tools, r, f->shortNames, 605, 160);
    // The new limit ends at 699 because the signal at 700 begins the next section, which keeps
    // 120.
    for (int i = 605; i <= 699; ++i) ASSERT_EQ(r[i].lineSpeed, 160) << i;
    for (int i = 595; i <= 604; ++i) ASSERT_EQ(r[i].lineSpeed, 120) << i;
    EXPECT_EQ(r[700].lineSpeed, 120);
    EXPECT_EQ(f->Beeps(), 0);
    // Key "3" at point 21 sets 100 km/h from point 3 on, and no turnout speed.
    SetSpeedLimit(f->tools, r, f->shortNames, 21, 100);
    // The stretch ends at 22 because the speed changes at 23, where RouteAt's 120 km/h begin.
    for (int i = 3; i <= 22; ++i) ASSERT_EQ(r[i].lineSpeed, 100) << i;
    EXPECT_EQ(r[2].lineSpeed, 80);
    EXPECT_EQ(r[20].turnoutSpeed, 40);
}

TEST(SetSpeedLimit, RefusalsAndTurnoutSpeedsOfASignalBlock) {
    auto f = RouteAt(120);
    Route& r = f->route;
    // 9 is the curvature that SetCurve lays at 120 km/h with strength 1; it is too tight for 160.
    for (int i = 800; i <= 830; ++i) r[i].curvature = 9;
    ExpectUnchanged(
        *f, 1, [&] { SetSpeedLimit(f->tools, r, f->shortNames, 810, 160); }, "curve too tight");
    ExpectUnchanged(
        *f, 1, [&] { SetSpeedLimit(f->tools, r, f->shortNames, 2021, 160); }, "end of the route");
    ExpectUnchanged(
        *f, 1, [&] { SetSpeedLimit(f->tools, r, f->shortNames, 1980, 160); },
        "no signal or speed change ahead");
    // Where the END station's crossover reaches the main track: beep, turnout speed 50 on the
    // whole block from the entry signal to the point before the next main signal.
    ASSERT_TRUE(r[1973].mainSignal && r[1993].mainSignal);
    SetSpeedLimit(f->tools, r, f->shortNames, 1975, 120);
    // The count runs on through the test: three refusals above and one beep here.
    EXPECT_EQ(f->Beeps(), 4);
    for (int i = 1973; i <= 1992; ++i) ASSERT_EQ(r[i].turnoutSpeed, 50) << i;
    EXPECT_EQ(r[1972].turnoutSpeed, 40);
    EXPECT_EQ(r[1993].turnoutSpeed, 40);
    // At the start station: a beep, and the turnout speed of its block.
    SetSpeedLimit(f->tools, r, f->shortNames, 20, 250);
    EXPECT_EQ(f->Beeps(), 5);
    // 250 km/h gives turnout speed 100, here from point 1 to 22.
    EXPECT_EQ(r[1].turnoutSpeed, 100);
    EXPECT_EQ(r[22].turnoutSpeed, 100);
}

TEST(SetSpeedLimit, TurnoutSpeedByLineSpeed) {
    // Both arrays are read by the same index, so they must stay equally long. The steps are
    // uneven: 80 to 100 km/h share 30, and 140 and 150 share 70.
    const int speeds[] = {80, 90, 100, 110, 120, 130, 140, 150, 160, 200, 250};
    const int turnout[] = {30, 30, 30, 40, 50, 60, 70, 70, 80, 90, 100};
    for (int k = 0; k < 11; ++k) EXPECT_EQ(TurnoutSpeedFor(speeds[k]), turnout[k]) << speeds[k];
}

}  // namespace
