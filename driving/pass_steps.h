// The small logic steps of a pass that note what holds at its start or at the head: the
// recordings, the blink phase and the speed in force at the head.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "driving/drive_state.h"

// The recordings of a pass: the simulated time and speed at the head point and at every point
// the head moved past since the last recording.
void RecordHeadPoint(Recordings& recordings, std::int16_t headPoint, double simTime,
                     std::int16_t speedKmh);

// The blink phase of signals and lamps at `simTime` (s): on for 2/3 s, off for 2/3 s.
bool BlinkPhase(double simTime);

// The speed in force at the head (km/h) for the instruments: the head point's track speed.
std::int16_t LimitAtHead(const Route& route, std::int16_t headPoint);
