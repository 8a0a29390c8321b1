// What the timetable calculation plans for the drive besides the route points' times.
#pragma once

#include <array>
#include <cstdint>

#include "common/route.h"

// Planned speed per route point, km/h, index 1..2040.
using PlannedSpeeds = std::array<std::int16_t, routePoints + 1>;

struct PlannedRun {
    PlannedSpeeds speedAtPoint{};
    double departureOrderTime = 0;  // s of day
    double energy = 0;              // J
};
