// Speed of a new random route of the longest class: the whole new-route pipeline with the
// fix-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/new_route.h"
#include "generator/generator.h"
#include "platform/headless/headless_backend.h"

namespace {

void BM_NewRouteLongestClass(benchmark::State& state) {
    auto rig = std::make_unique<HeadlessRig>();
    RandomGenerator random;
    bool beepOn = false;
    NameParts prefixes{}, suffixes{};
    FillNameParts(prefixes, suffixes);
    const EditTools tools{rig->machine, random, beepOn, prefixes, suffixes};
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto set = std::make_unique<RouteSet>();
        random.Seed(seed++);
        state.ResumeTiming();
        // Key 9: 1720 .. 1920 points, the longest ordinary class.
        std::int16_t length = 0, stations = 0;
        RouteType routeType = ordinaryLine;
        ApplyNewRouteKey('9', random, length, stations, routeType);
        BuildNewRoute(tools, *set, routeType, length, stations);
        FinishRouteSetup(tools, set->route, set->shortNames, 'N');
        benchmark::DoNotOptimize(set->route[1990]);
    }
}
BENCHMARK(BM_NewRouteLongestClass)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
