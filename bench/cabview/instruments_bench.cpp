// Benchmarks of one pass's drawing around the cab view: the instrument panel, the cab overlay
// and, on refresh passes, the timetable list, on alternating pages as in a drive.
#include <benchmark/benchmark.h>

#include "cabview/cab_overlay.h"
#include "cabview/daylight.h"
#include "cabview/driving_screen_start.h"
#include "cabview/fahrplan_panel.h"
#include "cabview/instruments.h"
#include "common/graphics_start.h"
#include "common/route.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/loco_fixture.h"

namespace {

// A busy screen: LZB with its bar, the status line, indicators, a message and a section name,
// the wiper sweeping in heavy rain over a frame of 15 shapes; a list with a stop in every
// 10 points and a speed change and signal in between.
struct BusyScreen {
    BusyScreen() : machine(backend) {
        // Fills aspect, which starts at 0 and is needed by the start drawing at the end of this
        // constructor.
        StartGraphics(machine, registered, maxX, maxY, aspect);
        // The five kinds take turns, three shapes each. The last shape starts at 14 * 34 = 476 and
        // ends at 506, still inside a view 510 wide.
        for (int s = 0; s < cabShapeCount; ++s) {
            const auto x = static_cast<std::int16_t>(s * 34);
            loco.cabShapes[s] = {static_cast<std::uint8_t>("43BLZ"[s % 5]),
                                 9,
                                 {x, static_cast<std::int16_t>(x + 30), x, x},
                                 {100, 100, 145, 120}};
        }
        train.supervisedSpeed = 70;
        for (int i = 1; i <= routePoints; ++i) {
            // Points ending in 0 to 4 get 100 and those ending in 5 to 9 get 120, so the speed
            // changes every five points, with the stop at 3 and the signal at 7 in between.
            route[i].lineSpeed = static_cast<std::uint8_t>(i % 10 < 5 ? 100 : 120);
            route[i].mainSignal = i % 10 == 7;
            route[i].trackPresent[2] = i % 20 == 0;
            route[i].station = route[i].stopHere = i % 10 == 3;
            route[i].stationKind = intermediateStation;
            route[i].boardText = Text<3>("Abc");
            // The same 36000 from which Pass starts its clock.
            route[i].arrivalTime = route[i].departureTime = 36000;
        }
        message = Text<40>("Abfahrauftrag abwarten");
        section = Text<20>("Talweg");
        in.showStatus = in.showMessage = in.showSectionName = true;
        in.lzbActive = true;
        in.lzbPermittedSpeed = 160;
        in.lzbTargetSpeed = 80;
        in.lzbTargetDistance = 90;
        in.sifaWarnLamp = in.blinkPhase = in.whistleOn = in.sandOn = true;
        in.limitAtHead = 160;
        in.axleCount = 4;
        overlay.showStatus = overlay.showMessage = true;
        overlay.weatherFactor = 0.7;
        // Taken only after the shapes are filled in, so that the layout comes from the finished
        // loco.
        cab = CabLayoutOf(loco);
        machine.graphics.SetVisualPage(0);
        // Runs before the first Pass, because it is handed the dial tables that UpdateInstruments
        // works with later.
        DrawDrivingScreenStart(machine.graphics, tables, loco, train, route, aspect);
    }

    // Moves the inputs on a little, draws the list if asked, then the panel and last the overlay.
    // Each of the last two sets its own viewport first, so neither depends on where the list was
    // drawn.
    void Pass(bool refreshList) {
        Graphics& g = machine.graphics;
        ++pass;
        // The counter is raised first, so the first pass draws on page 1, the second on page 0.
        const int page = pass & 1;
        // Climbs by 1 per pass from 1 to 199, then falls back to 0, so the speed shown differs
        // from one pass to the next.
        in.speedKmh = static_cast<std::int16_t>(pass % 200);
        // Runs from -1.0 to 0.9 in steps of 0.1 and repeats every 20 passes.
        in.acceleration = (pass % 20 - 10) * 0.1;
        // Both input sets get the same time, which advances 0.1 s per pass.
        in.simTime = overlay.simTime = 36000 + pass * 0.1;
        in.trainPosition = 1000 + pass;
        in.tractiveForce = 150000;
        in.powerSetting = 80;
        g.SetActivePage(page);
        DaylightPaletteStep(machine, daylight, brightness, in.simTime, 0.7, false);
        if (refreshList) {
            SelectCabFahrplanList(g);
            // The start point stays between 100 and 1099, well inside the route however long the
            // benchmark runs.
            DrawCabFahrplanList(g, route, 100 + pass % 1000);
        }
        g.SetViewPort(0, 174, 426, 349, true);
        UpdateInstruments(g, tables, needles, loco, train, message, section, in);
        g.SetViewPort(loco.cabViewX, 0, loco.cabViewX + cabViewWidth, 145, true);
        DrawCabOverlay(g, overlay, cab);
    }

    // Must stay declared before machine: members are built in declaration order, and machine is
    // constructed from the backend.
    HeadlessBackend backend;
    Machine machine;
    std::int16_t registered = 0, maxX = 0, maxY = 0, brightness = 9;
    double aspect = 0;
    Loco loco = test_support::CabFrameLoco();
    CabLayout cab;
    TrainData train;
    Route route;
    DialTables tables;
    // Needles, daylight and brightness live here and not in Pass, so that what one pass records is
    // there for the next.
    NeedleRecords needles;
    Daylight daylight;
    InstrumentInputs in;
    CabOverlayInputs overlay;
    Text<40> message;
    Text<20> section;
    int pass = 0;
};

void PanelPass(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        screen.Pass(false);
        // Makes the compiler treat the drawn memory as read, so the drawing cannot be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PanelPass)->Unit(benchmark::kMicrosecond);

void PanelRefreshPass(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        screen.Pass(true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PanelRefreshPass)->Unit(benchmark::kMicrosecond);

void DrivingScreenStart(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        // The constructor has already drawn this screen once, so the timed calls repeat the
        // drawing on the same machine and tables.
        DrawDrivingScreenStart(screen.machine.graphics, screen.tables, screen.loco, screen.train,
                               screen.route, screen.aspect);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrivingScreenStart)->Unit(benchmark::kMicrosecond);

}  // namespace
