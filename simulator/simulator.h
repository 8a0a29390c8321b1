// The simulator's program-wide state: the route set, the train, the set-up's and the drive's
// state and the driving screen's, owned by one object that lives as long as the program.
#pragma once

#include <cstdint>
#include <memory>

#include "cabview/display_state.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/machine.h"
#include "routefiles/route_set.h"
#include "simulator/timetable.h"

// The graphics start's results, kept for the next start.
struct ScreenSetUp {
    std::int16_t graphicsRegistered = 0;
    std::int16_t screenMaxX = 0, screenMaxY = 0;
    double aspectRatio = 0;
};

// What the route choice and the train set-up decide for the drive, kept from cycle to cycle
// where a kept timetable needs it.
struct SetUp {
    bool printBuchfahrplan = false;
    bool timetableMade = false;
    std::uint8_t chosenCategory = 0;  // the category of the kept timetable
    double savedDepartureTime = 0;    // s of day, of the kept timetable
    PlannedRun plan;
    double brakeCurveDecel = 0;  // m/s^2
    double autoBrakeDecel = 0;   // m/s^2
};

struct Simulator {
    explicit Simulator(Machine& machine) : machine(machine) {}
    Machine& machine;

    RouteSet routeSet;
    std::unique_ptr<Loco> loco;  // null until the first catalogue
    TrainData train;
    SetUp setUp;
    ScreenSetUp screen;
    Drive drive;
    DisplayState display;  // the driving screen
    bool beepOn = true;    // the beep switch
};

// The simulator's main program: start-up and the main cycle, repeated until the user quits in
// the route dialog or the locomotive catalogue. Returns the program's exit code (0 after the
// farewell); a graphics start that fails ends the program with exit code 1 at once.
int SimulatorMain(Simulator& sim);

// The mass check of the train set up, and the tail of the standing train behind its head.
void CheckTrainMass(Simulator& sim);
// A new timetable for the train set up: the tracks through the stations, the mass check, then
// the timetable calculation.
void MakeFahrplan(Simulator& sim);
// What follows the set-up before the drive: clear weather, the tilting flag and the
// supervision decelerations of the train, and the route book printed when it was asked for.
void PrepareDrive(Simulator& sim);

// The answer to a question of the set-up: Enter keeps what was chosen, Esc chooses anew.
enum class ChoiceAnswer { Keep, ChooseAnew };

// The question after the route pages (graphics); choosing anew takes another route.
ChoiceAnswer AskOtherRoute(Machine& machine);
// The question after the timetable screens (text); choosing anew takes another vehicle for the
// same category and timetable.
ChoiceAnswer ConfirmVehicleChoice(Machine& machine);
// The last question of the set-up (text); choosing anew chooses train and timetable anew.
ChoiceAnswer ConfirmTrainAndFahrplan(Machine& machine);
