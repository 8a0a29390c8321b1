// Tests of trees, terrain and lineside buildings scattered at random.
#include <gtest/gtest.h>

#include "tests/editor/edit_fixture.h"

namespace {

// A random source that always gives the same values.
class FixedRandom final : public RandomSource {
public:
    FixedRandom(double real, std::int32_t integer) : real(real), integer(integer) {}
    double Random() override {
        ++draws;
        return real;
    }
    std::int32_t Random(std::int32_t n) override {
        ++draws;
        return integer < n ? integer : n - 1;
    }
    double real;
    std::int32_t integer;
    int draws = 0;
};

TEST(ScatterTrees, SowsOnlyBesideTheOpenLine) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    Route& r = f->route;
    PlaceHalt(f->tools, r, f->shortNames, 700);
    r[500].scenery = bridge;
    r[501].scenery = treeLeft;
    r[900].scenery = treesBoth;
    FixedRandom three(0.9, 3);
    EditTools tools = f->tools;
    EditTools fixed{tools.machine, three, tools.beepOn, tools.namePrefixes, tools.nameSuffixes};
    ScatterTrees(fixed, r, f->shortNames);
    EXPECT_EQ(r[500].scenery, bridge);
    EXPECT_EQ(r[499].scenery, sceneryNone);  // next to the bridge
    EXPECT_EQ(r[501].scenery, sceneryNone);  // old trees removed, none sown
    EXPECT_EQ(r[502].scenery, treesBoth);
    EXPECT_EQ(r[700].scenery, treesBoth);   // a halt has kind 0
    EXPECT_EQ(r[21].scenery, sceneryNone);  // beside the start station
    EXPECT_EQ(r[1989].scenery, sceneryNone);
    EXPECT_EQ(r[1991].scenery, sceneryNone);
    EXPECT_EQ(r[2036].scenery, sceneryNone);
}

TEST(ScatterTerrain, RollsWithinItsLevelsAndLeavesStructuresAlone) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    Route& r = f->route;
    for (int i = 1; i <= routePoints; ++i) r[i].terrain = i % 3 == 0 ? 99 : 0;
    r[800].scenery = tunnelPortal;
    r[800].terrain = 44;
    r[900].scenery = bridge;
    r[899].terrain = 37;
    ScatterTerrain(f->random, r);
    for (int i = 20; i <= 2020; ++i) {
        ASSERT_LE(r[i].terrain / 10, 9) << i;
        ASSERT_LE(r[i].terrain % 10, 9) << i;
    }
    EXPECT_EQ(r[800].terrain, 44);
    EXPECT_EQ(r[899].terrain, 37);
    // All draws low: each side drops towards the lowest level, never below 0.
    FixedRandom low(0, 0);
    ScatterTerrain(low, r);
    EXPECT_EQ(r[500].terrain, 0);
    EXPECT_EQ(low.draws, 5 * 4 * (2020 - 20 + 1 - 3));  // 800, 899 and 900 skipped
}

TEST(ScatterLinesideObjects, SidesAndNearPlatforms) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    Route& r = f->route;
    FixedRandom always(0.2, 0), seldom(0.1, 0), never(0.9, 0);
    ScatterLinesideObjects(always, r, 100, 104, true, false, false);
    EXPECT_TRUE(r[102].linesideLeft);
    EXPECT_FALSE(r[102].linesideRight);
    ScatterLinesideObjects(never, r, 100, 104, true, true, false);
    EXPECT_FALSE(r[102].linesideLeft);
    // Generator mode: near a platform 0.25 per side, elsewhere 0.05.
    ScatterLinesideObjects(seldom, r, 1960, 2000, true, true, true);
    EXPECT_TRUE(r[1975].linesideLeft && r[1975].linesideRight);  // platform 1984 .. 1990 near
    EXPECT_FALSE(r[1970].linesideLeft || r[1970].linesideRight);
    EXPECT_TRUE(r[1999].linesideRight);
    const int before = never.draws;
    ScatterLinesideObjects(never, r, 600, 599, true, true, true);
    EXPECT_EQ(never.draws, before);
}

}  // namespace
