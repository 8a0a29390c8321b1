// The consistency pass on a long route with stations, sidings and signals: the editor runs it
// after every edit.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/route_operations.h"
#include "tools/edit_rig.h"

namespace {

// Lays out a long route once with the editor's own operations, then times the consistency pass on
// it again and again. The plain point data comes first, because stations, turnouts and signals are
// then placed on top of it, and FinishRouteSetup closes the set-up. Each timed pass works on the
// route the previous one left.
struct Editing : EditRig {
    Editing() : EditRig(false) {
        for (int i = 1; i <= routePoints; ++i) {
            RoutePoint& p = route[i];
            // Beyond point 22 the speed switches every 200 points: 250 / 200 = 1 is odd and gives
            // 120, 450 / 200 = 2 is even and gives 160.
            p.lineSpeed = i <= 22 ? 80 : (i / 200) % 2 ? 120 : 160;
            p.trackPresent[trackMain1] = p.trackPresent[trackMain2] = true;
            p.trackOffset[trackMain1] = 2;
            p.trackOffset[trackMain2] = -2;
            // Steps from -4 to 4, holding each value for 37 points.
            p.curvature = static_cast<std::int8_t>((i / 37) % 9 - 4);
            p.gradient = static_cast<std::int8_t>(2 * ((i / 53) % 7 - 3));
            if (i % 97 < 6 && i > 40) p.scenery = tunnel;
            // Has to follow the tunnel line, since it overwrites the first point of each stretch:
            // 97 becomes a portal, 98 to 102 stay tunnel.
            if (i % 97 == 0 && i > 40) p.scenery = tunnelPortal;
        }
        LayStationTracks(route, 20, startStation);
        for (int s = 150; s <= 1850; s += 150) {
            LayStationTracks(route, s, intermediateStation);
            AddTurnout(tools, route, shortNames, s - 12, trackC);
        }
        PlaceStation(tools, route, names, shortNames, 1990, endStation);
        for (int p = 75; p <= 1900; p += 150) PlaceMainSignal(tools, route, shortNames, p);
        FinishRouteSetup(tools, route, shortNames, 'N');
    }
    Route route;
    SectionNames names{};
    SectionShortNames shortNames{};
};

void BM_NormalizeRoute(benchmark::State& state) {
    auto editing = std::make_unique<Editing>();
    for (auto _ : state) {
        NormalizeRoute(editing->tools, editing->route, editing->shortNames, true);
        benchmark::DoNotOptimize(editing->route[1000].signalState);
    }
}
BENCHMARK(BM_NormalizeRoute)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
