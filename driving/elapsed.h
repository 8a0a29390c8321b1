// Differences of two times of day across midnight.
#pragma once

// now - then in seconds, wrapped into (-43200, 43200]: a time just after midnight is a little
// later than one just before it, not almost a day earlier.
constexpr double Elapsed(double now, double then) {
    double d = now - then;
    while (d > 43200) d -= 86400;
    while (d <= -43200) d += 86400;
    return d;
}
