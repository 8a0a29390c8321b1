// Speed of the timetable calculation over a long route.
#include <benchmark/benchmark.h>

#include "driving/train.h"
#include "platform/headless/headless_backend.h"
#include "simulator/timetable.h"

namespace {

// A 1990-point line: speeds between 80 and 200 km/h, an LZB section, gradients and curves,
// a station every 100 points (every other one a stop), a main signal every 20 points, and the
// END station at point 1990.
void LongRoute(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        const int speeds[] = {160, 120, 200, 100, 80, 140};
        p.lineSpeed = p.trackSpeed = static_cast<std::uint8_t>(speeds[i / 150 % 6]);
        p.lzb = i > 600 && i < 1100;
        p.gradient = static_cast<std::int8_t>((i / 70 % 7) * 3 - 9);
        p.curvature = static_cast<std::int8_t>(i / 90 % 3 == 0 ? 5 : 0);
        p.trackPresent = {true, true, false, false};
        p.trackOffset = {2, -2, 0, 0};
        p.mainSignal = i % 20 == 0;
    }
    for (int k = 20; k < 1990; k += 100) {
        route[k].station = true;
        route[k].stationKind = k == 20 ? startStation : intermediateStation;
        route[k].stopHere = k / 100 % 2 == 0;
    }
    route[1990].station = route[1990].stopHere = true;
    route[1990].stationKind = endStation;
}

Loco ElectricLoco() {
    Loco loco;
    loco.maxSpeed = 200;
    loco.powerConstant = 20000;
    loco.maxTractiveEffort = 300;
    loco.locoMass = 84000;
    loco.adhesiveMass = 84000;
    loco.locoLength = 19;
    loco.unitCount = 1;
    loco.resistA = 1000;
    loco.resistB = 5;
    loco.resistC = 0.3;
    loco.resistSpeedOffset = 10;
    return loco;
}

void BM_BuildFahrplan(benchmark::State& state) {
    HeadlessRig rig;
    Route route;
    LongRoute(route);
    const Loco loco = ElectricLoco();
    TrainData train;
    train.category = categoryIc;
    train.mass = 584000;
    train.length = 283;
    train.maxSpeed = 200;
    train.lengthClass = 3;
    PlannedRun run;
    Text<40> message;
    for (auto _ : state) {
        // The calculation overwrites the dwells kept in the stop records; give every run the
        // set-up's standard dwells again.
        state.PauseTiming();
        for (int k = 20; k <= 1990; ++k) route[k].departureTime = 0;
        state.ResumeTiming();
        BuildFahrplan(rig.machine, route, loco, train, run, message);
        benchmark::DoNotOptimize(run.energy);
    }
}
BENCHMARK(BM_BuildFahrplan)->Unit(benchmark::kMillisecond);

}  // namespace
