// Tests of the drive's state: what a new cycle and a new drive start anew and what they keep.
#include "driving/drive_state.h"

#include <gtest/gtest.h>

namespace {

// Each field set up here gets a value other than the one expected after the call, so a field
// StartCycle fails to reset keeps its old value and shows.
TEST(StartCycle, StartsTheDriveAnewAndKeepsWhatItCarries) {
    Drive drive;
    drive.motion.trainPosition = 90000;
    drive.motion.headPoint = drive.motion.tailPoint = 1800;
    drive.clock.simTime = 50000;
    drive.controls.powerSetting = 60;
    drive.controls.sandOn = true;
    drive.protection.endFlag = true;
    drive.protection.endReason = endDestination;
    drive.protection.lastSifaTime = 49990;
    drive.punctuality.lateCount = 3;
    drive.tally.kmTallies = {80, 2, 1};
    drive.recordings.timeAtPoint[500] = 45000;
    drive.recordings.lastPoint = 1800;
    // Filled by position, as is the carried state below. The flags in a row are all true, so
    // swapping two of them in the struct would go unnoticed here.
    drive.magnets = {true, true, 1.5, 12};
    drive.lzb.lzbAutoActive = true;
    drive.lzb.lzbWindow = 40;
    drive.lzb.lzbPermittedSpeed = 160;
    drive.lzb.lzbTargetDistance = 25;
    drive.carried = {0.04, true, true, true, 7};

    StartCycle(drive, 30000);

    EXPECT_EQ(drive.motion.trainPosition, 1025);
    // Head and tail land on the same point, so a new cycle starts with a train of no length until
    // a set-up places the tail.
    EXPECT_EQ(drive.motion.headPoint, 20);
    EXPECT_EQ(drive.motion.tailPoint, 20);
    EXPECT_EQ(drive.clock.simTime, 30000);
    // Only simTime takes the start time here; StartDriveState sets both clocks to it.
    EXPECT_EQ(drive.clock.wallClock, 0);
    EXPECT_EQ(drive.controls.powerSetting, 0);
    EXPECT_EQ(drive.controls.brakeApplication, 50);
    EXPECT_FALSE(drive.controls.sandOn);
    EXPECT_FALSE(drive.protection.endFlag);
    // The abort keys rely on this default: they raise endFlag and leave the reason as it is.
    EXPECT_EQ(drive.protection.endReason, endAborted);
    // The dead-man time counts from this stamp, so it has to move with the clock; 49990 from the
    // old cycle means nothing at 30000.
    EXPECT_EQ(drive.protection.lastSifaTime, 30000);
    EXPECT_EQ(drive.punctuality.lateCount, 0);
    EXPECT_EQ(drive.tally.kmTallies, KmTallies{});
    EXPECT_EQ(drive.recordings.timeAtPoint[500], 0);
    EXPECT_EQ(drive.recordings.lastPoint, 0);

    // The magnets, the LZB state and the carried values go on into the next drive.
    EXPECT_TRUE(drive.magnets.magnetPending);
    EXPECT_TRUE(drive.magnets.restrictiveWindow);
    EXPECT_EQ(drive.magnets.ackTimer, 1.5);
    EXPECT_EQ(drive.magnets.restrictiveTimer, 12);
    EXPECT_TRUE(drive.lzb.lzbAutoActive);
    EXPECT_EQ(drive.lzb.lzbWindow, 40);
    EXPECT_EQ(drive.lzb.lzbPermittedSpeed, 160);
    EXPECT_EQ(drive.lzb.lzbTargetDistance, 25);
    EXPECT_EQ(drive.carried.frameDt, 0.04);
    EXPECT_TRUE(drive.carried.showStatus);
    EXPECT_TRUE(drive.carried.sifaWarnLamp);
    EXPECT_TRUE(drive.carried.slipFlag);
    EXPECT_EQ(drive.carried.brightnessLevel, 7);
}

TEST(StartDriveState, TakesTheCabFromTheLocoAndKeepsTheSetUpsMotion) {
    Loco loco;
    loco.eyeLateral = 0.6;
    // One shape with distinctive values, so that the comparison with CabLayoutOf cannot pass on a
    // blank cab.
    loco.cabShapes[3] = {'B', 9, {0, 510, 0, 0}, {120, 145, 0, 0}};
    Drive drive;
    drive.cab.eyeLateral = -0.6;  // mirrored in the drive before
    drive.recordings.timeAtPoint[40] = 40000;
    drive.recordings.lastPoint = 40;
    drive.protection.lzbActive = drive.protection.tiltSupervision = true;
    drive.punctuality.currentDelay = 30;
    drive.motion.trainPosition = 1025;
    drive.motion.tailPoint = 17;  // placed by the set-up behind the head
    drive.controls.weatherFactor = 0.85;

    StartDriveState(drive, loco, 36000);

    EXPECT_EQ(drive.cab, CabLayoutOf(loco));
    EXPECT_EQ(drive.recordings.timeAtPoint[40], 0);
    EXPECT_EQ(drive.recordings.lastPoint, 0);
    EXPECT_FALSE(drive.protection.lzbActive);
    EXPECT_FALSE(drive.protection.tiltSupervision);
    EXPECT_EQ(drive.punctuality.currentDelay, 0);
    EXPECT_EQ(drive.clock.simTime, 36000);
    EXPECT_EQ(drive.clock.wallClock, 36000);
    EXPECT_EQ(drive.protection.lastSifaTime, 36000);
    // The set-up runs before this call, so its placing of the train and its weather must survive,
    // while recordings, supervision and delay are cleared.
    EXPECT_EQ(drive.motion.trainPosition, 1025);
    EXPECT_EQ(drive.motion.tailPoint, 17);
    EXPECT_EQ(drive.controls.weatherFactor, 0.85);
}

}  // namespace
