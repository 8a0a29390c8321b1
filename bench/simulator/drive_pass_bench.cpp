// One whole pass of the driving loop, logic and drawing, on the headless backend (its pacing
// advances the virtual clock and never waits), on the bundled main line: the heaviest scene, a
// train standing at the platform of the terminus with standing trains on both sides,
// platforms, the station buildings and heavy rain; and a train running on open line.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "simulator/drive_loop.h"
#include "simulator/simulator.h"
#include "simulator/track_assignment.h"
#include "tests/support/loco_fixture.h"
#include "tools/sample_routes.h"

namespace {

struct Bench {
    explicit Bench(int head, double weather, double speed) : machine(backend), firstHead(head) {
        sim = std::make_unique<Simulator>(machine);
        backend.SetMaxIdleMs(24LL * 3600 * 1000);
        sim->routeSet = std::move(BuildSampleRoute(builder, 0));
        sim->loco = std::make_unique<Loco>(test_support::CabFrameLoco());
        TrainData& train = sim->train;
        train = test_support::CoachTrain(categoryRe, *sim->loco, 6, 45000, 160, 17);
        train.magnetCheckSpeed = 95;
        train.magnetCheckTime = 20;
        train.lengthClass = 2;
        machine.random.Seed(90);
        Route& route = sim->routeSet.route;
        route[route.EndStation()].stopHere = true;
        AssignTracks(machine, route, train);
        StartCycle(sim->drive, machine.SecondsOfDay());
        MakeSceneryBytes(sim->display.sceneryBytes, machine.random);
        ComputeSunTimes(machine, sim->display.daylight);
        Motion& m = sim->drive.motion;
        m.trainPosition = 50.0 * head + 10;
        m.headPoint = static_cast<std::int16_t>(head);
        m.tailPoint = static_cast<std::int16_t>(PointAt(m.trainPosition - train.length));
        m.velocity = speed / 3.6;
        m.speedKmh = static_cast<std::int16_t>(speed);
        sim->drive.controls.weatherFactor = weather;
        sim->drive.controls.brakeApplication = speed > 0 ? 0 : 50;
        StartDrive(*sim);
    }
    // One pass; the drive is kept going on the same stretch.
    void Pass() {
        DrivePass(*sim);
        Drive& d = sim->drive;
        if (d.motion.headPoint > firstHead + 300) {
            d.motion.trainPosition -= 50 * 300;
            d.motion.headPoint = static_cast<std::int16_t>(d.motion.headPoint - 300);
            d.motion.tailPoint = static_cast<std::int16_t>(d.motion.tailPoint - 300);
            d.recordings.lastPoint = 0;
        }
        d.protection.lastSifaTime = d.clock.simTime;
        d.protection.endFlag = false;
        d.protection.forcedBrake = false;
    }
    HeadlessBackend backend;  // no text recorder attached: the real program has none
    Machine machine;
    RouteBuilder builder;
    int firstHead;
    std::unique_ptr<Simulator> sim;
};

void DrivePassStationInRain(benchmark::State& state) {
    // Length class 2 stands with its head two points before the stop record.
    Bench b(1398, 0.7, 0);
    for (auto _ : state) b.Pass();
}
BENCHMARK(DrivePassStationInRain)->Unit(benchmark::kMicrosecond);

void DrivePassOpenLine(benchmark::State& state) {
    Bench b(600, 1.0, 100);
    for (auto _ : state) b.Pass();
}
BENCHMARK(DrivePassOpenLine)->Unit(benchmark::kMicrosecond);

}  // namespace
