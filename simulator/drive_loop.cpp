// The drive: its start, the driving loop and what follows it.
#include "simulator/drive_loop.h"

#include <string_view>

#include "cabview/cab_geometry.h"
#include "cabview/cab_overlay.h"
#include "cabview/cab_view.h"
#include "cabview/daylight.h"
#include "cabview/driving_screen_start.h"
#include "cabview/fahrplan_panel.h"
#include "cabview/instruments.h"
#include "common/graphics_start.h"
#include "common/keys.h"
#include "common/pages.h"
#include "driving/clock_step.h"
#include "driving/dynamics.h"
#include "driving/km_tally.h"
#include "driving/overspeed.h"
#include "driving/pass_steps.h"
#include "driving/run_diagrams.h"
#include "driving/run_evaluation.h"
#include "driving/signal_aspects.h"
#include "driving/sound_checks.h"
#include "driving/station_stops.h"
#include "driving/train_protection.h"

namespace {

// The cab view's area below its viewport origin, and its sky colour.
constexpr int cabViewY2 = 145, cabViewColour = 12;

// Silence comes first when no tone is due or the sound is `running`, so a running tone with a
// frequency above zero is stopped and started anew in the same call. Other sounds go straight to
// Sound without a gap.
void PlayTone(Machine& machine, const PassTone& tone) {
    if (tone.frequencyHz == 0 || tone.sound == PassSound::running) machine.NoSound();
    if (tone.frequencyHz > 0) machine.Sound(tone.frequencyHz);
}

// The instruments, the view geometry, the cab view and its frame, on the page to draw. Reads
// the drive's state and changes none of it.
void DrawDrivingScreen(Machine& machine, DisplayState& display, const Drive& d,
                       const RouteSet& routeSet, const Loco& loco, const TrainData& train,
                       const ScreenSetUp& screen) {
    Graphics& graphics = machine.graphics;
    const Route& route = routeSet.route;
    const Motion& m = d.motion;
    const std::int16_t head = m.headPoint;

    SelectPageAndClear(graphics, display.drawPage, 0, screen.screenMaxY / 2,
                       (screen.screenMaxX / 3) * 2, screen.screenMaxY, 0);
    UpdateInstruments(graphics, display.dials, display.needles, loco, train,
                      d.punctuality.cabMessage, routeSet.sectionNames[head / 10],
                      MakeInstrumentInputs(d, route, loco, train.lengthClass));

    // The geometry twice with the same inputs: the second run works on the first one's rows.
    CabViewTables& view = display.view;
    for (int run = 0; run < 2; ++run) {
        ComputeCabRowFactors(view.rowFactors, m.trainPosition, screen.aspectRatio, head,
                             d.controls.altProjection);
        ComputeCabRowOffsets(route, view.rowFactors, view.lateralOffsets, view.verticalOffsets,
                             head);
        ComputeCabRowGeometry(route, view.rowGeometry, view.rowFactors, view.lateralOffsets,
                              view.verticalOffsets, loco, d.cab, head);
    }

    SelectPageAndClear(graphics, display.drawPage, loco.cabViewX, 0, loco.cabViewX + cabViewWidth,
                       cabViewY2, cabViewColour);
    // The one drawing that draws from the program's random source, and on purpose: the rain's
    // drops take their places from it, so rain shifts every later draw of the drive.
    DrawCabView(graphics, route, view.rowGeometry, view.rowFactors, display.sceneryBytes, head,
                d.carried.brightnessLevel, d.protection.blinkPhase, routeSet.attributes.electrified,
                routeSet.attributes.signalSystem, d.controls.weatherFactor, machine.random);
    DrawCabOverlay(graphics, MakeCabOverlayInputs(d, route), d.cab);
}

}  // namespace

void StartDrive(Simulator& sim) {
    Machine& machine = sim.machine;
    Graphics& graphics = machine.graphics;
    Drive& d = sim.drive;
    DisplayState& display = sim.display;
    // The editor stores line-speed digits in these texts; the drive writes its own.
    ResetRunTimeTexts(sim.routeSet.route);
    StartGraphics(machine, sim.screen.graphicsRegistered, sim.screen.screenMaxX,
                  sim.screen.screenMaxY, sim.screen.aspectRatio);
    // The first step computes the level, the next sixteen set the palette entries.
    CompleteDaylightPalette(machine, display.daylight, d.carried.brightnessLevel, d.clock.simTime,
                            d.controls.weatherFactor, d.controls.manualBrightness);
    graphics.SetVisualPage(0);
    for (int page = 0; page <= 1; ++page) {
        machine.console.ResetWindow();
        machine.console.SetDirectVideo(false);
    }
    DrawDrivingScreenStart(graphics, display.dials, *sim.loco, sim.train, sim.routeSet.route,
                           sim.screen.aspectRatio);
    display.drawPage = 0;
    display.shownPage = 1;
    FlushKeyboard(machine);
    StartDriveState(d, *sim.loco, machine.SecondsOfDay());
}

void DrivePass(Simulator& sim) {
    Machine& machine = sim.machine;
    Graphics& graphics = machine.graphics;
    Route& route = sim.routeSet.route;
    const Loco& loco = *sim.loco;
    TrainData& train = sim.train;
    Drive& d = sim.drive;
    DisplayState& display = sim.display;
    Motion& m = d.motion;
    Protection& p = d.protection;
    DriverControls& c = d.controls;
    Punctuality& punctuality = d.punctuality;

    RecordHeadPoint(d.recordings, m.headPoint, d.clock.simTime, m.speedKmh);
    p.blinkPhase = BlinkPhase(d.clock.simTime);

    DrivingKey key;
    PollKey(machine, key.key, key.ext);
    DriverInputAndDynamics(key, route, loco, train, d, machine.random);

    DaylightPaletteStep(machine, display.daylight, d.carried.brightnessLevel, d.clock.simTime,
                        c.weatherFactor, c.manualBrightness);

    graphics.SetVisualPage(display.shownPage);
    graphics.SetActivePage(display.drawPage);

    AdvanceClockAndMotion(machine, m, d.clock, d.carried.frameDt, p.abortQuestion, train.length);
    if (p.abortQuestion) machine.NoSound();

    UpdateSignalAspects(route, {p.blinkPhase, m.headPoint, display.drawPage, d.clock.simTime,
                                punctuality.currentDelay});
    // The panel's redraw leaves the end flag and the pause question alone, so an abort confirmed
    // or a pause opened in this pass is kept.
    UpdateCabFahrplanPanel(graphics, display.panel, route, m.headPoint, display.drawPage);
    TrainProtection(route, loco, train, d, sim.setUp.brakeCurveDecel, sim.setUp.autoBrakeDecel);
    if (!p.lzbActive || train.supervisedSpeed > 0)
        CheckOverspeedBrake(route, p.forcedBrake, d.tally.kmFlags.overspeedFlag, train, loco,
                            m.speedKmh, m.headPoint);
    p.limitAtHead = LimitAtHead(route, m.headPoint);

    DrawDrivingScreen(machine, display, d, sim.routeSet, loco, train, sim.screen);

    TallyKilometre(d.tally.kmTallies, d.tally.kmFlags, m.headPoint);
    const PassTone tone = UpdateSoundAndChecks(
        route, p, d.carried, d.magnets, d.tally.kmFlags.overspeedFlag, train, loco, c.soundOff,
        c.whistleOn, punctuality.cabMessage, MakeSoundInputs(d), machine.random);
    PlayTone(machine, tone);

    UpdateStationMessage(route, p.endFlag, p.endReason, punctuality,
                         sim.setUp.plan.departureOrderTime,
                         {m.headPoint, m.speedKmh, train.maxSpeed, sim.train.lengthClass,
                          d.clock.simTime, train.category});
    CheckRideComfort(d.tally.kmFlags.comfortFlag, m.speedKmh, route[m.headPoint].trackSpeed,
                     d.lzb.lzbPermittedSpeed, m.acceleration);

    SwapPages(display.drawPage, display.shownPage);
}

void EndDrive(Simulator& sim) {
    Machine& machine = sim.machine;
    Drive& d = sim.drive;
    machine.NoSound();
    TallyKilometre(d.tally.kmTallies, d.tally.kmFlags, 0);
    machine.graphics.SetActivePage(0);
    machine.graphics.SetVisualPage(0);
    ShowRunEvaluation(machine, sim.routeSet.route, d, sim.train, sim.setUp.plan, sim.beepOn);
    if (d.motion.headPoint > 49)
        ShowRunDiagrams(machine, sim.routeSet.route, d, *sim.loco, sim.train, sim.setUp.plan, 0);
}

// StartDrive does not clear `endFlag`, so it must be false on entry; otherwise no pass runs and
// EndDrive follows at once.
void RunDrive(Simulator& sim) {
    StartDrive(sim);
    while (!sim.drive.protection.endFlag) DrivePass(sim);
    EndDrive(sim);
}
