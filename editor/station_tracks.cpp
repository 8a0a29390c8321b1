// Station tracks, turnouts laid by hand, and main signals set or removed by hand.
#include "common/keys.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"

using namespace editor_detail;

// The layout reaches from p - 15 to p + 10, which is where the caller's limits of 16 and 2030 come
// from. No consistency pass runs here, so the caller has to run it afterwards.
void LayStationTracks(Route& route, int p, int kind) {
    if (Route::Valid(p)) {
        route[p].station = true;
        route[p].stationKind = static_cast<std::uint8_t>(kind & 0x0F);
        route[p].scenery = sceneryNone;
    }
    LayRun(route, p - 15, trackC, {2, 1, -1, -2});
    LayRun(route, p - 15, trackD, {-2, -1, 1, 2});
    if (kind == startStation) {
        LayRun(route, p - 11, trackC, {-3, -5, -7, -9});
        LayRun(route, p - 11, trackD, {3, 5, 7, 9});
        for (int k = p - 7; k <= p + 2; ++k) {
            SetTrack(route, k, trackC, -10);
            SetTrack(route, k, trackD, 10);
        }
    }
    // The exit side repeats the entry side in reverse.
    for (int k = 8; k <= 15; ++k) {
        // With k = 8 the point p - 8 is copied to p + 3, with k = 15 the point p - 15 to p + 10.
        // Track C of a start station thus returns over -9, -7, -5, -3 and then crosses over -2,
        // -1, 1, 2. Absence is copied too, which clears whatever the slot held on the exit side.
        const int to = p + k - 5, from = p - k;
        if (!Route::Valid(to)) continue;
        for (int slot : {trackC, trackD}) {
            route[to].trackPresent[slot] = Present(route, from, slot);
            route[to].trackOffset[slot] = static_cast<std::int8_t>(Offset(route, from, slot));
        }
    }
}

void AddTurnout(const EditTools& tools, Route& route, const SectionShortNames& shortNames, int c,
                int slot) {
    if (AnyOf(c - 1, c + 10, [&](int k) { return HaltAt(route, k); }) || StationAt(route, c - 16) ||
        StationAt(route, c - 15))
        return;
    // The sign of the slot's side lets one list of offsets serve both slots: the first crossover
    // below reads 2, 1, -1, -2 for track C and the mirror image for track D.
    const int s = slot == trackC ? -1 : 1;
    bool laid = false;
    if ((StationAt(route, c + 15) || MainSignalAt(route, c - 2)) && BothMainTracks(route, c) &&
        BothMainTracks(route, c + 3) && !StationAt(route, c - 5)) {
        LayRun(route, c, slot, {-2 * s, -s, s, 2 * s});
        laid = true;
    }
    // For a station at 100 the siding leaves at 88, lies at full offset on 93 .. 102 and is back
    // beside the main track at 107.
    if (StationAt(route, c + 12)) {
        LayRun(route, c, slot, {2 * s, 3 * s, 5 * s, 7 * s, 9 * s});
        for (int k = c + 5; k <= c + 14; ++k) SetTrack(route, k, slot, 10 * s);
        LayRun(route, c + 15, slot, {9 * s, 7 * s, 5 * s, 3 * s, 2 * s});
    }
    // This is the exit crossover, on the same points after the station (7 to 10) that
    // LayStationTracks fills.
    if (StationAt(route, c - 7) && Present(route, c + 1, trackMain2))
        LayRun(route, c, slot, {2 * s, s, -s, -2 * s});
    // A crossover laid behind a main signal is a change as well, never a refusal.
    if (laid || StationAt(route, c + 15) || StationAt(route, c + 12) || StationAt(route, c - 7))
        NormalizeRoute(tools, route, shortNames, true);
    else
        Beep(tools.machine, tools.beepOn);
}

void PlaceMainSignal(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                     int p) {
    const auto station = [&](int k) { return StationAt(route, k); };
    // The gaps between the station ranges leave two places close to a station: 3 points after it
    // and 17 before it. PlaceStation spares signals at the same two places, so the numbers must
    // change together.
    if (!Route::Valid(p) || AnyOf(p - 9, p + 9, [&](int k) { return MainSignalAt(route, k); }) ||
        AnyOf(p - 14, p - 4, station) || AnyOf(p - 2, p + 16, station) ||
        AnyOf(p + 18, p + 26, station) ||
        AnyOf(p, p + 5, [&](int k) { return HaltAt(route, k); })) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    route[p].mainSignal = true;
    NormalizeRoute(tools, route, shortNames, true);
}

void RemoveMainSignal(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                      int p) {
    // Silent because PlaceStation and the signalling conversion call this for every point of a
    // range, whether or not a signal stands there.
    if (!MainSignalAt(route, p)) return;
    bool guardsLayout = false;
    // A slot present at only one of p and p + 7 means that the layout changes behind the signal,
    // as where single track begins.
    for (int slot = 0; slot < 4; ++slot)
        guardsLayout = guardsLayout || Present(route, p + 7, slot) != Present(route, p, slot);
    // Only a crossover that lies wholly behind the signal goes with it; a track of p + 2 .. p + 5
    // that also runs on p + 1 or p + 6 (a siding, an exit crossover) is never cut.
    for (int slot : {trackC, trackD})
        guardsLayout =
            guardsLayout || (AnyOf(p + 2, p + 5, [&](int k) { return Present(route, k, slot); }) &&
                             (Present(route, p + 1, slot) || Present(route, p + 6, slot)));
    if (guardsLayout) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    RemoveTurnoutTracks(route, p + 2, p + 5);
    route[p].mainSignal = false;
    route[p].signalState = 0;
    NormalizeRoute(tools, route, shortNames, true);
}
