// Speed of the logic of one pass of the drive (keys, dynamics, clock step without its wait,
// overspeed brake, sounds and checks, ride comfort) on a 1990-point route.
#include <benchmark/benchmark.h>

#include "driving/clock_step.h"
#include "driving/dynamics.h"
#include "driving/overspeed.h"
#include "driving/sound_checks.h"
#include "tests/support/loco_fixture.h"

namespace {

// A 1990-point line with speeds from 80 to 200 km/h, gradients, curves and a main signal
// (clear) every 20 points.
void LongRoute(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        const int speeds[] = {160, 120, 200, 100, 80, 140};
        // The limit changes every 150 points and the list of six repeats after 900. Point 300 gets
        // entry 2, so 200 km/h, with gradient 4 * 3 - 9 = 3, curvature 5 and a clear signal.
        p.lineSpeed = p.trackSpeed = static_cast<std::uint8_t>(speeds[i / 150 % 6]);
        p.turnoutSpeed = 60;
        // Steps of 3 from -9 to 9, a new value every 70 points.
        p.gradient = static_cast<std::int8_t>((i / 70 % 7) * 3 - 9);
        p.curvature = static_cast<std::int8_t>(i / 90 % 3 == 0 ? 5 : 0);
        p.trackOffset = {2, -2, -6, 6};
        p.mainSignal = i % 20 == 0;
        p.signalState = p.mainSignal ? 3 : 0;
    }
}

void BM_DrivePassLogic(benchmark::State& state) {
    Route route;
    LongRoute(route);
    Loco loco = test_support::CabFrameLoco();
    loco.tractionSound = true;
    TrainData train = test_support::CoachTrain(categoryIc, loco, 10, 50000, 200, 10);
    Drive drive;
    StartCycle(drive, 43200);
    drive.motion.trainPosition = 1000;
    drive.controls.powerSetting = 100;
    drive.controls.brakeApplication = 0;
    RandomGenerator random;
    random.Seed(1);
    Motion& m = drive.motion;
    for (auto _ : state) {
        Protection& p = drive.protection;
        DriverControls& c = drive.controls;
        p.lastSifaTime = drive.clock.simTime;  // the driver acknowledges
        DriverInputAndDynamics({}, route, loco, train, drive, random);
        StepClockAndMotion(0.04, m, drive.clock.simTime, drive.carried.frameDt, false,
                           train.length);
        CheckOverspeedBrake(route, p.forcedBrake, drive.tally.kmFlags.overspeedFlag, train, loco,
                            m.speedKmh, m.headPoint);
        SoundInputs in{c.brakeApplication,
                       drive.clock.simTime,
                       m.speedKmh,
                       static_cast<std::int16_t>(c.tractionActual),
                       0,
                       m.headPoint,
                       m.tailPoint};
        benchmark::DoNotOptimize(UpdateSoundAndChecks(
            route, p, drive.carried, drive.magnets, drive.tally.kmFlags.overspeedFlag, train, loco,
            c.soundOff, c.whistleOn, drive.punctuality.cabMessage, in, random));
        CheckRideComfort(drive.tally.kmFlags.comfortFlag, m.speedKmh, route[m.headPoint].trackSpeed,
                         0, m.acceleration);
        // Round the line again before its end.
        if (m.headPoint > 1980) {
            m.trainPosition = 1000;
            p.endFlag = false;
        }
        p.forcedBrake = false;
    }
}
BENCHMARK(BM_DrivePassLogic);

}  // namespace
