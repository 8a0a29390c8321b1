// Speed of the whole generator sequence (stops to boards) for a route of the longest class.
#include <benchmark/benchmark.h>

#include "tests/generator/generated_route.h"

namespace {

// The longest route of the menu's 90 km class: 1919 points, 14 stops; and the high-speed line
// at its longest, 1920 points with 6 stops.
void WholeSequence(benchmark::State& state, generated_route::Request request, RouteType type) {
    Route route;
    generated_route::Names names;
    RandomGenerator random;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        route.ResetAll();
        random.Seed(seed++);
        generated_route::Generate(route, names, request, type, random);
        benchmark::DoNotOptimize(route[route.EndStation()]);
    }
}

void Ordinary90Km(benchmark::State& state) {
    WholeSequence(state, {1919, 14}, ordinaryLine);
}
void HighSpeed96Km(benchmark::State& state) {
    WholeSequence(state, {1920, 6}, highSpeedLine);
}

BENCHMARK(Ordinary90Km)->Unit(benchmark::kMicrosecond);
BENCHMARK(HighSpeed96Km)->Unit(benchmark::kMicrosecond);

}  // namespace
