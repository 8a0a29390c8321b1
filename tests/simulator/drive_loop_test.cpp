// Whole drives in the headless backend: the bundled main line, the bundled EL Milan with four
// RE wagons, a scripted driver on the virtual clock, and the figures of the run against values
// worked out by hand.
#include "simulator/drive_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/simulator/whole_drive.h"
#include "tests/support/loco_fixture.h"
#include "tools/loco_text.h"
#include "tools/sample_routes.h"

namespace {

constexpr std::int64_t startMs = 12 * 3600 * 1000;  // the drive starts at 12:00

using whole_drive::BundledLoco;

// What a drive looked like at the end of one pass.
struct PassRecord {
    double simTime;
    double position;
    double velocity;
    std::int16_t speedKmh;
    std::int16_t brakeCommand;
    std::int16_t powerSetting;
    bool sifaLamp, sifaAlarm;
    int tone;
};

// A drive on the bundled main line with all signals clear (the line-side step is not part of
// this test): EL Milan (86 t, 300 kN, 6400 kW, anti-slip) and four RE wagons of 45 t, 266 t and
// 125.2 m in all, 100 brake percent, brake moving 10 % per second.
struct DriveRun {
    DriveRun() {
        RouteBuilder builder;
        RouteSet& set = BuildSampleRoute(builder, 0);
        sim->routeSet = std::move(set);
        Route& route = sim->routeSet.route;
        for (int p = 1; p <= routePoints; ++p)
            if (route[p].signalState != 0) route[p].signalState = 3;
        sim->loco = std::make_unique<Loco>(BundledLoco("el_milan.txt"));
        TrainData& train = sim->train;
        train.category = categoryRe;
        train.mass = 86000 + 4 * 45000;
        train.length = 19.6 + 4 * 26.4;
        train.brakeRate = 10;
        train.brakePercentage = 100;
        train.maxSpeed = 160;
        train.redSignalSpeed = 65;
        train.lengthClass = 2;
        sim->display.daylight = Daylight{};
        StartCycle(sim->drive, rig.machine.SecondsOfDay());
        // Length class 2 stands with its head at 2 * 50 + 825 m.
        sim->drive.motion.trainPosition = 925;
        sim->drive.motion.headPoint = 18;
        sim->drive.motion.tailPoint = 15;
        rig.machine.random.Seed(1990);
        rig.backend.SetMaxIdleMs(24 * 3600 * 1000);
    }
    void KeyAt(double seconds, std::uint8_t key, std::uint8_t scanCode = 0) {
        rig.backend.KeyAt(startMs + static_cast<std::int64_t>(seconds * 1000), {key, scanCode});
    }
    // Runs the drive to its end, recording every pass.
    void Run() {
        StartDrive(*sim);
        while (!sim->drive.protection.endFlag) {
            DrivePass(*sim);
            const Drive& d = sim->drive;
            passes.push_back({d.clock.simTime, d.motion.trainPosition, d.motion.velocity,
                              d.motion.speedKmh, d.controls.brakeCommand, d.controls.powerSetting,
                              d.carried.sifaWarnLamp, d.protection.sifaAlarm, rig.backend.Tone()});
        }
        // The end of the drive and the evaluation, and after a long drive the two diagrams.
        rig.backend.Keys(sim->drive.motion.headPoint > 49 ? "eedd" : "ee");
        EndDrive(*sim);
    }
    // The first pass at which `holds` is true; fails when there is none.
    const PassRecord& First(bool (*holds)(const PassRecord&)) {
        const auto it = std::find_if(passes.begin(), passes.end(), holds);
        if (it == passes.end()) {
            ADD_FAILURE() << "no such pass";
            return passes.back();
        }
        return *it;
    }
    double Since(const PassRecord& pass) const { return pass.simTime - 43200; }

    HeadlessRig rig;
    std::unique_ptr<Simulator> sim = std::make_unique<Simulator>(rig.machine);
    std::vector<PassRecord> passes;
};

TEST(WholeDrive, StartsRunsAndStopsAsWorkedOutByHand) {
    DriveRun run;
    const auto KeyAt = [&](double t, std::uint8_t key, std::uint8_t scanCode = 0) {
        run.KeyAt(t, key, scanCode);
    };
    // The driver, in the order of the clock: release the brake at 1 s, full power (Up five
    // times) at 6 s, acknowledge SIFA every 20 s, power off at 40 s, full brake at 45 s, and
    // at rest Esc and "j".
    KeyAt(1, 'B');
    for (int i = 0; i < 5; ++i) KeyAt(6, 0, scan::up);
    KeyAt(20, ' ');
    KeyAt(38, ' ');
    KeyAt(40, 'n');
    KeyAt(45, 'b');
    KeyAt(58, ' ');
    KeyAt(78, ' ');
    KeyAt(100, 27);
    KeyAt(100.5, 'j');
    run.Run();
    const Drive& d = run.sim->drive;
    EXPECT_EQ(d.protection.endReason, endAborted);
    EXPECT_EQ(run.rig.backend.KeysLeft(), 0u);
    EXPECT_EQ(run.rig.backend.Tone(), 0);

    // Passes of 0.04 s on the virtual clock (8 idle steps of 5 ms), the first one 0.04 s after
    // the start.
    ASSERT_GT(run.passes.size(), 2000u);
    EXPECT_NEAR(run.passes[0].simTime, 43200.04, 1e-6);
    EXPECT_NEAR(run.passes[1].simTime - run.passes[0].simTime, 0.04, 1e-6);

    // The brake (50 %) holds the train until it is released: nothing moves before 6 s.
    EXPECT_EQ(run.First([](const PassRecord& p) { return p.position != 925; }).simTime >= 43206,
              true);

    // Time to 50 km/h from full power at 6 s. By hand: the traction ramps at 200 tenths per
    // second and gives 1152 N per tenth below 20 km/h (23040 / 20), so it is held by the
    // adhesion 3.3 * 86000 * 0.975 = 276705 N (times e^(-0.0015 v)) after 240 tenths, 1.2 s;
    // the ramp leaves 0.60 m/s in that time (230400 t minus 5349 N of resistance, over 266 t).
    // Then about 266500 N of adhesion against 7500 N of resistance, 0.974 m/s^2, for the
    // remaining 13.29 m/s: 13.65 s. In all 14.85 s, plus the five passes of the lever: 15.0 s.
    const PassRecord& at50 = run.First([](const PassRecord& p) { return p.speedKmh >= 50; });
    EXPECT_NEAR(run.Since(at50) - 6, 15.0, 0.5);

    // The stopping distance with the full brake from the speed at 45 s (coasting from 40 s).
    // By hand: the brake applies at 10 % per second, 2453.6 N per percent (266000 - 0.004 * 60
    // * 86000, times 100 / 10000), until it meets the slide limit 245360 * 0.975 = 239226 N at
    // 97.5 %, after 9.75 s. Resistance about 17000 N in the first phase and 10000 N below it.
    const PassRecord& atBrake = run.First([](const PassRecord& p) { return p.brakeCommand == 1; });
    const double vb = atBrake.velocity;
    const double t1 = 9.75, m = 266000;
    const double v1 = vb - (24536 * t1 * t1 / 2 + 17000 * t1) / m;
    const double s1 = vb * t1 - (24536 * t1 * t1 * t1 / 6 + 17000 * t1 * t1 / 2) / m;
    const double s2 = v1 * v1 / (2 * (239226 + 10000) / m);
    const PassRecord& stopped =
        run.First([](const PassRecord& p) { return p.simTime > 43245 && p.speedKmh == 0; });
    EXPECT_GT(vb * 3.6, 95);
    EXPECT_NEAR(stopped.position - atBrake.position, s1 + s2, 50) << "from " << vb * 3.6;
    // At rest the standstill hold keeps the train where it stopped.
    EXPECT_EQ(d.motion.velocity, 0);
    EXPECT_NEAR(d.motion.trainPosition, stopped.position, 1.0);
    EXPECT_DOUBLE_EQ(d.controls.brakeApplication, 100);

    // SIFA was acknowledged in time: the lamp never lit.
    EXPECT_TRUE(std::none_of(run.passes.begin(), run.passes.end(),
                             [](const PassRecord& p) { return p.sifaLamp || p.sifaAlarm; }));
    // Energy: traction worked only while the force was positive.
    EXPECT_GT(d.motion.energyUsed, 0);

    // Recordings: every point from the start to the stop has its time and speed, no other.
    const Recordings& r = d.recordings;
    EXPECT_EQ(r.timeAtPoint[17], 0);
    for (int p = 18; p <= d.motion.headPoint; ++p) EXPECT_GT(r.timeAtPoint[p], 43200) << p;
    EXPECT_EQ(r.timeAtPoint[d.motion.headPoint + 1], 0);
}

TEST(WholeDrive, RepeatsBitForBitWithTheSameSeedAndScript) {
    const auto drive = [](DriveRun& run) {
        run.KeyAt(1, 'B');
        for (int i = 0; i < 5; ++i) run.KeyAt(6, 0, scan::up);
        run.KeyAt(20, ' ');
        run.KeyAt(30, 'b');
        run.KeyAt(50, 27);
        run.KeyAt(50.1, 'j');
        run.Run();
    };
    DriveRun first, second;
    drive(first);
    drive(second);
    ASSERT_EQ(first.passes.size(), second.passes.size());
    for (std::size_t i = 0; i < first.passes.size(); ++i) {
        const PassRecord& a = first.passes[i];
        const PassRecord& b = second.passes[i];
        ASSERT_TRUE(a.simTime == b.simTime && a.position == b.position &&
                    a.velocity == b.velocity && a.tone == b.tone)
            << "pass " << i;
    }
    const Drive& a = first.sim->drive;
    const Drive& b = second.sim->drive;
    EXPECT_EQ(a.recordings.timeAtPoint, b.recordings.timeAtPoint);
    EXPECT_EQ(a.recordings.speedAtPoint, b.recordings.speedAtPoint);
    EXPECT_EQ(a.motion.energyUsed, b.motion.energyUsed);
    ASSERT_EQ(first.rig.backend.tones.size(), second.rig.backend.tones.size());
    for (std::size_t i = 0; i < first.rig.backend.tones.size(); ++i)
        ASSERT_EQ(first.rig.backend.tones[i].frequencyHz, second.rig.backend.tones[i].frequencyHz)
            << i;
    // The random draws of the drive make a difference: another seed, another run.
    DriveRun other;
    other.rig.machine.random.Seed(7);
    drive(other);
    EXPECT_NE(other.sim->drive.motion.energyUsed, a.motion.energyUsed);
}

TEST(WholeDrive, SifaWarnsSoundsAndBrakesWhenTheDriverDoesNothing) {
    DriveRun run;
    run.KeyAt(1, 'B');
    for (int i = 0; i < 5; ++i) run.KeyAt(6, 0, scan::up);
    run.KeyAt(90, 27);
    run.KeyAt(90.5, 'j');
    run.Run();
    // The dead-man timer starts with the last pass below 11 km/h.
    const PassRecord& at11 = run.First([](const PassRecord& p) { return p.speedKmh >= 11; });
    const double start = at11.simTime - 0.04;
    const PassRecord& lamp = run.First([](const PassRecord& p) { return p.sifaLamp; });
    const PassRecord& alarm = run.First([](const PassRecord& p) { return p.sifaAlarm; });
    const PassRecord& brake = run.First([](const PassRecord& p) { return p.brakeCommand == 1; });
    EXPECT_NEAR(lamp.simTime - start, 24, 0.05);
    EXPECT_NEAR(alarm.simTime - start, 27, 0.05);
    EXPECT_EQ(alarm.tone, 400);
    EXPECT_FALSE(alarm.sifaLamp);
    EXPECT_NEAR(brake.simTime - start, 30, 0.1);
    EXPECT_EQ(brake.powerSetting, 0);
}

}  // namespace
