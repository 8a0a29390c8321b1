// The time of day as hours, minutes, seconds and clock text, and the progress pixel of long
// passes over the route.
#pragma once

#include <cstdint>

#include "platform/text.h"

class Machine;

// direction 1: t (seconds of day) -> hours, minutes (and seconds with format 2) and text;
// direction 2: hours, minutes (and seconds) -> text and t. Format 1 gives " 8:15", format 2
// " 8:15:00" (with separator ':'); direction 1 takes the hours modulo 24. Any other direction or
// format changes nothing.
void ConvertTime(double& t, std::int16_t& hours, std::int16_t& minutes, std::int16_t& seconds,
                 Text<20>& text, int direction, int format, char separator);
// A time of day (seconds) as hours and minutes, " 8:15": ConvertTime from t, format 1.
Text<20> HoursMinutes(double t);
// Sets the pixel of progress step `step` (five steps to a column from x 100, rows y..y+4).
void PlotProgress(Machine& machine, int step, int y, int colour);
