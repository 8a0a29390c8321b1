// Tests of the fix-up after loading: the line behind the END station, its exit signal, and the
// conversion of routes of version 2.10 read through the load dialog.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/graphics_start.h"
#include "routefiles/route_dialogs.h"
#include "routefiles/route_files.h"
#include "tests/editor/edit_fixture.h"
#include "tests/support/route_invariants.h"
#include "tests/temp_directory.h"
#include "tools/generated_routes.h"

namespace {

TEST(FinishRouteSetup, CompletesTheLineBehindTheEndStation) {
    struct Case {
        const char* name;
        int end;  // 0: no END station
        // The completion starts on the point after END, but at 1991 at the latest: 1500 gives
        // 1501, while 2000 and a missing END both give 1991.
        int firstCompleted;
    };
    const Case cases[] = {
        {"no END station", 0, 1991}, {"END at 1500", 1500, 1501}, {"END beyond 1990", 2000, 1991}};
    for (const Case& c : cases) {
        auto f = MakeFixture();
        LayStationTracks(f->route, 20, startStation);
        // Only the mark is set, without tracks or signals, so what is found behind it afterwards
        // comes from the fix-up.
        if (c.end != 0) f->route[c.end].stationKind = endStation;
        FinishRouteSetup(f->tools, f->route, f->shortNames, 'N');
        const Route& r = f->route;
        for (int i = c.firstCompleted; i <= routePoints; ++i)
            ASSERT_TRUE(r[i].lineSpeed == 160 && r[i].trackPresent[0] && r[i].trackPresent[1] &&
                        r[i].trackOffset[0] == 2 && r[i].trackOffset[1] == -2)
                << c.name << ": point " << i;
        // The point just before must not have the speed of 160. This pins the first completed
        // point exactly, as a completion that began too early would pass the loop above.
        EXPECT_FALSE(r[c.firstCompleted - 1].lineSpeed == 160) << c.name;
        EXPECT_TRUE(r[1993].mainSignal) << c.name;
        EXPECT_EQ(f->Beeps(), 0) << c.name;
    }
}

// A file's track numbers above 3 (which the simulator refuses) become main track 1; the others
// stay as the file gives them.
TEST(FinishRouteSetup, TrackNumbersTheSimulatorRefusesBecomeMainTrack1) {
    auto f = MakeFixture();
    LayStationTracks(f->route, 20, startStation);
    f->route[600].stationKind = endStation;
    f->route[100].trackUsed = 254;
    // 4 is the lowest number that is replaced, and 3 on point 300 the highest that stays. Point
    // 2040 lies far behind END at 600, so the correction has to reach beyond the stations.
    f->route[2040].trackUsed = 4;
    f->route[300].trackUsed = 3;
    f->route[301].trackUsed = 2;
    FinishRouteSetup(f->tools, f->route, f->shortNames, 'N');
    EXPECT_EQ(f->route[100].trackUsed, trackMain1);
    EXPECT_EQ(f->route[2040].trackUsed, trackMain1);
    EXPECT_EQ(f->route[300].trackUsed, trackD);
    EXPECT_EQ(f->route[301].trackUsed, trackC);
}

TEST(FinishRouteSetup, ExitSignalRefusedNearAnotherOneAndKeptWhenThere) {
    auto f = MakeFixture();
    LayEmptyRoute(f->route);
    f->route[1993].mainSignal = false;
    // The other signal stands 8 points before 1993, which is close enough for the exit signal to
    // be refused. The refusal shows as one beep and as a signal still missing.
    f->route[1985].mainSignal = true;
    FinishRouteSetup(f->tools, f->route, f->shortNames, 'N');
    EXPECT_FALSE(f->route[1993].mainSignal);
    EXPECT_EQ(f->Beeps(), 1);
    auto g = MakeFixture();
    LayOwnRoute(*g);
    FinishRouteSetup(g->tools, g->route, g->shortNames, 'N');
    // The second run finds the exit signal already in place. It must neither count that signal as
    // a neighbour that is too close nor beep about it.
    FinishRouteSetup(g->tools, g->route, g->shortNames, 'L');
    EXPECT_EQ(g->Beeps(), 0);
}

// A route of version 2.10 in slot A below the current directory: points 1 .. 1300 in the old
// per-field files.
void WriteOldRoute(const std::string& directory, const Route& route) {
    // One buffer for each of the files .ST0 to .ST6. Every point adds a fixed number of bytes to
    // each: 3, 2, 6, 4, 15, 4 and 4, so that .ST0 has 3900 bytes for 1300 points.
    std::vector<std::uint8_t> st[7];
    for (int i = 1; i <= 1300; ++i) {
        const RoutePoint& p = route[i];
        // Scenery and station kind share one byte as decimal digits, with the scenery in the tens.
        // A tunnel is written as 9 there, so a tunnel point with kind 2 gives 92.
        const int tens = p.scenery == tunnel ? 9 : p.scenery;
        // Curvature and gradient are signed, and the cast keeps their two's complement byte: -1 is
        // stored as 255. The track offsets in .ST6 are written in the same way.
        st[0].insert(st[0].end(), {std::uint8_t(p.curvature), std::uint8_t(p.gradient),
                                   std::uint8_t(tens * 10 + p.stationKind)});
        st[1].insert(st[1].end(), {p.lineSpeed, 0});
        st[2].insert(st[2].end(),
                     {p.platform, p.lzb, p.magnetMark, p.stopHere, p.station, p.crossoverMark});
        st[3].insert(st[3].end(),
                     {p.mainSignal, p.distantSignal, p.distantDistance, p.signalState});
        for (int k = 0; k < 3; ++k) st[4].insert(st[4].end(), {0, 1, ' ', 0, 0});
        for (int s = 0; s < 4; ++s) st[5].push_back(p.trackPresent[s]);
        for (int s = 0; s < 4; ++s) st[6].push_back(std::uint8_t(p.trackOffset[s]));
    }
    const std::string stem = directory + "KL21RWYA";
    for (int n = 0; n <= 6; ++n) WriteFileBytes(stem + ".ST" + char('0' + n), st[n]);
    std::vector<std::uint8_t> nam(80, 0);
    // The first byte is the length of the name, here 3 for "Alt", and the rest of the 80 bytes
    // stays zero.
    nam[0] = 3, nam[1] = 'A', nam[2] = 'l', nam[3] = 't';
    WriteFileBytes(stem + ".NAM", nam);
}

// An old route: start station, a station with sidings at 600, END at 1200, and block signals
// (or none) on the open line.
void LayOldRoute(EditFixture& f, bool blockSignals) {
    LayEmptyRoute(f.route);
    LayStationTracks(f.route, 20, startStation);
    LayStationTracks(f.route, 600, intermediateStation);
    LayStationTracks(f.route, 1200, endStation);
    f.Normalize();
    // The turnouts lie 12 points before their stations at 600 and 1200. The first station gets
    // both side tracks, 2 and 3, and END only track 2.
    AddTurnout(f.tools, f.route, f.shortNames, 588, 2);
    AddTurnout(f.tools, f.route, f.shortNames, 588, 3);
    AddTurnout(f.tools, f.route, f.shortNames, 1188, 2);
    if (blockSignals)
        for (int p : {300, 400, 800, 900, 1000}) f.route[p].mainSignal = true;
    // The block signals were written straight into the points, past the editing functions, so the
    // route is settled once more before it is saved.
    f.Normalize();
}

// Counts main signals apart from those of the stations at 600 and 1200, which stand 17 points
// before and 3 after the stop: 583, 603, 1183 and 1203. Starting at 30 and ending at 1990 leaves
// out the start station's signal at 23 and the exit signal at 1993.
int OpenLineSignals(const Route& r) {
    int signals = 0;
    for (int i = 30; i <= 1990; ++i)
        signals += r[i].mainSignal && i != 583 && i != 603 && i != 1183 && i != 1203 ? 1 : 0;
    return signals;
}

// Writes `old` as a 2.10 route, loads it through the load dialog into f and runs the fix-up
// with the conversion, answered with `key`.
void ConvertOldRoute(EditFixture& f, const Route& old, char key, const std::string& name) {
    TempWorkDirectory work;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(f.rig.machine, registered, maxX, maxY, aspect);
    WriteOldRoute(work.Path() + "/STR0/", old);
    RouteSet set;
    f.rig.backend.Keys("A");
    // As this is a helper, a failed ASSERT returns to the test, which then goes on with the route
    // that f already had.
    ASSERT_EQ(LoadRouteDialog(f.rig.machine, set, 0), LoadDialogResult::Loaded) << name;
    // Only the points are taken over. The names in the loaded set play no part in the conversion
    // checks.
    f.route = std::move(set.route);
    // Two keys are queued, an x ahead of the real answer, and the check on KeysLeft demands that
    // both have been read.
    f.rig.backend.Keys(std::string("x") + key);
    // The '1' is what leads to the conversion. The other tests here pass 'N' or 'L' and get no
    // question.
    FinishRouteSetup(f.tools, f.route, f.shortNames, '1');
    EXPECT_EQ(f.rig.backend.KeysLeft(), 0u) << name;
}

TEST(FinishRouteSetup, ConvertsTheSignallingOfOldRoutes) {
    for (bool blockSignals : {false, true})
        for (char key : {'o', 'm'}) {
            const std::string name =
                std::string(blockSignals ? "with" : "without") + " block signals, key " + key;
            auto old = MakeFixture();
            LayOldRoute(*old, blockSignals);
            // Makes sure that the five block signals survived the normalizing, and that without
            // them the open line really starts empty.
            ASSERT_EQ(OpenLineSignals(old->route), blockSignals ? 5 : 0) << name;
            auto f = MakeFixture();
            ConvertOldRoute(*f, old->route, key, name);
            EXPECT_EQ(f->Beeps(), 0) << name;
            EXPECT_TRUE(f->beepOn) << name;
            const Route& r = f->route;
            // Station signals have to outlast either answer: 3 points after the stops at 20, 600
            // and 1200, 17 before the last two, and the exit signal at 1993.
            for (int p : {23, 583, 603, 1183, 1203, 1993})
                EXPECT_TRUE(r[p].mainSignal) << name << p;
            EXPECT_TRUE(r[590].trackPresent[2] && r[590].trackPresent[3]) << name;
            // The answer decides, not the old state: o clears the open line even where five
            // signals stood, and m fills it with more than 20 even where there were none.
            if (key == 'o')
                EXPECT_EQ(OpenLineSignals(r), 0) << name;
            else
                EXPECT_GT(OpenLineSignals(r), 20) << name;
            const auto violations = RouteInvariantViolations(r, true);
            EXPECT_TRUE(violations.empty()) << name << ": " << InvariantReport(violations);
            bool titled = false;
            // The backend has collected the texts of the load dialog too, so the title is searched
            // for among all of them instead of being expected at a fixed index.
            for (const DrawnText& t : f->rig.backend.texts)
                titled = titled || (t.text == "KOLUMAR 2.10 - Strecke konvertieren:" &&
                                    t.x == 320 && t.y == 10);
            EXPECT_TRUE(titled) << name;
        }
}

// The conversion may drop or move signals but never track or stations: stations whose entry
// crossovers have no siding behind them keep their entry signal and crossovers, with O as with
// M, on a hand-laid line, on generated ordinary lines and on the bundled generated lines.
TEST(FinishRouteSetup, ConversionKeepsEveryTrackAndStation) {
    std::vector<std::pair<std::string, std::unique_ptr<EditFixture>>> routes;
    {
        auto laid = MakeFixture();
        LayEmptyRoute(laid->route);
        LayStationTracks(laid->route, 20, startStation);
        LayStationTracks(laid->route, 300, passingStation);
        LayStationTracks(laid->route, 600, intermediateStation);
        LayStationTracks(laid->route, 900, passingStation);
        LayStationTracks(laid->route, 1200, endStation);
        laid->Normalize();
        // Proves that the laid line has the case in question. For the station at 300 there is a
        // signal on 283, track 2 is present on 286 in the crossover, and it is gone again on 289,
        // so no siding follows.
        for (int s : {300, 600, 900, 1200})
            ASSERT_TRUE(laid->route[s - 17].mainSignal && laid->route[s - 14].trackPresent[2] &&
                        !laid->route[s - 11].trackPresent[2])
                << "entry of the station at " << s;
        routes.emplace_back("hand-laid", std::move(laid));
    }
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        auto generated = MakeFixture();
        // The factor spreads the four seeds apart: 7919, 15838, 23757 and 31676.
        generated->random.Seed(seed * 7919);
        GenerateRoute(*generated, 0, 1200, 9);
        routes.emplace_back("ordinary line, seed " + std::to_string(seed), std::move(generated));
    }
    for (int index = 0; index < static_cast<int>(generatedRouteSlots.size()); ++index) {
        RouteSet set;
        BuildGeneratedRoute(index, set);
        auto bundled = MakeFixture();
        for (int i = 1; i <= routePoints; ++i) bundled->route[i] = set.route[i];
        routes.emplace_back(std::string("bundled ") + generatedRouteSlots[index],
                            std::move(bundled));
    }
    for (const auto& [route, old] : routes)
        for (char key : {'o', 'm'}) {
            const std::string name = route + ", key " + key;
            // Each answer gets a fresh fixture, while old is only read, so the second conversion
            // starts from the same route as the first.
            auto f = MakeFixture();
            ConvertOldRoute(*f, old->route, key, name);
            // The old files hold points 1 .. 1300, so nothing beyond them can be compared.
            for (int i = 1; i <= 1300; ++i) {
                const RoutePoint &before = old->route[i], &after = f->route[i];
                // Slots 0 and 1 are left out because the fix-up itself lays both main tracks on
                // the points behind END. The side tracks in slots 2 and 3 must come through
                // unchanged, in presence and in offset.
                for (int slot : {2, 3})
                    ASSERT_TRUE(before.trackPresent[slot] == after.trackPresent[slot] &&
                                before.trackOffset[slot] == after.trackOffset[slot])
                        << name << ": track " << slot << " on point " << i;
                ASSERT_TRUE(before.station == after.station &&
                            before.stationKind == after.stationKind)
                    << name << ": station on point " << i;
            }
        }
}

}  // namespace
