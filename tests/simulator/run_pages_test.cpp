// The pages after a drive on a bundled route with its calculated timetable: the evaluation and
// both run diagrams for a drive that stops at every station on the way. With
// KOLUMAR_PAGE_PNG_DIR set, the three pages are also written there as PNG pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/graphics_start.h"
#include "driving/drive_state.h"
#include "driving/run_diagrams.h"
#include "driving/run_evaluation.h"
#include "platform/headless/headless_backend.h"
#include "simulator/timetable.h"
#include "simulator/track_assignment.h"
#include "tests/support/loco_fixture.h"
#include "tools/sample_routes.h"

namespace {

TEST(RunPages, DriveWithStationStopsOnTheMainLine) {
    HeadlessRig rig({7, 12, 30, 0});
    RouteBuilder builder;
    RouteSet& set = BuildSampleRoute(builder, 0);
    Route& route = set.route;
    const int end = route.EndStation();
    ASSERT_GT(end, 0);
    for (int k = 20; k <= end; ++k)
        route[k].stopHere = route[k].IsStop() && (route[k].halt || route[k].stationKind != 0);

    TrainData train;
    train.category = categoryRb;
    train.mass = 260000;
    train.length = 120;
    train.maxSpeed = 160;
    const std::int16_t lengthClass = 2;
    train.lengthClass = lengthClass;
    const Loco loco = test_support::PlainLoco();
    AssignTracks(rig.machine, route, train);
    PlannedRun plan;
    Text<40> cabMessage;
    BuildFahrplan(rig.machine, route, loco, train, plan, cabMessage);
    const PlannedSpeeds& planned = plan.speedAtPoint;
    const double plannedEnergy = plan.energy;

    // The drive: a little slower than planned, 40 s lost at the second station's dwell, and
    // standing at each stopping place.
    Recordings rec;
    const int head = StopHeadPoint(end, lengthClass);
    int secondStation = 0, stations = 0;
    for (int k = 21; k <= end && !secondStation; ++k)
        if (route[k].station && route[k].stopHere && ++stations == 2) secondStation = k;
    ASSERT_GT(secondStation, 0);
    for (int k = 18; k <= head; ++k) {
        const double lost =
            (k - 18) * 0.05 + (k > StopHeadPoint(secondStation, lengthClass) ? 40 : 0);
        rec.timeAtPoint[k] = static_cast<float>(route[std::max(k, 21)].planTime + lost);
        const bool stopping = route[k + 4 - lengthClass].stopHere;
        rec.speedAtPoint[k] = static_cast<std::int16_t>(
            stopping ? 0 : std::max(0, planned[std::max(k, 22)] * 95 / 100));
    }
    const double simTime = rec.timeAtPoint[head] + 20;

    // The evaluation page.
    rig.machine.OpenGraphics();
    rig.machine.graphics.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    KmTallies tallies{static_cast<std::int16_t>((head - 20) / 20), 0, 0};
    tallies.overspeedScore = static_cast<std::int16_t>(tallies.kmCount - 3);
    tallies.comfortScore = static_cast<std::int16_t>(tallies.kmCount - 6);
    rig.backend.Keys("    ");
    Drive drive;
    drive.tally.kmTallies = tallies;
    drive.punctuality.lateCount = 1;
    drive.protection.endReason = endDestination;
    drive.motion.headPoint = static_cast<std::int16_t>(head);
    drive.clock.simTime = simTime;
    drive.motion.energyUsed = plannedEnergy * 1.12;
    drive.recordings = rec;
    ShowRunEvaluation(rig.machine, route, drive, train, plan, true);
    const char* pngDirectory = std::getenv("KOLUMAR_PAGE_PNG_DIR");
    if (pngDirectory) {
        std::filesystem::create_directories(pngDirectory);
        EXPECT_TRUE(rig.backend.SavePng(std::string(pngDirectory) + "/run-evaluation.png"));
    }
    // 68.85 s lost on the way, 40 s at the station and 20 s standing at the END: 2 minutes.
    bool late = false;
    for (const DrawnText& t : rig.backend.texts) late |= t.text == "Sie sind 2 Minuten verspätet.";
    EXPECT_TRUE(late) << rig.backend.ScreenSummary();

    // Both diagrams; page 1 once more after them, for its picture.
    ShowRunDiagrams(rig.machine, route, drive, loco, train, plan, 0);
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
    if (pngDirectory) {
        EXPECT_TRUE(rig.backend.SavePng(std::string(pngDirectory) + "/run-speed-distance.png"));
    }
    DrawDistanceTimeDiagram(rig.machine, route, rec.timeAtPoint, simTime, head, 0);
    rig.machine.Present();
    if (pngDirectory) {
        EXPECT_TRUE(rig.backend.SavePng(std::string(pngDirectory) + "/run-distance-time.png"));
    }

    // Every stop the train made is labelled on both pages.
    int labels = 0;
    for (const DrawnText& t : rig.backend.texts) labels += t.text == "Qfd" || t.text == "Imw";
    EXPECT_EQ(labels, 6);
}

}  // namespace
