// The drive's state: every variable of one drive, grouped by what it belongs to and by when it
// starts anew. The main program owns one `Drive`; the steps of a pass receive the parts they
// change by reference and take what they only read as a copy made before the call.
//
// Words used here:
// - cycle start: the start of a main cycle (before the title page); `StartCycle` assigns fresh
//   structs to everything that starts anew then;
// - carried: kept from one drive to the next (never reset by the main cycle).
#pragma once

#include <array>
#include <cstdint>

#include "common/route.h"
#include "driving/loco.h"
#include "platform/text.h"

// Why a drive ended.
enum EndReason : std::int16_t {
    endAborted = -1,
    endDestination = 0,
    endSignalPassed = 1,
    endStopMissed = 2,
    endEarlyDeparture = 3,
    endTooLate = 4,
    endDerailed = 5,
    endRolledBack = 7
};

// The brake valve's command: what the brake application does from pass to pass.
enum BrakeCommand : std::int16_t {
    brakeRelease = -1,
    brakeHold = 0,
    brakeApply = 1,
    brakeLight = 25  // builds up to 20 %, then holds by itself
};

// Position and movement of the train. Cycle start: head at 1025 m, both points at 20.
struct Motion {
    double trainPosition = 1025;  // m, the train's head along the line
    std::int16_t headPoint = 20, tailPoint = 20;
    double velocity = 0;  // m/s, signed
    std::int16_t speedKmh = 0;
    double acceleration = 0;   // m/s^2
    double tractiveForce = 0;  // N, traction or dynamic brake
    double energyUsed = 0;     // J, traction energy of the drive (IST)
};

// The simulated clock and the wall clock it follows, both in seconds of the day.
struct DriveClock {
    double simTime = 0;
    double wallClock = 0;
};

// The driver's levers and the switches of the function keys that start anew every cycle.
struct DriverControls {
    std::int16_t powerSetting = 0;  // percent, from -maxDynamicBrake to 100
    double tractionActual = 0;      // tenths of a percent, follows the lever
    double brakeApplication = 50;   // percent, 0..100
    BrakeCommand brakeCommand = brakeHold;
    double weatherFactor = 1.0;     // 1.0 clear, 0.85, 0.7
    bool showMessage = true;        // F2
    bool showSectionName = true;    // F5
    bool altProjection = false;     // F6
    bool soundOff = false;          // F4
    bool whistleOn = false;         // "+"
    bool manualBrightness = false;  // the brightness level is set by hand
    bool sandOn = false;            // "-" and the forced brake; off at standstill, lever at 0
};

// Train protection and the end of the drive, as far as they start anew every cycle.
struct Protection {
    bool endFlag = false;
    EndReason endReason = endAborted;
    bool abortQuestion = false;  // pause with "ABBRUCH ?"
    bool forcedBrake = false;    // "STOP"
    double lastSifaTime = 0;     // s of day, the last SIFA acknowledgement
    bool sifaAlarm = false;
    bool ackPressed = false;  // Enter, the magnet acknowledgement
    bool blinkPhase = false;  // set anew every pass
    bool lzbActive = false;   // set anew every pass
    bool tiltSupervision = false;
    std::int16_t limitAtHead = 0;  // km/h, speed in force at the head, for the panel
};

// The timetable as the drive meets it.
struct Punctuality {
    double currentDelay = 0;  // s, shifts the clearing of signals
    std::int16_t lateCount = 0;
    Text<40> cabMessage = Text<40>(" ");
    std::int16_t lateSignalPoint = 0;  // main-signal point of the last late event counted, 0 none
};

// The running scores of the kilometres tallied so far.
struct KmTallies {
    std::int16_t kmCount = 0;
    std::int16_t overspeedScore = 0;  // +1 per clean kilometre, minus the mark otherwise
    std::int16_t comfortScore = 0;    // likewise
    bool operator==(const KmTallies&) const = default;
};

// The marks of the current kilometre.
struct KmFlags {
    bool tallied = false;            // the current kilometre mark has been tallied
    std::int16_t overspeedFlag = 0;  // 0 none, 2 overspeed, 4 forced brake
    std::int16_t comfortFlag = 0;    // 0 none, 2 uncomfortable
    bool operator==(const KmFlags&) const = default;
};

struct KmTally {
    KmTallies kmTallies;
    KmFlags kmFlags;
};

// Time and speed recorded when the head passed each point, index 1..2040.
struct Recordings {
    std::array<float, routePoints + 1> timeAtPoint{};          // s of day
    std::array<std::int16_t, routePoints + 1> speedAtPoint{};  // km/h
    std::int16_t lastPoint = 0;  // head point of the last recording; 0 before the first
};

// Vigilance magnets (carried).
struct MagnetState {
    bool magnetPending = false;      // acknowledgement pending
    bool restrictiveWindow = false;  // check window running
    double ackTimer = 0;             // s
    double restrictiveTimer = 0;     // s
};

// LZB scan state, permitted speed (Vsoll), target speed (Vziel) and distance (carried; reset
// by the LZB step itself).
struct LzbState {
    bool lzbAutoActive = false;
    std::int16_t lzbWindow = 0, lzbScanLeft = 0, lzbTargetIndex = 0, lzbTargetDistance = 0,
                 lzbTargetSpeed = 0, lzbTargetWork = 0, lzbPermittedSpeed = 0, lzbCandidate = 0;
};

// What a drive leaves for the next one besides the magnets and the LZB state.
struct CarriedState {
    double frameDt = 0;       // s, the time step of the last pass
    bool showStatus = false;  // F1
    bool sifaWarnLamp = false;
    bool slipFlag = false;
    std::int16_t brightnessLevel = 0;  // 0..9
};

struct Drive {
    // Start anew at every cycle start.
    Motion motion;
    DriveClock clock;
    DriverControls controls;
    Protection protection;
    Punctuality punctuality;
    KmTally tally;
    Recordings recordings;  // cleared at the start of every drive as well
    // Taken from the locomotive at every drive start.
    CabLayout cab;
    // Carried from drive to drive.
    MagnetState magnets;
    LzbState lzb;
    CarriedState carried;
};

// The cycle start of the drive's state: fresh structs for all that starts anew, the clock and
// the last SIFA acknowledgement at the time of day `now` (s); the carried parts stay.
inline void StartCycle(Drive& drive, double now) {
    drive.motion = Motion{};
    drive.clock = DriveClock{now, 0};
    drive.controls = DriverControls{};
    drive.protection = Protection{};
    drive.protection.lastSifaTime = now;
    drive.punctuality = Punctuality{};
    drive.tally = KmTally{};
    drive.recordings = Recordings{};
}

// The drive's start, after the driving screen is laid out: no supervision and no delay yet,
// the clocks and the last SIFA acknowledgement at the time of day `now` (s), no recordings of
// an earlier drive, and the cab as the locomotive file gives it (the mirror acts on this copy).
inline void StartDriveState(Drive& drive, const Loco& loco, double now) {
    drive.protection.lzbActive = false;
    drive.protection.tiltSupervision = false;
    drive.punctuality.currentDelay = 0;
    drive.clock.simTime = now;
    drive.clock.wallClock = now;
    drive.protection.lastSifaTime = now;
    drive.recordings = Recordings{};
    drive.cab = CabLayoutOf(loco);
}
