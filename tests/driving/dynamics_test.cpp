// The train model of one pass against values worked out by hand.
#include "driving/dynamics.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_random.h"

namespace {

// An 80 t locomotive of 300 kN with 2000 N running resistance at every speed, and a 400 t
// train of 100 brake percent whose brake moves 10 % per second, on a straight level line.
class Dynamics : public testing::Test {
protected:
    Dynamics() {
        loco.maxSpeed = 160;
        loco.maxDynamicBrake = 50;
        loco.powerConstant = 20000;
        loco.maxTractiveEffort = 300;
        loco.locoMass = 80000;
        loco.adhesiveMass = 80000;
        loco.unitCount = 1;
        loco.resistA = 2000;
        loco.multipleUnit = true;  // no wagon resistance unless a case asks for it
        loco.antiSlip = true;
        train.category = categoryRe;
        train.mass = 400000;
        train.brakeRate = 10;
        train.brakePercentage = 100;
        controls.brakeApplication = 0;
        motion.velocity = 10;
        protection.lastSifaTime = simTime;
    }
    // One pass with the train at `speed` km/h, its head and end at point 100; frameDt 0 keeps
    // the brake and the traction where a case put them.
    void Pass(std::int16_t speed, double frameDt = 0, DrivingKey key = {}) {
        motion.headPoint = head;
        motion.tailPoint = tail;
        motion.speedKmh = speed;
        carried.frameDt = frameDt;
        drive.clock.simTime = simTime;
        DriverInputAndDynamics(key, route, loco, train, drive, random);
    }
    // Full traction at `speed`.
    void FullPower(std::int16_t speed) {
        controls.powerSetting = 100;
        controls.tractionActual = 1000;
        Pass(speed);
    }

    Route route;
    Loco loco;
    TrainData train;
    Drive drive;
    DriverControls& controls = drive.controls;
    Protection& protection = drive.protection;
    CarriedState& carried = drive.carried;
    Motion& motion = drive.motion;
    ScriptedRandom random{0.5};  // 0.5: adhesion 1 - 0.025 = 0.975 in dry weather
    std::int16_t head = 100, tail = 100;
    double simTime = 1000;
};

TEST_F(Dynamics, TractionWithinAdhesionSandAndWeather) {
    struct Case {
        const char* name;
        double weather;
        bool sand;
        double force;  // N at standstill
    };
    // Full traction at standstill: 1000 * 20000 / 20 = 1e6 N, cut to 1000 * 300 kN, then to
    // the adhesion limit 3.3 * 80000 * adhesion.
    const Case cases[] = {
        {"dry", 1.0, false, 3.3 * 80000 * 0.975},          // 257400
        {"dry with sand", 1.0, true, 3.3 * 80000 * 1.04},  // 1.375 capped at 1.04
        {"0.85 with sand", 0.85, true, 3.3 * 80000 * 1.04},
        {"0.7", 0.7, false, 3.3 * 80000 * 0.465},  // 0.49 - 0.025
        {"0.7 with sand", 0.7, true, 3.3 * 80000 * 0.865},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls.weatherFactor = c.weather;
        controls.sandOn = c.sand;
        controls.powerSetting = 5;  // sand stays on at standstill with the lever off 0
        controls.tractionActual = 1000;
        Pass(0);
        EXPECT_NEAR(motion.tractiveForce, c.force, 1e-6);
        EXPECT_FALSE(carried.slipFlag);
    }
    // At 100 km/h: 1000 * 20000 / 100 = 200000 N, below the limit 257400 * e^-0.15 = 221546.
    controls.weatherFactor = 1;
    controls.sandOn = false;
    FullPower(100);
    EXPECT_DOUBLE_EQ(motion.tractiveForce, 200000);
    EXPECT_EQ(random.Draws(), 6u);  // one adhesion draw per pass
}

TEST_F(Dynamics, SlipWithoutAntiSlip) {
    loco.antiSlip = false;
    random = ScriptedRandom(0.5);
    // 1e6 N exceeds 1070 * 300 * 0.975 = 312975: slip; the force is capped at 300 kN and cut
    // to 5 + 10 * 0.5 = 10 % of it for the pass.
    FullPower(0);
    EXPECT_TRUE(carried.slipFlag);
    EXPECT_DOUBLE_EQ(motion.tractiveForce, 30000);
    EXPECT_EQ(random.Draws(), 3u);
    // Gently: 250 tenths give 250 * 20000 / 20 = 250000 N, under both limits.
    controls.powerSetting = 25;
    controls.tractionActual = 250;
    Pass(0);
    EXPECT_FALSE(carried.slipFlag);
    EXPECT_DOUBLE_EQ(motion.tractiveForce, 250000);
}

TEST_F(Dynamics, SlideOfTheFullBrake) {
    // 60 km/h, brake 100 %: 100 * (400000 - 0.004 * 50 * 80000) * 100 / 10000 = 384000 N
    // against the slide limit 384000 * 0.975 = 374400 N.
    controls.brakeApplication = 100;
    Pass(60);
    EXPECT_FALSE(carried.slipFlag);
    EXPECT_DOUBLE_EQ(motion.acceleration, -(2000 + 374400) / 400000.0);

    loco.antiSlip = false;  // slides: the brake force falls to 10 + 20 * 0.5 = 20 %
    Pass(60);
    EXPECT_TRUE(carried.slipFlag);
    EXPECT_DOUBLE_EQ(motion.acceleration, -(2000 + 0.2 * 384000) / 400000.0);

    loco.antiSlip = true;  // a freight train slides even with anti-slip
    train.category = categoryLightFreight;
    Pass(60);
    EXPECT_TRUE(carried.slipFlag);
    EXPECT_DOUBLE_EQ(motion.acceleration, -(2000 + 0.2 * 384000) / 400000.0);

    // At rest the slide flag is cleared and the train is held.
    Pass(0);
    EXPECT_FALSE(carried.slipFlag);
    EXPECT_EQ(motion.acceleration, 0);
    EXPECT_EQ(motion.velocity, 0);
}

TEST_F(Dynamics, DynamicBrakeBelow20) {
    // Lever -50 at 10 km/h: the traction may not go below -50 * 10 / 2 = -250, giving
    // -250 * 20000 / 20 = -250000 N, limited to -500 * 300 = -150000 N and then by adhesion
    // to -1.7 * 80000 * 0.975 * e^-0.015 = -130625.8 N.
    controls.powerSetting = -50;
    controls.tractionActual = -500;
    Pass(10);
    EXPECT_DOUBLE_EQ(controls.tractionActual, -250);
    EXPECT_NEAR(motion.tractiveForce, -130625.84, 0.01);
    EXPECT_EQ(controls.powerSetting, -50);  // -50 is not below -1 - 50
    // Rolling backwards at -2 km/h with lever -100 the bound is +100.
    controls.powerSetting = -100;
    controls.tractionActual = -1000;
    motion.velocity = -0.6;
    Pass(-2);
    EXPECT_DOUBLE_EQ(controls.tractionActual, 100);
    // At standstill the lever springs back by 5 a pass: -3 becomes +2.
    controls.powerSetting = -3;
    Pass(0);
    EXPECT_EQ(controls.powerSetting, 2);
}

TEST_F(Dynamics, StandstillHoldOnAGradient) {
    for (int p = 90; p <= 110; ++p) route[p].gradient = 5;
    motion.velocity = -0.1;
    controls.brakeApplication = 50;
    // Gradient force 400000 * 0.01 * 5 = 20000 N against brake 50 * 400000 * 100 / 10000 =
    // 200000 N plus 2000 N: held.
    Pass(0);
    EXPECT_EQ(motion.velocity, 0);
    EXPECT_EQ(motion.acceleration, 0);
    // 60 per mille: 240000 N is stronger than the brake; the train starts to roll, the brake
    // and resistance counted forwards while the velocity is not negative.
    for (int p = 90; p <= 110; ++p) route[p].gradient = 60;
    Pass(0);
    EXPECT_DOUBLE_EQ(motion.acceleration, -(240000 + 2000 + 200000) / 400000.0);
}

TEST_F(Dynamics, WagonResistanceByClassAndCurves) {
    loco.multipleUnit = false;
    struct Case {
        std::uint8_t category;
        double wagons;  // N at 100 km/h for 320 t of wagons
    };
    // Passenger: 0.01 * 320000 * (1.9 + 0.25) + 0.07 * (320000 / m + 2.7) * 115^2.
    const Case cases[] = {
        {categoryIc, 6880 + 0.07 * 9.1 * 13225},                       // m = 50000: 15304.325
        {categoryRe, 6880 + 0.07 * (320000 / 45000.0 + 2.7) * 13225},  // 15962.64
        {categoryIce, 6880 + 0.07 * (320000 / 35000.0 + 2.7) * 13225},
        {categoryHeavyFreight, 0.01 * 320000 * (2 + 0.00047 * 10000)},  // 21440
    };
    for (const Case& c : cases) {
        train.category = c.category;
        Pass(100);
        EXPECT_NEAR(motion.acceleration, -(2000 + c.wagons) / 400000, 1e-12) << int(c.category);
    }
    EXPECT_NEAR(cases[0].wagons, 15304.325, 1e-9);

    // A curve of 10 under the whole train: 400000 * 0.01 * 0.15 * 10 = 6000 N.
    loco.multipleUnit = true;
    head = 104;
    tail = 100;
    for (int p = 99; p <= 105; ++p) route[p].curvature = 10;
    Pass(50);
    EXPECT_NEAR(motion.acceleration, -(6000 + 2000) / 400000.0, 1e-12);
    // A shift from +2 m to -2 m between points 100 and 101 on the track in use: at both points
    // the second difference is 4 m, 16 in curvature units; a one-point train at point 100
    // feels 400000 * 0.01 * 0.15 * 16 = 9600 N.
    for (int p = 99; p <= 105; ++p) route[p].curvature = 0;
    for (int p = 1; p <= routePoints; ++p) route[p].trackOffset[0] = p <= 100 ? 2 : -2;
    head = tail = 100;
    Pass(50);
    EXPECT_NEAR(motion.acceleration, -(9600 + 2000) / 400000.0, 1e-12);
}

TEST_F(Dynamics, TractionRampAndLightBrake) {
    // Lever 100 from 0 in passes of 0.5 s: 200 per second up to 900 (4.5 s), then 25 per
    // second: 1000 after 8.5 s.
    controls.powerSetting = 100;
    for (int pass = 1; pass <= 17; ++pass) {
        Pass(30, 0.5);
        if (pass == 9) {
            EXPECT_DOUBLE_EQ(controls.tractionActual, 900);
        }
    }
    EXPECT_DOUBLE_EQ(controls.tractionActual, 1000);
    // Lever 0: 200 per second down to exactly 0.
    controls.powerSetting = 0;
    for (int pass = 1; pass <= 9; ++pass) Pass(30, 0.5);
    EXPECT_DOUBLE_EQ(controls.tractionActual, 100);
    Pass(30, 0.5);
    EXPECT_EQ(controls.tractionActual, 0);
    Pass(30, 0.5);
    EXPECT_EQ(controls.tractionActual, 0);
    // Lever -50: 200 per second both ways.
    controls.powerSetting = -50;
    for (int pass = 1; pass <= 5; ++pass) Pass(30, 0.5);
    EXPECT_DOUBLE_EQ(controls.tractionActual, -500);

    // The light brake from 0 at 10 % per second: 5 % a pass until the first pass at or
    // above 20 %, then it holds.
    controls.powerSetting = 0;
    controls.brakeCommand = brakeLight;
    for (int pass = 1; pass <= 4; ++pass) Pass(30, 0.5);
    EXPECT_DOUBLE_EQ(controls.brakeApplication, 20);
    Pass(30, 0.5);
    EXPECT_EQ(controls.brakeCommand, 0);
    Pass(30, 0.5);
    EXPECT_DOUBLE_EQ(controls.brakeApplication, 20);
}

TEST_F(Dynamics, DeadManForcedBrakeAndOverspeedCut) {
    struct Case {
        const char* name;
        double lastSifa, now;
        bool brakes;
    };
    const Case cases[] = {
        {"30 s", 1000, 1030, false},
        {"31 s", 1000, 1031, true},
        {"20 s across midnight", 86390, 10, false},
        {"35 s across midnight", 86390, 25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        protection.lastSifaTime = c.lastSifa;
        simTime = c.now;
        controls.powerSetting = 40;
        controls.brakeCommand = brakeHold;
        Pass(100);
        EXPECT_EQ(controls.brakeCommand, c.brakes ? 1 : 0);
        EXPECT_EQ(controls.powerSetting, c.brakes ? 0 : 40);
        EXPECT_EQ(protection.lastSifaTime, c.lastSifa);
    }

    // Forced brake at 80 % with the driver releasing: the release stands until below 70 %.
    simTime = 2000;
    protection.lastSifaTime = 1990;
    protection.forcedBrake = true;
    controls.brakeApplication = 80;
    controls.brakeCommand = brakeRelease;
    controls.powerSetting = 30;
    Pass(100, 0.5);
    EXPECT_DOUBLE_EQ(controls.brakeApplication, 75);
    EXPECT_EQ(controls.powerSetting, 0);
    EXPECT_TRUE(controls.sandOn);
    EXPECT_EQ(protection.lastSifaTime, 2000);
    Pass(100, 0.5);
    Pass(100, 0.5);
    EXPECT_DOUBLE_EQ(controls.brakeApplication, 65);
    Pass(100, 0.5);
    EXPECT_EQ(controls.brakeCommand, 1);
    EXPECT_DOUBLE_EQ(controls.brakeApplication, 70);

    // Above 1.05 * 160 = 168 km/h the lever loses 5 a pass.
    protection.forcedBrake = false;
    controls.powerSetting = 50;
    Pass(168);
    EXPECT_EQ(controls.powerSetting, 50);
    Pass(169);
    EXPECT_EQ(controls.powerSetting, 45);
}

}  // namespace
