// The choice of tracks through stations and the speed in force on the chosen track.
#include "simulator/track_assignment.h"

#include "platform/numbers.h"

namespace {

// Two tracks meet at a point where their lateral offsets are equal (a turnout).
bool Meet(const RoutePoint& point, int a, int b) {
    return point.trackOffset[a] == point.trackOffset[b];
}

// A siding that leaves or joins `track` at point i and runs on to point i + 1.
bool SidingMeets(const Route& route, int i, int siding, int track) {
    return Meet(route[i], siding, track) && route[i].trackPresent[siding] &&
           route[i + 1].trackPresent[siding];
}

// The switching chance at point i after the previous track, as the 6-byte real it is held in.
double SwitchingChance(const Route& route, int i, int previous, int category) {
    double t = RoundToReal48(previous == trackMain2 ? 0.39 : 0.11);
    if (route[i].lineSpeed > 100) t = RoundToReal48(t - 0.02);
    if (route[i].lineSpeed > 150) t = RoundToReal48(t - 0.02);
    if (category <= categoryRe) t = RoundToReal48(t - 0.02);
    if (route[i + 15].stopHere) t = RoundToReal48(t + 0.05);
    if (route[i + 15].stationKind == endStation) t = RoundToReal48(t + 0.15);
    if (route[i + 12].stopHere) t = IsFreight(category) ? 1.0 : RoundToReal48(t + 0.15);
    if (route[i + 12].stationKind == endStation) t = RoundToReal48(t + 0.2);
    return t;
}

// The track taken at point i coming from `previous`; every chance test draws one number.
int NextTrack(Machine& machine, const Route& route, int i, int previous, double t) {
    const RoutePoint& here = route[i];
    const RoutePoint& next = route[i + 1];
    const auto chance = [&](double c) { return machine.random.Random() < c; };
    int d = previous;
    switch (previous) {
        case trackMain1:
            d = trackMain1;
            if (SidingMeets(route, i, trackC, trackMain1) && chance(t)) d = trackC;
            if (SidingMeets(route, i, trackD, trackMain1)) {
                const bool taken = chance(t);
                if (taken || !next.trackPresent[trackMain1]) d = trackD;
            }
            break;
        case trackMain2:
            d = trackMain2;
            if (SidingMeets(route, i, trackD, trackMain2) && chance(t)) d = trackD;
            if (SidingMeets(route, i, trackC, trackMain2)) {
                const bool taken = chance(t);
                if (taken || !next.trackPresent[trackMain2]) d = trackC;
            }
            break;
        case trackC:
            d = Meet(here, trackC, trackMain1) ? trackMain1 : trackC;
            if (Meet(here, trackC, trackMain2)) {
                if (!next.trackPresent[trackC])
                    d = trackMain2;
                else if (chance(t) || !next.trackPresent[trackMain2])
                    d = trackC;
                else
                    d = trackMain2;
            }
            break;
        case trackD:
            d = Meet(here, trackD, trackMain2) ? trackMain2 : trackD;
            if (Meet(here, trackD, trackMain1)) {
                if (!next.trackPresent[trackD])
                    d = trackMain1;
                else if (chance(RoundToReal48(t + 0.05)) || !next.trackPresent[trackMain1])
                    d = trackD;
                else
                    d = trackMain1;
            }
            break;
    }
    return d;
}

}  // namespace

void AssignTracks(Machine& machine, Route& route, const TrainData& train) {
    for (int i = 1; i <= 7; ++i) route[i].trackUsed = trackMain1;
    for (int i = 8; i <= 2020; ++i) {
        const int previous = route[i - 1].trackUsed;
        const double t = SwitchingChance(route, i, previous, train.category);
        route[i].trackUsed = static_cast<std::uint8_t>(NextTrack(machine, route, i, previous, t));
    }
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& point = route[i];
        point.trackSpeed = point.trackUsed <= trackMain2 ? point.lineSpeed : point.turnoutSpeed;
    }
    // A main signal in front of a change of track routes the train over turnouts behind it.
    for (int i = 1; i <= 2020; ++i) {
        if (!route[i].mainSignal || route[i].trackUsed == route[i + 14].trackUsed) continue;
        for (int k = i; k <= i + 5; ++k) route[k].trackSpeed = route[k].turnoutSpeed;
    }
}
