// The two run diagrams after a drive: distance over time (the planned path against the path
// driven) and speed over distance (driven, planned and permitted speeds). The coordinate maps,
// the time labels and the tilting-speed rule are pure helpers; ShowRunDiagrams draws both pages.
//
// Point 21 is the origin of both diagrams: its planned time is the start time, its distance 0.
#pragma once

#include <array>
#include <cstdint>

#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "platform/text.h"

class Machine;
struct Drive;
struct PlannedRun;
struct TrainData;

using PointTimes = std::array<float, routePoints + 1>;          // s of day, index 1..2040
using PointSpeeds = std::array<std::int16_t, routePoints + 1>;  // km/h, index 1..2040

// Page 1: point k at y, time t (s, past midnight counted on from 86400) at x.
struct DistanceTimeMap {
    double startTime = 0;    // T0, the planned time of point 21
    double pointScale = 0;   // pixels per point (280 / n)
    double secondScale = 0;  // pixels per second (540 / duration)
    int Y(int k) const;
    int X(double t) const;
};
// The map of a drive with last point n that ended at simTime; a simTime before the start time
// is taken as past midnight.
DistanceTimeMap MakeDistanceTimeMap(double startTime, double simTime, int n);

// Page 2: point k at x, speed v (km/h) at y.
struct SpeedDistanceMap {
    double pointScale = 0;  // pixels per point (540 / (n - 21))
    int X(int k) const;
    static int Y(double v);
    static constexpr int baseLine = 308;  // Y(30): slower speeds are drawn on it
};
SpeedDistanceMap MakeSpeedDistanceMap(int n);

// The label of the time grid line at t (s, a multiple of 300; up to 2 days): hours and minutes
// (" 0:00") for the first label and at every full hour, else the minutes alone ("05").
Text<5> TimeLabel(std::int32_t t, bool first);

// The line speed a tilting train may run where the line speed is `lineSpeed`: the line speed
// above 160 km/h without LZB, else 1.3 times it rounded down to tens below 130 km/h or under
// LZB, else 160 km/h; never above 250 km/h.
int TiltingSpeed(int lineSpeed, bool lzb);

// The first of points 22..n with the highest recorded speed; 22 when n < 22.
int HighestSpeedPoint(const PointSpeeds& speedAtPoint, int n);

// The last point the diagrams show: n, one less when the drive did not reach its destination,
// and no further than the last point the drive recorded (a cleared recording holds time 0).
int LastDiagramPoint(const PointTimes& timeAtPoint, int n, EndReason endReason);

// Page 1 on `page` (cleared), for the points 22..n: the planned path, the path driven, the time
// grid and the stops. A planned time or recording earlier than the (corrected) one before it
// is drawn a day on, as past midnight; the route and timeAtPoint stay as they are.
void DrawDistanceTimeDiagram(Machine& machine, const Route& route, const PointTimes& timeAtPoint,
                             double simTime, int n, int page);
// Page 2 on `page` (cleared), for the points 22..n: the speed driven, the planned speed, the
// line speed (with the tilting line for a tilting loco), the turnout speeds and the stops.
void DrawSpeedDistanceDiagram(Machine& machine, const Route& route, const PointSpeeds& speedAtPoint,
                              const PointSpeeds& plannedSpeedAtPoint, const Loco& loco, int n,
                              int page, int maxSpeed);

// Both pages of a finished drive on `page`, each with "Weiter ==> [Taste]" and a key: its
// recordings up to its last head point against the plan, with the train's maximum speed. The
// caller shows the diagrams only when the last head point lies beyond point 49.
void ShowRunDiagrams(Machine& machine, const Route& route, const Drive& drive, const Loco& loco,
                     const TrainData& train, const PlannedRun& plan, std::int16_t page);
