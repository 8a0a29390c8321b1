// The recordings, the blink phase and the speed in force at the head.
#include "driving/pass_steps.h"

#include "platform/numbers.h"

// Records time and speed for the head point and the points it jumped over, and derives the blink
// phase and head limit.
void RecordHeadPoint(Recordings& recordings, std::int16_t headPoint, double simTime,
                     std::int16_t speedKmh) {
    int first = headPoint;
    // From lastPoint 10 to headPoint 13, points 11 to 13 share one time and speed.
    if (recordings.lastPoint > 0 && headPoint > recordings.lastPoint + 1)
        first = recordings.lastPoint + 1;
    if (first < 1) first = 1;
    for (int point = first; point <= headPoint && point <= routePoints; ++point) {
        recordings.timeAtPoint[point] = static_cast<float>(simTime);
        recordings.speedAtPoint[point] = speedKmh;
    }
    recordings.lastPoint = headPoint;
}

bool BlinkPhase(double simTime) {
    // At 1 s, 1.5 truncates to 1: off.
    return Trunc(simTime * 1.5) % 2 == 0;
}

std::int16_t LimitAtHead(const Route& route, std::int16_t headPoint) {
    return route[headPoint].trackSpeed;
}
