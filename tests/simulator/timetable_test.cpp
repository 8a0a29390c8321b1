// The timetable calculation against values worked out by hand on small fixture routes.
#include "simulator/timetable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/headless/headless_backend.h"
#include "platform/numbers.h"
#include "tests/support/loco_fixture.h"
#include "tests/support/test_routes.h"

using namespace test_support;

namespace {

struct Plan {
    explicit Plan(TimeOfDay start = {12, 34, 56, 0}) : rig(start) {}

    void Run(const Loco& loco, TrainData train, std::int16_t lengthClass = 1) {
        train.lengthClass = lengthClass;
        run.energy = -1;
        BuildFahrplan(rig.machine, route, loco, train, run, cabMessage);
    }
    int MaxSpeed(int from, int to) const {
        return *std::max_element(speeds.begin() + from, speeds.begin() + to + 1);
    }
    int MinSpeed(int from, int to) const {
        return *std::min_element(speeds.begin() + from, speeds.begin() + to + 1);
    }
    double Minute(double t) const { return Round(t / 60) * 60.0; }

    HeadlessRig rig;
    Route route;
    PlannedRun run;
    PlannedSpeeds& speeds = run.speedAtPoint;
    double& departureOrderTime = run.departureOrderTime;
    double& plannedEnergy = run.energy;
    Text<40> cabMessage;
};

TEST(BuildFahrplan, StartsAtTheNextFullMinute) {
    struct Case {
        TimeOfDay now;
        double departure, order, point21, signal23;
    };
    const Case cases[] = {
        {{12, 34, 56, 0}, 45300, 45299, 45330, 45295},
        {{12, 34, 0, 0}, 45300, 45299, 45330, 45295},
        {{23, 59, 30, 0}, 86400, 86399, 30, 86395},
        {{0, 0, 10, 0}, 60, 59, 90, 55},
    };
    for (const Case& c : cases) {
        Plan plan(c.now);
        TimetableLine(plan.route, 100);
        plan.Run(IdealLoco(), Train(categoryRb, 100000, 100, 120));
        const std::string name = std::to_string(c.now.hours) + ":" + std::to_string(c.now.minutes);
        EXPECT_EQ(plan.route[20].departureTime, c.departure) << name;
        EXPECT_EQ(plan.departureOrderTime, c.order) << name;
        EXPECT_EQ(plan.route[21].planTime, c.point21) << name;
        EXPECT_EQ(plan.route[23].signalClearTime, c.signal23) << name;
    }
}

// The first point from 5 km/h with a train of 100 t: the power search steps down by 5 % from
// 95 % until the acceleration stays below the plan rate and the force within adhesion and
// tractive effort. Below 20 km/h the force is p * powerConstant / 20 = 50 p N.
TEST(BuildFahrplan, FirstPointTakesTheHighestPowerWithinTheBounds) {
    struct Case {
        const char* name;
        std::uint8_t category;
        int gradient;
        double adhesiveMass, maxTractiveEffort;
        double force;  // N
    };
    const Case cases[] = {
        {"RB level: 750", categoryRb, 0, 1e9, 1e9, 37500},
        {"RB 3 per mille up: 850", categoryRb, 3, 1e9, 1e9, 42500},
        {"S-Bahn rate 0.5: 950", categorySBahn, 0, 1e9, 1e9, 47500},
        {"light freight rate 0.3: 550", categoryLightFreight, 0, 1e9, 1e9, 27500},
        {"heavy freight rate 0.2: 350", categoryHeavyFreight, 0, 1e9, 1e9, 17500},
        {"adhesion 10 t: 500", categoryRb, 0, 10000, 1e9, 25000},
        {"tractive effort 30 kN: 600", categoryRb, 0, 1e9, 30, 30000},
    };
    for (const Case& c : cases) {
        Plan plan;
        TimetableLine(plan.route, 22);  // the run is point 22 alone
        SetGradient(plan.route, 1, routePoints, c.gradient);
        Loco loco = IdealLoco();
        loco.adhesiveMass = c.adhesiveMass;
        loco.maxTractiveEffort = c.maxTractiveEffort;
        plan.Run(loco, Train(c.category, 100000, 100, 120));

        EXPECT_DOUBLE_EQ(plan.plannedEnergy, 50 * c.force) << c.name;
        const double a = (c.force - 1000.0 * c.gradient) / 100000;
        const double v = 3.6 * std::sqrt(std::pow(5 / 3.6, 2) + 100 * a);
        EXPECT_NEAR(plan.route[22].planTime - plan.route[21].planTime, 180 / v, 0.01) << c.name;
        EXPECT_EQ(plan.speeds[22], Round(v)) << c.name;
    }
}

TEST(BuildFahrplan, SecondPointUsesTheSpeedAbove20AsDivisor) {
    Plan plan;
    TimetableLine(plan.route, 23);
    plan.Run(IdealLoco(), Train(categoryRb, 100000, 100, 120));
    // Point 22: 22.605 km/h. Point 23: F = p * 1000 / 22.605 < 40000 N first at p = 900.
    const double v22 = 3.6 * std::sqrt(std::pow(5 / 3.6, 2) + 37.5);
    const double f23 = 900 * 1000 / v22;
    const double v23 = 3.6 * std::sqrt(std::pow(v22 / 3.6, 2) + 100 * f23 / 100000);
    EXPECT_EQ(plan.speeds[22], 23);
    EXPECT_EQ(plan.speeds[23], Round(v23));
    EXPECT_EQ(plan.speeds[23], 32);
    EXPECT_NEAR(plan.plannedEnergy, 50 * (37500 + f23), 1e-6);
    // The two points after the END station take its times.
    for (int p : {24, 25}) {
        EXPECT_EQ(plan.route[p].planTime, plan.route[23].planTime) << p;
        EXPECT_EQ(plan.route[p].departureTime, plan.route[23].departureTime) << p;
    }
}

// A strong multiple unit of 1000 t on a slight downgrade, so that it coasts up to its limit:
// no LZB caps at 155.52 km/h (0.27 instead of 1/3.6), LZB allows 250 and the train's maximum.
TEST(BuildFahrplan, SpeedCeilingsWithAndWithoutLzb) {
    struct Case {
        const char* name;
        bool lzb;
        int speed, maxSpeed;
        int ceiling;
    };
    const Case cases[] = {
        {"160 without LZB", false, 160, 250, 156},
        {"200 without LZB", false, 200, 250, 156},
        {"250 with LZB", true, 250, 250, 250},
        {"250 with LZB, train 200", true, 250, 200, 200},
    };
    for (const Case& c : cases) {
        Plan plan;
        TimetableLine(plan.route, 1500, c.speed);
        SetGradient(plan.route, 1, routePoints, -5);
        if (c.lzb) SetLzb(plan.route, 1, routePoints);
        plan.Run(IdealLoco(1e5), Train(categoryIce, 1e6, 200, c.maxSpeed));
        EXPECT_EQ(plan.MaxSpeed(22, 1500), c.ceiling) << c.name;
        EXPECT_EQ(plan.MinSpeed(800, 1200), c.ceiling) << c.name;
    }
}

// On level track the train holds above 97 % and coasts above 98 % of its limit.
TEST(BuildFahrplan, HoldsAndCoastsJustBelowTheLimit) {
    Plan plan;
    TimetableLine(plan.route, 1000, 100);
    plan.Run(IdealLoco(), Train(categoryRe, 100000, 100, 160));
    EXPECT_GE(plan.MinSpeed(300, 800), 97);
    EXPECT_LE(plan.MaxSpeed(300, 800), 99);
}

TEST(BuildFahrplan, TiltingPlansAQuarterAboveTheSpeedInForceAwayFromSidings) {
    for (bool tilting : {false, true}) {
        Plan plan;
        TimetableLine(plan.route, 1000, 100);
        SetGradient(plan.route, 1, routePoints, -5);
        for (int i = 500; i <= 510; ++i) plan.route[i].trackUsed = 2;  // track C
        Loco loco = IdealLoco();
        loco.tilting = tilting;
        plan.Run(loco, Train(categoryIc, 100000, 100, 160));
        const int cruise = tilting ? 125 : 100;
        EXPECT_EQ(plan.MaxSpeed(300, 480), cruise) << tilting;
        EXPECT_EQ(plan.MinSpeed(300, 480), cruise) << tilting;
        EXPECT_LE(plan.MaxSpeed(495, 515), 100) << tilting;
        EXPECT_EQ(plan.speeds[494], cruise) << tilting;
    }
}

TEST(BuildFahrplan, BrakesToASpeedDropAndHoldsBelowIt) {
    Plan plan;
    TimetableLine(plan.route, 1000, 100);
    SetSpeed(plan.route, 400, routePoints, 60);
    plan.Run(IdealLoco(), Train(categoryRe, 100000, 100, 160));
    // At the drop itself: 3.6 * 0.27 * 60 = 58.32 km/h at most; ten points before it the
    // braking curve at 0.4 m/s^2 allows 3.6 * sqrt(16.2^2 + 400) = 92.7 km/h.
    EXPECT_LE(plan.speeds[400], 58);
    EXPECT_GE(plan.speeds[400], 50);
    EXPECT_LE(plan.speeds[390], 93);
    EXPECT_LE(plan.MaxSpeed(400, 900), 60);
    EXPECT_GE(plan.speeds[350], 96);
}

TEST(BuildFahrplan, FreightIsHeldOnSteepDowngrades) {
    struct Case {
        const char* name;
        std::uint8_t category;
        int gradient;
        int low, high;
    };
    // A freight train of 100 km/h above 100 + 2.5 * (-20 + 12) = 80 km/h loses 2 km/h per check.
    const Case cases[] = {
        {"light freight -20", categoryLightFreight, -20, 77, 81},
        {"heavy freight -20", categoryHeavyFreight, -20, 77, 81},
        {"light freight level", categoryLightFreight, 0, 96, 100},
        {"RB -20", categoryRb, -20, 96, 100},
    };
    for (const Case& c : cases) {
        Plan plan;
        TimetableLine(plan.route, 1000, 120);
        SetGradient(plan.route, 1, routePoints, c.gradient);
        plan.Run(IdealLoco(), Train(c.category, 100000, 100, 100), 4);
        EXPECT_GE(plan.MinSpeed(400, 800), c.low) << c.name;
        EXPECT_LE(plan.MaxSpeed(400, 800), c.high) << c.name;
    }
}

// Stops: the head of a train of length class c stands at k - 4 + c.
TEST(BuildFahrplan, StationsGetWholeMinutesAndHaltsExactTimes) {
    for (std::int16_t lengthClass : {1, 2, 4}) {
        Plan plan;
        TimetableLine(plan.route, 500);
        AddStation(plan.route, 200, intermediateStation, "MI", true);
        AddHalt(plan.route, 260, "Hp", true);
        AddStation(plan.route, 320, intermediateStation, "PA", false);
        AddHalt(plan.route, 380, "Hp", false);
        for (int k : {320, 380}) plan.route[k].arrivalTime = -1;
        plan.Run(IdealLoco(), Train(categoryRb, 100000, 100, 120), lengthClass);
        const Route& r = plan.route;
        const int head = lengthClass - 4;
        const std::string name = "class " + std::to_string(lengthClass);

        // Station stop, RB standard dwell 30 s.
        EXPECT_GT(plan.speeds[200 + head], 0) << name;
        EXPECT_LE(plan.speeds[200 + head], 10) << name;
        EXPECT_EQ(r[200].arrivalTime, plan.Minute(r[200 + head].planTime - 30)) << name;
        EXPECT_EQ(r[200].departureTime, plan.Minute(r[200 + head].planTime)) << name;
        // Halt stop: unrounded.
        EXPECT_LE(plan.speeds[260 + head], 10) << name;
        EXPECT_NEAR(r[260].arrivalTime, r[260 + head].planTime - 30, 0.01) << name;
        EXPECT_EQ(r[260].departureTime, r[260 + head].planTime) << name;
        // Passed without stopping: only the passing minute, at speed.
        for (int k : {320, 380}) {
            EXPECT_EQ(r[k].departureTime, plan.Minute(r[k + head].planTime)) << name << " " << k;
            EXPECT_EQ(r[k].arrivalTime, -1) << name << " " << k;
            EXPECT_GT(plan.speeds[k + head], 90) << name << " " << k;
        }
    }
}

TEST(BuildFahrplan, DwellByCategoryOrAsChosen) {
    struct Case {
        std::uint8_t category;
        float chosen;  // from the set-up, 0 = standard
        double dwell;
    };
    const Case cases[] = {
        {categoryRb, 0, 30},
        {categorySBahn, 0, 30},
        {categoryHeavyFreight, 0, 240},
        {categoryLightFreight, 0, 60},
        {categoryIc, 0, 60},
        {categoryIce, 0, 60},
        {categoryRb, 90, 90},
        {categoryHeavyFreight, 90, 90},
        {categorySe, 0.5f, 60},
    };
    for (const Case& c : cases) {
        Plan plan;
        TimetableLine(plan.route, 500);
        AddHalt(plan.route, 200, "Hp", true);
        plan.route[200].departureTime = c.chosen;
        plan.Run(IdealLoco(), Train(c.category, 100000, 100, 120));
        EXPECT_NEAR(plan.route[200].departureTime - plan.route[200].arrivalTime, c.dwell, 0.01)
            << int(c.category) << " dwell " << c.chosen;
    }
}

// At the END station 30 s are added before the arrival, except for the S-Bahn. The time of
// the stop point is the 50 m at the planned speed, plus those 30 s, plus the dwell of 90 s.
TEST(BuildFahrplan, EndStationAddsHalfAMinuteExceptForSBahn) {
    struct Case {
        std::uint8_t category;
        double extra;
    };
    for (const Case& c : {Case{categoryRb, 30}, Case{categoryIc, 30}, Case{categorySBahn, 0}}) {
        Plan plan;
        TimetableLine(plan.route, 300);
        plan.route[300].departureTime = 90;
        plan.Run(IdealLoco(), Train(c.category, 100000, 100, 120));
        const Route& r = plan.route;
        const double step = r[297].planTime - r[296].planTime - 90;
        EXPECT_NEAR(step - 180.0 / plan.speeds[297], c.extra, 10) << int(c.category);
        EXPECT_EQ(r[300].arrivalTime, plan.Minute(r[297].planTime - 90)) << int(c.category);
    }
}

TEST(BuildFahrplan, TimesWrapAtMidnight) {
    Plan plan({23, 50, 0, 0});
    TimetableLine(plan.route, 400);
    AddStation(plan.route, 200, intermediateStation, "MI", true);
    plan.Run(IdealLoco(), Train(categoryRb, 100000, 100, 120));
    const Route& r = plan.route;
    for (int i = 21; i <= 402; ++i) {
        EXPECT_GT(r[i].planTime, 0) << i;
        EXPECT_LE(r[i].planTime, 86400) << i;
    }
    EXPECT_LT(r[397].planTime, 3600);  // past midnight by the END
    EXPECT_LT(r[400].departureTime, 3600);
}

// x = the seconds a signal clears before its planned passing time, one draw per formula
// that applies, in order; a signal both 3 after and 17 before a station takes the last.
TEST(BuildFahrplan, SignalClearingTimesDrawInOrder) {
    Plan plan;
    TimetableLine(plan.route, 600);
    SetGradient(plan.route, 1, routePoints, -5);  // coasting up to 100 km/h
    AddStation(plan.route, 200, intermediateStation, "MI", false);
    AddStation(plan.route, 400, intermediateStation, "NO", false);
    AddStation(plan.route, 420, intermediateStation, "OP", false);
    const int signals[] = {100, 203, 383, 403};  // open line, after, before, both
    for (int s : signals) plan.route[s].mainSignal = true;
    plan.rig.machine.random.Seed(12345);
    plan.Run(IdealLoco(), Train(categoryIc, 100000, 100, 160));

    RandomGenerator replay;
    replay.Seed(12345);
    const auto draw = [&] { return replay.Random(); };
    const Route& r = plan.route;
    const auto expect = [&](int i, double x) {
        EXPECT_NEAR(r[i].signalClearTime, r[i].planTime - x, 0.01) << "signal " << i;
    };
    double v = plan.speeds[100];
    expect(100, draw() * 99.9 + 0.35 * v - 28);
    v = plan.speeds[203];
    draw();
    expect(203, draw() * 99 + 0.23 * v - 35);
    v = plan.speeds[383];
    draw();
    expect(383, draw() * 99 + 0.19 * v - 35);
    v = plan.speeds[403];
    draw(), draw();
    expect(403, draw() * 99 + 0.19 * v - 35);

    // On open line at 100 km/h the signal clears 7 .. 106.9 s ahead.
    ASSERT_EQ(plan.speeds[100], 100);
    EXPECT_GE(r[100].planTime - r[100].signalClearTime, 7 - 0.01);
    EXPECT_LE(r[100].planTime - r[100].signalClearTime, 106.9 + 0.01);
}

TEST(BuildFahrplan, CabMessageWaitsForTheDepartureOrderExceptFreight) {
    for (std::uint8_t category = 0; category <= 9; ++category) {
        Plan plan;
        TimetableLine(plan.route, 100);
        plan.Run(IdealLoco(), Train(category, 100000, 100, 120));
        EXPECT_EQ(std::string(plan.cabMessage.View()),
                  IsFreight(category) ? " " : "Abfahrauftrag abwarten")
            << int(category);
    }
}

// Routes and locomotives no set-up would make: the calculation ends, its speeds stay within
// 0 .. 250 km/h and its times within the day.
TEST(BuildFahrplan, HostileInputEndsWithSaneValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double powerConstant, adhesiveMass, maxTractiveEffort, resistA, mass;
        int end, gradient, speed;
        std::uint8_t category;
    };
    const Case cases[] = {
        {"no power", 0, 1e9, 1e9, 0, 100000, 500, 0, 100, categoryRb},
        {"negative power", -1000, 1e9, 1e9, 0, 100000, 500, 0, 100, categoryRb},
        {"no adhesive mass", 1000, 0, 1e9, 0, 100000, 500, 0, 100, categoryRb},
        {"no tractive effort", 1000, 1e9, 0, 0, 100000, 500, 0, 100, categoryRb},
        {"NaN power", nan, 1e9, 1e9, 0, 100000, 500, 0, 100, categoryRb},
        {"huge resistance", 1000, 1e9, 1e9, 1e12, 100000, 500, 0, 100, categoryRb},
        {"massless", 1000, 1e9, 1e9, 0, 0, 500, 0, 100, categoryRb},
        {"freight down -127", 1000, 1e9, 1e9, 0, 100000, 500, -127, 100, categoryHeavyFreight},
        {"freight up 127", 1000, 1e9, 1e9, 0, 100000, 500, 127, 100, categoryHeavyFreight},
        {"no speed in force", 1000, 1e9, 1e9, 0, 100000, 500, 0, 0, categoryRb},
        {"END at 1990", 1000, 1e9, 1e9, 0, 100000, 1990, 0, 100, categoryRb},
        {"no END", 1000, 1e9, 1e9, 0, 100000, 0, 0, 100, categoryRb},
    };
    for (const Case& c : cases) {
        Plan plan;
        TimetableLine(plan.route, c.end > 0 ? c.end : 1990);
        if (c.end == 0) plan.route[1990].stationKind = intermediateStation;
        for (int k = 1985; k <= routePoints; k += 5) AddHalt(plan.route, k, "Hp", true);
        SetGradient(plan.route, 1, routePoints, c.gradient);
        SetSpeed(plan.route, 1, routePoints, c.speed);
        Loco loco = IdealLoco(c.powerConstant);
        loco.adhesiveMass = c.adhesiveMass;
        loco.maxTractiveEffort = c.maxTractiveEffort;
        loco.resistA = c.resistA;
        plan.Run(loco, Train(c.category, c.mass, 100, 120), 4);
        const int end = c.end > 0 ? c.end : routePoints;
        EXPECT_GE(plan.MinSpeed(22, end), 0) << c.name;
        EXPECT_LE(plan.MaxSpeed(22, end), 250) << c.name;
        for (int i = 21; i <= end; ++i) {
            ASSERT_TRUE(plan.route[i].planTime >= 0 && plan.route[i].planTime <= 86400)
                << c.name << " point " << i;
        }
    }
}

}  // namespace
