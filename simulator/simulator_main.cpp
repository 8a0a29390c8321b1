// The simulator's main program: start-up, the main cycle from the title screen through the
// route choice and the train set-up to the drive, and the farewell.
#include <cstdint>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "common/route_pages.h"
#include "common/title_screen.h"
#include "platform/key_codes.h"
#include "simulator/buchfahrplan.h"
#include "simulator/drive_loop.h"
#include "simulator/fahrplan_screens.h"
#include "simulator/loco_catalogue.h"
#include "simulator/multiple_traction.h"
#include "simulator/route_dialog.h"
#include "simulator/route_facts.h"
#include "simulator/simulator.h"
#include "simulator/timetable.h"
#include "simulator/track_assignment.h"
#include "simulator/train_mass.h"
#include "simulator/train_setup.h"

namespace {

// Steps 1 and 2 of a cycle: a new random sequence and the state of a drive that has not begun.
void ResetForCycle(Simulator& sim) {
    Machine& machine = sim.machine;
    machine.Randomize();
    StartCycle(sim.drive, machine.SecondsOfDay());
    StartDisplayCycle(sim.display);
    EnableBeep(sim.beepOn);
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
    RouteSet& set = sim.routeSet;
    for (;;) {
        ChooseAndLoadRoute(machine, set, sim.setUp.loadOk, sim.drive.protection.endFlag);
        if (sim.drive.protection.endFlag) return false;
        if (!sim.setUp.loadOk) continue;
        DrawRouteProfile(machine, set.route, set.sectionNames, set.name, set.attributes);
        DrawRouteMap(machine, set.route, set.name);
        AskOtherRoute(machine, sim.setUp.keepRoute);
        if (sim.setUp.keepRoute) return true;
    }
}

// The mass check and the tail of the standing train behind its head.
void CheckTrainMass(Simulator& sim) {
    Motion& motion = sim.drive.motion;
    DetermineTrainMass(sim.machine, sim.routeSet.route, *sim.loco, sim.train, motion);
    motion.tailPoint = static_cast<std::int16_t>(PointAt(motion.trainPosition - sim.train.length));
}

// The set-up loops: locomotive, traction, train, tracks, mass and timetable, until the user
// confirms the vehicle and then the train and timetable. False when the user quits in the
// catalogue.
bool SetUpTrainAndFahrplan(Simulator& sim) {
    Machine& machine = sim.machine;
    Route& route = sim.routeSet.route;
    SetUp& setUp = sim.setUp;
    do {
        setUp.timetableMade = false;
        do {
            // A kept timetable needs a locomotive that may pull its category.
            do {
                sim.loco.reset();
                bool quit = false;
                sim.loco =
                    LocoInit(machine, sim.routeSet.attributes.electrified, setUp.loadOk, quit);
                if (quit) {
                    sim.drive.protection.endFlag = true;
                    return false;
                }
            } while (setUp.timetableMade && !sim.loco->AllowsCategory(setUp.chosenCategory));
            Loco& loco = *sim.loco;
            if (loco.multiTraction) ChooseMultipleTraction(machine, loco);
            SetUpTrain(machine, route, sim.routeSet.sectionNames, loco, sim.train,
                       setUp.timetableMade);
            if (setUp.timetableMade) {
                CheckTrainMass(sim);
                route[startStationPoint].departureTime =
                    static_cast<float>(setUp.savedDepartureTime);
            } else {
                AssignTracks(machine, route, sim.train);
                setUp.plan.energy = 0;
                CheckTrainMass(sim);
                BuildFahrplan(machine, route, loco, sim.train, setUp.plan,
                              sim.drive.punctuality.cabMessage);
                setUp.timetableMade = true;
                setUp.chosenCategory = sim.train.category;
                setUp.savedDepartureTime = route[startStationPoint].departureTime;
            }
            ShowTrainData(machine, sim.train);
            ShowFahrplan(machine, route);
            ConfirmVehicleChoice(machine, setUp.keepVehicle);
        } while (!setUp.keepVehicle);
        ConfirmTrainAndFahrplan(machine, setUp.timetableMade);
    } while (!setUp.timetableMade);
    return true;
}

// Graphics start with the simulator's registration flag and screen size.
void StartScreen(Simulator& sim) {
    ScreenSetUp& screen = sim.screen;
    StartGraphics(sim.machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                  screen.aspectRatio);
}

}  // namespace

void AskOtherRoute(Machine& machine, bool& keepRoute) {
    Graphics& graphics = machine.graphics;
    ClearGraphicsScreen(machine);
    graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 6);
    graphics.OutTextXY(320, 100, "[ESC] ... andere Strecke auswählen"_cp);
    graphics.SetColor(colourWhite);
    graphics.OutTextXY(320, 170, "[ENTER] ... weiter");
    graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    keepRoute = ReadKeyFromSet(machine, "\r\x1b") == key::enter;
}

void ConfirmVehicleChoice(Machine& machine, bool& keepVehicle) {
    Console& console = machine.console;
    console.WriteLn();
    console.WriteLn(
        "[ESC]...anderen Fahrzeuge für DIESE ZUGGATTUNG und DIESEN FAHRPLAN auswählen"_cp);
    console.TextColor(15);
    console.WriteLn("[ENTER]...weiter mit dieser Auswahl");
    console.TextColor(7);
    keepVehicle = ReadKeyFromSet(machine, "\r\x1b") == key::enter;
}

void ConfirmTrainAndFahrplan(Machine& machine, bool& timetableMade) {
    Console& console = machine.console;
    console.WriteLn();
    console.WriteLn("[ESC]...Neue Auswahl für Zug und Fahrplan"_cp);
    console.TextColor(15);
    console.WriteLn("[ENTER]...weiter mit dieser Auswahl");
    console.TextColor(7);
    timetableMade = ReadKeyFromSet(machine, "\r\x1b") == key::enter;
}

int SimulatorMain(Simulator& sim) {
    Machine& machine = sim.machine;
    sim.screen.graphicsRegistered = 0;
    machine.console.ClrScr();
    machine.console.TextColor(7);
    machine.console.TextBackground(0);
    StartScreen(sim);
    for (;;) {
        ResetForCycle(sim);
        ShowTitleScreen(machine, "KOLUMAR", "2.90 - QT", simulatorCreditText, 15);
        AllocateRoute(sim.routeSet.route);
        MakeSceneryBytes(sim.display.sceneryBytes, machine.random);
        ComputeSunTimes(machine, sim.display.daylight);
        sim.setUp.loadOk = true;
        sim.setUp.printBuchfahrplan = false;

        if (!ChooseRoute(sim)) {
            LeaveGraphics(machine);
            return Farewell(machine);
        }
        LeaveGraphics(machine);
        ShowRouteFacts(machine, sim.routeSet, sim.setUp.printBuchfahrplan);
        if (!SetUpTrainAndFahrplan(sim)) return Farewell(machine);

        sim.drive.controls.weatherFactor = 1.0;
        sim.drive.protection.tiltSupervision = sim.loco->tilting;
        ComputeSupervisionDecelerations(sim.setUp.brakeCurveDecel, sim.setUp.autoBrakeDecel,
                                        sim.train.brakePercentage,
                                        sim.drive.protection.tiltSupervision);
        if (sim.setUp.printBuchfahrplan)
            PrintBuchfahrplan(machine, sim.routeSet, *sim.loco, sim.train);

        RunDrive(sim);
        ReleaseRoute(sim.routeSet.route);
    }
}
