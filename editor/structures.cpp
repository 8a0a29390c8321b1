// Tunnels, bridges and level crossings set and cleared by hand.
#include "common/keys.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"

using namespace editor_detail;

namespace {

// Edits the scenery of a route one structure at a time. Each placing or removing procedure first
// tests the given point and, where it matters, its neighbours; on a bad place it beeps and returns
// with the route unchanged. Otherwise it writes the new scenery and hands the route to
// NormalizeRoute as its last step.
bool IsOneOf(int scenery, std::initializer_list<int> codes) {
    for (int code : codes)
        if (scenery == code) return true;
    return false;
}

void Refuse(const EditTools& tools) {
    Beep(tools.machine, tools.beepOn);
}

}  // namespace

void PlaceTunnel(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                 int point) {
    if (!Route::Valid(point) || AnyOf(point, point + 2, [&](int k) {
            return IsOneOf(SceneryAt(route, k), {levelCrossing, bridge});
        })) {
        Refuse(tools);
        return;
    }
    // A point already inside a tunnel keeps its code, so placing on the last tunnel point
    // lengthens the tunnel: with a portal at 50 and tunnel at 51, placing at 51 adds 52 and makes
    // no second portal.
    if (route[point].scenery != tunnel) SetScenery(route, point, tunnelPortal);
    SetScenery(route, point + 1, tunnel);
    NormalizeRoute(tools, route, shortNames, true);
}

void ShortenTunnel(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                   int point) {
    // The tunnel must go on behind the point, and the point may not directly follow a portal,
    // which would be left with no tunnel behind it.
    if (!IsOneOf(SceneryAt(route, point), {tunnelPortal, tunnel}) ||
        SceneryAt(route, point + 1) != tunnel || SceneryAt(route, point - 1) == tunnelPortal) {
        Refuse(tools);
        return;
    }
    SetScenery(route, point, sceneryNone);
    // The next point becomes the new portal only if tunnel follows it. Portal 50 with tunnel 51
    // and 52 becomes portal 51 with tunnel 52; portal 50 with tunnel 51 alone disappears entirely.
    SetScenery(route, point + 1,
               SceneryAt(route, point + 2) == tunnel ? tunnelPortal : sceneryNone);
    NormalizeRoute(tools, route, shortNames, true);
}

void PlaceBridge(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                 int point) {
    if (!Route::Valid(point) || AnyOf(point - 1, point, [&](int k) {
            return IsOneOf(SceneryAt(route, k), {levelCrossing, tunnelPortal, tunnel});
        })) {
        Refuse(tools);
        return;
    }
    route[point].scenery = bridge;
    route[point].terrain = 0;
    if (Route::Valid(point - 1)) route[point - 1].terrain = 0;
    NormalizeRoute(tools, route, shortNames, true);
}

void PlaceLevelCrossing(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                        int point) {
    // Relies on the numeric order of the scenery codes from levelCrossing to tunnel; a crossing
    // counts too, so two cannot be neighbours.
    const auto structure = [&](int k) {
        return SceneryAt(route, k) >= levelCrossing && SceneryAt(route, k) <= tunnel;
    };
    const auto platform = [&](int k) { return Route::Valid(k) && route[k].platform != 0; };
    // The validity test must come first because route[point] is indexed right after it. A speed of
    // exactly 160 is still accepted.
    if (!Route::Valid(point) || route[point].lineSpeed > 160 || structure(point + 1) ||
        structure(point) || structure(point - 1) || platform(point) || platform(point - 1)) {
        Refuse(tools);
        return;
    }
    route[point].scenery = levelCrossing;
    route[point].terrain = 0;
    if (Route::Valid(point - 1)) route[point - 1].terrain = 0;
    NormalizeRoute(tools, route, shortNames, true);
}

void RemoveBridge(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                  int point) {
    if (SceneryAt(route, point) != bridge) {
        Refuse(tools);
        return;
    }
    // Clears this one point only; neighbouring bridge points stay, and the terrain zeroed by
    // PlaceBridge is not restored.
    route[point].scenery = sceneryNone;
    NormalizeRoute(tools, route, shortNames, true);
}

void RemoveLevelCrossing(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                         int point) {
    if (SceneryAt(route, point) != levelCrossing) {
        Refuse(tools);
        return;
    }
    route[point].scenery = sceneryNone;
    NormalizeRoute(tools, route, shortNames, true);
}
