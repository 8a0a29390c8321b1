// Steps of the drive that other parts of the program will fill: the line-side logic, the
// kilometre tallies and evaluation, the cab display and the daylight. Each is called from the
// driving loop and the main cycle in its place and does nothing yet. Parameters whose types
// the cab display will define (dial tables, needles, view rows) are left out until it exists.
#pragma once

#include <array>
#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace pending {

// Line side.
void UpdateSignalAspects(Route& route, bool blinkPhase, std::int16_t headPoint,
                         std::int16_t drawPage, double simTime, double currentDelay);
// The references up to currentDelay can carry changes back to the caller; what follows is input
// only. UpdateSignalAspects takes currentDelay by value, so of these two steps only this one can
// alter the delay. endReason and lateCount have the same type and stand side by side: swapping
// them compiles without an error.
void UpdateStationMessage(Route& route, bool& endFlag, std::int16_t& endReason,
                          std::int16_t& lateCount, Text<40>& cabMessage, double& departureOrderTime,
                          double& currentDelay, std::int16_t headPoint, std::int16_t speedKmh,
                          std::int16_t maxSpeed, std::int16_t lengthClass, double simTime,
                          std::uint8_t category);
// The three records are not in line order: the head's comes first, then the one before and the one
// after. As references they must name existing records, so a caller at either end of the route has
// to supply a neighbour. The two timers are references and keep their values between calls in the
// caller's variables, while frameDt is input only.
void VigilanceMagnetStep(RoutePoint& head, RoutePoint& before, RoutePoint& after, TrainData& train,
                         bool& magnetPending, bool& restrictiveWindow, bool& ackPressed,
                         bool& forcedBrake, double& ackTimer, double& restrictiveTimer,
                         double frameDt, std::int16_t speedKmh, bool tiltSupervision);
// Ten references of one type stand in a row, so the compiler cannot notice two that are exchanged;
// check each argument against its name here. They include brakeCommand and powerSetting, through
// which this step can act on the caller's brake and power.
void LzbSupervision(Route& route, Loco& loco, std::int16_t& lzbWindow, std::int16_t& lzbTargetIndex,
                    std::int16_t& lzbScanLeft, std::int16_t& lzbTargetDistance,
                    std::int16_t& lzbTargetSpeed, std::int16_t& lzbTargetWork,
                    std::int16_t& lzbPermittedSpeed, std::int16_t& lzbCandidate,
                    std::int16_t& brakeCommand, std::int16_t& powerSetting, bool& lzbAutoActive,
                    std::int16_t speedKmh, std::int16_t headPoint, std::int16_t tailPoint,
                    std::int16_t maxSpeed, std::int16_t lengthClass, double acceleration,
                    double brakeCurveDecel, double autoBrakeDecel, double brakeApplication,
                    double trainPosition, bool tilting);
// The order differs from LzbSupervision: there the window comes before scanLeft and the target
// distance before the target speed, here it is the other way round in both cases. Copying the
// argument order from one call to the other would compile and mix up the values.
void ResetLzbState(std::int16_t& lzbScanLeft, std::int16_t& lzbWindow, std::int16_t& lzbTargetSpeed,
                   std::int16_t& lzbPermittedSpeed, std::int16_t& lzbTargetDistance,
                   bool& lzbAutoActive, bool& tiltSupervision);

// Kilometre tallies and evaluation.
void TallyKilometre(std::array<std::int16_t, 3>& kmTallies, std::array<std::int16_t, 3>& kmFlags,
                    std::int16_t point);
// Four doubles of different meaning follow each other: time, energy used, planned energy and mass.
// Their order is the only thing that tells them apart.
void ShowRunEvaluation(Machine& machine, Route& route, std::array<std::int16_t, 3>& kmTallies,
                       std::int16_t lateCount, std::int16_t endReason, std::int16_t headPoint,
                       std::int16_t brightnessLevel, std::int16_t lengthClass, double simTime,
                       double energyUsed, double plannedEnergy, double mass, std::uint8_t category);
// The arrays hold one element more than the route has points, so a point's number from 1 to
// routePoints is its index, with no subtraction. The driven and the planned speeds have the same
// array type and must be passed in this order.
void ShowRunDiagrams(Machine& machine, Route& route,
                     std::array<float, routePoints + 1>& timeAtPoint,
                     std::array<std::int16_t, routePoints + 1>& speedAtPoint,
                     std::array<std::int16_t, routePoints + 1>& plannedSpeedAtPoint,
                     const Loco& loco, double simTime, std::int16_t n, std::int16_t page,
                     std::int16_t maxSpeed, std::int16_t endReason);

// Daylight and sun.
void DaylightPaletteStep(Machine& machine, std::int16_t& paletteStep, std::int16_t& brightnessLevel,
                         double simTime, double weatherFactor, double halfDayLength,
                         double solarNoon, bool manualBrightness);
// Returns half the day length first and solar noon second, the order in which DaylightPaletteStep
// takes them by value.
void ComputeSunTimes(Machine& machine, double& halfDayLength, double& solarNoon);
// The array size is part of the type, so DrawCabView accepts exactly these 160 bytes; a new size
// has to be changed in both declarations and their definitions.
void MakeSceneryBytes(RandomSource& random, std::array<std::uint8_t, 160>& sceneryBytes);

// Timetable panel and instruments.
void DrawCabFahrplanHeader(Machine& machine, const Loco& loco, const TrainData& train);
void DrawCabFahrplanList(Machine& machine, const Route& route, std::int16_t firstPoint);
void DrawInstrumentDials(Machine& machine, const Loco& loco, double aspectRatio);
// brakeApplication is a whole number here but a double in LzbSupervision. Passing that double
// would convert it silently and drop the fraction: 0.8 would arrive as 0.
void UpdateInstruments(
    Machine& machine, const Loco& loco, const TrainData& train, const Text<40>& cabMessage,
    const Text<20>& sectionName, double trainPosition, double acceleration, double tractiveForce,
    double simTime, std::int16_t speedKmh, std::int16_t powerSetting, std::int16_t brakeApplication,
    std::int16_t lengthClass, bool sifaAlarm, bool sifaWarnLamp, bool blinkPhase, bool forcedBrake,
    bool slipFlag, bool showStatus, bool showMessage, bool showSectionName,
    std::int16_t lzbPermittedSpeed, std::int16_t lzbTargetSpeed, std::int16_t lzbTargetDistance,
    std::int16_t limitAtHead, std::int8_t gradient, std::int16_t axleCount, bool lzbActive,
    bool tiltSupervision, bool whistleOn, bool magnetPending, std::uint8_t signalAhead);

// Cab view and frame.
void ComputeCabRowFactors(double trainPosition, double aspectRatio, std::int16_t headPoint,
                          bool altProjection);
// The route is const and the point is a copy, so no result can come back through the parameters.
void ComputeCabRowOffsets(const Route& route, std::int16_t headPoint);
void ComputeCabRowGeometry(const Route& route, const Loco& loco, std::int16_t headPoint);
void DrawCabView(Machine& machine, const Route& route,
                 const std::array<std::uint8_t, 160>& sceneryBytes, std::int16_t headPoint,
                 std::int16_t brightnessLevel, bool blinkPhase, bool electrified,
                 std::uint8_t signalSystem, double weatherFactor);
// The seven switches are all bool, so two exchanged arguments compile unnoticed.
void DrawCabOverlay(Machine& machine, bool abortQuestion, bool altProjection, bool soundOff,
                    bool showMessage, bool showSectionName, bool tunnelAhead, bool showStatus,
                    double weatherFactor, double frameDt, double simTime, const Loco& loco);

}  // namespace pending
