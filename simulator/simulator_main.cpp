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

// How the route choice or the set-up ended: ready for what follows, or the user quit.
enum class SetUpResult { Ready, Quit };

// The answer of a key from {Enter, Esc}.
ChoiceAnswer ReadChoiceAnswer(Machine& machine) {
    return ReadKeyFromSet(machine, "\r\x1b") == key::enter ? ChoiceAnswer::Keep
                                                           : ChoiceAnswer::ChooseAnew;
}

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
// whether to keep it, until the user keeps one or quits in the dialog.
SetUpResult ChooseRoute(Simulator& sim) {
    Machine& machine = sim.machine;
    RouteSet& set = sim.routeSet;
    for (;;) {
        if (ChooseAndLoadRoute(machine, set) == RouteDialogResult::Quit) return SetUpResult::Quit;
        DrawRouteProfile(machine, set.route, set.sectionNames, set.name, set.attributes);
        DrawRouteMap(machine, set.route, set.name);
        if (AskOtherRoute(machine) == ChoiceAnswer::Keep) return SetUpResult::Ready;
    }
}

// The set-up loops: locomotive, traction, train, tracks, mass and timetable, until the user
// confirms the vehicle and then the train and timetable, or quits in the catalogue.
SetUpResult SetUpTrainAndFahrplan(Simulator& sim) {
    Machine& machine = sim.machine;
    Route& route = sim.routeSet.route;
    SetUp& setUp = sim.setUp;
    do {
        setUp.timetableMade = false;
        do {
            // A kept timetable needs a locomotive that may pull its category.
            do {
                sim.loco.reset();
                sim.loco = LocoInit(machine, sim.routeSet.attributes.electrified);
                if (!sim.loco) return SetUpResult::Quit;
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
                MakeFahrplan(sim);
                setUp.timetableMade = true;
                setUp.chosenCategory = sim.train.category;
                setUp.savedDepartureTime = route[startStationPoint].departureTime;
            }
            ShowTrainData(machine, sim.train);
            ShowFahrplan(machine, route);
        } while (ConfirmVehicleChoice(machine) == ChoiceAnswer::ChooseAnew);
        setUp.timetableMade = ConfirmTrainAndFahrplan(machine) == ChoiceAnswer::Keep;
    } while (!setUp.timetableMade);
    return SetUpResult::Ready;
}

// Graphics start with the simulator's registration flag and screen size.
void StartScreen(Simulator& sim) {
    ScreenSetUp& screen = sim.screen;
    StartGraphics(sim.machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                  screen.aspectRatio);
}

}  // namespace

void CheckTrainMass(Simulator& sim) {
    Motion& motion = sim.drive.motion;
    DetermineTrainMass(sim.machine, sim.routeSet.route, *sim.loco, sim.train, motion);
    motion.tailPoint = static_cast<std::int16_t>(PointAt(motion.trainPosition - sim.train.length));
}

void MakeFahrplan(Simulator& sim) {
    Route& route = sim.routeSet.route;
    AssignTracks(sim.machine, route, sim.train);
    sim.setUp.plan.energy = 0;
    CheckTrainMass(sim);
    BuildFahrplan(sim.machine, route, *sim.loco, sim.train, sim.setUp.plan,
                  sim.drive.punctuality.cabMessage);
}

void PrepareDrive(Simulator& sim) {
    sim.drive.controls.weatherFactor = 1.0;
    sim.drive.protection.tiltSupervision = sim.loco->tilting;
    ComputeSupervisionDecelerations(sim.setUp.brakeCurveDecel, sim.setUp.autoBrakeDecel,
                                    sim.train.brakePercentage,
                                    sim.drive.protection.tiltSupervision);
    if (sim.setUp.printBuchfahrplan)
        PrintBuchfahrplan(sim.machine, sim.routeSet, *sim.loco, sim.train);
}

ChoiceAnswer AskOtherRoute(Machine& machine) {
    Graphics& graphics = machine.graphics;
    ClearGraphicsScreen(machine);
    graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 6);
    graphics.OutTextXY(320, 100, "[ESC] ... andere Strecke auswählen"_cp);
    graphics.SetColor(colourWhite);
    graphics.OutTextXY(320, 170, "[ENTER] ... weiter");
    graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    return ReadChoiceAnswer(machine);
}

ChoiceAnswer ConfirmVehicleChoice(Machine& machine) {
    Console& console = machine.console;
    console.WriteLn();
    console.WriteLn(
        "[ESC]...anderen Fahrzeuge für DIESE ZUGGATTUNG und DIESEN FAHRPLAN auswählen"_cp);
    console.TextColor(15);
    console.WriteLn("[ENTER]...weiter mit dieser Auswahl");
    console.TextColor(7);
    return ReadChoiceAnswer(machine);
}

ChoiceAnswer ConfirmTrainAndFahrplan(Machine& machine) {
    Console& console = machine.console;
    console.WriteLn();
    console.WriteLn("[ESC]...Neue Auswahl für Zug und Fahrplan"_cp);
    console.TextColor(15);
    console.WriteLn("[ENTER]...weiter mit dieser Auswahl");
    console.TextColor(7);
    return ReadChoiceAnswer(machine);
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
        sim.setUp.printBuchfahrplan = false;

        if (ChooseRoute(sim) == SetUpResult::Quit) {
            LeaveGraphics(machine);
            return Farewell(machine);
        }
        LeaveGraphics(machine);
        sim.setUp.printBuchfahrplan =
            ShowRouteFacts(machine, sim.routeSet) == BuchfahrplanChoice::Print;
        if (SetUpTrainAndFahrplan(sim) == SetUpResult::Quit) return Farewell(machine);

        PrepareDrive(sim);
        RunDrive(sim);
        ReleaseRoute(sim.routeSet.route);
    }
}
