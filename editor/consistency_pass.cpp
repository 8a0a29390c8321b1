// The consistency pass: signals derived from stops and tracks, clamps, turnout speeds per signal
// block, LZB, tunnel terrain, continuous tracks, then platforms, boards and signal details.
#include <algorithm>

#include "common/time_text.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"

using namespace editor_detail;

namespace {

// Brings a route back into a consistent state after edits. NormalizeRoute first derives the
// signals from stations and turnouts, then walks the points in ascending order, because turnout
// speeds and running tracks are taken over from the point before. That walk wipes derived marks
// and can change tracks, so the signals are derived a second time once platforms and boards are
// placed. Repeaters, junction signals and signal types come last and work on the final main
// signals.
constexpr int progressRow = 345;
constexpr std::uint8_t defaultTurnoutSpeed = 40;

// A turnout begins two to three points ahead of i on this slot.
bool TurnoutAhead(const Route& route, int i, int slot) {
    return AbsOffset(route, i + 2, slot) == 2 && Present(route, i + 3, slot);
}
// The slot runs at 1 m off the centre on both points (the middle of a crossover).
bool CrossingAt(const Route& route, int a, int b, int slot) {
    return AbsOffset(route, a, slot) == 1 && AbsOffset(route, b, slot) == 1;
}
bool CrossingAt(const Route& route, int a, int b) {
    return CrossingAt(route, a, b, trackC) || CrossingAt(route, a, b, trackD);
}

void ClearText(Text<3>& text) {
    text = Text<3>(" ");
}

std::int8_t ClampCurvature(int curvature, int lineSpeed) {
    const int limit = CurvatureLimit(lineSpeed);
    // At 160 km/h the limit is 5, so a curvature of 9 becomes 5 and -9 becomes -5.
    return static_cast<std::int8_t>(std::clamp(curvature, -limit, limit));
}

void ClampTurnoutSpeed(RoutePoint& point) {
    // A value out of range falls back to the default and not to the nearer bound: 120 becomes 40,
    // not 100.
    if (point.turnoutSpeed < 30 || point.turnoutSpeed > 100)
        point.turnoutSpeed = defaultTurnoutSpeed;
}

// Station and turnout signals (loop 1 of DeriveSignals).
void DeriveStationSignals(Machine& machine, Route& route) {
    for (int i = 4; i <= 2010; ++i) {
        PlotProgress(machine, i, progressRow, 1);
        RoutePoint& point = route[i];
        // A station at 100 clears the main signal at 101 and 81, together with the distant signals
        // 20, 10 and 5 points before them. The places for its signals, tested further down, are
        // 103 and 83.
        if (i > 20 && (StationAt(route, i - 1) || StationAt(route, i + 19))) {
            point.mainSignal = false;
            point.signalState = 0;
            for (int back : {20, 10, 5}) {
                if (!Route::Valid(i - back)) continue;
                RoutePoint& other = route[i - back];
                other.distantSignal = false;
                other.distantDistance = 0;
                other.signalState = 0;
            }
        }
        const bool turnout = (TurnoutAhead(route, i, trackC) || TurnoutAhead(route, i, trackD)) &&
                             !StationAt(route, i - 5) && !StationAt(route, i - 8) &&
                             !StationAt(route, i + 14) && !CorD(route, i);
        if (!StationAt(route, i - 3) && !StationAt(route, i + 17) && !turnout) continue;
        // A signal already there stays; a new one appears where a track in slot C or D lies in the
        // stretch ahead.
        point.mainSignal =
            point.mainSignal || AnyOf(i + 1, i + 13, [&](int k) { return CorD(route, k); });
        if (!point.mainSignal) continue;
        // The signal at 100 clears those from 91 to 111. As the loop runs upwards, a later point
        // in reach that qualifies for a signal of its own sets it again and clears this one.
        for (int k = std::max(i - 9, 1); k <= i + 11; ++k)
            if (k != i) route[k].mainSignal = false;
    }
}

// Crossover marks after main signals and after crossovers (loops 2 and 3).
void DeriveCrossoverMarks(Machine& machine, Route& route) {
    for (int i = 11; i <= 2020; ++i) {
        PlotProgress(machine, i, progressRow, 2);
        if (!route[i - 1].mainSignal) continue;
        const bool crossover = AnyOf(i, i + 9, [&](int k) { return CrossingAt(route, k - 1, k); });
        route[i].crossoverMark = crossover && BothMainTracks(route, i + 7);
    }
    for (int i = 11; i <= 2020; ++i) {
        PlotProgress(machine, i, progressRow, 1);
        // This loop sets marks and never clears one, so old marks have to be wiped before the
        // signals are derived again, as NormalizePoint does.
        if (CrossingAt(route, i - 3, i - 2) && !CorD(route, i)) route[i].crossoverMark = true;
    }
}

// Distant signals: at the preceding main signal when it is at most 28 points back, else 20
// points before the main signal; none when the search runs off the start of the route.
void DeriveDistantSignals(Machine& machine, Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        route[i].distantSignal = false;
        route[i].distantDistance = 0;
    }
    for (int l = routePoints; l >= 2; --l) {
        PlotProgress(machine, l, progressRow, 2);
        if (!route[l].mainSignal) continue;
        // With main signals at 100 and 80 the search stops at b = 20, and 80 gets the distant
        // signal with distance 20. With the earlier one at 60 it passes 28, and the distant signal
        // stands alone at 80.
        for (int b = 1;; ++b) {
            if (b > 28) {
                route[l - 20].distantSignal = true;
                route[l - 20].distantDistance = 20;
                break;
            }
            const int a = l - b;
            if (a < 2) break;
            if (route[a].mainSignal) {
                route[a].distantSignal = true;
                route[a].distantDistance = static_cast<std::uint8_t>(b);
                break;
            }
        }
    }
}

// One point of the per-point loop of the pass (i >= 23).
void NormalizePoint(Route& route, int i) {
    RoutePoint& point = route[i];
    const RoutePoint& before = route[i - 1];

    if (!point.mainSignal) {
        // The speed set at a main signal runs on through its block up to the next main signal,
        // which needs the point before to be finished already.
        point.turnoutSpeed = before.turnoutSpeed;
    } else if (i + 6 <= routePoints &&
               ((!Present(route, i + 1, trackMain1) && !Present(route, i + 6, trackMain1)) ||
                (!Present(route, i + 1, trackMain2) && !Present(route, i + 6, trackMain2)))) {
        RemoveTurnoutTracks(route, i + 2, i + 5);
    }

    ClampTurnoutSpeed(point);
    point.lineSpeed = std::clamp<std::uint8_t>(point.lineSpeed, 20, 250);
    // The limit depends on the line speed, so the speed has to be clamped first.
    point.curvature = ClampCurvature(point.curvature, point.lineSpeed);

    point.platform = 0;
    point.board = false;
    ClearText(point.boardText);
    point.speedIndicator = false;
    ClearText(point.indicatorText);
    point.speedAnnouncer = false;
    ClearText(point.announcerText);
    point.crossoverMark = false;

    point.lzb = point.lzb || point.lineSpeed > 160;
    // Levels out short gaps: if 500 and 510 have LZB, 501 to 509 get it too. Short LZB stretches
    // between two points without it vanish likewise, but return where the line speed is above 160.
    if (i + 10 <= routePoints && route[i + 10].lzb == point.lzb)
        for (int k = i + 1; k <= i + 9; ++k) route[k].lzb = point.lzb;

    if (point.scenery == tunnelPortal || point.scenery == tunnel) point.terrain = 44;
    if (i < 2038 &&
        ((point.scenery == tunnelPortal && route[i + 2].scenery == tunnel) ||
         (point.scenery == tunnel && (before.scenery == tunnel || route[i + 1].scenery == tunnel))))
        point.terrain = 99;

    if (point.scenery == levelCrossing && point.lineSpeed > 160) point.scenery = sceneryNone;

    // A track runs on until it has merged into another track.
    for (int j = 0; j < 4; ++j) {
        if (point.trackPresent[j] || !before.trackPresent[j]) continue;
        bool merged = false;
        for (int k = 0; k < 4; ++k)
            merged = merged || (k != j && before.trackPresent[k] &&
                                before.trackOffset[k] == before.trackOffset[j]);
        // A track missing here continues at its old offset unless it shared that offset with
        // another track on the point before. The next point then compares with this extended one,
        // so the track runs on until it merges or is present again.
        if (merged) continue;
        point.trackPresent[j] = true;
        point.trackOffset[j] = before.trackOffset[j];
    }
}

}  // namespace

int CurvatureLimit(int lineSpeed) {
    if (lineSpeed >= 10 && lineSpeed <= 80 && lineSpeed % 10 == 0) return 13;
    switch (lineSpeed) {
        case 90: return 12;
        case 100: return 11;
        case 110: return 10;
        case 120: return 9;
        case 130: return 8;
        case 140: return 7;
        case 150: return 6;
        case 160: return 5;
        case 200: return 3;
        // Speeds without an entry, such as 250 or 85, get the tightest limit.
        default: return 1;
    }
}

void DeriveSignals(Machine& machine, Route& route) {
    // The main signals must be settled first, because the crossover marks and the distant signals
    // are both placed from them.
    DeriveStationSignals(machine, route);
    DeriveCrossoverMarks(machine, route);
    DeriveDistantSignals(machine, route);
}

void NormalizeRoute(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                    bool withRepeaters) {
    DeriveSignals(tools.machine, route);
    for (int i = 1; i <= 22; ++i) {
        RoutePoint& point = route[i];
        ClampTurnoutSpeed(point);
        // These first points skip NormalizePoint, so an odd speed such as 85 is replaced by 80
        // here, before it selects the curvature limit.
        if (point.lineSpeed % 10 != 0) point.lineSpeed = 80;
        point.curvature = ClampCurvature(point.curvature, point.lineSpeed);
        point.board = false;
        ClearText(point.boardText);
    }
    for (int i = 23; i <= routePoints; ++i) {
        PlotProgress(tools.machine, i, progressRow, 3);
        NormalizePoint(route, i);
    }
    PlacePlatforms(route, false, tools.random);
    PlaceBoards(route, shortNames);
    DeriveSignals(tools.machine, route);
    if (withRepeaters) PlaceSignalRepeaters(route);
    MarkJunctionSignals(route);
    SetSignalTypes(route);
}
