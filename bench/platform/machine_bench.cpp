// Costs of the machine's wait step and presents over the headless backend.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/headless/headless_backend.h"

namespace {

// One idle step of a wait with nothing changed on screen: what a long scripted wait costs.
void IdleStepUnchanged(benchmark::State& state) {
    auto rig = std::make_unique<HeadlessRig>();
    rig->machine.OpenGraphics();
    rig->machine.Present();
    rig->backend.SetMaxIdleMs(INT64_MAX);
    for (auto _ : state) rig->machine.Idle();
}
BENCHMARK(IdleStepUnchanged);

// A present after a change, in graphics and in text mode.
void PresentGraphicsPage(benchmark::State& state) {
    auto rig = std::make_unique<HeadlessRig>();
    rig->machine.OpenGraphics();
    int colour = 0;
    for (auto _ : state) {
        rig->machine.graphics.PutPixel(0, 0, ++colour & 15);
        rig->machine.Present();
    }
}
BENCHMARK(PresentGraphicsPage);

void PresentConsole(benchmark::State& state) {
    auto rig = std::make_unique<HeadlessRig>();
    for (auto _ : state) {
        rig->machine.console.Write("x");
        rig->machine.Present();
    }
}
BENCHMARK(PresentConsole);

}  // namespace
