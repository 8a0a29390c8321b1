// Tests of the consistency pass: derived signals, clamps, LZB, tunnels, continuous tracks.
#include <gtest/gtest.h>

#include "editor/route_operations.h"
#include "tests/editor/edit_fixture.h"
#include "tests/support/route_invariants.h"

namespace {

// Up to a gap of 28 points the distant signal shares the preceding main signal's point and
// announces the whole gap. From 29 on it stands 20 points before its own signal, so 529 gets one
// at 529 - 20 = 509.
TEST(DeriveSignals, DistantSignalStandsAtThePrecedingMainSignalOrTwentyPointsBack) {
    struct Case {
        int first, second;  // main signals
        int distantAt, distance;
    };
    const Case cases[] = {{500, 501, 500, 1},  {500, 509, 500, 9},  {500, 510, 500, 10},
                          {500, 528, 500, 28}, {500, 529, 509, 20}, {500, 540, 520, 20}};
    for (const Case& c : cases) {
        auto f = MakeFixture();
        LayEmptyRoute(f->route);
        f->route[c.first].mainSignal = f->route[c.second].mainSignal = true;
        f->Normalize(false);
        const RoutePoint& d = f->route[c.distantAt];
        EXPECT_TRUE(d.distantSignal && d.distantDistance == c.distance)
            << "gap " << c.second - c.first << ": " << int(d.distantDistance);
        // No main signal precedes the first one, so its distant signal stands at the regular 20
        // points, at 480.
        EXPECT_TRUE(f->route[c.first - 20].distantSignal) << "gap " << c.second - c.first;
        EXPECT_EQ(f->route[c.first].signalState, 1);
    }
}

// With the signal at 29, point 9 would exist, yet no distant signal is placed; at 30 it stands at
// point 10. Repeaters are switched off so that the count sees nothing else.
TEST(DeriveSignals, FirstMainSignalNeedsTwentyEightPointsBehindIt) {
    for (int first : {29, 30}) {
        auto f = MakeFixture();
        LayEmptyRoute(f->route);
        f->route[first].mainSignal = true;
        f->Normalize(false);
        int distants = 0;
        for (int i = 1; i < first; ++i) distants += f->route[i].distantSignal ? 1 : 0;
        EXPECT_EQ(distants, first == 30 ? 1 : 0) << "signal at " << first;
        if (first == 30) {
            EXPECT_EQ(f->route[10].distantDistance, 20);
        }
    }
}

// Signals follow from the station's position: entry 17 points before it, exit 3 after it, which
// gives 983 and 1003 for a station at 1000. Main signals set by hand at 990 and 1000 have to give
// way to these.
TEST(DeriveSignals, StationsWithTurnoutsGetEntryAndExitSignals) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    LayStationTracks(f->route, 1000, intermediateStation);
    f->route[1000].mainSignal = true;  // within the windows: removed
    f->route[990].mainSignal = true;
    f->Normalize();
    const Route& r = f->route;
    for (int p : {23, 983, 1003, 1973, 1993}) EXPECT_TRUE(r[p].mainSignal) << p;
    EXPECT_FALSE(r[1000].mainSignal);
    EXPECT_FALSE(r[990].mainSignal);
    EXPECT_TRUE(r[1003].speedIndicator);
    // The start station's exit signal at 23 has no main signal behind it: no distant signal.
    for (int i = 1; i < 23; ++i) EXPECT_FALSE(r[i].distantSignal) << i;
    EXPECT_EQ(r[963].distantDistance, 20);
    // A station without turnouts gets no station signals.
    auto g = MakeFixture();
    // The same station without tracks has no turnouts to guard; it still receives its board, at
    // 994, and a platform.
    LayOwnRoute(*g);
    g->route[1000].station = true;
    g->route[1000].stationKind = intermediateStation;
    g->Normalize();
    EXPECT_FALSE(g->route[983].mainSignal);
    EXPECT_FALSE(g->route[1003].mainSignal);
    EXPECT_TRUE(g->route[1000 - 6].board);
    EXPECT_EQ(g->route[1000].platform, 1);
    EXPECT_TRUE(RouteInvariantViolations(f->route, true).empty())
        << InvariantReport(RouteInvariantViolations(f->route, true));
}

// Line speeds are brought to tens between 20 and 250. A turnout speed holds from one main signal
// to the next: the 60 of the signal at 500 reaches 599, the signal at 600 starts again with its 20
// raised to 40, and the 120 at point 6, where no main signal stands, gives way to 40.
TEST(NormalizeRoute, ClampsSpeedsCurvatureAndTurnoutSpeeds) {
    auto f = MakeFixture();
    LayEmptyRoute(f->route);
    Route& r = f->route;
    r[5].lineSpeed = 85;
    r[6].turnoutSpeed = 120;
    r[300].lineSpeed = 255;
    r[301].lineSpeed = 10;
    r[400].curvature = 13;  // at 160 km/h
    r[401].curvature = -13;
    r[402].lineSpeed = 250;
    r[402].curvature = -9;
    r[500].mainSignal = true;
    r[500].turnoutSpeed = 60;
    r[600].mainSignal = true;
    r[600].turnoutSpeed = 20;
    f->Normalize();
    EXPECT_EQ(r[5].lineSpeed, 80);
    EXPECT_EQ(r[6].turnoutSpeed, 40);
    EXPECT_EQ(r[300].lineSpeed, 250);
    EXPECT_EQ(r[301].lineSpeed, 20);
    EXPECT_EQ(r[400].curvature, 5);
    EXPECT_EQ(r[401].curvature, -5);
    // The limit cuts the size and keeps the sign; 250 km/h allows only 1.
    EXPECT_EQ(r[402].curvature, -1);
    EXPECT_EQ(r[499].turnoutSpeed, 40);
    EXPECT_EQ(r[501].turnoutSpeed, 60);
    EXPECT_EQ(r[599].turnoutSpeed, 60);
    EXPECT_EQ(r[600].turnoutSpeed, 40);
    EXPECT_TRUE(r[300].lzb);
}

// From 80 to 160 km/h the limit falls by one per 10 km/h, so 120 gives 13 - 4 = 9. The speeds in
// the last row get the strictest limit, 1; an unrounded 85 thus allows far less than 80 with its
// 13.
TEST(NormalizeRoute, CurvatureLimitByLineSpeed) {
    struct Case {
        int speed, limit;
    };
    const Case cases[] = {{10, 13}, {80, 13}, {90, 12}, {100, 11}, {110, 10}, {120, 9},
                          {130, 8}, {140, 7}, {150, 6}, {160, 5},  {200, 3},  {250, 1},
                          {0, 1},   {85, 1},  {170, 1}, {240, 1}};
    for (const Case& c : cases) EXPECT_EQ(CurvatureLimit(c.speed), c.limit) << c.speed;
}

TEST(NormalizeRoute, ShortLzbIslandsAndGapsVanish) {
    auto f = MakeFixture();
    LayEmptyRoute(f->route);
    Route& r = f->route;
    // Length decides: 6 points of LZB vanish, 16 stay, and a gap of 6 is filled. A line speed of
    // 200 demands LZB, so the 5 points from 1300 must survive the removal of short islands.
    for (int i = 600; i <= 605; ++i) r[i].lzb = true;                    // island of 6
    for (int i = 800; i <= 815; ++i) r[i].lzb = true;                    // section of 16
    for (int i = 1000; i <= 1100; ++i) r[i].lzb = i < 1050 || i > 1055;  // gap of 6
    for (int i = 1300; i <= 1304; ++i) r[i].lineSpeed = 200;             // forced, though short
    f->Normalize();
    for (int i = 600; i <= 605; ++i) EXPECT_FALSE(r[i].lzb) << i;
    for (int i = 800; i <= 815; ++i) EXPECT_TRUE(r[i].lzb) << i;
    for (int i = 1000; i <= 1100; ++i) EXPECT_TRUE(r[i].lzb) << i;
    for (int i = 1300; i <= 1304; ++i) EXPECT_TRUE(r[i].lzb) << i;
}

TEST(NormalizeRoute, TunnelTerrainAndLevelCrossingsOnFastLine) {
    auto f = MakeFixture();
    LayEmptyRoute(f->route);
    Route& r = f->route;
    // Terrain depends on the tunnel's length: a portal with five tunnel points gets 99, a portal
    // with one gets 44.
    r[700].scenery = tunnelPortal;
    for (int i = 701; i <= 705; ++i) r[i].scenery = tunnel;
    r[800].scenery = tunnelPortal;
    r[801].scenery = tunnel;
    r[900].scenery = levelCrossing;
    r[900].lineSpeed = 200;
    r[950].scenery = levelCrossing;
    r[950].stationKind = 7;
    f->Normalize();
    EXPECT_EQ(r[700].terrain, 99);
    EXPECT_EQ(r[703].terrain, 99);
    EXPECT_EQ(r[705].terrain, 99);
    EXPECT_EQ(r[800].terrain, 44);  // a portal and one tunnel point
    EXPECT_EQ(r[801].terrain, 44);
    EXPECT_EQ(r[900].scenery, sceneryNone);
    EXPECT_EQ(r[950].scenery, levelCrossing);  // 160 km/h
}

TEST(NormalizeRoute, TracksRunOnUntilTheyMerge) {
    auto f = MakeFixture();
    LayEmptyRoute(f->route);
    Route& r = f->route;
    // The track reaches main track 2's offset, -2, at point 705 and has merged, so it must not be
    // continued to 706.
    const int merging[] = {-10, -9, -7, -5, -3, -2};  // ends on main track 2
    for (int k = 0; k < 6; ++k) {
        r[700 + k].trackPresent[2] = true;
        r[700 + k].trackOffset[2] = static_cast<std::int8_t>(merging[k]);
    }
    // Offsets 9, 7 and 5 stop short of a main track, so the last one is carried on to the end of
    // the route.
    for (int k = 0; k < 3; ++k) {  // a siding that stops at 5 m
        r[1200 + k].trackPresent[3] = true;
        r[1200 + k].trackOffset[3] = static_cast<std::int8_t>(9 - 2 * k);
    }
    f->Normalize();
    EXPECT_FALSE(r[706].trackPresent[2]);
    for (int i = 1203; i <= routePoints; ++i) {
        ASSERT_TRUE(r[i].trackPresent[3]) << i;
        ASSERT_EQ(r[i].trackOffset[3], 5) << i;
    }
}

TEST(NormalizeRoute, RepeatersOnlyWhenAsked) {
    auto f = MakeFixture();
    LayEmptyRoute(f->route);
    Route& r = f->route;
    r[600].mainSignal = true;
    r[590].scenery = tunnelPortal;
    for (int i = 591; i <= 610; ++i) r[i].scenery = tunnel;
    for (int i = 585; i <= 600; ++i) r[i].curvature = 5;
    f->Normalize(true);
    int repeaters = 0;
    for (int i = 591; i <= 599; ++i) repeaters += r[i].distantSignal ? 1 : 0;
    EXPECT_GT(repeaters, 0);
    EXPECT_TRUE(RouteInvariantViolations(r, true).empty())
        << InvariantReport(RouteInvariantViolations(r, true));
    // Runs on the same route, so the repeaters placed by the first pass must be removed again, not
    // merely left unplaced.
    f->Normalize(false);
    for (int i = 591; i <= 599; ++i) EXPECT_FALSE(r[i].distantSignal) << i;
    EXPECT_TRUE(RouteInvariantViolations(r, false).empty())
        << InvariantReport(RouteInvariantViolations(r, false));
}

TEST(NormalizeRoute, ProgressBarOnRow345) {
    auto f = MakeFixture();
    LayEmptyRoute(f->route);
    DeriveSignals(f->rig.machine, f->route);
    const PageImage& page = f->rig.machine.graphics.Page(0);
    EXPECT_EQ(page.At(2040 / 5 + 100, 345), 2);  // the distant-signal loop, downwards to 2
    EXPECT_EQ(page.At(100, 346), 0);             // step 1 is never drawn
    f->Normalize();
    EXPECT_EQ(page.At(2040 / 5 + 100, 345), 2);
}

TEST(NormalizeRoute, SecondPassChangesNothing) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    // Mixes elements for which the pass derives signals, boards or tracks, since a value that
    // feeds on an earlier derived one would show up only as a difference after the second run.
    LayStationTracks(f->route, 700, intermediateStation);
    AddTurnout(f->tools, f->route, f->shortNames, 688, 2);
    PlaceHalt(f->tools, f->route, f->shortNames, 400);
    f->route[1200].mainSignal = true;
    f->Normalize();
    const RouteSnapshot once = Snapshot(*f);
    f->Normalize();
    EXPECT_EQ(once, Snapshot(*f)) << Difference(once, Snapshot(*f));
    EXPECT_TRUE(RouteInvariantViolations(f->route, true).empty())
        << InvariantReport(RouteInvariantViolations(f->route, true));
}

}  // namespace
