// The route builder and the bundled routes it lays out.
#include "tools/route_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/headless_backend.h"
#include "routefiles/route_files.h"
#include "simulator/route_dialog.h"
#include "simulator/track_assignment.h"
#include "tests/temp_directory.h"
#include "tools/sample_routes.h"

namespace {

// A main line with a station of both sidings at 400 and the END station at 800.
RouteSet& LineWithStation(RouteBuilder& b) {
    // The builder comes from the caller because the set is returned by reference; keep it in scope
    // for as long as the route is read.
    b.StartStation("Anfang", "Anf")
        .Station(400, "Mitte", "Mit", {true, true, true, 60, true})
        .EndStation(800, "Ende", "End");
    return b.Build();
}

// Gives an empty string both for a point without a board and for a board with empty text, so an
// expected "" does not tell the two apart.
std::string Board(const Route& route, int p) {
    return route[p].board ? route[p].boardText.Utf8() : std::string();
}

TEST(RouteBuilder, StationGetsTracksSignalsPlatformAndBoards) {
    RouteBuilder b;
    const Route& route = LineWithStation(b).route;

    // Tracks C (left) and D (right): entry crossovers, sidings at 10 m, exit crossovers.
    struct Track {
        // `slot` indexes trackPresent and trackOffset: 2 is track C and 3 is track D, while 0 and
        // 1 are the two tracks of the open line.
        int point, slot, offset;
    };
    // Across the entry, C moves through 2, 1, -1, -2 at points 385 to 388 before it settles at
    // -10. The exit mirrors this from 407 to 410, and D has the opposite signs.
    const Track tracks[] = {
        {385, 2, 2},  {386, 2, 1}, {387, 2, -1}, {388, 2, -2}, {393, 2, -10}, {402, 2, -10},
        {407, 2, -2}, {410, 2, 2}, {385, 3, -2}, {388, 3, 2},  {398, 3, 10},  {410, 3, -2},
    };
    for (const Track& t : tracks) {
        EXPECT_TRUE(route[t.point].trackPresent[t.slot]) << t.point << "/" << t.slot;
        EXPECT_EQ(route[t.point].trackOffset[t.slot], t.offset) << t.point << "/" << t.slot;
    }
    // The neighbours of the outermost points pin the extent: for a stop at 400 the sidings exist
    // from 385 (15 before) to 410 (10 behind) and no further.
    EXPECT_FALSE(route[384].trackPresent[2] || route[384].trackPresent[3]);
    EXPECT_FALSE(route[411].trackPresent[2] || route[411].trackPresent[3]);

    // Entry and exit signals guard the turnouts; the entry signal is announced 20 points ahead
    // and carries the exit signal's distant signal.
    for (int p : {383, 403}) {
        // The entry signal stands 17 points before the stop (400 - 17 = 383) and the exit signal 3
        // behind it (403). The 60 is the speed passed to Station.
        EXPECT_TRUE(route[p].mainSignal && route[p].speedIndicator) << p;
        EXPECT_EQ(route[p].signalState, 1) << p;
        EXPECT_EQ(route[p].turnoutSpeed, 60) << p;
    }
    EXPECT_TRUE(route[363].distantSignal && route[363].speedAnnouncer);
    EXPECT_EQ(route[363].distantDistance, 20);
    // A point with only a distant signal has state 2. Point 383 carries both kinds and keeps state
    // 1, because the main signal takes precedence.
    EXPECT_EQ(route[363].signalState, 2);
    EXPECT_TRUE(route[383].distantSignal);
    EXPECT_EQ(route[383].distantDistance, 20);
    // Point 395 has no signal of its own; it lies between 383 and 403, so the 60 here shows that
    // the turnout speed fills the points in between.
    EXPECT_EQ(route[395].turnoutSpeed, 60);  // the whole signal block

    // Platform on the seven points up to the stop record, on the left.
    for (int p = 394; p <= 400; ++p) {
        EXPECT_EQ(route[p].platform, 1) << p;
        EXPECT_TRUE(route[p].platformSide) << p;
    }
    EXPECT_EQ(route[393].platform, 0);

    // Name boards with the short name, then the stop boards.
    const std::string boards[] = {"Mit", "Mit", "Mit", "Mit", "H1", "H2", "H3", "H4"};
    // Points 394 to 397 carry the short name and 398 to 401 the stop boards, so H3 is on the stop
    // record itself and H4 one point behind it.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Board(route, 394 + i), boards[i]) << 394 + i;
}

TEST(RouteBuilder, NamesGoToTheSectionsOfTheStopsBoards) {
    RouteBuilder b;
    const RouteSet& set = LineWithStation(b);
    // A section covers ten points and its index is the point divided by 10: 394 / 10 = 39 and 401
    // / 10 = 40. The boards straddle two sections, so both need the name.
    for (int section : {39, 40}) {  // name point 397, boards from 394 to 401
        EXPECT_EQ(set.sectionNames[section].Utf8(), "Mitte") << section;
        EXPECT_EQ(set.shortNames[section].Utf8(), "Mit") << section;
    }
    EXPECT_TRUE(set.sectionNames[41].Empty());
}

TEST(RouteBuilder, HaltGetsPlatformAndThreeStopBoards) {
    RouteBuilder b;
    // The empty short name is deliberate input: the name boards of this halt then read "Hp".
    b.StartStation("Anfang", "Anf").Halt(300, "Wiese", "").EndStation(800, "Ende", "End");
    const Route& route = b.Build().route;
    const std::string boards[] = {"Hp", "Hp", "Hp", "H1", "H2", "H3", ""};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Board(route, 295 + i), boards[i]) << 295 + i;
    for (int p = 295; p <= 299; ++p) EXPECT_EQ(route[p].platform, 1) << p;
    // Unlike at a station, the platform ends one point before the stop record, although board H3
    // stands on that record.
    EXPECT_EQ(route[300].platform, 0);
    EXPECT_FALSE(route[300].mainSignal);
}

TEST(RouteBuilder, LineRunsOnBehindTheEndStation) {
    // The first end leaves a long stretch behind the station; the second is the last point at
    // which the route dialog still accepts an END station.
    for (int end : {1000, 1990}) {
        RouteBuilder b;
        // The 120 km/h are requested up to point 2040, yet 160 is expected behind the station, so
        // the run-on must override an earlier Speed call.
        b.StartStation("Anfang", "Anf").Speed(21, 2040, 120).EndStation(end, "Ende", "End");
        const Route& route = b.Build().route;
        EXPECT_EQ(route.EndStation(), end);
        for (int p = end + 1; p <= routePoints; ++p) {
            ASSERT_EQ(route[p].lineSpeed, 160) << p;
            ASSERT_TRUE(route[p].trackPresent[0] && route[p].trackPresent[1]) << p;
        }
        EXPECT_TRUE(route[end + 3].mainSignal) << end;  // the exit signal
        // For an end at 1990 this is the exit signal again (1990 + 3). For 1000 it is a separate
        // signal far behind the station.
        EXPECT_TRUE(route[1993].mainSignal) << end;
    }
}

TEST(RouteBuilder, BlockSignalsKeepOutOfStopWindows) {
    RouteBuilder b;
    b.StartStation("Anfang", "Anf")
        .Station(400, "Mitte", "Mit")
        .Halt(600, "Wiese", "Wie")
        .EndStation(900, "Ende", "End")
        .BlockSignals(30, 880, 12);
    const Route& route = b.Build().route;
    // Points count from 1, so 0 can mean that no signal has been met yet.
    int previous = 0, count = 0;
    for (int p = 1; p <= routePoints; ++p) {
        if (!route[p].mainSignal) continue;
        ++count;
        if (previous != 0) {
            // BlockSignals is asked for a spacing of 12, but only a gap of at least 10 is
            // required, which leaves room for the signals fixed by the stations.
            EXPECT_GE(p - previous, 10) << p;
        }
        previous = p;
        for (int s : {400, 900}) {
            // Allowed are the station's own signals at -17 and 3, or a place at least 10 points
            // before the first or 12 behind the second. Around 400 that means 383, 403, up to 373
            // and from 415.
            const int d = p - s;
            EXPECT_TRUE(d == -17 || d == 3 || d <= -27 || d >= 15) << p << " near station " << s;
        }
        EXPECT_FALSE(p >= 595 && p <= 600) << p;
        // Every signal after the first few is announced.
        if (p > 29) {
            // Either a distant signal stands exactly 20 points ahead, or the nearest main signal
            // within 28 points carries one whose distance leads here. The search stops at that
            // nearest signal, and p > 29 keeps its lowest index at 2.
            const bool announced = route[p - 20].distantSignal || [&] {
                for (int a = p - 1; a >= p - 28; --a)
                    if (route[a].mainSignal) return route[a].distantDistance == p - a;
                return false;
            }();
            EXPECT_TRUE(announced) << p;
        }
    }
    // Without a minimum count, a route with hardly any signals would pass the loop above
    // unnoticed.
    EXPECT_GT(count, 40);
}

TEST(RouteBuilder, SingleTrackMergesIntoTheKeptTrack) {
    RouteBuilder b;
    b.StartStation("Anfang", "Anf").SingleTrack(300, 500).EndStation(900, "Ende", "End");
    const Route& route = b.Build().route;
    // Slot 0 is the kept track. The other one is already gone at 298 and returns at 500, because
    // each crossover occupies the four points that end at the given bound.
    for (int p = 298; p <= 499; ++p) {
        ASSERT_TRUE(route[p].trackPresent[0]) << p;
        ASSERT_FALSE(route[p].trackPresent[1]) << p;
    }
    EXPECT_TRUE(route[297].trackPresent[1] && route[500].trackPresent[1]);
    // Slot 2 serves as the connecting track: it runs from -2 to 2 over points 297 to 300 and back
    // over 497 to 500.
    const int entry[] = {-2, -1, 1, 2}, exit[] = {2, 1, -1, -2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(route[297 + k].trackOffset[2], entry[k]) << 297 + k;
        EXPECT_EQ(route[497 + k].trackOffset[2], exit[k]) << 497 + k;
    }
    // Main signals five points before each crossover's end.
    EXPECT_TRUE(route[295].mainSignal);
    EXPECT_TRUE(route[495].mainSignal);
}

TEST(RouteBuilder, ProfileAndStructures) {
    RouteBuilder b;
    b.StartStation("Anfang", "Anf")
        .Speed(100, 300, 200)
        .Curve(400, 440, 9)
        .Gradient(500, 540, 12)
        .Tunnel(600, 620)
        .LevelCrossing(150)  // at 200 km/h: removed as the editor removes it
        .LevelCrossing(700)
        .EndStation(900, "Ende", "End");
    const Route& route = b.Build().route;

    // Above 160 km/h the line is under LZB.
    EXPECT_TRUE(route[100].lzb && route[300].lzb);
    EXPECT_FALSE(route[350].lzb);
    // Curves and gradients are joined to the line by ramps.
    for (int p = 2; p <= 1000; ++p) {
        // With steps of at most 3, a curvature of 9 needs at least three points to build up; a
        // gradient of 12 needs at least six. A jump at either end of a section would fail here.
        ASSERT_LE(std::abs(route[p].curvature - route[p - 1].curvature), 3) << p;
        ASSERT_LE(std::abs(route[p].gradient - route[p - 1].gradient), 2) << p;
    }
    // Both probes sit in the middle of their sections, where the ramps must have reached the full
    // value.
    EXPECT_EQ(route[420].curvature, 9);
    EXPECT_EQ(route[520].gradient, 12);
    // A tunnel: its portal and its points have the terrain of a tunnel.
    EXPECT_EQ(route[600].scenery, tunnelPortal);
    EXPECT_EQ(route[600].terrain, 99);
    EXPECT_EQ(route[620].scenery, tunnel);
    EXPECT_EQ(route[620].terrain, 99);
    // The tunnel's end is inclusive: the portal is at 600, tunnel points reach 620, and 621 is
    // open line again.
    EXPECT_EQ(route[621].scenery, sceneryNone);
    EXPECT_EQ(route[150].scenery, sceneryNone);
    EXPECT_EQ(route[700].scenery, levelCrossing);
    // A speed drop below 160 km/h is announced 20 points ahead and marked where it is.
    EXPECT_EQ(route[281].boardText, Text<3>("\xFD"
                                            "8"));
    EXPECT_EQ(route[301].boardText, Text<3>("\xFB"
                                            "8"));
}

// Whatever way a train is routed through the stations of a bundled route, it stays on tracks
// that are there and changes only where two tracks meet.
TEST(SampleRoutes, TrainsFindContinuousTracks) {
    HeadlessBackend backend;
    Machine machine(backend);
    for (int index = 0; index < static_cast<int>(sampleRouteSlots.size()); ++index) {
        RouteBuilder b;
        Route& route = BuildSampleRoute(b, index).route;
        // Makes the train stop at every stop of the route; this has to be set before AssignTracks
        // runs.
        for (int k = 1; k <= routePoints; ++k) route[k].stopHere = route[k].IsStop();
        for (std::uint8_t category : {0, 8}) {  // ICE, freight
            for (std::uint32_t seed = 1; seed <= 5; ++seed) {
                // Seeding before each assignment makes a failure repeatable from the route index
                // and seed in its message.
                machine.random.Seed(seed);
                TrainData train;
                train.category = category;
                AssignTracks(machine, route, train);
                for (int i = 8; i <= route.EndStation() + 20; ++i) {
                    const int d = route[i].trackUsed, p = route[i - 1].trackUsed;
                    ASSERT_TRUE(route[i].trackPresent[d]) << index << " seed " << seed << " " << i;
                    // Compares the new and the previous track at the same point. If the track did
                    // not change this holds trivially; after a change it holds only where both
                    // tracks have the same offset.
                    ASSERT_EQ(route[i].trackOffset[d], route[i].trackOffset[p])
                        << index << " seed " << seed << " " << i;
                }
            }
        }
    }
}

TEST(SampleRoutes, AreDrivableAndComplete) {
    int electrified = 0, withLzb = 0;
    for (int index = 0; index < static_cast<int>(sampleRouteSlots.size()); ++index) {
        RouteBuilder b;
        const RouteSet& set = BuildSampleRoute(b, index);
        const Route& route = set.route;
        // The messages below give just a point number, so the trace adds which route failed.
        SCOPED_TRACE(set.name.Utf8());

        EXPECT_TRUE(RouteDrivable(route));
        EXPECT_EQ(route[20].stationKind, startStation);
        const int end = route.EndStation();
        ASSERT_GT(end, 20);
        EXPECT_FALSE(set.name.Empty());

        int stations = 0, halts = 0, tunnels = 0, bridges = 0, crossings = 0, lzb = 0;
        for (int p = 1; p <= end; ++p) {
            const RoutePoint& point = route[p];
            stations += point.station && point.stationKind == intermediateStation;
            halts += point.halt;
            tunnels += point.scenery == tunnelPortal;
            bridges += point.scenery == bridge;
            crossings += point.scenery == levelCrossing;
            lzb += point.lzb;
            if (point.IsStop()) {
                // The name point lies three before the stop, and its section is looked up by the
                // same division by ten: a stop at 400 gives 397 and section 39.
                EXPECT_EQ(route[p - 3].boardText, set.shortNames[(p - 3) / 10]) << p;
                EXPECT_FALSE(set.sectionNames[(p - 3) / 10].Empty()) << p;
            }
            if (point.distantSignal) {
                EXPECT_TRUE(route[p + point.distantDistance].mainSignal) << p;
            }
            EXPECT_EQ(point.signalState, point.mainSignal ? 1 : point.distantSignal ? 2 : 0) << p;
            EXPECT_EQ(point.lineSpeed % 10, 0) << p;
        }
        EXPECT_GE(stations, 1);
        EXPECT_GE(halts, 1);
        EXPECT_GE(bridges, 1);
        EXPECT_GE(crossings, 1);
        if (index < 2) {
            EXPECT_GE(tunnels, 1);
        }
        electrified += set.attributes.electrified;
        // Counts a route only if it is electrified and has at least one LZB point up to its END
        // station.
        withLzb += set.attributes.electrified && lzb > 0;
    }
    // These totals cover all bundled routes, so adding or changing one may require new numbers.
    EXPECT_EQ(electrified, 2);
    EXPECT_EQ(withLzb, 1);
}

TEST(SampleRoutes, ReadBackFromTheirFiles) {
    TempWorkDirectory directory;
    HeadlessBackend backend;
    Machine machine(backend);
    for (int index = 0; index < static_cast<int>(sampleRouteSlots.size()); ++index) {
        RouteBuilder b;
        const RouteSet& set = BuildSampleRoute(b, index);
        const char slot = sampleRouteSlots[index];
        ASSERT_TRUE(WriteRouteSet(directory.Path() + "/", slot, set));
        // A fresh set for each slot, so that data from the previous one cannot hide a value that
        // was not read.
        RouteSet read;
        ASSERT_TRUE(ReadRouteSet(directory.Path() + "/", slot, read));
        // Compares the records up to routePoints - 1 and leaves out the last one; start course and
        // lowest height are checked through their accessors.
        for (int p = 1; p < routePoints; ++p) ASSERT_EQ(read.route[p], set.route[p]) << p;
        EXPECT_FLOAT_EQ(read.route.StartCourse(), set.route.StartCourse());
        EXPECT_FLOAT_EQ(read.route.LowestHeight(), set.route.LowestHeight());
        EXPECT_EQ(read.sectionNames, set.sectionNames);
        EXPECT_EQ(read.shortNames, set.shortNames);
        EXPECT_EQ(read.name, set.name);
        EXPECT_EQ(read.attributes.electrified, set.attributes.electrified);
        EXPECT_EQ(read.attributes.signalSystem, set.attributes.signalSystem);
    }
}

}  // namespace
