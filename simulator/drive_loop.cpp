// The drive: its start, the driving loop and what follows it.
#include "simulator/drive_loop.h"

#include <string_view>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "cabview/cab_geometry.h"
#include "cabview/cab_overlay.h"
#include "cabview/cab_view.h"
#include "cabview/daylight.h"
#include "cabview/fahrplan_panel.h"
#include "cabview/instruments.h"
#include "common/pages.h"
#include "driving/clock_step.h"
#include "driving/dynamics.h"
#include "driving/km_tally.h"
#include "driving/lzb.h"
#include "driving/run_diagrams.h"
#include "driving/run_evaluation.h"
#include "driving/signal_aspects.h"
#include "driving/station_stops.h"
#include "driving/vigilance_magnets.h"
#include "driving/overspeed.h"
#include "driving/sound_checks.h"
#include "platform/numbers.h"

namespace {

// The cab view's area below its viewport origin, and its sky colour.
constexpr int cabViewY2 = 145, cabViewColour = 12;

void PlayTone(Machine& machine, const PassTone& tone) {
    if (tone.frequencyHz == 0 || tone.sound == PassSound::running) machine.NoSound();
    if (tone.frequencyHz > 0) machine.Sound(tone.frequencyHz);
}

// Which supervision runs at the head: LZB in its sections (when the loco has it), tilting
// supervision for a tilting train outside them, the vigilance magnets wherever LZB is off.
void TrainProtection(Simulator& sim) {
    Drive& d = sim.drive;
    Loco& loco = *sim.loco;
    Protection& p = d.protection;
    LzbState& lzb = d.lzb;
    const Motion& m = d.motion;
    const std::int16_t head = m.headPoint;
    p.lzbActive = loco.hasLzb && sim.routeSet.route[head].lzb;
    p.tiltSupervision = loco.tilting && head > startStationPoint && !p.lzbActive;
    LzbInputs in{m.speedKmh,          head,
                 m.tailPoint,         sim.train.maxSpeed,
                 sim.train.lengthClass,     m.acceleration,
                 sim.setUp.brakeCurveDecel, sim.setUp.autoBrakeDecel,
                 d.controls.brakeApplication, m.trainPosition,
                 false};
    if (p.tiltSupervision) {
        in.tilting = true;
        LzbSupervision(sim.routeSet.route, loco, lzb, d.controls.brakeCommand, d.controls.powerSetting, in);
        in.tilting = false;
    }
    if (p.lzbActive) {
        LzbSupervision(sim.routeSet.route, loco, lzb, d.controls.brakeCommand, d.controls.powerSetting, in);
        sim.routeSet.route[head].magnetMark = false;
        d.controls.tractionActual = d.controls.powerSetting * 10;
    } else {
        VigilanceMagnetStep(sim.routeSet.route[head], sim.routeSet.route[head - 1], sim.routeSet.route[head + 1], sim.train,
                            d.magnets, p.ackPressed, p.forcedBrake,
                            {d.carried.frameDt, m.speedKmh, p.tiltSupervision});
        if (!p.tiltSupervision) {
            ResetLzbState(lzb, p.tiltSupervision, head);
            lzb.lzbPermittedSpeed = 0;
            lzb.lzbTargetSpeed = 0;
        }
    }
}

// The instruments, the view geometry, the cab view and its frame, on the page to draw.
void DrawDrivingScreen(Simulator& sim) {
    Machine& machine = sim.machine;
    Graphics& graphics = machine.graphics;
    Drive& d = sim.drive;
    DisplayState& display = sim.display;
    const Loco& loco = *sim.loco;
    const Motion& m = d.motion;
    const std::int16_t head = m.headPoint;

    SelectPageAndClear(graphics, display.drawPage, 0, sim.screen.screenMaxY / 2,
                       (sim.screen.screenMaxX / 3) * 2, sim.screen.screenMaxY, 0);
    d.protection.limitAtHead = sim.routeSet.route[head].trackSpeed;
    UpdateInstruments(graphics, display.dials, display.needles, loco, sim.train,
                      d.punctuality.cabMessage, sim.routeSet.sectionNames[head / 10],
                      MakeInstrumentInputs(d, sim.routeSet.route, loco, sim.train.lengthClass));

    // The geometry twice with the same inputs: the second run works on the first one's rows.
    CabViewTables& view = display.view;
    for (int run = 0; run < 2; ++run) {
        ComputeCabRowFactors(view.rowFactors, m.trainPosition, sim.screen.aspectRatio, head,
                             d.controls.altProjection);
        ComputeCabRowOffsets(sim.routeSet.route, view.rowFactors, view.lateralOffsets, view.verticalOffsets,
                             head);
        ComputeCabRowGeometry(sim.routeSet.route, view.rowGeometry, view.rowFactors, view.lateralOffsets,
                              view.verticalOffsets, loco, head);
    }

    SelectPageAndClear(graphics, display.drawPage, loco.cabViewX, 0, loco.cabViewX + cabViewWidth,
                       cabViewY2, cabViewColour);
    DrawCabView(graphics, sim.routeSet.route, view.rowGeometry, view.rowFactors, display.sceneryBytes, head,
                d.carried.brightnessLevel, d.protection.blinkPhase, sim.routeSet.attributes.electrified,
                sim.routeSet.attributes.signalSystem, d.controls.weatherFactor, machine.random);
    DrawCabOverlay(graphics, MakeCabOverlayInputs(d, sim.routeSet.route), loco);
}

}  // namespace

void RecordHeadPoint(Recordings& recordings, std::int16_t headPoint, double simTime,
                     std::int16_t speedKmh) {
    int first = headPoint;
    if (recordings.lastPoint > 0 && headPoint > recordings.lastPoint + 1)
        first = recordings.lastPoint + 1;
    if (first < 1) first = 1;
    for (int point = first; point <= headPoint && point <= routePoints; ++point) {
        recordings.timeAtPoint[point] = static_cast<float>(simTime);
        recordings.speedAtPoint[point] = speedKmh;
    }
    recordings.lastPoint = headPoint;
}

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
    d.protection.lzbActive = false;
    d.protection.tiltSupervision = false;
    display.drawPage = 0;
    display.shownPage = 1;
    FlushKeyboard(machine);
    d.punctuality.currentDelay = 0;
    d.clock.simTime = machine.SecondsOfDay();
    d.clock.wallClock = d.clock.simTime;
    d.protection.lastSifaTime = d.clock.simTime;
    // No point keeps the recordings of an earlier drive.
    d.recordings = Recordings{};
}

void DrivePass(Simulator& sim) {
    Machine& machine = sim.machine;
    Graphics& graphics = machine.graphics;
    Route& route = sim.routeSet.route;
    Loco& loco = *sim.loco;
    TrainData& train = sim.train;
    Drive& d = sim.drive;
    DisplayState& display = sim.display;
    Motion& m = d.motion;
    Protection& p = d.protection;
    DriverControls& c = d.controls;
    Punctuality& punctuality = d.punctuality;

    RecordHeadPoint(d.recordings, m.headPoint, d.clock.simTime, m.speedKmh);
    p.blinkPhase = Trunc(d.clock.simTime * 1.5) % 2 == 0;

    DrivingKey key;
    PollKey(machine, key.key, key.ext);
    DriverInputAndDynamics(key, route, loco, train, c, p, d.carried, m, m.headPoint, m.tailPoint,
                           m.speedKmh, d.clock.simTime, d.carried.frameDt, machine.random);

    DaylightPaletteStep(machine, display.daylight, d.carried.brightnessLevel, d.clock.simTime,
                        c.weatherFactor, c.manualBrightness);

    graphics.SetVisualPage(display.shownPage);
    graphics.SetActivePage(display.drawPage);

    AdvanceClockAndMotion(machine, m, d.clock, d.carried.frameDt, p.abortQuestion, m.acceleration,
                          m.tractiveForce, train.length);
    if (p.abortQuestion) machine.NoSound();

    UpdateSignalAspects(route, {p.blinkPhase, m.headPoint, display.drawPage, d.clock.simTime,
                                punctuality.currentDelay});
    // The panel's redraw leaves the end flag and the pause question alone, so an abort confirmed
    // or a pause opened in this pass is kept.
    UpdateCabFahrplanPanel(graphics, display.panel, route, m.headPoint, display.drawPage);
    TrainProtection(sim);
    if (!p.lzbActive || train.supervisedSpeed > 0)
        CheckOverspeedBrake(route, p.forcedBrake, d.tally.kmFlags.overspeedFlag, train, loco,
                            m.speedKmh, m.headPoint);

    DrawDrivingScreen(sim);

    TallyKilometre(d.tally.kmTallies, d.tally.kmFlags, m.headPoint);
    SoundInputs in;
    in.brakeApplication = c.brakeApplication;
    in.simTime = d.clock.simTime;
    in.speedKmh = m.speedKmh;
    in.traction = static_cast<std::int16_t>(Trunc(c.tractionActual));
    in.lzbPermittedSpeed = d.lzb.lzbPermittedSpeed;
    in.headPoint = m.headPoint;
    in.tailPoint = m.tailPoint;
    const PassTone tone = UpdateSoundAndChecks(
        route, p, d.carried, d.magnets, d.tally.kmFlags.overspeedFlag, train, loco, c.soundOff,
        c.whistleOn, punctuality.cabMessage, in, machine.random);
    PlayTone(machine, tone);

    UpdateStationMessage(route, p.endFlag, p.endReason, punctuality, sim.setUp.plan.departureOrderTime,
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
    ShowRunEvaluation(machine, sim.routeSet.route, d.tally.kmTallies, d.punctuality.lateCount,
                      d.protection.endReason, d.motion.headPoint, d.carried.brightnessLevel,
                      sim.train.lengthClass, d.clock.simTime, d.motion.energyUsed, sim.setUp.plan.energy,
                      sim.train.mass, sim.train.category, sim.beepOn);
    if (d.motion.headPoint > 49)
        ShowRunDiagrams(machine, sim.routeSet.route, d.recordings.timeAtPoint, d.recordings.speedAtPoint,
                        sim.setUp.plan.speedAtPoint, *sim.loco, d.clock.simTime, d.motion.headPoint, 0,
                        sim.train.maxSpeed, d.protection.endReason);
}

void RunDrive(Simulator& sim) {
    StartDrive(sim);
    while (!sim.drive.protection.endFlag) DrivePass(sim);
    EndDrive(sim);
}
