// Test helpers of the line-side steps: small routes from the route builder with the run-time
// fields the set-up would write (tracks, speeds in force, stop marks, a timetable).
#pragma once

#include "common/route.h"
#include "tools/route_builder.h"

namespace lineside_fixture {

// Every point on main track 1 with its line speed in force; signals at their starting aspect
// (the builder leaves the signal types there) and the run-time texts blank.
void AssignMainTrack(Route& route);

// A timetable at one running time per point from the start at `start` (s of day): the plan
// time of every point from 21 up to two points behind the END station, the arrival and
// departure of every stop marked with `stopHere` for a train of the length class (with
// `dwell` s at each), and the clearing time of every main signal `lead` s before its plan time.
void PlanRun(Route& route, double start, double secondsPerPoint, int lengthClass, double dwell = 60,
             double lead = 60);

// A line with the start station, a station at 200, a halt at 300 and the END station at 450,
// the stops marked, tracks assigned and nothing planned yet.
Route& TwoStopLine(RouteBuilder& builder);

}  // namespace lineside_fixture
