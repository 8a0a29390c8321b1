// The simulator's program-wide state: every variable of the main cycle and the drive, owned
// by one object that lives as long as the program.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cabview/display_state.h"
#include "common/route.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "common/route_names.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "driving/train.h"

struct Simulator {
    explicit Simulator(Machine& machine) : machine(machine) {}
    Machine& machine;

    // The drive's state.
    Drive drive;

    // Route and route attributes.
    Route route;
    RouteName routeName;
    SectionNames sectionNames;
    bool electrified = false;
    std::uint8_t signalSystem = 0;
    bool loadOk = false;
    bool keepRoute = false;
    bool printBuchfahrplan = false;
    bool beepOn = true;  // the beep switch

    // Set-up results.
    std::unique_ptr<Loco> loco;  // null until the first catalogue
    TrainData train;
    bool timetableMade = false;
    bool keepVehicle = false;
    std::uint8_t chosenCategory = 0;
    double savedDepartureTime = 0;                                    // s of day
    double plannedEnergy = 0;                                         // J
    double departureOrderTime = 0;                                    // s of day
    std::array<std::int16_t, routePoints + 1> plannedSpeedAtPoint{};  // km/h, index 1..2040
    std::int16_t lengthClass = 0;                                     // 1..4
    double brakeCurveDecel = 0;                                       // m/s^2
    double autoBrakeDecel = 0;                                        // m/s^2

    // Screen, daylight and tables.
    std::int16_t graphicsRegistered = 0;
    std::int16_t screenMaxX = 0, screenMaxY = 0;
    double aspectRatio = 0;
    std::int16_t brightnessLevel = 0;
    bool manualBrightness = false;
    DisplayState display;  // the driving screen

    // Motion and clock.
    double trainPosition = 0;  // m
    std::int16_t headPoint = 0, tailPoint = 0;
    double velocity = 0;  // m/s, signed
    std::int16_t speedKmh = 0;
    double acceleration = 0;   // m/s^2
    double tractiveForce = 0;  // N
    double simTime = 0;        // s of day
    double wallClock = 0;      // s of day
    double frameDt = 0;        // s
    double energyUsed = 0;     // J

    // Driver controls and switches.
    std::int16_t powerSetting = 0;  // percent
    double tractionActual = 0;      // tenths of a percent
    double brakeApplication = 0;    // percent
    std::int16_t brakeCommand = 0;  // -1 release, 0 hold, 1 apply, 25 light brake
    double weatherFactor = 0;
    bool showStatus = false, showMessage = false, showSectionName = false;
    bool altProjection = false, soundOff = false, whistleOn = false;

    // Protection, messages and end.
    bool endFlag = false;
    std::int16_t endReason = 0;
    bool abortQuestion = false;
    bool forcedBrake = false;
    double lastSifaTime = 0;  // s of day
    bool sifaAlarm = false, sifaWarnLamp = false;
    bool ackPressed = false;
    bool slipFlag = false;
    bool blinkPhase = false;
    bool magnetPending = false, restrictiveWindow = false;
    double ackTimer = 0, restrictiveTimer = 0;  // s
    bool lzbActive = false, tiltSupervision = false, lzbAutoActive = false;
    std::int16_t lzbWindow = 0, lzbScanLeft = 0, lzbTargetIndex = 0, lzbTargetDistance = 0,
                 lzbTargetSpeed = 0, lzbTargetWork = 0, lzbPermittedSpeed = 0, lzbCandidate = 0;
    std::int16_t limitAtHead = 0;  // km/h
    double currentDelay = 0;       // s
    std::int16_t lateCount = 0;
    Text<40> cabMessage;
    std::array<std::int16_t, 3> kmTallies{};
    std::array<std::int16_t, 3> kmFlags{};
    std::array<float, routePoints + 1> timeAtPoint{};          // s of day, index 1..2040
    std::array<std::int16_t, routePoints + 1> speedAtPoint{};  // km/h, index 1..2040
};

// The simulator's main program: start-up and the main cycle, repeated until the user quits in
// the route dialog or the locomotive catalogue. Returns the program's exit code (0 after the
// farewell); a graphics start that fails ends the program with exit code 1 at once.
int SimulatorMain(Simulator& sim);

// The question after the route pages (graphics): keepRoute := Enter, Esc chooses another route.
void AskOtherRoute(Machine& machine, bool& keepRoute);
// The question after the timetable screens (text): keepVehicle := Enter, Esc takes another
// vehicle for the same category and timetable.
void ConfirmVehicleChoice(Machine& machine, bool& keepVehicle);
// The last question of the set-up (text): timetableMade := Enter, Esc chooses train and
// timetable anew.
void ConfirmTrainAndFahrplan(Machine& machine, bool& timetableMade);
