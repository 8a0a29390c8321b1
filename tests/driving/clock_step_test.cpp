// The clock step: the pace of the passes on the virtual clock, the limit of the time step, the
// pause, midnight and the integration of speed, position and energy.
#include "driving/clock_step.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"

namespace {

TEST(WaitForPassTime, WaitsForMoreThanThreeHundredthsInIdleSteps) {
    HeadlessRig rig;
    double wallClock = rig.machine.SecondsOfDay();
    const std::int64_t start = rig.backend.NowMs();
    // A pass that took 0.02 s waits until the reading is 0.04 s on.
    rig.backend.AdvanceMs(20);
    EXPECT_NEAR(WaitForPassTime(rig.machine, wallClock), 0.04, 1e-9);
    EXPECT_EQ(rig.backend.NowMs() - start, 40);
    EXPECT_NEAR(wallClock, 43200.04, 1e-9);
    // A pass that took 5 s does not wait at all.
    rig.backend.AdvanceMs(5000);
    EXPECT_NEAR(WaitForPassTime(rig.machine, wallClock), 5.0, 1e-9);
    EXPECT_EQ(rig.backend.NowMs() - start, 5040);
}

TEST(WaitForPassTime, AClockThatWentBackCountsThreeHundredths) {
    HeadlessRig rig({23, 59, 59, 99});
    double wallClock = rig.machine.SecondsOfDay();
    EXPECT_NEAR(wallClock, 86399.99, 1e-9);
    rig.backend.AdvanceMs(20);  // 00:00:00.01
    EXPECT_DOUBLE_EQ(WaitForPassTime(rig.machine, wallClock), 0.0303);
    EXPECT_NEAR(wallClock, 0.01, 1e-9);
}

TEST(StepClockAndMotion, TheTimeStepIsCappedBySpeed) {
    struct Case {
        double kmh, measured, step;
    };
    const Case cases[] = {
        {60, 5, 2.0},    // up to 25 m/s the cap is 50 / 25
        {144, 5, 1.25},  // 40 m/s: 50 m take 1.25 s
        {200, 5, 1.01},  // 55.6 m/s: 0.9 s, raised to 1.01
        {-50, 5, 2.0},   // backwards
        {200, 0.04, 0.04},
    };
    for (const Case& c : cases) {
        Motion motion;
        motion.velocity = c.kmh / 3.6;
        double simTime = 1000, frameDt = 0;
        StepClockAndMotion(c.measured, motion, simTime, frameDt, false, 100);
        EXPECT_DOUBLE_EQ(frameDt, c.step) << c.kmh;
        EXPECT_DOUBLE_EQ(simTime, 1000 + c.step) << c.kmh;
    }
}

TEST(StepClockAndMotion, SpeedPositionPointsAndEnergy) {
    Motion motion;
    motion.trainPosition = 1000;
    motion.velocity = 10;
    double simTime = 86399.5, frameDt = 0;
    // 0.5 m/s^2 for 1 s: 10.5 m/s = 37.8 km/h, whole 37: the train moves 37 / 3.6 m.
    motion.acceleration = 0.5;
    motion.tractiveForce = 20000;
    StepClockAndMotion(1.0, motion, simTime, frameDt, false, 120);
    EXPECT_DOUBLE_EQ(simTime, 0.5);  // wrapped at midnight
    EXPECT_DOUBLE_EQ(motion.velocity, 10.5);
    EXPECT_EQ(motion.speedKmh, 37);
    EXPECT_DOUBLE_EQ(motion.trainPosition, 1000 + 37 / 3.6);
    EXPECT_DOUBLE_EQ(motion.energyUsed, 20000 * 37 / 3.6);
    EXPECT_EQ(motion.headPoint, 20);  // 1010.3 m
    EXPECT_EQ(motion.tailPoint, 17);  // 890.3 m

    // Dynamic braking neither adds nor recovers energy.
    const double energy = motion.energyUsed;
    motion.acceleration = 0;
    motion.tractiveForce = -50000;
    StepClockAndMotion(1.0, motion, simTime, frameDt, false, 120);
    EXPECT_DOUBLE_EQ(motion.energyUsed, energy);

    // 0.25 m/s stands still; -1 m/s is -3 km/h and moves back by 3/3.6 m a second, with
    // traction still counted as energy.
    motion.velocity = 0.25;
    double before = motion.trainPosition;
    motion.tractiveForce = 1000;
    StepClockAndMotion(1.0, motion, simTime, frameDt, false, 120);
    EXPECT_EQ(motion.speedKmh, 0);
    EXPECT_DOUBLE_EQ(motion.trainPosition, before);
    motion.velocity = -1;
    StepClockAndMotion(2.0, motion, simTime, frameDt, false, 120);
    EXPECT_EQ(motion.speedKmh, -3);
    EXPECT_DOUBLE_EQ(motion.trainPosition, before - 2 * 3 / 3.6);
    EXPECT_DOUBLE_EQ(motion.energyUsed, energy + 1000 * 2 * 3 / 3.6);
}

TEST(AdvanceClockAndMotion, ThePauseStopsTimeAndTrain) {
    HeadlessRig rig;
    Motion motion;
    motion.velocity = 20;
    motion.speedKmh = 72;
    motion.trainPosition = 5000;
    DriveClock clock{1000, rig.machine.SecondsOfDay()};
    double frameDt = 1;
    rig.backend.AdvanceMs(3000);
    motion.acceleration = 0.5;
    motion.tractiveForce = 1e5;
    AdvanceClockAndMotion(rig.machine, motion, clock, frameDt, true, 100);
    EXPECT_EQ(frameDt, 0);
    EXPECT_EQ(clock.simTime, 1000);
    EXPECT_NEAR(clock.wallClock, 43203, 1e-9);  // the wall clock goes on
    EXPECT_EQ(motion.velocity, 20);
    EXPECT_EQ(motion.speedKmh, 72);
    EXPECT_EQ(motion.trainPosition, 5000);
    EXPECT_EQ(motion.energyUsed, 0);
    // After the pause no catch-up: the next step counts only its own time.
    motion.acceleration = 0;
    motion.tractiveForce = 0;
    AdvanceClockAndMotion(rig.machine, motion, clock, frameDt, false, 100);
    EXPECT_NEAR(frameDt, 0.04, 1e-9);
}

}  // namespace
