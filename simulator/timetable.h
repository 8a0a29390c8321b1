// The timetable calculation: one planned run of the train over the route, point by point.
#pragma once

#include <array>
#include <cstdint>

#include "common/route.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "driving/loco.h"

// Planned speed per route point, km/h, index 1..2040.
using PlannedSpeeds = std::array<std::int16_t, routePoints + 1>;

// Calculates the timetable of the train over the route and writes it into the route points
// (planTime, arrivalTime, departureTime, signalClearTime) and the drive's variables. Expects an
// END station after point 20, the tracks assigned, the stops and dwells of the set-up and the
// final mass, length and length class. Writes "Erstelle Fahrplan" with progress dots on the
// text screen and clears the screen at the end. trainPosition and headPoint are handed in and
// not used.
void BuildFahrplan(Machine& machine, Route& route, PlannedSpeeds& plannedSpeedAtPoint,
                   double& departureOrderTime, double& plannedEnergy, Text<40>& cabMessage,
                   const Loco& loco, double mass, double length, double trainPosition,
                   std::int16_t maxSpeed, std::int16_t lengthClass, std::int16_t headPoint,
                   std::uint8_t category);
