// Stations and halts placed and removed by hand.
#include <algorithm>

#include "common/keys.h"
#include "common/time_text.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"

using namespace editor_detail;

namespace {

constexpr int progressRow = 345;

struct StopDistances {
    int before = 0;  // q minus the nearest stop below q (from point 20 on), 0 when none
    int after = 0;   // the nearest stop above q minus q, 0 when none
};

// The distances to the neighbouring stops; every stop found is a progress pixel, in colour 1
// below q and colour 2 above it.
StopDistances NeighbourStops(Machine& machine, const Route& route, int q) {
    // Both loops run towards q and overwrite the distance at each stop, so the nearest one
    // remains. With q = 100 and stops at 40 and 70, before becomes 60 and then 30.
    StopDistances d;
    for (int k = 20; k <= q - 1; ++k)
        if (Route::Valid(k) && route[k].IsStop()) {
            PlotProgress(machine, k, progressRow, 1);
            d.before = q - k;
        }
    for (int k = routePoints; k >= q + 1; --k)
        if (route[k].IsStop()) {
            PlotProgress(machine, k, progressRow, 2);
            d.after = k - q;
        }
    return d;
}

bool TooClose(int distance, int least) {
    // A distance of 0 means no neighbour and must not count as close; a distance equal to least is
    // accepted.
    return distance >= 1 && distance < least;
}

// The station record at p given up, with the turnout tracks around it.
void ClearStation(Route& route, int p) {
    route[p].station = false;
    route[p].stationKind = passingStation;
    // The range covers the whole layout of LayStationTracks, p - 15 .. p + 10, with one spare
    // point at each end.
    RemoveTurnoutTracks(route, p - 16, p + 11);
}

}  // namespace

void PlaceStation(const EditTools& tools, Route& route, SectionNames& sectionNames,
                  SectionShortNames& shortNames, int point, int kind) {
    point = std::min(point, 1990);
    // Points off the route count as lacking main tracks, so a point below 28 is blocked as well.
    // An existing station is always blocked and therefore gets a name instead of being laid again.
    const bool blocked = route[point].station || AnyOf(point - 27, point + 20, [&](int k) {
                             return CorD(route, k) || !BothMainTracks(route, k);
                         });
    if (blocked) {
        if (route[point].IsStop())
            NameStation(route, sectionNames, shortNames, tools.namePrefixes, tools.nameSuffixes,
                        point, tools.random);
        else
            Beep(tools.machine, tools.beepOn);
        return;
    }
    if (point > 1926) kind = endStation;
    const StopDistances d = NeighbourStops(tools.machine, route, point);
    if (TooClose(d.before, 32) || TooClose(d.after, 32)) return;
    if (route[point].halt) return;

    route[point].station = true;
    route[point].stationKind = static_cast<std::uint8_t>(kind);
    // The two points left out are the places of the entry and exit signals. This loop must come
    // before LayStationTracks: once the crossovers lie there, RemoveMainSignal would refuse
    // signals whose range they touch, such as one at point - 20.
    for (int k = point - 26; k <= point + 14; ++k)
        if (k != point - 17 && k != point + 3) RemoveMainSignal(tools, route, shortNames, k);
    if (kind == endStation) {
        LayStationTracks(route, point, endStation);
        // The first END station ends the route: no END station stays behind the new one.
        for (int k = point + 1; k <= routePoints; ++k)
            if (route[k].stationKind == endStation) {
                // Clearing starts 16 points before k, and the distance check put k at least 32
                // beyond the new station, so the tracks just laid up to point + 10 are not
                // touched.
                if (route[k].station) ClearStation(route, k);
                // Needed even without the station flag, because FinishRouteSetup looks for the end
                // of the route by stationKind alone.
                route[k].stationKind = passingStation;
            }
    }
    NormalizeRoute(tools, route, shortNames, true);
}

void RemoveStation(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                   int point) {
    // Single track next to the station hangs on its crossovers: MakeSingleTrack can lay them 7 to
    // 10 points after a station and 12 to 15 before one, inside the range ClearStation empties.
    // Both main tracks are therefore required 20 points away on either side.
    if (!StationAt(route, point) || route[point].stationKind == startStation ||
        !BothMainTracks(route, point - 20) || !BothMainTracks(route, point + 20)) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    ClearStation(route, point);
    NormalizeRoute(tools, route, shortNames, true);
}

void PlaceHalt(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
               int point) {
    if (!Route::Valid(point)) return;
    // Only a track C or D still swinging in or out counts; a siding at its full offset of 10 does
    // not prevent a halt.
    const auto nearTrack = [&](int k) {
        return (Present(route, k, trackC) && AbsOffset(route, k, trackC) < 10) ||
               (Present(route, k, trackD) && AbsOffset(route, k, trackD) < 10);
    };
    // The signal range mirrors PlaceMainSignal, which refuses a halt on p .. p + 5, so the order
    // of placing the two makes no difference.
    if (AnyOf(point - 6, point + 1, nearTrack) ||
        AnyOf(point - 5, point, [&](int k) { return MainSignalAt(route, k); }))
        return;
    const StopDistances d = NeighbourStops(tools.machine, route, point);
    // NeighbourStops leaves out the point itself, hence the separate test for a stop already
    // there.
    if (TooClose(d.before, 12) || TooClose(d.after, 12) || route[point].IsStop()) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    for (int k = point - 8; k <= point + 1; ++k)
        if (SceneryAt(route, k) == levelCrossing) {
            route[k].scenery = sceneryNone;
            route[k].stationKind = 0;
        }
    route[point].halt = true;
    NormalizeRoute(tools, route, shortNames, true);
}

void RemoveHalt(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                int point) {
    if (!HaltAt(route, point)) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    // No turnout tracks are cleared, unlike in RemoveStation, since PlaceHalt lays none.
    route[point].halt = false;
    route[point].stationKind = passingStation;
    NormalizeRoute(tools, route, shortNames, true);
}
