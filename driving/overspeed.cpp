// The overspeed brake and the ride-comfort check.
#include "driving/overspeed.h"

#include <algorithm>

// The tests look up to 13 points beyond the head, so the route must be readable there. The two
// outputs are only ever raised here: a brake already forced stays on, and a stronger mark in the
// flag is kept.
void CheckOverspeedBrake(const Route& route, bool& forcedBrake, std::int16_t& overspeedFlag,
                         const TrainData& train, const Loco& loco, std::int16_t speedKmh,
                         std::int16_t headPoint) {
    const int v = speedKmh, h = headPoint;
    const RoutePoint& here = route[h];
    const bool redAhead = route[h + 4].signalState == 1 && v > train.redSignalSpeed;
    // Only a drop between the third and fourth point ahead counts: from 100 to 80 km/h it brakes
    // from 96 km/h on.
    const bool lowerSpeedAhead = route[h + 4].lineSpeed < route[h + 3].lineSpeed && !loco.tilting &&
                                 v > route[h + 4].lineSpeed + 15 && v > 65;
    const bool diverging = here.speedIndicator && route[h + 13].trackUsed != here.trackUsed &&
                           v > 1.1 * here.turnoutSpeed && v > 65;
    const bool tooFast = v > 169;
    // Each test that holds applies the brake and marks the kilometre.
    for (bool test : {redAhead, lowerSpeedAhead, diverging, tooFast}) {
        if (!test) continue;
        forcedBrake = true;
        overspeedFlag = std::max<std::int16_t>(overspeedFlag, 4);
    }
}

void CheckRideComfort(std::int16_t& comfortFlag, std::int16_t speedKmh, std::int16_t trackSpeed,
                      std::int16_t lzbPermittedSpeed, double acceleration) {
    const int v = speedKmh;
    const double a = acceleration;
    // Braking is not judged at 90 km/h or more. With 100 km/h permitted, overspeed counts from 111
    // km/h.
    if (a > 0.97 || (a < -1.07 && v < 90) || (v < 5 && a < -0.57) || (v < 5 && a > 0.57) ||
        v > std::max(trackSpeed, lzbPermittedSpeed) + 10)
        comfortFlag = 2;
}
