// Sun times of the date and the daylight palette step.
#include "cabview/daylight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/graphics_start.h"
#include "platform/machine.h"
#include "platform/numbers.h"

// Keeps the sun times and spreads a brightness change over 17 calls: one works out the level, the
// next 16 write it to palette entries 0 to 15. The sun times must be set first, because an
// automatic level is measured from them. Half the day length swings from 18000 s at day 351 to
// 32400 s at day 171.
void ComputeSunTimes(const Date& date, Daylight& daylight) {
    const int day = (date.month - 1) * 30 + date.day;
    daylight.solarNoon = day >= 85 && day <= 295 ? 46800 : 43200;
    daylight.halfDayLength = 25200 - 7200 * std::cos((day + 9) * std::numbers::pi / 180);
}

void ComputeSunTimes(Machine& machine, Daylight& daylight) {
    ComputeSunTimes(machine.GetDate(), daylight);
}

void DaylightPaletteStep(Machine& machine, Daylight& daylight, std::int16_t& brightnessLevel,
                         double simTime, double weatherFactor, bool manualBrightness) {
    const std::int16_t step = daylight.paletteStep;
    if (step <= 15) {
        SetColourLevel(machine, step, brightnessLevel);
        daylight.paletteStep = static_cast<std::int16_t>(step + 1);
        return;
    }
    int level = brightnessLevel;
    if (!manualBrightness)
        level = Round((daylight.halfDayLength - std::abs(daylight.solarNoon - simTime)) / 480);
    // The cap comes before the rain deduction, so a factor of 0.7 dims even a bright noon, from 9
    // to 7.
    level = std::min(9, level);
    if (!manualBrightness) level -= Trunc((0.96 - weatherFactor) * 10);
    brightnessLevel = static_cast<std::int16_t>(std::max(0, level));
    daylight.paletteStep = 0;
}

void CompleteDaylightPalette(Machine& machine, Daylight& daylight, std::int16_t& brightnessLevel,
                             double simTime, double weatherFactor, bool manualBrightness) {
    // Testing after the step makes a state already at 16 run a full new cycle.
    do {
        DaylightPaletteStep(machine, daylight, brightnessLevel, simTime, weatherFactor,
                            manualBrightness);
    } while (daylight.paletteStep != 16);
}
