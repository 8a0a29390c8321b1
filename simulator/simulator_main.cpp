// The simulator's main program: start-up, the main cycle from the title screen through the
// route choice and the train set-up to the drive, and the farewell.
#include <cstdint>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "common/title_screen.h"
#include "platform/numbers.h"
#include "simulator/buchfahrplan.h"
#include "simulator/drive_loop.h"
#include "simulator/fahrplan_screens.h"
#include "simulator/loco_catalogue.h"
#include "simulator/multiple_traction.h"
#include "simulator/route_dialog.h"
#include "simulator/route_facts.h"
#include "common/route_pages.h"
#include "simulator/simulator.h"
#include "simulator/timetable.h"
#include "simulator/track_assignment.h"
#include "simulator/train_mass.h"
#include "simulator/train_setup.h"

namespace {

constexpr std::uint8_t enter = 13;

// Steps 1 and 2 of a cycle: a new random sequence and the state of a drive that has not begun.
void ResetForCycle(Simulator& sim) {
    Machine& machine = sim.machine;
    machine.Randomize();
    sim.forcedBrake = sim.endFlag = sim.sifaAlarm = sim.ackPressed = false;
    sim.altProjection = sim.abortQuestion = sim.soundOff = sim.whistleOn = false;
    sim.showMessage = sim.showSectionName = true;
    sim.endReason = -1;

    sim.simTime = machine.SecondsOfDay();
    sim.manualBrightness = false;
    sim.trainPosition = 1025;
    sim.headPoint = static_cast<std::int16_t>(Trunc(sim.trainPosition * 0.02));
    sim.tailPoint = sim.headPoint;
    sim.velocity = 0;
    sim.speedKmh = sim.powerSetting = 0;
    sim.acceleration = 0;
    sim.brakeApplication = 50;
    sim.lastSifaTime = sim.simTime;
    sim.tractiveForce = sim.tractionActual = 0;
    sim.brakeCommand = sim.lateCount = 0;
    sim.kmTallies = {};
    sim.kmFlags = {};
    sim.cabMessage = Text<40>(" ");
    sim.energyUsed = 0;
    EnableBeep(sim.beepOn);
    StartCycle(sim.drive, sim.simTime);
    StartDisplayCycle(sim.display);
}

// The farewell on the text screen; the program's exit code.
int Farewell(Machine& machine) {
    Console& console = machine.console;
    console.TextBackground(0);
    console.TextColor(7);
    console.ClrScr();
    console.WriteLn("Auf Wiedersehen beim nächsten KOLUMAR !"_cp);
    console.WriteLn();
    machine.Present();
    return 0;
}

// The route loop: the dialog until a route is loaded, its profile and map, and the question
// whether to keep it. False when the user quits in the dialog.
bool ChooseRoute(Simulator& sim) {
    Machine& machine = sim.machine;
    for (;;) {
        ChooseAndLoadRoute(machine, sim.route, sim.routeName, sim.sectionNames, sim.signalSystem,
                           sim.electrified, sim.loadOk, sim.endFlag);
        if (sim.endFlag) return false;
        if (!sim.loadOk) continue;
        DrawRouteProfile(machine, sim.route, sim.sectionNames, sim.routeName, sim.electrified,
                         sim.signalSystem);
        DrawRouteMap(machine, sim.route, sim.routeName);
        AskOtherRoute(machine, sim.keepRoute);
        if (sim.keepRoute) return true;
    }
}

// The mass check and the tail of the standing train behind its head.
void CheckTrainMass(Simulator& sim) {
    DetermineTrainMass(sim.machine, sim.route, *sim.loco, sim.train.mass, sim.train.length,
                       sim.trainPosition, sim.train.maxSpeed, sim.lengthClass, sim.headPoint,
                       sim.train.category);
    sim.tailPoint = static_cast<std::int16_t>(Trunc((sim.trainPosition - sim.train.length) * 0.02));
}

// The set-up loops: locomotive, traction, train, tracks, mass and timetable, until the user
// confirms the vehicle and then the train and timetable. False when the user quits in the
// catalogue.
bool SetUpTrainAndFahrplan(Simulator& sim) {
    Machine& machine = sim.machine;
    Route& route = sim.route;
    do {
        sim.timetableMade = false;
        do {
            // A kept timetable needs a locomotive that may pull its category.
            do {
                sim.loco.reset();
                bool quit = false;
                sim.loco = LocoInit(machine, sim.electrified, sim.loadOk, quit);
                if (quit) {
                    sim.endFlag = true;
                    return false;
                }
            } while (sim.timetableMade && !sim.loco->AllowsCategory(sim.chosenCategory));
            Loco& loco = *sim.loco;
            if (loco.multiTraction) ChooseMultipleTraction(machine, loco);
            SetUpTrain(machine, route, sim.sectionNames, loco, sim.train, sim.electrified,
                       sim.timetableMade);
            if (sim.timetableMade) {
                CheckTrainMass(sim);
                route[20].departureTime = static_cast<float>(sim.savedDepartureTime);
            } else {
                AssignTracks(machine, route, sim.train);
                sim.plannedEnergy = 0;
                CheckTrainMass(sim);
                BuildFahrplan(machine, route, sim.plannedSpeedAtPoint, sim.departureOrderTime,
                              sim.plannedEnergy, sim.cabMessage, loco, sim.train.mass,
                              sim.train.length, sim.trainPosition, sim.train.maxSpeed,
                              sim.lengthClass, sim.headPoint, sim.train.category);
                sim.timetableMade = true;
                sim.chosenCategory = sim.train.category;
                sim.savedDepartureTime = route[20].departureTime;
            }
            ShowTrainData(machine, sim.train);
            ShowFahrplan(machine, route);
            ConfirmVehicleChoice(machine, sim.keepVehicle);
        } while (!sim.keepVehicle);
        ConfirmTrainAndFahrplan(machine, sim.timetableMade);
    } while (!sim.timetableMade);
    return true;
}

}  // namespace

void AskOtherRoute(Machine& machine, bool& keepRoute) {
    Graphics& graphics = machine.graphics;
    ClearGraphicsScreen(machine);
    graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 6);
    graphics.OutTextXY(320, 100, "[ESC] ... andere Strecke auswählen"_cp);
    graphics.SetColor(13);
    graphics.OutTextXY(320, 170, "[ENTER] ... weiter");
    graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    keepRoute = ReadKeyFromSet(machine, "\r\x1b") == enter;
}

void ConfirmVehicleChoice(Machine& machine, bool& keepVehicle) {
    Console& console = machine.console;
    console.WriteLn();
    console.WriteLn(
        "[ESC]...anderen Fahrzeuge für DIESE ZUGGATTUNG und DIESEN FAHRPLAN auswählen"_cp);
    console.TextColor(15);
    console.WriteLn("[ENTER]...weiter mit dieser Auswahl");
    console.TextColor(7);
    keepVehicle = ReadKeyFromSet(machine, "\r\x1b") == enter;
}

void ConfirmTrainAndFahrplan(Machine& machine, bool& timetableMade) {
    Console& console = machine.console;
    console.WriteLn();
    console.WriteLn("[ESC]...Neue Auswahl für Zug und Fahrplan"_cp);
    console.TextColor(15);
    console.WriteLn("[ENTER]...weiter mit dieser Auswahl");
    console.TextColor(7);
    timetableMade = ReadKeyFromSet(machine, "\r\x1b") == enter;
}

int SimulatorMain(Simulator& sim) {
    Machine& machine = sim.machine;
    sim.graphicsRegistered = 0;
    machine.console.ClrScr();
    machine.console.TextColor(7);
    machine.console.TextBackground(0);
    StartGraphics(machine, sim.graphicsRegistered, sim.screenMaxX, sim.screenMaxY, sim.aspectRatio);
    for (;;) {
        ResetForCycle(sim);
        ShowTitleScreen(machine, "KOLUMAR", "2.90 - QT", simulatorCreditText, 15);
        AllocateRoute(sim.route);
        MakeSceneryBytes(sim.display.sceneryBytes, machine.random);
        ComputeSunTimes(machine, sim.display.daylight);
        sim.loadOk = true;
        sim.printBuchfahrplan = false;

        if (!ChooseRoute(sim)) {
            LeaveGraphics(machine);
            return Farewell(machine);
        }
        LeaveGraphics(machine);
        ShowRouteFacts(machine, sim.route, sim.sectionNames, sim.printBuchfahrplan, sim.routeName,
                       sim.electrified, sim.signalSystem);
        if (!SetUpTrainAndFahrplan(sim)) return Farewell(machine);

        sim.weatherFactor = 1.0;
        sim.tiltSupervision = sim.loco->tilting;
        ComputeSupervisionDecelerations(sim.brakeCurveDecel, sim.autoBrakeDecel,
                                        sim.train.brakePercentage, sim.tiltSupervision);
        if (sim.printBuchfahrplan)
            PrintBuchfahrplan(machine, sim.route, *sim.loco, sim.train, sim.sectionNames,
                              sim.routeName, sim.electrified, sim.signalSystem);

        // The set-up's results the drive starts from.
        sim.drive.motion.trainPosition = sim.trainPosition;
        sim.drive.motion.headPoint = sim.headPoint;
        sim.drive.motion.tailPoint = sim.tailPoint;
        sim.drive.punctuality.cabMessage = sim.cabMessage;
        sim.drive.controls.weatherFactor = sim.weatherFactor;
        RunDrive(sim);
        ReleaseRoute(sim.route);
    }
}
