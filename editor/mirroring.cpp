// Mirroring: the route reversed so that it runs from its END station back to its start.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/keys.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"

using namespace editor_detail;

namespace {

constexpr int tunnelEnd = 8;  // the last point of a tunnel while the portals are moved

// The point as it looks from the other direction; whatever is derived is cleared.
RoutePoint Reversed(const RoutePoint& p) {
    RoutePoint r;
    r.curvature = static_cast<std::int8_t>(-p.curvature);
    r.gradient = static_cast<std::int8_t>(-p.gradient);
    r.stationKind = p.stationKind;
    r.scenery = p.scenery;
    r.lineSpeed = p.lineSpeed;
    r.turnoutSpeed = p.turnoutSpeed;
    r.station = p.station;
    r.halt = p.halt;
    r.terrain = static_cast<std::uint8_t>(p.terrain % 10 * 10 + p.terrain / 10);
    r.platformSide = !p.platformSide;
    constexpr int partner[4] = {trackMain2, trackMain1, trackD, trackC};
    for (int slot = 0; slot < 4; ++slot) {
        r.trackPresent[slot] = p.trackPresent[partner[slot]];
        r.trackOffset[slot] = static_cast<std::int8_t>(-p.trackOffset[partner[slot]]);
    }
    return r;
}

template <typename Names>
void SwapNames(Names& names, int a, int b) {
    if (a >= 0 && a < sectionCount && b >= 0 && b < sectionCount) std::swap(names[a], names[b]);
}

// The heading change of the stretch, added to the start course and turned round.
void TurnStartCourse(Route& route, int a, int b) {
    // A course read from a file may be any single, even infinite; it counts modulo 360.
    const double start = route.StartCourse();
    double angle = std::isfinite(start) ? std::fmod(std::nearbyint(start), 360.0) : 0.0;
    angle *= std::numbers::pi / 180;
    for (int i = a - 5; i <= b + 4; ++i) angle += std::atan(0.005 * route[i].curvature);
    double course = std::fmod(std::nearbyint(angle * 180 / std::numbers::pi) + 180, 360.0);
    if (course < 0) course += 360;
    route[routePoints].arrivalTime = static_cast<float>(course);
}

// A stop record moved five points on; its platform takes the side the reversal gave it.
void MoveStopRecord(Route& route, int i) {
    RoutePoint& from = route[i];
    RoutePoint& to = route[i + 5];
    const bool station = from.station, halt = from.halt;
    to.station = to.station || station;
    to.halt = to.halt || halt;
    to.stationKind = from.stationKind;
    from.station = false;
    from.halt = false;
    from.stationKind = 0;
    // The platform points lie at n - 6 .. n (station) or n - 5 .. n - 1 (halt) of the new
    // record n; the point before them passes its side on to them.
    const int n = i + 5;
    const int inside = station ? n : n - 1, before = station ? n - 7 : n - 6;
    if (Route::Valid(before)) route[before].platformSide = route[inside].platformSide;
}

}  // namespace

void ClearObjectBeforeCrossing(Route& route, const SectionShortNames&, int i) {
    const int next = SceneryAt(route, i + 1);
    if ((next != levelCrossing && next != bridge && next != tunnelPortal) ||
        SceneryAt(route, i - 1) == tunnelPortal)
        return;
    SetScenery(route, i, sceneryNone);
    SetScenery(route, i + 1, SceneryAt(route, i + 2) == tunnel ? tunnelPortal : sceneryNone);
}

void MirrorRoute(const EditTools& tools, Route& route, SectionNames& sectionNames,
                 SectionShortNames& shortNames, std::int16_t& cursor) {
    int a = 0, b = 0;
    for (int i = 1; i <= 2010; ++i)
        if (KindAt(route, i + 12) == startStation) a = i;
    for (int i = 8; i <= 2010; ++i)
        if (KindAt(route, i - 7) == endStation) b = i;
    if (b == 0 || b >= 2010 || a < 6 || a >= b) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    const int mid = (a + b) / 2;

    for (int i = a; i <= mid; ++i)
        if (route[i].stationKind == startStation) route[i].stationKind = endStation;
    for (int i = mid; i <= b; ++i)
        if (route[i].stationKind == endStation) route[i].stationKind = startStation;

    // The portal moves to the other end of every tunnel.
    for (int i = 1; i <= 2038; ++i)
        if (route[i].scenery == tunnel && route[i + 1].scenery != tunnel)
            route[i].scenery = tunnelEnd;
    for (int i = 1; i <= 2038; ++i) {
        if (route[i].scenery == tunnelPortal)
            route[i].scenery = tunnel;
        else if (route[i].scenery == tunnelEnd)
            route[i].scenery = tunnelPortal;
    }
    // Crossings and bridges move one point towards the start.
    for (int i = 2; i <= 2039; ++i)
        if (route[i].scenery == levelCrossing || route[i].scenery == bridge)
            std::swap(route[i].scenery, route[i - 1].scenery);

    TurnStartCourse(route, a, b);

    for (int i = a; i <= mid; ++i) {
        const int j = b - (i - a);
        const RoutePoint atI = Reversed(route[i]);
        route[i] = Reversed(route[j]);
        route[j] = atI;
        if (i % 10 == 5) {
            SwapNames(sectionNames, i / 10, j / 10);
            SwapNames(shortNames, i / 10, j / 10);
        }
    }
    SwapNames(sectionNames, (a - 5) / 10, (b + 7) / 10);
    SwapNames(shortNames, (a - 5) / 10, (b + 7) / 10);

    for (int i = b + 20; i >= a - 20 && i >= 1; --i) {
        const bool inside = i >= a && i <= b;
        if (!inside && i >= 2) ClearObjectBeforeCrossing(route, shortNames, i);
        if (route[i].scenery == treeRight)
            route[i].scenery = treeLeft;
        else if (route[i].scenery == treeLeft)
            route[i].scenery = treeRight;
        if (inside && route[i].IsStop()) MoveStopRecord(route, i);
    }
    NormalizeRoute(tools, route, shortNames, true);

    for (int i = 2; i <= 2038; ++i) {
        const int before = route[i - 1].scenery;
        if (route[i].scenery == tunnel && before != tunnelPortal && before != tunnel)
            route[i].scenery = sceneryNone;
        if (route[i].scenery == tunnelPortal && route[i + 1].scenery != tunnel)
            route[i].scenery = sceneryNone;
    }
    NormalizeRoute(tools, route, shortNames, true);

    cursor = static_cast<std::int16_t>(std::clamp(a + (b - cursor), a, b));
}
