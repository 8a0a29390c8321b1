// Main signals, repeaters, junction signals and the signal types of a route.
#include <cstdlib>

#include "generator/generator.h"

namespace {

// Track C or D present on one of the points from .. to.
bool TurnoutTrackOn(const Route& route, int from, int to) {
    for (int k = from; k <= to; ++k)
        if (route[k].trackPresent[2] || route[k].trackPresent[3]) return true;
    return false;
}

template <typename Test>
bool AnyOn(const Route& route, int from, int to, Test test) {
    for (int k = from; k <= to; ++k)
        if (test(route[k])) return true;
    return false;
}

bool IsStation(const RoutePoint& p) {
    return p.station;
}

// A block signal is refused near other main signals, stations and halts.
bool BlockSignalRefused(const Route& route, int i) {
    return AnyOn(route, i - 9, i + 9, [](const RoutePoint& p) { return p.mainSignal; }) ||
           AnyOn(route, i - 14, i - 4, IsStation) || AnyOn(route, i - 2, i + 16, IsStation) ||
           AnyOn(route, i + 18, i + 26, IsStation) ||
           AnyOn(route, i, i + 5, [](const RoutePoint& p) { return p.halt; });
}

// A turnout track within 8 m of the main tracks on this point.
bool NearTurnout(const RoutePoint& p) {
    return (p.trackPresent[2] && std::abs(p.trackOffset[2]) < 8) ||
           (p.trackPresent[3] && std::abs(p.trackOffset[3]) < 8);
}

// The view of a signal d points ahead is hidden from the points k = i .. i + 2 by a curved
// tunnel or a curve between trees.
bool SignalHidden(const Route& route, int i, int d) {
    for (int k = i; k <= i + 2; ++k) {
        const RoutePoint& p = route[k];
        const int curve = std::abs(p.curvature);
        if (p.scenery == tunnel && curve > d - 2) return true;
        if (p.stationKind == 0 && p.scenery >= treeRight && p.scenery <= treesBoth && curve > d + 1)
            return true;
    }
    return false;
}

}  // namespace

void GenerateSignals(Route& route, RouteType routeType, RandomSource& random) {
    for (int i = 2; i <= 2020; ++i)
        if ((i >= 4 && route[i - 3].station) || route[i + 17].station)
            route[i].mainSignal = TurnoutTrackOn(route, i + 1, i + 19);

    const double q = routeType == highSpeedLine ? 0.04 : routeType == sBahnLine ? 0.16 : 0.08;
    for (int i = 42; i <= 1990; ++i) {
        if (BlockSignalRefused(route, i)) continue;
        const double r = random.Random();
        const bool doubleTrack = route[i].trackPresent[0] && route[i].trackPresent[1];
        if (r < (doubleTrack ? q : q * 0.25)) route[i].mainSignal = true;
    }
}

void PlaceSignalRepeaters(Route& route) {
    for (int d = 3; d <= 9; d += 3)
        for (int i = 20; i <= 2020; ++i) {
            if (!route[i + d].mainSignal) continue;
            const bool blocked = NearTurnout(route[i]) || route[i].crossoverMark;
            if (SignalHidden(route, i, d) && !blocked && !route[i - 1].mainSignal) {
                route[i].distantSignal = true;
                route[i].distantDistance = static_cast<std::uint8_t>(d);
            }
        }
}

void MarkJunctionSignals(Route& route) {
    for (int i = 21; i <= 2020; ++i)
        route[i].speedIndicator = route[i].mainSignal && TurnoutTrackOn(route, i, i + 9);
    for (int i = 1; i <= 2020; ++i) {
        const int ahead = i + route[i].distantDistance;
        route[i].speedAnnouncer =
            route[i].distantSignal && Route::Valid(ahead) && route[ahead].speedIndicator;
    }
}

void SetSignalTypes(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        p.signalState = p.mainSignal ? 1 : p.distantSignal ? 2 : 0;
    }
}
