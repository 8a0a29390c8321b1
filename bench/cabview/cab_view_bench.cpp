// One cab view with its geometry (computed twice, as the driving loop does): the open line, and
// the heaviest scene, a station with standing trains on both sides, platforms, the building
// and heavy rain.
#include <benchmark/benchmark.h>

#include "cabview/cab_geometry.h"
#include "cabview/cab_view.h"
#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/loco_fixture.h"

namespace {

// Builds a synthetic route, a loco and scenery bytes once, then times Pass, which recomputes the
// geometry and redraws the view in every iteration. Pass fills the shared tables in a fixed order:
// row factors, then the offsets derived from them, then the screen coordinates derived from both.
// The draw call reads the finished coordinates and factors. Station changes the finished route in
// place, so it has to run before the timing loop.
struct Bench {
    Bench() {
        std::int16_t registered = 0, maxX = 0, maxY = 0;
        StartGraphics(rig.machine, registered, maxX, maxY, aspect);
        // The fixed seed comes before MakeSceneryBytes draws on the generator, so runs start from
        // the same scenery.
        random.Seed(99);
        MakeSceneryBytes(scenery, random);
        for (int i = 1; i <= routePoints; ++i) {
            RoutePoint& p = route[i];
            p.trackPresent = {true, true, false, false};
            p.trackOffset = {2, -2, 0, 0};
            p.lineSpeed = p.trackSpeed = 120;
            p.turnoutSpeed = 40;
            p.terrain = 23;
        }
        // Six points, 100, 106 and so on to 130, carry signals, beginning at the head point 100.
        for (int i = 100; i <= 130; i += 6) {
            route[i].mainSignal = true;
            route[i].signalState = 3;
        }
    }
    void Station(int k) {
        route[k].station = true;
        route[k].stationKind = intermediateStation;
        // The caller must leave 14 points before k and 2 after it. With k = 106 four tracks lie
        // from 92 to 108 and platforms from 94 to 105, so the head at 100 stands inside the
        // station.
        for (int i = k - 14; i <= k + 2; ++i) {
            route[i].trackPresent = {true, true, true, true};
            route[i].trackOffset = {2, -2, -7, 7};
            route[i].linesideLeft = route[i].linesideRight = true;
        }
        for (int i = k - 12; i <= k - 1; ++i) route[i].platform = 1;
        weather = 0.7;
    }
    void Pass() {
        for (int run = 0; run < 2; ++run) {
            ComputeCabRowFactors(tables.rowFactors, position, aspect, head, false);
            ComputeCabRowOffsets(route, tables.rowFactors, tables.lateralOffsets,
                                 tables.verticalOffsets, head);
            ComputeCabRowGeometry(route, tables.rowGeometry, tables.rowFactors,
                                  tables.lateralOffsets, tables.verticalOffsets, loco, cab, head);
        }
        Graphics& g = rig.machine.graphics;
        g.SetViewPort(loco.cabViewX, 0, loco.cabViewX + 510, 145, true);
        g.SetFillStyle(FillStyle::Solid, 12);
        // Coordinates count from the viewport's corner; the bar covers the previous pass's
        // picture.
        g.Bar(0, 0, 510, 145);
        DrawCabView(g, route, tables.rowGeometry, tables.rowFactors, scenery, head, 9, false, true,
                    0, weather, random);
    }
    HeadlessRig rig;
    double aspect = 0.775;
    Route route;
    Loco loco = test_support::CabFrameLoco();
    CabLayout cab = CabLayoutOf(loco);
    CabViewTables tables;
    SceneryBytes scenery{};
    RandomGenerator random;
    int head = 100;
    // Ten metres past point 100 (50 m per point): row 0 would lie at -10 m and is clamped to 1 m,
    // row 1 lies at 40 m.
    double position = 5010;
    double weather = 1.0;
};

void CabViewOpenLine(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.Pass();
}
BENCHMARK(CabViewOpenLine)->Unit(benchmark::kMicrosecond);

void CabViewStationInRain(benchmark::State& state) {
    Bench b;
    b.Station(106);
    for (auto _ : state) b.Pass();
}
BENCHMARK(CabViewStationInRain)->Unit(benchmark::kMicrosecond);

}  // namespace
