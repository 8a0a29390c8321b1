// Daylight on the driving screen: the sun times of the date and the palette that follows the
// time of day, the season and the weather, one palette entry per pass.
#pragma once

#include <cstdint>

struct Date;
class Machine;

// The display's daylight state. Cycle start: a fresh struct (the level is recomputed first).
struct Daylight {
    std::int16_t paletteStep = 20;  // next palette entry 0..15; above 15: recompute the level
    double halfDayLength = 0;       // s, half the time from sunrise to sunset
    double solarNoon = 0;           // s of day, 43200 or 46800 (summer time)
};

// Solar noon and half the day length of the date; only month and day count, in a year of
// twelve 30-day months.
void ComputeSunTimes(const Date& date, Daylight& daylight);
// The same from the machine's date.
void ComputeSunTimes(Machine& machine, Daylight& daylight);

// One step: sets palette entry `paletteStep` to the brightness level and moves on to the next
// entry, or, after entry 15, recomputes the level from the clock and the weather (unless it is
// set by hand) and starts again at entry 0.
void DaylightPaletteStep(Machine& machine, Daylight& daylight, std::int16_t& brightnessLevel,
                         double simTime, double weatherFactor, bool manualBrightness);

// Steps until every palette entry is at the current level (the drive start).
void CompleteDaylightPalette(Machine& machine, Daylight& daylight, std::int16_t& brightnessLevel,
                             double simTime, double weatherFactor, bool manualBrightness);
