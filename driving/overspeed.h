// Train protection outside LZB (the forced brake on approach to danger, a lower line speed, a
// diverging junction or at 170 km/h) and the ride-comfort check; both mark the current
// kilometre for the evaluation.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "driving/loco.h"
#include "driving/train.h"

// Sets `forcedBrake` and raises `overspeedFlag` to at least 4 for each of its four tests that
// holds at `headPoint` and `speedKmh`.
void CheckOverspeedBrake(const Route& route, bool& forcedBrake, std::int16_t& overspeedFlag,
                         const TrainData& train, const Loco& loco, std::int16_t speedKmh,
                         std::int16_t headPoint);

// Sets `comfortFlag` to 2 on hard acceleration or braking (m/s^2) or clear overspeed against
// the larger of the speed in force at the head and the LZB permitted speed.
void CheckRideComfort(std::int16_t& comfortFlag, std::int16_t speedKmh, std::int16_t trackSpeed,
                      std::int16_t lzbPermittedSpeed, double acceleration);
