// The drive: its start, the driving loop and what follows it.
#include "simulator/drive_loop.h"

#include <string_view>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "common/pages.h"
#include "driving/clock_step.h"
#include "driving/dynamics.h"
#include "driving/overspeed.h"
#include "driving/sound_checks.h"
#include "platform/numbers.h"
#include "simulator/pending_steps.h"

namespace {

// The screen areas of the driving screen besides the cab view.
constexpr int panelListX1 = 426, panelListY1 = 230, panelListX2 = 639, panelListY2 = 349;
constexpr int cabViewY2 = 145, cabViewColour = 12;
// The first point of the timetable panel's list at the start of the drive.
constexpr std::int16_t firstListPoint = 6;
// Daylight steps from a cycle's start to a whole palette: the level, then the 16 entries.
constexpr int paletteStepsToFull = 17;

// Boards that count for a panel redraw sort above this one-character text.
constexpr std::string_view lastPlainBoard = "\xFA";

void PlayTone(Machine& machine, const PassTone& tone) {
    if (tone.frequencyHz == 0 || tone.sound == PassSound::running) machine.NoSound();
    if (tone.frequencyHz > 0) machine.Sound(tone.frequencyHz);
}

// The timetable panel: a redraw is decided on page-0 passes once the head has passed the last
// redraw point, drawn on that pass and on the following page-1 pass.
void TimetablePanel(Simulator& sim) {
    PanelSchedule& panel = sim.drive.panel;
    const std::int16_t head = sim.drive.motion.headPoint;
    const RoutePoint& point = sim.route[head];
    if (sim.drawPage == 0 && head > panel.panelRefreshPoint) {
        panel.panelRefresh = head > panel.panelRefreshPoint + 19 || point.speedIndicator ||
                             point.mainSignal || point.boardText.View() > lastPlainBoard;
        if (point.platform != 0) panel.panelRefresh = false;
    }
    if (panel.panelRefresh) {
        sim.machine.graphics.SetViewPort(panelListX1, panelListY1, panelListX2, panelListY2, true);
        pending::DrawCabFahrplanList(sim.machine, sim.route, head);
    }
    if (panel.panelRefresh && sim.drawPage == 1) {
        panel.panelRefreshPoint = head;
        panel.panelRefresh = false;
    }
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
    p.lzbActive = loco.hasLzb && sim.route[head].lzb;
    p.tiltSupervision = loco.tilting && head > 20 && !p.lzbActive;
    const auto supervise = [&](bool tilting) {
        pending::LzbSupervision(sim.route, loco, lzb.lzbWindow, lzb.lzbTargetIndex, lzb.lzbScanLeft,
                                lzb.lzbTargetDistance, lzb.lzbTargetSpeed, lzb.lzbTargetWork,
                                lzb.lzbPermittedSpeed, lzb.lzbCandidate, d.controls.brakeCommand,
                                d.controls.powerSetting, lzb.lzbAutoActive, m.speedKmh, head,
                                m.tailPoint, sim.train.maxSpeed, sim.lengthClass, m.acceleration,
                                sim.brakeCurveDecel, sim.autoBrakeDecel,
                                d.controls.brakeApplication, m.trainPosition, tilting);
    };
    if (p.tiltSupervision) supervise(true);
    if (p.lzbActive) {
        supervise(false);
        sim.route[head].magnetMark = false;
        d.controls.tractionActual = d.controls.powerSetting * 10;
    } else {
        MagnetState& mag = d.magnets;
        pending::VigilanceMagnetStep(
            sim.route[head], sim.route[head - 1], sim.route[head + 1], sim.train, mag.magnetPending,
            mag.restrictiveWindow, p.ackPressed, p.forcedBrake, mag.ackTimer, mag.restrictiveTimer,
            d.carried.frameDt, m.speedKmh, p.tiltSupervision);
        if (!p.tiltSupervision) {
            pending::ResetLzbState(lzb.lzbScanLeft, lzb.lzbWindow, lzb.lzbTargetSpeed,
                                   lzb.lzbPermittedSpeed, lzb.lzbTargetDistance, lzb.lzbAutoActive,
                                   p.tiltSupervision);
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
    const Loco& loco = *sim.loco;
    const Motion& m = d.motion;
    const Protection& p = d.protection;
    const DriverControls& c = d.controls;
    const CarriedState& carried = d.carried;
    const std::int16_t head = m.headPoint;

    SelectPageAndClear(graphics, sim.drawPage, 0, sim.screenMaxY / 2, (sim.screenMaxX / 3) * 2,
                       sim.screenMaxY, 0);
    d.protection.limitAtHead = sim.route[head].trackSpeed;
    pending::UpdateInstruments(
        machine, loco, sim.train, d.punctuality.cabMessage, sim.sectionNames[head / 10],
        m.trainPosition, m.acceleration, m.tractiveForce, d.clock.simTime, m.speedKmh,
        c.powerSetting, static_cast<std::int16_t>(Round(c.brakeApplication)), sim.lengthClass,
        p.sifaAlarm, carried.sifaWarnLamp, p.blinkPhase, p.forcedBrake, carried.slipFlag,
        carried.showStatus, c.showMessage, c.showSectionName, d.lzb.lzbPermittedSpeed,
        d.lzb.lzbTargetSpeed, d.lzb.lzbTargetDistance, p.limitAtHead, sim.route[head].gradient,
        loco.axleCount, p.lzbActive, p.tiltSupervision, c.whistleOn, d.magnets.magnetPending,
        sim.route[head + 1].signalState);

    // The geometry twice with the same inputs: the second run works on the first one's rows.
    for (int run = 0; run < 2; ++run) {
        pending::ComputeCabRowFactors(m.trainPosition, sim.aspectRatio, head, c.altProjection);
        pending::ComputeCabRowOffsets(sim.route, head);
        pending::ComputeCabRowGeometry(sim.route, loco, head);
    }

    SelectPageAndClear(graphics, sim.drawPage, loco.cabViewX, 0, loco.cabViewX + cabViewWidth,
                       cabViewY2, cabViewColour);
    pending::DrawCabView(machine, sim.route, sim.sceneryBytes, head, carried.brightnessLevel,
                         p.blinkPhase, sim.electrified, sim.signalSystem, c.weatherFactor);
    pending::DrawCabOverlay(machine, p.abortQuestion, c.altProjection, c.soundOff, c.showMessage,
                            c.showSectionName, sim.route[head + 1].scenery == tunnel,
                            carried.showStatus, c.weatherFactor, carried.frameDt, d.clock.simTime,
                            loco);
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
    const std::int16_t maxX = sim.screenMaxX, maxY = sim.screenMaxY;
    StartGraphics(machine, sim.graphicsRegistered, sim.screenMaxX, sim.screenMaxY, sim.aspectRatio);
    // The first step computes the level, the next sixteen set the palette entries.
    for (int step = 0; step < paletteStepsToFull; ++step) {
        pending::DaylightPaletteStep(machine, sim.paletteStep, d.carried.brightnessLevel,
                                     d.clock.simTime, d.controls.weatherFactor, sim.halfDayLength,
                                     sim.solarNoon, d.controls.manualBrightness);
        if (sim.paletteStep == 16) break;
    }
    graphics.SetVisualPage(0);
    for (sim.drawPage = 0; sim.drawPage <= 1; ++sim.drawPage) {
        machine.console.ResetWindow();
        machine.console.SetDirectVideo(false);
        SelectPageAndClear(graphics, sim.drawPage, 0, 0, maxX, maxY, 0);
    }
    for (sim.drawPage = 0; sim.drawPage <= 1; ++sim.drawPage) {
        SelectPageAndClear(graphics, sim.drawPage, (maxX / 3) * 2, maxY / 2 - 2, maxX, maxY, 0);
        pending::DrawCabFahrplanHeader(machine, *sim.loco, sim.train);
        graphics.SetViewPort(panelListX1, panelListY1, panelListX2, panelListY2, true);
        pending::DrawCabFahrplanList(machine, sim.route, firstListPoint);
    }
    d.protection.lzbActive = false;
    for (sim.drawPage = 0; sim.drawPage <= 1; ++sim.drawPage) {
        SelectPageAndClear(graphics, sim.drawPage, 0, maxY / 2, (maxX / 3) * 2, maxY, 0);
        pending::DrawInstrumentDials(machine, *sim.loco, sim.aspectRatio);
    }
    d.protection.tiltSupervision = false;
    sim.drawPage = 0;
    sim.shownPage = 1;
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
    Route& route = sim.route;
    Loco& loco = *sim.loco;
    TrainData& train = sim.train;
    Drive& d = sim.drive;
    Motion& m = d.motion;
    Protection& p = d.protection;
    DriverControls& c = d.controls;

    RecordHeadPoint(d.recordings, m.headPoint, d.clock.simTime, m.speedKmh);
    p.blinkPhase = Trunc(d.clock.simTime * 1.5) % 2 == 0;

    DrivingKey key;
    PollKey(machine, key.key, key.ext);
    DriverInputAndDynamics(key, route, loco, train, c, p, d.carried, m, m.headPoint, m.tailPoint,
                           m.speedKmh, d.clock.simTime, d.carried.frameDt, machine.random);

    pending::DaylightPaletteStep(machine, sim.paletteStep, d.carried.brightnessLevel,
                                 d.clock.simTime, c.weatherFactor, sim.halfDayLength, sim.solarNoon,
                                 c.manualBrightness);

    machine.graphics.SetVisualPage(sim.shownPage);
    machine.graphics.SetActivePage(sim.drawPage);

    AdvanceClockAndMotion(machine, m, d.clock, d.carried.frameDt, p.abortQuestion, m.acceleration,
                          m.tractiveForce, train.length);
    if (p.abortQuestion) machine.NoSound();

    pending::UpdateSignalAspects(route, p.blinkPhase, m.headPoint, sim.drawPage, d.clock.simTime,
                                 d.punctuality.currentDelay);
    TimetablePanel(sim);
    TrainProtection(sim);
    if (!p.lzbActive || train.supervisedSpeed > 0)
        CheckOverspeedBrake(route, p.forcedBrake, d.tally.kmFlags[1], train, loco, m.speedKmh,
                            m.headPoint);

    DrawDrivingScreen(sim);

    pending::TallyKilometre(d.tally.kmTallies, d.tally.kmFlags, m.headPoint);
    SoundInputs in;
    in.brakeApplication = c.brakeApplication;
    in.simTime = d.clock.simTime;
    in.speedKmh = m.speedKmh;
    in.traction = static_cast<std::int16_t>(Trunc(c.tractionActual));
    in.lzbPermittedSpeed = d.lzb.lzbPermittedSpeed;
    in.headPoint = m.headPoint;
    in.tailPoint = m.tailPoint;
    const PassTone tone =
        UpdateSoundAndChecks(route, p, d.carried, d.magnets, d.tally.kmFlags[1], train, loco,
                             c.soundOff, c.whistleOn, d.punctuality.cabMessage, in, machine.random);
    PlayTone(machine, tone);

    Punctuality& punctuality = d.punctuality;
    pending::UpdateStationMessage(route, p.endFlag, p.endReason, punctuality.lateCount,
                                  punctuality.cabMessage, sim.departureOrderTime,
                                  punctuality.currentDelay, m.headPoint, m.speedKmh, train.maxSpeed,
                                  sim.lengthClass, d.clock.simTime, train.category);
    CheckRideComfort(d.tally.kmFlags[2], m.speedKmh, route[m.headPoint].trackSpeed,
                     d.lzb.lzbPermittedSpeed, m.acceleration);

    SwapPages(sim.drawPage, sim.shownPage);
}

void EndDrive(Simulator& sim) {
    Machine& machine = sim.machine;
    Drive& d = sim.drive;
    machine.NoSound();
    pending::TallyKilometre(d.tally.kmTallies, d.tally.kmFlags, 0);
    machine.graphics.SetActivePage(0);
    machine.graphics.SetVisualPage(0);
    pending::ShowRunEvaluation(
        machine, sim.route, d.tally.kmTallies, d.punctuality.lateCount, d.protection.endReason,
        d.motion.headPoint, d.carried.brightnessLevel, sim.lengthClass, d.clock.simTime,
        d.motion.energyUsed, sim.plannedEnergy, sim.train.mass, sim.train.category);
    if (d.motion.headPoint > 49)
        pending::ShowRunDiagrams(machine, sim.route, d.recordings.timeAtPoint,
                                 d.recordings.speedAtPoint, sim.plannedSpeedAtPoint, *sim.loco,
                                 d.clock.simTime, d.motion.headPoint, 0, sim.train.maxSpeed,
                                 d.protection.endReason);
}

void RunDrive(Simulator& sim) {
    StartDrive(sim);
    while (!sim.drive.protection.endFlag) DrivePass(sim);
    EndDrive(sim);
}
