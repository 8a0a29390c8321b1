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
#include "tools/sample_routes.h"

namespace {

// An electric locomotive with LZB and a cab frame of pillars, roof, visor, desk and mirror.
Loco BenchLoco() {
    Loco loco;
    loco.seriesName = Text<20>("Bench");
    loco.maxSpeed = 200;
    loco.axleCount = 4;
    loco.maxDynamicBrake = 60;
    loco.cabViewX = 64;
    loco.powerConstant = 23040;
    loco.maxTractiveEffort = 300;
    loco.locoMass = loco.adhesiveMass = 86000;
    loco.locoLength = 19.6;
    loco.speedoScale = 1.2;
    loco.unitCount = 1;
    loco.resistA = 1700;
    loco.resistB = 12;
    loco.resistC = 0.55;
    loco.resistSpeedOffset = 15;
    loco.eyeHeight = 3.45;
    loco.eyeLateral = 0.6;
    loco.hasLzb = true;
    loco.antiSlip = true;
    loco.categoryMask = 0x3ff;
    const CabShape shapes[] = {
        {'B', 12, {0, 510, 0, 0}, {0, 9, 0, 0}},
        {'4', 12, {0, 52, 96, 0}, {0, 0, 145, 145}},
        {'4', 12, {474, 510, 510, 452}, {0, 0, 145, 145}},
        {'4', 10, {52, 474, 471, 55}, {9, 9, 16, 16}},
        {'4', 11, {0, 510, 510, 0}, {127, 131, 145, 145}},
        {'4', 10, {246, 424, 432, 238}, {131, 133, 145, 145}},
        {'L', 0, {92, 455, 0, 0}, {127, 131, 0, 0}},
        {'L', 0, {55, 92, 0, 0}, {16, 127, 0, 0}},
        {'L', 0, {471, 455, 0, 0}, {16, 131, 0, 0}},
        {'Z', 0, {489, 503, 503, 489}, {38, 38, 64, 64}},
        {'B', 10, {118, 182, 0, 0}, {134, 142, 0, 0}},
        {'B', 3, {128, 136, 0, 0}, {136, 140, 0, 0}},
        {'B', 1, {300, 306, 0, 0}, {137, 141, 0, 0}},
    };
    for (std::size_t i = 0; i < std::size(shapes); ++i) loco.cabShapes[i] = shapes[i];
    return loco;
}

struct Bench {
    explicit Bench(int head, double weather, double speed) : machine(backend), firstHead(head) {
        sim = std::make_unique<Simulator>(machine);
        backend.SetMaxIdleMs(24LL * 3600 * 1000);
        sim->routeSet = std::move(BuildSampleRoute(builder, 0));
        sim->loco = std::make_unique<Loco>(BenchLoco());
        TrainData& train = sim->train;
        train.category = categoryRe;
        train.mass = 86000 + 6 * 45000;
        train.length = 19.6 + 6 * 26.4;
        train.brakeRate = 17;
        train.brakePercentage = 150;
        train.maxSpeed = 160;
        train.redSignalSpeed = 65;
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
