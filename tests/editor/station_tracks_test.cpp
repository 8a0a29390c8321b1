// Tests of station tracks, turnouts laid by hand and main signals set or removed by hand.
#include <gtest/gtest.h>

#include "tests/editor/edit_fixture.h"

namespace {

// What one slot holds at one point. Slots 0 and 1 are the main tracks at offsets 2 and -2; slots 2
// and 3 take crossovers and sidings.
struct Track {
    bool present;
    int offset;
};
Track At(const Route& r, int p, int slot) {
    return {r[p].trackPresent[slot], r[p].trackOffset[slot]};
}
// Compares the offsets with successive points starting at from. A point fails if its track is
// absent, even when the offset left there is the right one.
void ExpectRun(const Route& r, int from, int slot, std::vector<int> offsets, const char* name) {
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        const Track t = At(r, from + static_cast<int>(k), slot);
        EXPECT_TRUE(t.present && t.offset == offsets[k])
            << name << ": point " << from + k << " slot " << slot << " offset " << t.offset;
    }
}

// The layout is symmetrical: point p behind the station repeats point 35 - p before it, so 5
// answers 30 and 12 answers 23. Slot 3 has the offsets of slot 2 with the sign turned.
TEST(LayStationTracks, StartStationGetsCrossoversAndSidingsMirroredBehindIt) {
    Route r;
    LayStationTracks(r, 20, startStation);
    EXPECT_TRUE(r[20].station);
    EXPECT_EQ(r[20].stationKind, startStation);
    // The first four values are the crossover on 5 .. 8, from one main track to the other; the
    // next four, on 9 .. 12, widen to the siding, which lies at -10 from 13 to 22.
    ExpectRun(r, 5, 2, {2, 1, -1, -2, -3, -5, -7, -9}, "C in");
    ExpectRun(r, 5, 3, {-2, -1, 1, 2, 3, 5, 7, 9}, "D in");
    ExpectRun(r, 13, 2, std::vector<int>(10, -10), "C siding");
    ExpectRun(r, 13, 3, std::vector<int>(10, 10), "D siding");
    // Behind the siding the same steps run backwards: narrowing on 23 .. 26, crossover on 27 ..
    // 30. Point 31 must be free again.
    ExpectRun(r, 23, 2, {-9, -7, -5, -3, -2, -1, 1, 2}, "C out");
    ExpectRun(r, 23, 3, {9, 7, 5, 3, 2, 1, -1, -2}, "D out");
    EXPECT_FALSE(r[31].trackPresent[2]);
}

TEST(LayStationTracks, IntermediateStationMirrorsWhateverLiesBeforeIt) {
    Route r;
    r[500].scenery = treesBoth;
    // A stray track behind the station, with nothing to match it before the station. It shows that
    // the mirror also copies emptiness and does not merely add tracks.
    r[505].trackPresent[2] = true;  // overwritten by the mirror of point 492 (nothing there)
    r[505].trackOffset[2] = -10;
    LayStationTracks(r, 500, intermediateStation);
    EXPECT_EQ(r[500].scenery, sceneryNone);
    ExpectRun(r, 485, 2, {2, 1, -1, -2}, "C in");
    ExpectRun(r, 507, 2, {-2, -1, 1, 2}, "C out");
    ExpectRun(r, 507, 3, {2, 1, -1, -2}, "D out");
    EXPECT_FALSE(r[505].trackPresent[2]);
    // The offset must be reset along with the flag; a leftover -10 would still be seen by code
    // that reads offsets without asking whether the track is present.
    EXPECT_EQ(r[505].trackOffset[2], 0);
}

TEST(AddTurnout, LaysCrossoversAndSidingsAroundAStation) {
    struct Case {
        const char* name;
        int c, slot;
        std::vector<int> offsets;
    };
    // The start points are fixed distances from the station at 1000: entry crossover 15 before,
    // siding 12 before, exit crossover 7 behind. The siding covers 20 points, 988 .. 1007, with
    // its full offset of 10 on 993 .. 1002, and so ends where the exit crossover begins.
    const Case cases[] = {
        {"entry crossover left", 985, 2, {2, 1, -1, -2}},
        {"entry crossover right", 985, 3, {-2, -1, 1, 2}},
        {"siding left", 988, 2, {-2,  -3,  -5,  -7,  -9,  -10, -10, -10, -10, -10,
                                 -10, -10, -10, -10, -10, -9,  -7,  -5,  -3,  -2}},
        {"exit crossover right", 1007, 3, {2, 1, -1, -2}},
    };
    for (const Case& c : cases) {
        auto f = MakeFixture();
        LayOwnRoute(*f);
        // The station is set by its fields and not by LayStationTracks, so it starts without
        // turnouts and the run found later can come from AddTurnout alone.
        f->route[1000].station = true;
        f->route[1000].stationKind = intermediateStation;
        f->Normalize();
        AddTurnout(f->tools, f->route, f->shortNames, c.c, c.slot);
        ExpectRun(f->route, c.c, c.slot, c.offsets, c.name);
        EXPECT_EQ(f->Beeps(), 0) << c.name;
    }
}

TEST(AddTurnout, CrossoverBehindAMainSignalIsAChange) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    PlaceMainSignal(f->tools, f->route, f->shortNames, 600);
    AddTurnout(f->tools, f->route, f->shortNames, 602, 2);
    ExpectRun(f->route, 602, 2, {2, 1, -1, -2}, "crossover");
    EXPECT_EQ(f->Beeps(), 0);
    // The crossover on 602 .. 605 lies within nine points of the signal, which is what gives a
    // main signal its speed indicator.
    EXPECT_TRUE(f->route[600].speedIndicator);  // the pass ran
}

TEST(AddTurnout, RefusalsChangeNothing) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    f->route[1000].station = true;
    f->route[1000].stationKind = intermediateStation;
    PlaceHalt(f->tools, f->route, f->shortNames, 700);
    f->Normalize();
    // Refusals near a stop are silent, hence 0 beeps; the one on the open line, far from any
    // station or signal, beeps once.
    ExpectUnchanged(
        *f, 0, [&] { AddTurnout(f->tools, f->route, f->shortNames, 695, 2); }, "halt ahead");
    ExpectUnchanged(
        *f, 0, [&] { AddTurnout(f->tools, f->route, f->shortNames, 1016, 3); },
        "station 16 behind");
    ExpectUnchanged(
        *f, 0, [&] { AddTurnout(f->tools, f->route, f->shortNames, 1015, 3); },
        "station 15 behind");
    ExpectUnchanged(
        *f, 1, [&] { AddTurnout(f->tools, f->route, f->shortNames, 1300, 2); }, "open line");
}

TEST(PlaceMainSignal, KeepsOutOfTheWindowsOfSignalsStationsAndHalts) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    f->route[1000].station = true;  // no turnouts: no station signals
    f->route[1000].stationKind = intermediateStation;
    PlaceHalt(f->tools, f->route, f->shortNames, 1400);
    PlaceMainSignal(f->tools, f->route, f->shortNames, 600);
    ASSERT_TRUE(f->route[600].mainSignal);
    // Signals need ten points between them: 591 and 609 are nine away from 600, while 610 is
    // accepted below. The next four points lie just inside the closed stretches around the
    // station, and 1395 and 1400 are the five points before the halt and the halt itself.
    for (int p : {591, 609, 1000 - 16, 1000 - 3, 1000 + 4, 1000 + 14, 1395, 1400})
        ExpectUnchanged(
            *f, 1, [&] { PlaceMainSignal(f->tools, f->route, f->shortNames, p); },
            "at " + std::to_string(p));
    // 983 and 1003 are the places of the entry and exit signals, 17 before and 3 behind the
    // station. They are open although the points next to them are closed.
    for (int p : {983, 1003, 610}) {
        PlaceMainSignal(f->tools, f->route, f->shortNames, p);
        EXPECT_TRUE(f->route[p].mainSignal) << p;
    }
    // One beep for each of the eight refusals and none for the three signals placed.
    EXPECT_EQ(f->Beeps(), 8);
}

TEST(RemoveMainSignal, RemovesOnlySignalsThatGuardNoChangeOfLayout) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    Route& r = f->route;
    for (int p : {600, 700, 800}) PlaceMainSignal(f->tools, r, f->shortNames, p);
    AddTurnout(f->tools, r, f->shortNames, 602, 2);   // self-contained crossover behind 600
    AddTurnout(f->tools, r, f->shortNames, 1978, 2);  // a siding at the END station
    // Unlike the crossover behind 600, which leaves 601 free, this track begins on the very point
    // after the signal at 700. That makes the signal at 700 impossible to remove.
    for (int k = 701; k <= 706; ++k) {                // a track on 701 .. 706
        r[k].trackPresent[3] = true;
        r[k].trackOffset[3] = 2;
    }
    f->Normalize();
    // Normalize may rewrite signals and tracks, so the starting state is confirmed first;
    // otherwise the refusal at 700 could pass for the wrong reason.
    ASSERT_TRUE(r[700].mainSignal && r[701].trackPresent[3]);
    ExpectUnchanged(
        *f, 0, [&] { RemoveMainSignal(f->tools, r, f->shortNames, 650); }, "no signal");
    ExpectUnchanged(
        *f, 1, [&] { RemoveMainSignal(f->tools, r, f->shortNames, 700); }, "track also on p + 1");
    // 1973 is 17 points before the END station at 1990, the place of its entry signal. The siding
    // laid from 1978 makes that signal necessary.
    ExpectUnchanged(
        *f, 1, [&] { RemoveMainSignal(f->tools, r, f->shortNames, 1973); },
        "station entry with a siding");
    RemoveMainSignal(f->tools, r, f->shortNames, 600);
    EXPECT_FALSE(r[600].mainSignal);
    // The crossover goes together with the signal that guarded it, so no turnout is left
    // unprotected.
    for (int k = 602; k <= 605; ++k) EXPECT_FALSE(r[k].trackPresent[2]) << k;
    RemoveMainSignal(f->tools, r, f->shortNames, 800);
    EXPECT_FALSE(r[800].mainSignal);
    EXPECT_EQ(r[800].signalState, 0);
    // The two refusals at 700 and 1973 beep; the call at 650, where there is no signal, does not.
    EXPECT_EQ(f->Beeps(), 2);
}

}  // namespace
