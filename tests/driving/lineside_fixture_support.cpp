// Test helpers of the line-side steps.
#include "lineside_fixture.h"

namespace lineside_fixture {

void AssignMainTrack(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& point = route[i];
        point.trackUsed = 0;
        point.trackSpeed = point.lineSpeed;
        point.indicatorText = Text<3>(" ");
        point.announcerText = Text<3>(" ");
    }
}

// A running time t grows by secondsPerPoint at each point and by the dwell at each marked stop, so
// the stops delay every later plan time. With start 36000, 2 s per point, class 1 and the first
// stop at 200, the head at 197 arrives at 36354 and departs at 36414.
void PlanRun(Route& route, double start, double secondsPerPoint, int lengthClass, double dwell,
             double lead) {
    const int end = route.EndStation();
    route[20].departureTime = static_cast<float>(start);
    double t = start;
    for (int i = 21; i <= end + 2; ++i) {
        t += secondsPerPoint;
        const int k = i + 4 - lengthClass;  // the stop record of a head at i
        RoutePoint& stop = route[k];
        // Record 20 already holds the departure set above. From length class 5 up, k passes
        // through 20 and would overwrite it.
        if (stop.IsStop() && stop.stopHere && k != 20) {
            stop.arrivalTime = static_cast<float>(t);
            t += dwell;
            stop.departureTime = static_cast<float>(t);
        }
        // The dwell is already in t, so the plan time of a stopping head is its departure.
        route[i].planTime = static_cast<float>(t);
        if (route[i].mainSignal) route[i].signalClearTime = static_cast<float>(t - lead);
    }
}

Route& TwoStopLine(RouteBuilder& builder) {
    builder.StartStation("Anfang", "Anf")
        .Station(200, "Mitte", "Mit")
        .Halt(300, "Halt", "Hlt")
        .EndStation(450, "Ende", "End");
    Route& route = builder.Build().route;
    AssignMainTrack(route);
    for (int k : {20, 200, 300, 450}) route[k].stopHere = true;
    return route;
}

}  // namespace lineside_fixture
