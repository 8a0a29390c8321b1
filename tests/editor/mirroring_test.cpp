// Tests of mirroring: the round trip, refusals, the course, trees, tunnels and the cursor.
#include <gtest/gtest.h>

#include <limits>

#include "tests/editor/edit_fixture.h"
#include "tests/support/route_invariants.h"

namespace {

void Mirror(EditFixture& f, std::int16_t& cursor) {
    MirrorRoute(f.tools, f.route, f.names, f.shortNames, cursor);
}

// What mirroring twice gives back on a point.
struct Kept {
    bool station, halt;
    int kind, curvature, gradient, lineSpeed;
    std::array<bool, 4> present;
    std::array<std::int8_t, 4> offset;
    int platformSide;  // -1 on points without a platform
    friend bool operator==(const Kept&, const Kept&) = default;
};
// platformSide is read only where a platform stands. Elsewhere -1 takes its place, so a side value
// left on a bare point cannot make two points differ.
Kept KeptOf(const RoutePoint& p) {
    return {p.station,      p.halt,        p.stationKind,
            p.curvature,    p.gradient,    p.lineSpeed,
            p.trackPresent, p.trackOffset, p.platform != 0 ? int(p.platformSide) : -1};
}

TEST(MirrorRoute, TwiceGivesBackTheRoute) {
    struct Case {
        int type, length, stations;
        std::uint32_t seed;
    };
    const Case cases[] = {{0, 1020, 9, 3}, {0, 1820, 14, 5}, {1, 1500, 6, 7}, {2, 570, 7, 11}};
    for (const Case& c : cases) {
        auto f = MakeFixture();
        f->random.Seed(c.seed);
        GenerateRoute(*f, c.type, c.length, c.stations);
        const int end = f->route.EndStation();
        ASSERT_GT(end, 0);
        std::vector<Kept> before;
        // Index 0 holds point 8, so point s is found at before[s - 8]. The mirrored stretch runs
        // from 8 to end + 7 and so takes in the margins around both end stations.
        for (int i = 8; i <= end + 7; ++i) before.push_back(KeptOf(f->route[i]));
        const SectionNames names = f->names;
        std::int16_t cursor = 20;
        Mirror(*f, cursor);
        // Every platform is on the other side now: a stop at s moves to end + 20 - s.
        for (int s = 20; s <= end; ++s) {
            const Kept& stop = before[s - 8];
            if (!(stop.halt || (stop.station && stop.kind > 0))) continue;
            // Stops do not move like plain points, which go from x to end + 15 - x. With END at
            // 1000 a stop at 300 lands on 720, while plain point 300 goes to 715. The 5 points of
            // difference bring the old END to exactly 20 and the old start to end.
            const int n = end + 20 - s;
            ASSERT_TRUE(f->route[n].IsStop()) << "seed " << c.seed << " stop " << s;
            EXPECT_EQ(f->route[n - 1].platformSide, !before[s - 1 - 8].platformSide)
                << "seed " << c.seed << " stop " << s;
        }
        // The former END station is the start station at 20 now, and the other way round.
        EXPECT_EQ(f->route[20].stationKind, startStation) << "seed " << c.seed;
        EXPECT_EQ(f->route[end].stationKind, endStation) << "seed " << c.seed;
        // For a stop at s the section index is (s - 3) / 10 in whole numbers: 1 for point 20, 99
        // for END at 1000. The name of the old END's section therefore has to turn up in section
        // 1.
        EXPECT_EQ(f->names[1], names[(end - 3) / 10]) << "seed " << c.seed;
        // The cursor moves like a plain point, not like a stop: from 20 it goes to end - 5. The
        // second mirroring takes it to end + 15 - (end - 5) = 20 again.
        EXPECT_EQ(cursor, 8 + (end + 7 - 20)) << "seed " << c.seed;
        auto violations = RouteInvariantViolations(f->route, true);
        EXPECT_TRUE(violations.empty()) << InvariantReport(violations);
        Mirror(*f, cursor);
        EXPECT_EQ(cursor, 20);
        for (int i = 8; i <= end + 7; ++i)
            ASSERT_TRUE(KeptOf(f->route[i]) == before[i - 8])
                << "seed " << c.seed << " point " << i;
        EXPECT_EQ(f->names, names) << "seed " << c.seed;
        violations = RouteInvariantViolations(f->route, true);
        EXPECT_TRUE(violations.empty()) << InvariantReport(violations);
    }
}

TEST(MirrorRoute, RefusesWhatCannotBeMirrored) {
    struct Case {
        const char* name;
        int start, end;  // station points, 0 for none
    };
    const Case cases[] = {{"no END station", 20, 0},
                          {"END beyond 2002", 20, 2003},
                          {"no start station", 0, 1500},
                          {"start before point 18", 17, 1500}};
    for (const Case& c : cases) {
        auto f = MakeFixture();
        LayEmptyRoute(f->route);
        if (c.start) LayStationTracks(f->route, c.start, startStation);
        if (c.end) f->route[c.end].stationKind = endStation;
        // The route is settled before the refused call, so that ExpectUnchanged compares against a
        // normalized route.
        f->Normalize();
        std::int16_t cursor = 30;
        ExpectUnchanged(
            *f, 1, [&] { Mirror(*f, cursor); }, c.name);
        EXPECT_EQ(cursor, 30) << c.name;
    }
    auto f = MakeFixture();
    LayOwnRoute(*f, 1990);
    f->route[1990].stationKind = 0;
    // Only the END mark moves, from 1990 to 1995. Here the absence of a beep is the evidence that
    // the route was accepted.
    f->route[1995].stationKind = endStation;  // END at 2002 at most: b = 2009
    std::int16_t cursor = 30;
    Mirror(*f, cursor);
    EXPECT_EQ(f->Beeps(), 0);
}

TEST(MirrorRoute, CourseTreesTunnelsAndCrossings) {
    struct Case {
        float course;
        // The course turned by 180 degrees, as a whole number from 0 to 359: 200 gives 380 and so
        // 20, 820 counts as 100 and gives 280, -100 counts as 260 and gives 80. 179.6 would give
        // 359.6, which rounds to 360 and so becomes 0.
        float mirrored;
    };
    // A course from a file counts modulo 360; an infinite one as 0.
    for (const Case& c : {Case{100, 280}, Case{200, 20}, Case{179.6f, 0}, Case{820, 280},
                          Case{-100, 80}, Case{std::numeric_limits<float>::infinity(), 180}}) {
        auto f = MakeFixture();
        LayOwnRoute(*f, 1000);
        Route& r = f->route;
        // The last route point keeps the start course in its arrivalTime field, from where
        // StartCourse() reads it.
        r[routePoints].arrivalTime = c.course;
        // Trees in the margins outside the stretch swap sides but stay on their points, unlike
        // scenery inside it, which moves.
        r[3].scenery = treeRight;       // 5 before the stretch
        r[1015].scenery = treeLeft;     // 8 after it
        r[1030].scenery = treeLeft;     // beyond 20 after it
        r[300].scenery = tunnelPortal;  // a tunnel on 300 .. 305
        for (int i = 301; i <= 305; ++i) r[i].scenery = tunnel;
        r[500].scenery = bridge;
        r[501].scenery = bridge;
        std::int16_t cursor = 1000;
        Mirror(*f, cursor);
        EXPECT_EQ(r.StartCourse(), c.mirrored) << c.course;
        EXPECT_EQ(r[3].scenery, treeLeft);
        EXPECT_EQ(r[1015].scenery, treeRight);
        EXPECT_EQ(r[1030].scenery, treeLeft);
        // Stretch 8 .. 1007: point x goes to 1015 - x.
        EXPECT_EQ(r[709].scenery, sceneryNone);
        // The tunnel on 300 .. 305 comes to lie on 710 .. 715. Moved as a plain point, the portal
        // would end up on 715, but it has to stand at the lower end, where the train enters.
        EXPECT_EQ(r[710].scenery, tunnelPortal);  // the portal at the new entry
        for (int i = 711; i <= 715; ++i) EXPECT_EQ(r[i].scenery, tunnel) << i;
        EXPECT_EQ(r[716].scenery, sceneryNone);
        // Bridges land one point higher than 1015 - x gives: the pair from 500 and 501 is expected
        // on 515 and 516, not on 514 and 515.
        EXPECT_EQ(r[515].scenery, bridge);
        EXPECT_EQ(r[516].scenery, bridge);
        EXPECT_EQ(r[517].scenery, sceneryNone);
        EXPECT_EQ(cursor, 8 + 1007 - 1000);
        EXPECT_TRUE(r[20].station && r[1000].station);
    }
}

}  // namespace
