// Speed of the editor's plan view and of one editing key with its consistency pass.
#include <benchmark/benchmark.h>

#include <limits>

#include "common/graphics_start.h"
#include "editor/editing_loop.h"
#include "editor/editor_view.h"
#include "generator/generator.h"
#include "platform/headless/headless_backend.h"

namespace {

// An own new route with the cursor on the start station and its sidings, on a machine without
// the text recorder.
struct Bench {
    Bench() {
        StartGraphics(machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                      screen.aspectRatio);
        backend.SetMaxIdleMs(std::numeric_limits<std::int64_t>::max() / 2);
        FillNameParts(prefixes, suffixes);
        Route& route = set.route;
        for (int i = 1; i <= routePoints; ++i) {
            RoutePoint& p = route[i];
            p.lineSpeed = i <= 22 ? 80 : 160;
            p.trackPresent = {true, true, false, false};
            p.trackOffset = {2, -2, 0, 0};
        }
        route[1993].mainSignal = true;
        LayStationTracks(route, startStationPoint, startStation);
        PlaceStation(tools, route, set.sectionNames, set.shortNames, 1990, endStation);
        NormalizeRoute(tools, route, set.shortNames, true);
        for (int p = 10; p <= 40; ++p) route[p].scenery = p % 2 == 0 ? treesBoth : treeRight;
        set.attributes = {true, signalsKS};
        set.sectionNames[1] = Cp437<20>("Anfang");
        set.shortNames[1] = Text<3>("Anf");
    }

    HeadlessBackend backend;
    Machine machine{backend};
    EditorScreen screen;
    bool beepOn = true;
    NameParts prefixes{}, suffixes{};
    EditTools tools{machine, machine.random, beepOn, prefixes, suffixes};
    RouteSet set;
    EditorViewTables tables;
    EditingState state;
    Selection selection = selectEndStation;
};

// One redraw as the editing loop makes it after a key: the row tables twice, the page cleared,
// the view drawn.
void BM_RedrawStationWithSidings(benchmark::State& s) {
    Bench b;
    for (auto _ : s) {
        RedrawEditorView(b.machine.graphics, b.set, b.tables, b.state, b.selection,
                         b.screen.aspectRatio);
        benchmark::DoNotOptimize(b.machine.graphics.ChangeCount());
    }
}
BENCHMARK(BM_RedrawStationWithSidings)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// One key through the dispatcher, then the redraw, as the editing loop answers it.
void AnswerKey(Bench& b) {
    b.machine.Idle();
    std::uint8_t key = 0;
    HandleEditorKey(b.tools, b.screen, b.set, b.state, b.selection, key);
    RedrawEditorView(b.machine.graphics, b.set, b.tables, b.state, b.selection,
                     b.screen.aspectRatio);
}

// A gradient key on the open line, its consistency pass and the redraw; the keys alternate up
// and down so that the route stays as it was.
void BM_GradientKeyWithPassAndRedraw(benchmark::State& s) {
    Bench b;
    b.state.cursorPoint = 600;
    bool up = true;
    for (auto _ : s) {
        b.backend.Key(up ? '>' : '<');
        up = !up;
        AnswerKey(b);
    }
}
BENCHMARK(BM_GradientKeyWithPassAndRedraw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// A cursor key without a pass, and its redraw.
void BM_CursorKeyAndRedraw(benchmark::State& s) {
    Bench b;
    b.state.cursorPoint = 500;
    bool up = true;
    for (auto _ : s) {
        b.backend.ExtendedKey(up ? scan::up : scan::down);
        up = !up;
        AnswerKey(b);
    }
}
BENCHMARK(BM_CursorKeyAndRedraw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// A pass of the loop without a key: the poll and the idle step (whose sleep costs no time
// here), the work a waiting editor does between its sleeps.
void BM_PassWithoutKey(benchmark::State& s) {
    Bench b;
    for (auto _ : s) {
        std::uint8_t key = 0;
        HandleEditorKey(b.tools, b.screen, b.set, b.state, b.selection, key);
        b.machine.Idle();
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_PassWithoutKey)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
