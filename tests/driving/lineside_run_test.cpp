// The line-side steps of the drive together, in the order of a pass, along a line with two
// stops and the END station: a driver who obeys the cab message and the signals, a head that
// moves with a simple speed profile, and a clock of half-second passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/drive_state.h"
#include "driving/lzb.h"
#include "driving/signal_aspects.h"
#include "driving/station_stops.h"
#include "driving/train.h"
#include "driving/vigilance_magnets.h"
#include "lineside_fixture.h"
#include "platform/numbers.h"

namespace {

using namespace lineside_fixture;

// The stopping place of the next stop the train must make, 0 when none is ahead.
int NextStoppingPlace(const Route& route, int head, int lengthClass) {
    for (int k = head + 1; k <= head + 10; ++k)
        if (route[k].stopHere) return StopHeadPoint(k, lengthClass);
    return 0;
}

TEST(LinesideRun, TwoStopsToTheEndStation) {
    RouteBuilder builder;
    Route& route = TwoStopLine(builder);
    constexpr std::int16_t lengthClass = 1;
    PlanRun(route, 36000, 2, lengthClass);  // 90 km/h: 2 s per point, 60 s at each stop
    ResetRunTimeTexts(route);

    TrainData train;
    train.category = categoryRb;
    train.maxSpeed = 120;
    train.magnetCheckSpeed = 95;
    train.magnetCheckTime = 20;
    train.length = 90;

    Drive drive;
    StartCycle(drive, 35900);
    Motion& motion = drive.motion;
    motion.trainPosition = lengthClass * 50 + 825;
    motion.headPoint = motion.tailPoint = 17;
    Protection& protection = drive.protection;
    Punctuality& punctuality = drive.punctuality;
    punctuality.cabMessage = waitForOrderText;
    double departureOrderTime = 35999;
    std::int16_t drawPage = 0;
    const double dt = 0.5;

    std::vector<std::string> messages;
    std::vector<int> stopsMade;
    int magnetsMet = 0;
    for (int pass = 0; pass < 10000 && !protection.endFlag; ++pass) {
        // The driver: stands while waiting for the order, at the stopping place and before a
        // signal at stop; otherwise runs at 90 km/h; acknowledges every magnet at once.
        const int head = motion.headPoint;
        const bool waiting = punctuality.cabMessage == waitForOrderText;
        const bool atStop = punctuality.cabMessage == stopAheadText &&
                            head == NextStoppingPlace(route, head, lengthClass);
        const bool redAhead = route[head + 1].signalState == aspectStop;
        motion.speedKmh = waiting || atStop || redAhead ? 0 : 90;
        if (drive.magnets.magnetPending) protection.ackPressed = true;

        // Clock and motion.
        double& simTime = drive.clock.simTime;
        simTime += dt;
        motion.trainPosition += motion.speedKmh / 3.6 * dt;
        motion.headPoint = static_cast<std::int16_t>(Trunc(motion.trainPosition * 0.02));
        motion.tailPoint =
            static_cast<std::int16_t>(Trunc((motion.trainPosition - train.length) * 0.02));
        protection.blinkPhase = Trunc(simTime * 1.5) % 2 == 0;
        const int h = motion.headPoint;

        UpdateSignalAspects(route, {protection.blinkPhase, motion.headPoint, drawPage, simTime,
                                    punctuality.currentDelay});
        VigilanceMagnetStep(route[h], route[h - 1], route[h + 1], train, drive.magnets,
                            protection.ackPressed, protection.forcedBrake,
                            {dt, motion.speedKmh, protection.tiltSupervision});
        ResetLzbState(drive.lzb, protection.tiltSupervision, motion.headPoint);
        if (route[h].magnetMark) ++magnetsMet;
        UpdateStationMessage(route, protection.endFlag, protection.endReason, punctuality,
                             departureOrderTime,
                             {motion.headPoint, motion.speedKmh, train.maxSpeed, lengthClass,
                              simTime, train.category});
        drawPage = static_cast<std::int16_t>(1 - drawPage);

        const std::string message = punctuality.cabMessage.Utf8();
        if (messages.empty() || messages.back() != message) {
            messages.push_back(message);
            if (punctuality.cabMessage == waitForOrderText) stopsMade.push_back(h);
        }
        ASSERT_FALSE(protection.forcedBrake) << "pass " << pass << " at " << h;
    }

    const std::vector<std::string> expected = {
        "Abfahrauftrag abwarten", "Abfahren", " ", "Halten kurz vor H",  // start to 200
        "Abfahrauftrag abwarten", "Abfahren", " ", "Halten kurz vor H",  // 200 to 300
        "Abfahrauftrag abwarten", "Abfahren", " ", "Halten kurz vor H",  // 300 to END
        "Abfahrauftrag abwarten"};                                       // at END
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(stopsMade, (std::vector<int>{17, 197, 297, 447}));
    EXPECT_TRUE(protection.endFlag);
    EXPECT_EQ(protection.endReason, endDestination);
    EXPECT_EQ(motion.headPoint, 447);
    EXPECT_EQ(punctuality.lateCount, 0);
    EXPECT_GT(magnetsMet, 0);  // the distant signals at caution before 183 and 433
    for (int k : {20, 200, 300}) EXPECT_FALSE(route[k].stopHere) << k;
    EXPECT_EQ(route[453].signalState, aspectStop);
}

}  // namespace
