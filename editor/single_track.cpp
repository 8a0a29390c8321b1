// Single-track sections made and undone between stations and main signals.
#include "common/graphics_start.h"
#include "common/keys.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"
#include "platform/machine.h"
#include "platform/random.h"

using namespace editor_detail;

namespace {

// Where a single-track section may begin or end its change: 10 points after a station, or 5
// points after a main signal clear of stations and halts.
bool MayStart(const Route& route, int point, int lowest, bool doubleTrackAtSignal) {
    if (StationAt(route, point - 10)) return true;
    const auto station = [&](int k) { return StationAt(route, k); };
    return point >= lowest && MainSignalAt(route, point - 5) &&
           (!doubleTrackAtSignal || BothMainTracks(route, point - 5)) &&
           !AnyOf(point - 10, point + 12, station) && !AnyOf(point - 19, point - 18, station) &&
           !AnyOf(point - 4, point + 7, [&](int k) { return HaltAt(route, k); });
}

// The first point from point + 1 on that satisfies the test; 2040 at the latest.
template <typename Test>
int SectionEnd(int point, Test test) {
    int e = point + 1;
    while (e < routePoints && !test(e)) ++e;
    return e;
}

// Asks which main track goes: "L" (main track 2, left) or "R" (main track 1, right).
char AskSide(Machine& machine) {
    Graphics& g = machine.graphics;
    g.SetFillStyle(FillStyle::Solid, 1);
    g.Bar(240, 150, 400, 200);
    g.SetColor(colourWhite);
    g.OutTextXY(320, 160, Cp437<30>("[L]inkes oder [R]echtes"));
    g.OutTextXY(320, 170, Cp437<30>("Gleis entfernen ?"));
    return static_cast<char>(ReadKeyFromSet(machine, KeySet("LR")));
}

}  // namespace

void MakeSingleTrack(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                     int point, bool automatic) {
    if (!MayStart(route, point, 30, false)) {
        if (!automatic) Beep(tools.machine, tools.beepOn);
        return;
    }
    const int e = SectionEnd(point, [&](int k) {
        return StationAt(route, k + 12) ||
               (MainSignalAt(route, k - 5) && BothMainTracks(route, k) &&
                BothMainTracks(route, k + 1));
    });
    if (e >= 1981) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    char side = automatic ? (tools.random.Random() < 0.5 ? 'L' : 'R') : AskSide(tools.machine);
    if (!Present(route, point - 4, trackMain1)) side = 'R';
    if (!Present(route, point - 4, trackMain2)) side = 'L';

    // The kept track, and the crossovers that merge the removed one into it at both ends.
    const int kept = side == 'L' ? trackMain1 : trackMain2;
    const int s = side == 'L' ? 1 : -1;  // the side of the kept track
    const int slot = side == 'L' ? trackC : trackD;
    for (int p = point - 2; p <= e - 1; ++p) {
        for (int t = 0; t < 4; ++t) RemoveTrack(route, p, t);
        SetTrack(route, p, kept, 2 * s);
    }
    LayRun(route, point - 3, slot, {-2 * s, -s, s, 2 * s});
    LayRun(route, e - 3, slot, {2 * s, s, -s, -2 * s});
    NormalizeRoute(tools, route, shortNames, true);
}

void MakeDoubleTrack(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                     int point) {
    if (!MayStart(route, point, 23, true)) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    const int e = SectionEnd(
        point, [&](int k) { return BothMainTracks(route, k) && BothMainTracks(route, k + 1); });
    if (e >= 1981) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    for (int p = point - 3; p <= e; ++p) {
        SetTrack(route, p, trackMain1, 2);
        SetTrack(route, p, trackMain2, -2);
    }
    NormalizeRoute(tools, route, shortNames, true);
}
