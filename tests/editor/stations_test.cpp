// Tests of stations and halts placed and removed by hand.
#include <gtest/gtest.h>

#include "tests/editor/edit_fixture.h"

namespace {

TEST(PlaceStation, NeedsThirtyTwoPointsToTheNeighbouringStops) {
    // Both sides of the limit, each on a fresh route: 531 is refused without a beep, 532 is
    // accepted.
    for (int distance : {31, 32}) {
        auto f = MakeFixture();
        LayOwnRoute(*f);
        PlaceHalt(f->tools, f->route, f->shortNames, 500);
        const int p = 500 + distance;
        if (distance == 31) {
            ExpectUnchanged(
                *f, 0, [&] { PlaceStation(f->tools, f->route, f->names, f->shortNames, p, 2); },
                "31 points after a halt");
            continue;
        }
        PlaceStation(f->tools, f->route, f->names, f->shortNames, p, 2);
        EXPECT_TRUE(f->route[p].station);
        EXPECT_EQ(f->route[p].stationKind, intermediateStation);
        EXPECT_EQ(f->route[p].platform, 1);
        EXPECT_EQ(f->Beeps(), 0);
    }
}

TEST(PlaceStation, BeyondPoint1926IsAnEndStationAndEndsTheRouteThere) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    // The kind passed in gives way to the position: beyond 1926 the station becomes the END
    // station whatever the caller asks for.
    PlaceStation(f->tools, f->route, f->names, f->shortNames, 1950, intermediateStation);
    const Route& r = f->route;
    EXPECT_EQ(r[1950].stationKind, endStation);
    // The crossovers start 15 points before the station and end 10 behind it, here 1935 and 1960.
    EXPECT_TRUE(r[1935].trackPresent[2]);  // its entry crossover
    EXPECT_TRUE(r[1960].trackPresent[2]);  // and its exit crossover
    EXPECT_EQ(r.EndStation(), 1950);
    // The former END station behind it is gone, with its tracks.
    EXPECT_FALSE(r[1990].station);
    // The kind must be cleared as well as the flag, since a point that is no stop has kind 0.
    EXPECT_EQ(r[1990].stationKind, 0);
    // The turnouts of a station at 1990 can lie on 1975 .. 2000; one more point is checked at
    // either end.
    for (int k = 1974; k <= 2001; ++k)
        EXPECT_FALSE(r[k].trackPresent[2] || r[k].trackPresent[3]) << k;
}

TEST(PlaceStation, RefusalsAndRenaming) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    PlaceHalt(f->tools, f->route, f->shortNames, 800);
    // The automatic call needs no key for the side. It leaves one main track at 400, where the
    // station is then refused.
    MakeSingleTrack(f->tools, f->route, f->shortNames, 30, true);
    ExpectUnchanged(
        *f, 1, [&] { PlaceStation(f->tools, f->route, f->names, f->shortNames, 400, 2); },
        "single track");
    auto g = MakeFixture();
    LayOwnRoute(*g);
    PlaceHalt(g->tools, g->route, g->shortNames, 800);
    ExpectUnchanged(
        *g, 0, [&] { PlaceStation(g->tools, g->route, g->names, g->shortNames, 800, 2); },
        "on a halt");
    ExpectUnchanged(
        *g, 1, [&] { PlaceStation(g->tools, g->route, g->names, g->shortNames, 1980, 2); },
        "among the END station's turnouts");
    // An existing station only gets a new name.
    const RouteSnapshot before = Snapshot(*g);
    // The kind 2 passed here must not turn the END station into an intermediate one; the equal
    // points prove that it is ignored.
    PlaceStation(g->tools, g->route, g->names, g->shortNames, 1990, 2);
    const RouteSnapshot after = Snapshot(*g);
    EXPECT_TRUE(before.points == after.points);
    EXPECT_FALSE(before.names == after.names);
    // A name belongs to a section of ten points. For 1990 the index is 1987 / 10 = 198, which
    // covers 1983 .. 1992.
    EXPECT_FALSE(after.names[(1990 - 3) / 10].Empty());
    // The single beep comes from the refusal at 1980; neither the silent refusal on the halt nor
    // the renaming adds one.
    EXPECT_EQ(g->Beeps(), 1);
}

TEST(RemoveStation, NeedsDoubleTrackTwentyPointsAwayAndNeverTakesTheStart) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    ExpectUnchanged(
        *f, 1, [&] { RemoveStation(f->tools, f->route, f->shortNames, 20); }, "start");
    ExpectUnchanged(
        *f, 1, [&] { RemoveStation(f->tools, f->route, f->shortNames, 700); }, "no station");
    // One missing main track exactly 20 points behind the station is enough for a refusal. It is
    // restored below, so the same call then succeeds.
    f->route[2010].trackPresent[1] = false;
    ExpectUnchanged(
        *f, 1, [&] { RemoveStation(f->tools, f->route, f->shortNames, 1990); },
        "single track 20 points on");
    f->route[2010].trackPresent[1] = true;
    RemoveStation(f->tools, f->route, f->shortNames, 1990);
    EXPECT_FALSE(f->route[1990].station);
    EXPECT_FALSE(f->route[1975].trackPresent[2]);
    // EndStation gives 0 when no END station is left, so callers cannot take its result for a
    // point without asking.
    EXPECT_EQ(f->route.EndStation(), 0);
}

TEST(PlaceHalt, DistancesTracksSignalsAndLevelCrossings) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    Route& r = f->route;
    PlaceStation(f->tools, r, f->names, f->shortNames, 600, intermediateStation);
    ExpectUnchanged(
        *f, 1, [&] { PlaceHalt(f->tools, r, f->shortNames, 611); }, "11 after");
    ExpectUnchanged(
        *f, 1, [&] { PlaceHalt(f->tools, r, f->shortNames, 600); }, "on a station");
    // Twelve points is the smallest distance accepted behind a station; 611 has just been refused.
    PlaceHalt(f->tools, r, f->shortNames, 612);
    EXPECT_TRUE(r[612].halt);

    // A siding 10 m off the centre does not count; a crossover does.
    for (int k = 1000; k <= 1010; ++k) {
        r[k].trackPresent[3] = true;
        r[k].trackOffset[3] = 10;
    }
    r[1100].mainSignal = true;
    f->Normalize();
    // The crossings are set after Normalize, directly in the points. They lie 5, 8 and 9 points
    // before the later halt at 1200, to find how far its clearing reaches.
    r[1195].scenery = levelCrossing;
    r[1192].scenery = levelCrossing;
    r[1192].stationKind = 3;
    r[1191].scenery = levelCrossing;
    PlaceHalt(f->tools, r, f->shortNames, 1005);
    EXPECT_TRUE(r[1005].halt);
    AddTurnout(f->tools, r, f->shortNames, 1102, 2);
    // The platform of a halt takes the five points before it, 1101 .. 1105 here, and the crossover
    // lies on 1102 .. 1105.
    ExpectUnchanged(
        *f, 0, [&] { PlaceHalt(f->tools, r, f->shortNames, 1106); }, "crossover");
    ExpectUnchanged(
        *f, 0, [&] { PlaceHalt(f->tools, r, f->shortNames, 1105); }, "main signal");
    PlaceHalt(f->tools, r, f->shortNames, 1200);
    EXPECT_TRUE(r[1200].halt);
    // The halt clears crossings up to eight points before it: 1195 and 1192 go, 1191 stays.
    EXPECT_EQ(r[1195].scenery, sceneryNone);
    EXPECT_EQ(r[1192].scenery, sceneryNone);
    EXPECT_EQ(r[1192].stationKind, 0);  // the whole feature byte goes
    EXPECT_EQ(r[1191].scenery, levelCrossing);
    ExpectUnchanged(
        *f, 1, [&] { RemoveHalt(f->tools, r, f->shortNames, 1201); }, "no halt");
    RemoveHalt(f->tools, r, f->shortNames, 1200);
    EXPECT_FALSE(r[1200].halt);
    // Removing the halt must take its platform away too; 1196 was part of it, on 1195 .. 1199.
    EXPECT_EQ(r[1196].platform, 0);
}

}  // namespace
