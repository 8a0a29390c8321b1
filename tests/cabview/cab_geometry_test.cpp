// Row factors, offsets and coordinates of the cab view, and the label size.
#include "cabview/cab_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "tests/cabview/cab_scene.h"

namespace {

// Checks the three stages that turn the route and the head position into screen coordinates: row
// factors (distance and scales), row offsets (bend and slope of the line) and row geometry (rails,
// sides, wire and masts). Each stage reads the tables of the one before, so they must run in that
// order, which Compute does for the geometry tests. The row geometry also reads values left in its
// own table by an earlier run, so some tests count the runs. Expected values are worked out from
// metres, scale and picture centre, and the last test covers the label size.
constexpr double aspect = 0.775;

void Compute(const Route& route, CabViewTables& t, const Loco& loco, double position, int head,
             int runs = 2, bool alternative = false) {
    for (int run = 0; run < runs; ++run) {
        ComputeCabRowFactors(t.rowFactors, position, aspect, head, alternative);
        ComputeCabRowOffsets(route, t.rowFactors, t.lateralOffsets, t.verticalOffsets, head);
        ComputeCabRowGeometry(route, t.rowGeometry, t.rowFactors, t.lateralOffsets,
                              t.verticalOffsets, loco, CabLayoutOf(loco), head);
    }
}

Loco Eye(double height, double lateral) {
    Loco loco;
    loco.eyeHeight = height;
    loco.eyeLateral = lateral;
    return loco;
}

// Points lie 50 m apart, so row m is 50 m less the metres already run past the head point, with a
// floor of 1 m. At 5049.5 row 1 is 0.5 m away and reads 1, row 2 reads 100 - 49.5 = 50.5; at
// 5048.75 the 1.25 m of row 1 is above the floor.
TEST(CabRowFactors, DistancesFromTheHeadOnAndBeforeAPoint) {
    ViewRowFactorTable rows{};
    ComputeCabRowFactors(rows, 5000, aspect, 100, false);  // head exactly on point 100
    EXPECT_DOUBLE_EQ(rows[0].distance, 1.0);
    EXPECT_DOUBLE_EQ(rows[1].distance, 50.0);
    EXPECT_DOUBLE_EQ(rows[25].distance, 1250.0);
    ComputeCabRowFactors(rows, 5049.5, aspect, 100, false);  // just before point 101
    EXPECT_DOUBLE_EQ(rows[1].distance, 1.0);
    EXPECT_DOUBLE_EQ(rows[2].distance, 50.5);
    ComputeCabRowFactors(rows, 5048.75, aspect, 100, false);
    EXPECT_DOUBLE_EQ(rows[1].distance, 1.25);
}

// A scale is pixels per metre at 1 m, divided by the row distance. At 5020 row 0 lies behind the
// head and uses the 1 m floor, row 1 is at 30 m and row 3 at 130 m. The alternative projection
// uses 700 both ways and leaves the aspect out.
TEST(CabRowFactors, RowZeroScalesWithAndWithoutTheAlternativeProjection) {
    ViewRowFactorTable rows{};
    ComputeCabRowFactors(rows, 5020, aspect, 100, false);
    EXPECT_DOUBLE_EQ(rows[0].horizontalScale, 769);
    EXPECT_DOUBLE_EQ(rows[0].verticalScale, 419 / aspect);
    EXPECT_DOUBLE_EQ(rows[1].horizontalScale, 769 / 30.0);
    ComputeCabRowFactors(rows, 5020, aspect, 100, true);
    EXPECT_DOUBLE_EQ(rows[0].horizontalScale, 700);
    EXPECT_DOUBLE_EQ(rows[0].verticalScale, 700);
    EXPECT_DOUBLE_EQ(rows[3].verticalScale, 700 / 130.0);
}

TEST(CabRowGeometry, StraightLevelDoubleTrack) {
    // The train on main track 1 (+2 m), main track 2 at -2 m, the eye 3.45 m high and central:
    // main track 1 is centred on x = 255 with its rails 0.72 m either side, main track 2 4 m to
    // its left; the side points 3 m outside them; the rails 3.45 m, the wire 2.15 m and the
    // mast tops 3.15 m from y = 87.5. At 1 m (row 0) hs = 769 and vs = 419 / 0.775 = 540.645;
    // at 50 m hs = 15.38, vs = 10.813; at 1250 m hs = 0.6152, vs = 0.4325; at 33 m (row 1 at
    // 5017 m) hs = 23.303, vs = 16.383.
    Route route;
    CabScene::LayDoubleTrack(route);
    const Loco loco = Eye(3.45, 0);
    struct Case {
        double position;
        int row;
        std::array<int, 4> railX;  // left and right rail of main track 1, then of main track 2
        int rightSideX, leftSideX, railY, wireY, mastTopY;
    };
    const Case cases[] = {
        {5000, 0, {-299, 809, -3375, -2267}, 2562, -5128, 1953, -1075, -1616},
        {5000, 1, {244, 266, 182, 205}, 301, 147, 125, 64, 53},
        {5000, 25, {255, 255, 252, 253}, 257, 251, 89, 87, 86},
        {5017, 1, {238, 272, 145, 179}, 325, 92, 144, 52, 36},
        {5049, 0, {-299, 809, -3375, -2267}, 2562, -5128, 1953, -1075, -1616},
    };
    for (const Case& c : cases) {
        CabViewTables t;
        Compute(route, t, loco, c.position, 100);
        const ViewRowGeometry& row = t.rowGeometry[c.row];
        SCOPED_TRACE(testing::Message() << "position " << c.position << " row " << c.row);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(row.rails[r].x, c.railX[r]) << "rail " << r;
        EXPECT_EQ(row.sides[0].x, c.rightSideX);
        EXPECT_EQ(row.sides[1].x, c.leftSideX);
        EXPECT_EQ(row.sides[2].x, c.leftSideX);   // no track C: the edge of main track 2
        EXPECT_EQ(row.sides[3].x, c.rightSideX);  // no track D: the edge of main track 1
        for (const Point& p : row.rails) EXPECT_EQ(p.y, c.railY);
        for (const Point& p : row.sides) EXPECT_EQ(p.y, c.railY);
        EXPECT_EQ(row.wireY, c.wireY);
        EXPECT_EQ(row.mastTopY, c.mastTopY);
    }
}

TEST(CabRowGeometry, TrackPositionBetweenTwoPointsFollowsTheOwnTrack) {
    // The train changes from +2 m at point 100 to +1 m at point 101: base moves from off0
    // with the head on the point to off1 just before the next one.
    Route route;
    CabScene::LayDoubleTrack(route);
    // Point 130 is beyond the last row seen from point 100, so no row shows a second change of
    // track.
    for (int i = 101; i <= 130; ++i) route[i].trackOffset[0] = 1;
    const Loco loco = Eye(3.0, 0);
    struct Case {
        double position, base;
    };
    // base is the own track's offset interpolated over the 50 m: halfway 2 - 0.5 = 1.5, after 49 m
    // 2 - 0.98 = 1.02.
    for (const Case c : {Case{5000, 2}, Case{5025, 1.5}, Case{5049, 1.02}}) {
        CabViewTables t;
        Compute(route, t, loco, c.position, 100);
        // Track 0 at row 2 lies at +1 m; the picture is shifted by (off0 - off1) d / 50 - base.
        const double hs = t.rowFactors[2].horizontalScale;
        const double d = t.rowFactors[2].distance;
        // The lateral offset is taken from the computed table, so only the shift added by the
        // geometry stage is under test. That shift is 1 m in all three cases, for example 100 / 50
        // - 2 + 1 at position 5000 and 75 / 50 - 1.5 + 1 at 5025.
        const double xc = 255 + hs * t.lateralOffsets[2];
        const double tx = xc + hs * ((2 - 1) * d / 50 - c.base + 1);
        EXPECT_EQ(t.rowGeometry[2].rails[1].x, Round(tx + 0.72 * hs)) << c.position;
    }
}

TEST(CabRowGeometry, SingleTrackSignalSideNeedsTheSecondRun) {
    Route route;
    CabScene::LayDoubleTrack(route);
    for (int i = 1; i <= routePoints; ++i) {
        route[i].trackPresent = {false, true, false, false};
        route[i].trackOffset = {0, 0, 0, 0};
        route[i].trackUsed = 1;
    }
    // Point 103 is row 3 for a head at point 100; row 4 stays without a signal for comparison.
    route[103].signalState = 1;
    const Loco loco = Eye(3.45, 0);
    CabViewTables t;
    // A single run on fresh tables, where the rails are still 0 when the side point is computed.
    Compute(route, t, loco, 5000, 100, 1);
    const double hs = t.rowFactors[3].horizontalScale;
    const ViewRowGeometry& row = t.rowGeometry[3];
    // One run: main track 1's side point reads the rail that the zero table held.
    EXPECT_EQ(row.sides[0].x, Round(0 + 2.28 * hs));
    Compute(route, t, loco, 5000, 100, 1);
    // The second run finds the rail stored by the first. In row 3 the scale is 769 / 150 = 5.13,
    // so rail 3 is at 259 and the side moves from 12 to 271. The sum starts from the rounded rail,
    // which is why it can differ by a pixel from 255 + 3 m.
    EXPECT_EQ(row.sides[0].x, Round(row.rails[3].x + 2.28 * hs));
    EXPECT_EQ(row.rails[3].x, Round(255 + 0.72 * hs));
    // The signal of the single track stands on its right.
    EXPECT_EQ(row.sides[1].x, Round(255 + 3.0 * hs));
    EXPECT_EQ(row.sides[2].x, Round(255 - 3.0 * hs));  // the left reference stays left
    // Without a signal the side point lies left.
    EXPECT_EQ(t.rowGeometry[4].sides[1].x, Round(255 - 3.0 * t.rowFactors[4].horizontalScale));
}

TEST(CabRowGeometry, AbsentTrackKeepsItsRails) {
    Route route;
    CabScene::LayDoubleTrack(route);
    const Loco loco = Eye(3.45, 0);
    CabViewTables t;
    Compute(route, t, loco, 5000, 100);
    const Point before = t.rowGeometry[5].rails[3];
    // Point 105 is row 5. The move to 5010 matters: recomputed at 240 m instead of 250 m, the rail
    // would go from 245 to 244, so an unchanged x shows that it was left alone.
    route[105].trackPresent[1] = false;
    Compute(route, t, loco, 5010, 100);
    EXPECT_EQ(t.rowGeometry[5].rails[3].x, before.x);
    // With track 1 absent, its side point is placed from the left rail of the own track instead.
    EXPECT_EQ(t.rowGeometry[5].sides[1].x,
              Round(t.rowGeometry[5].rails[0].x - 2.28 * t.rowFactors[5].horizontalScale));
}

TEST(CabRowOffsets, CurvatureAndGradientAhead) {
    // Constant curvature C ahead bends the line by 0.25 C per row and row; a gradient G ahead
    // with G0 under the train lifts it by 0.01 (G - G0) per row and row.
    struct Case {
        int curvature, gradient, gradientHere;
    };
    const Case cases[] = {{0, 0, 0}, {5, 0, 0}, {-8, 0, 0}, {0, 10, 0}, {0, -6, 4}, {3, 12, 12}};
    for (const Case& c : cases) {
        Route route;
        CabScene::LayDoubleTrack(route);
        for (int i = 101; i <= 130; ++i) {
            route[i].curvature = static_cast<std::int8_t>(c.curvature);
            route[i].gradient = static_cast<std::int8_t>(c.gradient);
        }
        route[100].gradient = static_cast<std::int8_t>(c.gradientHere);
        ViewRowFactorTable rows{};
        ViewRowOffsets lateral{}, vertical{};
        ComputeCabRowFactors(rows, 5010, aspect, 100, false);
        ComputeCabRowOffsets(route, rows, lateral, vertical, 100);
        const double l1 = 40 * 0.005 * c.curvature;
        for (int k : {0, 1, 2, 10, 25}) {
            SCOPED_TRACE(testing::Message() << "curvature " << c.curvature << " gradient "
                                            << c.gradient << " row " << k);
            EXPECT_NEAR(lateral[k], k * l1 + 0.25 * c.curvature * k * (k - 1) / 2, 1e-9);
            EXPECT_NEAR(vertical[k], -0.01 * (c.gradient - c.gradientHere) * k * (k - 1) / 2, 1e-9);
        }
    }
}

TEST(CabRowOffsets, BendOfTheOwnTrackAtTheHead) {
    Route route;
    CabScene::LayDoubleTrack(route);
    route[101].trackOffset[0] = 1;  // 2, 2, 1: a bend of -1 m at point 100
    ViewRowFactorTable rows{};
    ViewRowOffsets lateral{}, vertical{};
    ComputeCabRowFactors(rows, 5000, aspect, 100, false);
    ComputeCabRowOffsets(route, rows, lateral, vertical, 100);
    // The bend is the second difference of the track offset, (1 - 2) - (2 - 2) = -1, and counts as
    // a curvature of -4 over the 50 m to the next point: -1 m.
    EXPECT_DOUBLE_EQ(lateral[1], 50 * 0.005 * -4);
    route[100].trackUsed = 7;  // masked to track 3, absent and at 0 m
    ComputeCabRowOffsets(route, rows, lateral, vertical, 100);
    // Each of the three points supplies the offset of the track used there, so the 0 m of track 3
    // stands between 2 and 1. The bend is 1 + 2 = 3, which gives 3 m.
    EXPECT_DOUBLE_EQ(lateral[1], 50 * 0.005 * 4 * ((1 - 0) - (0 - 2)));
}

TEST(CabRowGeometry, FarOffsetsAndBadNumbersSaturate) {
    Route route;
    CabScene::LayDoubleTrack(route);
    for (int i = 1; i <= routePoints; ++i) {
        route[i].trackPresent = {true, true, true, true};
        // These are the extremes of a signed byte. In row 0, at 769 pixels per metre, track 2 lies
        // 125 m to the right of the own track and track 1 130 m to the left, beyond 90000 pixels
        // either way.
        route[i].trackOffset = {2, -128, 127, -128};
    }
    CabViewTables t;
    Compute(route, t, Eye(3.45, 0), 5000, 100);
    EXPECT_GT(t.rowGeometry[0].rails[5].x, 90000);  // far off, but proper numbers
    EXPECT_LT(t.rowGeometry[0].rails[2].x, -90000);
    EXPECT_EQ(ToScreen(1e300), screenCoordLimit);
    EXPECT_EQ(ToScreen(-1e300), -screenCoordLimit);
    // NaN has no order, so clamping alone would not define a result for it; 0 is expected. The
    // next two lines pin down that halves go to the even number.
    EXPECT_EQ(ToScreen(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ToScreen(2.5), 2);
    EXPECT_EQ(ToScreen(-3.5), -4);
    EXPECT_EQ(AddScreen(screenCoordLimit, screenCoordLimit), screenCoordLimit);
    // A nonsense position gives row distances of at least 1 m.
    ComputeCabRowFactors(t.rowFactors, std::numeric_limits<double>::quiet_NaN(), aspect, 100,
                         false);
    EXPECT_DOUBLE_EQ(t.rowFactors[7].distance, 1.0);
}

TEST(CabLabelSize, RoundsHalfToEven) {
    struct Case {
        int row;
        double distance, size;
    };
    const Case cases[] = {{1, 1, 9},   {1, 5, 9},   {1, 15, 7}, {1, 25, 7},   {1, 35, 5},
                          {1, 45, 5},  {1, 50, 4},  {2, 51, 3}, {2, 70, 2},   {2, 90, 2},
                          {2, 100, 1}, {3, 120, 1}, {0, 1, 1},  {25, 1250, 1}};
    for (const Case& c : cases) {
        ViewRowFactorTable rows{};
        rows[c.row].distance = c.distance;
        EXPECT_EQ(CabLabelSize(rows, c.row), c.size) << "row " << c.row << " at " << c.distance;
    }
}

}  // namespace
