// Tests of single-track sections made and undone.
#include <gtest/gtest.h>

#include "tests/editor/edit_fixture.h"

namespace {

// Own route with an intermediate station at 1000 (signals at 983 and 1003).
std::unique_ptr<EditFixture> RouteWithStation() {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    LayStationTracks(f->route, 1000, intermediateStation);
    f->Normalize();
    return f;
}

TEST(MakeSingleTrack, AsksTheSideAndMergesTheTrackAtBothEnds) {
    auto f = RouteWithStation();
    // The x is no answer to the question and is passed over; l then takes away the track in slot
    // 1. The later check that no key is left proves that both were read.
    f->rig.backend.Keys("xl");
    MakeSingleTrack(f->tools, f->route, f->shortNames, 30, false);
    const Route& r = f->route;
    // The section runs from two points before the given point to thirteen before the station: 30 -
    // 2 = 28 and 1000 - 13 = 987. The kept track stays at its offset 2.
    for (int k = 28; k <= 987; ++k) {
        ASSERT_TRUE(r[k].trackPresent[0] && r[k].trackOffset[0] == 2) << k;
        ASSERT_FALSE(r[k].trackPresent[1]) << k;
    }
    // Slot 2 carries the connecting track. It swings from -2 to 2 over 27 .. 30 and back over 985
    // .. 988, so the line from the removed track joins the kept one and returns to its old place.
    const int in[] = {-2, -1, 1, 2}, out[] = {2, 1, -1, -2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r[27 + k].trackOffset[2], in[k]) << 27 + k;
        EXPECT_EQ(r[985 + k].trackOffset[2], out[k]) << 985 + k;
    }
    EXPECT_TRUE(r[988].trackPresent[1]);
    EXPECT_EQ(f->rig.backend.KeysLeft(), 0u);
    bool asked = false;
    for (const DrawnText& t : f->rig.backend.texts) asked = asked || t.text == "Gleis entfernen ?";
    EXPECT_TRUE(asked);
    EXPECT_EQ(f->Beeps(), 0);

    // Undone at the same point: both main tracks again, the crossovers stay.
    MakeDoubleTrack(f->tools, f->route, f->shortNames, 30);
    for (int k = 27; k <= 988; ++k) ASSERT_TRUE(r[k].trackPresent[0] && r[k].trackPresent[1]) << k;
    EXPECT_EQ(r[986].trackOffset[2], 1);
    EXPECT_EQ(f->Beeps(), 0);
}

TEST(MakeSingleTrack, SideFollowsTheTrackAlreadyMissing) {
    struct Case {
        const char* key;
        bool main1, main2;  // at point - 4
        int kept;
    };
    // A track missing at 26 outweighs the key: l kept slot 0 in the test above, yet here, with
    // slot 0 missing, slot 1 is kept. With both missing, slot 0 is kept.
    const Case cases[] = {{"l", false, true, 1}, {"r", true, false, 0}, {"r", false, false, 0}};
    for (const Case& c : cases) {
        auto f = RouteWithStation();
        f->route[26].trackPresent[0] = c.main1;
        f->route[26].trackPresent[1] = c.main2;
        f->rig.backend.Keys(c.key);
        MakeSingleTrack(f->tools, f->route, f->shortNames, 30, false);
        EXPECT_TRUE(f->route[500].trackPresent[c.kept]) << c.key << c.main1 << c.main2;
        EXPECT_FALSE(f->route[500].trackPresent[1 - c.kept]) << c.key << c.main1 << c.main2;
    }
}

TEST(MakeSingleTrack, Refusals) {
    auto f = RouteWithStation();
    // The number after the fixture is the count of beeps expected. The same refusal at 29 beeps
    // once for a call by hand and stays silent for an automatic one.
    ExpectUnchanged(
        *f, 1, [&] { MakeSingleTrack(f->tools, f->route, f->shortNames, 29, false); },
        "29 without a station at 19");
    ExpectUnchanged(
        *f, 0, [&] { MakeSingleTrack(f->tools, f->route, f->shortNames, 29, true); },
        "automatic start refused silently");
    ExpectUnchanged(
        *f, 1, [&] { MakeDoubleTrack(f->tools, f->route, f->shortNames, 500); },
        "double track without a start");
    // Behind the last station the section would reach 1981 or beyond: refused, also for the
    // generator.
    auto g = MakeFixture();
    LayEmptyRoute(g->route);
    // The start is the sole station here, so no later station can end the section before the
    // limit.
    LayStationTracks(g->route, 20, startStation);
    g->Normalize();
    ExpectUnchanged(
        *g, 1, [&] { MakeSingleTrack(g->tools, g->route, g->shortNames, 30, true); },
        "end at 1981 or later");
}

}  // namespace
