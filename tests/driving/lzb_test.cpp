// LZB and tilting supervision: scan cycles, the braking curve to a target, the tilting bonus,
// the automatic limiting and the window at the route's end.
#include "driving/lzb.h"

#include <gtest/gtest.h>

#include <functional>

#include "lineside_fixture.h"

namespace {

using namespace lineside_fixture;

// A line from the start station to the END station at 1990 with `speed` km/h on 21..1980.
Route& Line(RouteBuilder& builder, int speed, const std::function<void(RouteBuilder&)>& more = {}) {
    builder.StartStation("Anfang", "Anf").EndStation(1990, "Ende", "End").Speed(21, 1980, speed);
    if (more) more(builder);
    Route& route = builder.Build().route;
    AssignMainTrack(route);
    return route;
}

struct Rig {
    explicit Rig(Route& route, int head = 100) : route(route) {
        loco.hasLzb = true;
        loco.maxDynamicBrake = 50;
        in.headPoint = static_cast<std::int16_t>(head);
        in.tailPoint = static_cast<std::int16_t>(head - 5);
        in.maxSpeed = 250;
        in.trainPosition = 50.0 * head + 20;  // the head at the start of its point's 50 m
        in.brakeCurveDecel = 155 / 320.0;
        in.autoBrakeDecel = 155 / 280.0;
        ResetLzbState(lzb, false, in.headPoint);
    }
    void Call() { LzbSupervision(route, loco, lzb, brakeCommand, powerSetting, in); }
    // Calls until a cycle has published its values; returns the number of calls.
    int Cycle() {
        int calls = 0;
        do {
            Call();
            ++calls;
        } while (lzb.lzbScanLeft != lzb.lzbWindow && calls < 100);
        return calls;
    }
    Route& route;
    Loco loco;
    LzbState lzb;
    BrakeCommand brakeCommand = brakeHold;
    std::int16_t powerSetting = 0;
    LzbInputs in;
};

TEST(Lzb, SignalAtStop40PointsAhead) {
    RouteBuilder builder;
    Route& route = Line(builder, 200, [](RouteBuilder& b) { b.MainSignal(140); });
    ASSERT_EQ(route[140].signalState, 1);
    ASSERT_TRUE(route[100].lzb);
    Rig rig(route);
    EXPECT_EQ(rig.Cycle(), 10);
    EXPECT_EQ(rig.lzb.lzbTargetSpeed, 0);
    EXPECT_EQ(rig.lzb.lzbTargetDistance, 39);
    EXPECT_EQ(rig.lzb.lzbPermittedSpeed, 156);  // 3.6 * sqrt(2 * 0.484 * 1950 m)
}

// The head's place inside its point shortens the distance while the distance published before
// is below 10 (as after a reset): 25 m into the point gives 1925 m, 155 km/h.
TEST(Lzb, HeadInsideItsPointCountsOnlyNearTheTarget) {
    RouteBuilder builder;
    Route& route = Line(builder, 200, [](RouteBuilder& b) { b.MainSignal(140); });
    Rig rig(route);
    rig.in.trainPosition = 50.0 * 100 + 45;
    rig.Cycle();
    EXPECT_EQ(rig.lzb.lzbPermittedSpeed, 155);
    rig.Cycle();
    EXPECT_EQ(rig.lzb.lzbPermittedSpeed, 156);
}

// No target below Vsoll: the distance shows the window of the cycle, Vziel equals Vsoll.
TEST(Lzb, NoTargetShowsTheWindow) {
    struct Case {
        int speed;
        int firstDistance, secondCalls, secondDistance;
    };
    const Case cases[] = {{200, 100, 10, 100}, {220, 100, 14, 140}};
    for (const Case& c : cases) {
        RouteBuilder builder;
        Rig rig(Line(builder, c.speed));
        EXPECT_EQ(rig.Cycle(), 10) << c.speed;
        EXPECT_EQ(rig.lzb.lzbPermittedSpeed, c.speed) << c.speed;
        EXPECT_EQ(rig.lzb.lzbTargetSpeed, c.speed) << c.speed;
        EXPECT_EQ(rig.lzb.lzbTargetDistance, c.firstDistance) << c.speed;
        EXPECT_EQ(rig.Cycle(), c.secondCalls) << c.speed;
        EXPECT_EQ(rig.lzb.lzbTargetDistance, c.secondDistance) << c.speed;
    }
}

TEST(Lzb, PermittedBelow5ShowsNoDistance) {
    RouteBuilder builder;
    Route& route = Line(builder, 200);
    route[101].signalState = 1;
    Rig rig(route);
    rig.Cycle();
    EXPECT_EQ(rig.lzb.lzbPermittedSpeed, 0);
    EXPECT_EQ(rig.lzb.lzbTargetSpeed, 0);
    EXPECT_EQ(rig.lzb.lzbTargetDistance, 0);
}

// The tilting bonus on each end of the train with its own speed; capped at 160 km/h where the
// head has no LZB.
TEST(Lzb, TiltingBonus) {
    struct Case {
        const char* name;
        int tailSpeed, headSpeed;
        bool turnouts, lzbLine, tiltingCall;
        int permitted;
    };
    const Case cases[] = {
        {"100 km/h line", 100, 100, false, false, true, 130},
        {"160 km/h line without LZB", 160, 160, false, false, true, 160},
        {"100 km/h over turnouts", 100, 100, true, false, true, 100},
        {"tail on 100, head on 160", 100, 160, false, false, true, 130},
        {"tail on 160, head on 100", 160, 100, false, false, true, 130},
        {"tilting loco under LZB", 160, 160, false, true, false, 200},
    };
    for (const Case& c : cases) {
        RouteBuilder builder;
        Route& route = Line(builder, c.headSpeed, [&](RouteBuilder& b) {
            b.Speed(21, 97, c.tailSpeed);
            if (c.lzbLine) b.Lzb(21, 400);
        });
        if (c.turnouts)
            for (int i = 90; i <= 300; ++i) route[i].turnoutSpeed = route[i].trackSpeed;
        Rig rig(route);
        rig.loco.tilting = true;
        rig.loco.hasLzb = c.lzbLine;
        rig.in.tilting = c.tiltingCall;
        rig.in.maxSpeed = 230;
        rig.Cycle();
        EXPECT_EQ(rig.lzb.lzbPermittedSpeed, c.permitted) << c.name;
        if (c.tiltingCall) {
            EXPECT_EQ(rig.Cycle(), 3) << c.name << ": the short window";
        }
    }
}

TEST(Lzb, AutomaticLimitingIsArmedByACycleAbove25) {
    struct Case {
        int speed;
        bool tilting;
        bool armed;
        int power;  // after the call that ends the cycle, the train accelerating hard
    };
    const Case cases[] = {{25, false, false, 50}, {26, false, true, 45}, {150, true, true, 50}};
    for (const Case& c : cases) {
        RouteBuilder builder;
        Rig rig(Line(builder, 200));
        rig.in.speedKmh = static_cast<std::int16_t>(c.speed);
        rig.in.tilting = c.tilting;
        rig.in.acceleration = 2.5;
        rig.powerSetting = 50;
        for (int call = 0; call < 9; ++call) rig.Call();
        EXPECT_FALSE(rig.lzb.lzbAutoActive) << c.speed;
        EXPECT_EQ(rig.powerSetting, 50) << c.speed;
        rig.Call();  // the cycle ends
        EXPECT_EQ(rig.lzb.lzbAutoActive, c.armed) << c.speed;
        EXPECT_EQ(rig.powerSetting, c.power) << c.speed;
    }
}

// Vsoll 100 km/h, target distance 10 points, in the middle of a cycle.
TEST(Lzb, AutomaticLimiting) {
    struct Case {
        int speed;
        double acceleration;
        int powerBefore, brakeBefore, powerAfter, brakeAfter;
    };
    const Case cases[] = {
        {150, -0.5, 50, 0, 0, 1},      // X = 150^2 / 1000 = 22.5: power off, brake
        {150, -0.5, -10, 0, -15, 1},   // 5 % more dynamic brake
        {150, -0.5, -48, 0, -50, 1},   // within the dynamic brake
        {150, -30, 0, 1, 0, 0},        // braking harder than Y = 22.55: hold
        {101, -0.2, 30, -1, 0, 1},     // above Vsoll, braking less than (0.484 + 0.554) / 2
        {101, -0.55, 30, -1, 30, -1},  // braking between X and Y = 0.569: left alone
        {101, -0.6, 30, -1, 30, 0},    // braking harder than Y: hold
        {95, 0.5, 50, -1, 45, -1},     // within 10 km/h: power taken off above 0.15 m/s^2
        {80, 1.0, 50, -1, 50, -1},     // further below: 1.9 m/s^2 allowed
        {10, 0.5, 50, 0, 45, 0},       // below 15 km/h: 0.4 m/s^2
    };
    for (const Case& c : cases) {
        RouteBuilder builder;
        Rig rig(Line(builder, 200));
        rig.lzb.lzbPermittedSpeed = 100;
        rig.lzb.lzbTargetDistance = 10;
        rig.lzb.lzbAutoActive = true;
        rig.lzb.lzbScanLeft = 50;
        rig.in.speedKmh = static_cast<std::int16_t>(c.speed);
        rig.in.acceleration = c.acceleration;
        rig.powerSetting = static_cast<std::int16_t>(c.powerBefore);
        rig.brakeCommand = static_cast<BrakeCommand>(c.brakeBefore);
        rig.Call();
        EXPECT_EQ(rig.powerSetting, c.powerAfter) << c.speed << " at " << c.acceleration;
        EXPECT_EQ(rig.brakeCommand, c.brakeAfter) << c.speed << " at " << c.acceleration;
        EXPECT_EQ(rig.lzb.lzbScanLeft, 40) << c.speed;
    }
}

TEST(Lzb, WindowShrinksNearTheRouteEnd) {
    struct Case {
        int head;
        bool tilting;
        int window;
    };
    const Case cases[] = {
        {100, false, 100}, {100, true, 25}, {1950, false, 88}, {2030, false, 8}, {2040, false, 0}};
    for (const Case& c : cases) {
        LzbState lzb;
        ResetLzbState(lzb, c.tilting, static_cast<std::int16_t>(c.head));
        EXPECT_EQ(lzb.lzbWindow, c.window) << c.head;
        EXPECT_EQ(lzb.lzbScanLeft, c.window) << c.head;
    }
    RouteBuilder builder;
    Rig rig(Line(builder, 200), 1950);
    EXPECT_EQ(rig.Cycle(), 9);
    EXPECT_EQ(rig.lzb.lzbWindow, 88);
    rig.in.headPoint = 2000;
    rig.in.tailPoint = 1995;
    rig.Cycle();
    EXPECT_EQ(rig.lzb.lzbWindow, 38);
}

TEST(Lzb, ResetPublishesNothing) {
    LzbState lzb;
    lzb.lzbPermittedSpeed = 160;
    lzb.lzbTargetSpeed = 80;
    lzb.lzbTargetDistance = 40;
    lzb.lzbAutoActive = true;
    ResetLzbState(lzb, false, 500);
    EXPECT_EQ(lzb.lzbPermittedSpeed, 0);
    EXPECT_EQ(lzb.lzbTargetSpeed, 0);
    EXPECT_EQ(lzb.lzbTargetDistance, 0);
    EXPECT_FALSE(lzb.lzbAutoActive);
}

}  // namespace
