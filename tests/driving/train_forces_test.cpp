// Running resistances, gradient and curve force and tractive force against hand values.
#include "driving/train_forces.h"

#include <gtest/gtest.h>

#include "driving/train.h"

namespace {

TEST(LocoResistance, SumsTheFormulaOverTheUnits) {
    Loco loco;
    loco.unitCount = 2;
    loco.resistA = 1000;
    loco.resistB = 10;
    loco.resistC = 0.5;
    loco.resistSpeedOffset = 10;
    // 2 * (1000 + 10 * 90 + 0.5 * 100^2)
    EXPECT_DOUBLE_EQ(LocoResistance(loco, 90), 2 * (1000 + 900 + 5000));
    EXPECT_DOUBLE_EQ(LocoResistance(loco, 0), 2 * (1000 + 50));
}

TEST(WagonResistance, ByCategoryAndNoneForAMultipleUnit) {
    const double mw = 500000, v = 100;
    const auto passenger = [&](double perWagon) {
        return 0.01 * mw * (1.9 + 0.0025 * v) + 0.07 * (mw / perWagon + 2.7) * 115 * 115;
    };
    struct Case {
        std::uint8_t category;
        double expected;
    };
    const Case cases[] = {
        {categoryIce, passenger(35000)},
        {categoryIcAirport, passenger(50000)},
        {categoryIc, passenger(50000)},
        {categoryIr, passenger(45000)},
        {categoryRe, passenger(45000)},
        {categorySe, passenger(35000)},
        {categoryRb, passenger(35000)},
        {categorySBahn, passenger(35000)},
        {categoryLightFreight, 0.01 * mw * (2 + 0.00047 * v * v)},
        {categoryHeavyFreight, 0.01 * mw * (2 + 0.00047 * v * v)},
    };
    Loco loco;
    Loco unit;
    unit.multipleUnit = true;
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(WagonResistance(loco, c.category, mw, v), c.expected) << int(c.category);
        EXPECT_EQ(WagonResistance(unit, c.category, mw, v), 0) << int(c.category);
    }
    EXPECT_DOUBLE_EQ(passenger(50000), 0.01 * mw * 2.15 + 0.07 * 12.7 * 13225);
}

// Each point carries mass / n; a change of track counts as curvature through the second
// difference of the lateral position (4 per metre).
TEST(GradientCurveForce, GradientCurvesAndTrackChanges) {
    Route route;
    for (int i = 1; i <= routePoints; ++i) route[i].trackOffset = {2, -2, 5, 0};
    route[100].gradient = 10;
    route[101].gradient = -4;
    route[102].curvature = -8;
    EXPECT_DOUBLE_EQ(GradientCurveForce(route, 300000, 100, 102), 1000.0 * (10 - 4 + 0.15 * 8));
    // From main track 1 (+2 m) to track C (+5 m) at point 201: point 200 has
    // dd = (5 - 2) - (2 - 2) = 3, point 201 dd = (5 - 5) - (5 - 2) = -3.
    route[201].trackUsed = route[202].trackUsed = 2;
    EXPECT_DOUBLE_EQ(GradientCurveForce(route, 100000, 201, 201), 1000.0 * 0.15 * 12);
    EXPECT_DOUBLE_EQ(GradientCurveForce(route, 100000, 200, 200), 1000.0 * 0.15 * 12);
    // One point at least, also when the tail is given ahead of the head.
    EXPECT_DOUBLE_EQ(GradientCurveForce(route, 100000, 101, 100), 0);
}

TEST(TractiveForce, TwentyKmhIsTheSmallestDivisor) {
    struct Case {
        double power, v, force;
    };
    const Case cases[] = {{1000, 0, 50000},
                          {1000, 20, 50000},
                          {1000, 40, 25000},
                          {-500, 10, -25000},
                          {500, 100, 5000}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TractiveForce(c.power, 1000, c.v), c.force) << c.power << " at " << c.v;
}

}  // namespace
