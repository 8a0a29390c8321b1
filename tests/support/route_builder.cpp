// The route builder: lays out a route as the caller asks and derives the rest as the editor
// does after every change.
#include "tests/support/route_builder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Builds a RouteSet from chained calls. The constructor lays plain double track; most calls write
// straight into the route points, so a later call overwrites an earlier one, while stops and
// wanted signals are only noted in lists. Build then derives signals, speeds, platforms and boards
// in a fixed order, each step reading what the steps before it left. Whatever is called after
// Build needs another Build before the derived fields match again.
constexpr std::uint8_t defaultTurnoutSpeed = 40;

// Points outside the route count as having no track, so callers may look ahead or back without
// checking the range.
bool Present(const Route& route, int p, int slot) {
    return Route::Valid(p) && route[p].trackPresent[slot];
}
bool CorD(const Route& route, int p) {
    return Present(route, p, trackC) || Present(route, p, trackD);
}
bool CorDWithin(const Route& route, int from, int to) {
    // The range is cut to the route; an empty one gives false.
    for (int k = std::max(from, 1); k <= std::min(to, routePoints); ++k)
        if (CorD(route, k)) return true;
    return false;
}
bool StationAt(const Route& route, int p) {
    return Route::Valid(p) && route[p].station;
}
bool HaltAt(const Route& route, int p) {
    return Route::Valid(p) && route[p].halt;
}
int Offset(const Route& route, int p, int slot) {
    // The 0 for points outside is harmless to the callers, which look for absolute offsets of 1, 2
    // or 3 to 7.
    return Route::Valid(p) ? route[p].trackOffset[slot] : 0;
}

void SetTrack(Route& route, int p, int slot, int offset) {
    if (!Route::Valid(p)) return;
    route[p].trackPresent[slot] = true;
    route[p].trackOffset[slot] = static_cast<std::int8_t>(offset);
}
void RemoveTrack(Route& route, int p, int slot) {
    if (!Route::Valid(p)) return;
    route[p].trackPresent[slot] = false;
    // The offset has to go as well: crossingRun and FreeBoardPoint judge a point by its offset
    // without asking whether the track is present.
    route[p].trackOffset[slot] = 0;
}
void LayRun(Route& route, int from, int slot, std::initializer_list<int> offsets) {
    // One offset per point, so four offsets from point 85 on fill points 85 to 88.
    int p = from;
    for (int offset : offsets) SetTrack(route, p++, slot, offset);
}
// A passing siding on one side (sign -1 track C, +1 track D) on from .. from + 19.
void LaySiding(Route& route, int from, int slot, int sign) {
    const int s = sign;
    // Five points lead out, ten run at full distance and five lead back, 20 in all. For track C
    // the offsets go -2, -3, -5, -7, -9, then -10 ten times, then back in mirror order.
    LayRun(route, from, slot, {2 * s, 3 * s, 5 * s, 7 * s, 9 * s});
    for (int p = from + 5; p <= from + 14; ++p) SetTrack(route, p, slot, 10 * s);
    LayRun(route, from + 15, slot, {9 * s, 7 * s, 5 * s, 3 * s, 2 * s});
}

// The largest curvature a line speed allows.
int CurvatureLimit(int lineSpeed) {
    // Slow speeds share the limit 13, but only in whole tens. A speed without an entry, such as
    // 85, 170 or 250, falls to the default of 1.
    if (lineSpeed >= 10 && lineSpeed <= 80 && lineSpeed % 10 == 0) return 13;
    switch (lineSpeed) {
        case 90:
            return 12;
        case 100:
            return 11;
        case 110:
            return 10;
        case 120:
            return 9;
        case 130:
            return 8;
        case 140:
            return 7;
        case 150:
            return 6;
        case 160:
            return 5;
        case 200:
            return 3;
        default:
            return 1;
    }
}
std::int8_t ClampCurvature(int curvature, int lineSpeed) {
    // Keeps the direction of the curve: curvature -13 at 120 km/h becomes -9.
    const int limit = CurvatureLimit(lineSpeed);
    return static_cast<std::int8_t>(std::clamp(curvature, -limit, limit));
}

// Joins value v on from..to to the values beyond by ramps of at most `step` per point.
template <typename Field>
void RampOutwards(Route& route, int from, int to, int step, Field field) {
    // Each point is compared with its neighbour nearer to the stretch, which has just been
    // adjusted. With value 8, step 2 and zeros outside, the points become 6, 4 and 2, and the walk
    // stops where the difference is no more than the step. Anything beyond that point stays
    // untouched.
    for (int k = from - 1; k >= 1; --k) {
        const int inner = field(route[k + 1]), outer = field(route[k]);
        if (std::abs(inner - outer) <= step) break;
        field(route[k]) = static_cast<std::int8_t>(inner > outer ? inner - step : inner + step);
    }
    for (int k = to + 1; k <= routePoints; ++k) {
        const int inner = field(route[k - 1]), outer = field(route[k]);
        if (std::abs(inner - outer) <= step) break;
        field(route[k]) = static_cast<std::int8_t>(inner > outer ? inner - step : inner + step);
    }
}

// --- Derivations, as the editor's consistency pass makes them -----------------------------

// Station and turnout signals, crossover marks and distant signals.
void DeriveSignals(Route& route) {
    for (int i = 4; i <= 2010; ++i) {
        RoutePoint& point = route[i];
        // Clears a main signal one point behind a station or 19 points before it, along with
        // distant signal marks further back. For a station at 100 these are points 101 and 81,
        // close to the places 103 and 83 where its own signals belong.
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
        // Finds a track C or D that begins two points ahead with offset 2, away from stations,
        // which have signal places of their own. SingleTrack(200, 300) starts its connection at
        // 197, so the signal goes to point 195.
        const bool turnoutAhead =
            ((std::abs(Offset(route, i + 2, trackC)) == 2 && Present(route, i + 3, trackC)) ||
             (std::abs(Offset(route, i + 2, trackD)) == 2 && Present(route, i + 3, trackD))) &&
            !StationAt(route, i - 5) && !StationAt(route, i - 8) && !StationAt(route, i + 14) &&
            !CorD(route, i);
        const bool candidate = StationAt(route, i - 3) || StationAt(route, i + 17) || turnoutAhead;
        if (!candidate) continue;
        // A signal that is already there stays; a new one appears only when track C or D lies
        // within the next 13 points. A station without crossovers or sidings therefore gets no
        // signal from this rule.
        point.mainSignal = point.mainSignal || CorDWithin(route, i + 1, i + 13);
        // The signal at a station or turnout displaces others from 9 points before it to 11 points
        // behind it.
        if (point.mainSignal)
            for (int k = std::max(i - 9, 1); k <= std::min(i + 11, routePoints); ++k)
                if (k != i) route[k].mainSignal = false;
    }

    // Recognises the middle of a crossover, where two points of the same track both have an
    // absolute offset of 1, as in the run 2, 1, -1, -2.
    const auto crossingRun = [&](int a, int b) {
        return (std::abs(Offset(route, a, trackC)) == 1 &&
                std::abs(Offset(route, b, trackC)) == 1) ||
               (std::abs(Offset(route, a, trackD)) == 1 && std::abs(Offset(route, b, trackD)) == 1);
    };
    // Marks the point right behind a main signal when a crossover follows shortly and both main
    // tracks exist at i + 7. With a station at 100 the signal stands at 83 and the crossover
    // passes the middle at 86 and 87, so point 84 is marked.
    for (int i = 11; i <= 2020; ++i) {
        if (!route[i - 1].mainSignal) continue;
        bool crossover = false;
        for (int k = i; k <= i + 9; ++k) crossover = crossover || crossingRun(k - 1, k);
        route[i].crossoverMark = crossover && Present(route, i + 7, 0) && Present(route, i + 7, 1);
    }
    // Also marks the first point behind a crossover, unless track C or D goes on there as a
    // siding. A crossover on 85 to 88 marks point 89.
    for (int i = 11; i <= 2020; ++i)
        if (crossingRun(i - 3, i - 2) && !CorD(route, i)) route[i].crossoverMark = true;

    // Distant signals are worked out afresh from the main signals, so marks of an earlier pass
    // cannot survive a moved signal.
    for (int i = 1; i <= routePoints; ++i) {
        route[i].distantSignal = false;
        route[i].distantDistance = 0;
    }
    // Looks back from each main signal. If another one stands within 28 points, that one carries
    // the distant signal with the real distance: mains at 83 and 103 put distance 20 on point 83.
    // Otherwise a separate distant signal goes 20 points before, so mains at 100 and 140 put one
    // at 120. When the start of the route comes first, as for a lone signal at 30, there is none.
    for (int l = routePoints; l >= 2; --l) {
        if (!route[l].mainSignal) continue;
        for (int b = 1;; ++b) {
            const int a = l - b;
            if (a < 2) break;
            if (b > 28) {
                route[l - 20].distantSignal = true;
                route[l - 20].distantDistance = 20;
                break;
            }
            if (route[a].mainSignal) {
                route[a].distantSignal = true;
                route[a].distantDistance = static_cast<std::uint8_t>(b);
                break;
            }
        }
    }
}

// Turnout speeds per signal block, clamps, LZB, tunnel terrain and level crossings on fast line.
void NormalizePoints(Route& route) {
    for (int i = 1; i <= 22; ++i) {
        RoutePoint& point = route[i];
        if (point.turnoutSpeed < 30 || point.turnoutSpeed > 100)
            point.turnoutSpeed = defaultTurnoutSpeed;
        // On the first 22 points an uneven speed becomes 80; further on speeds are only held
        // within 20 to 250.
        if (point.lineSpeed % 10 != 0) point.lineSpeed = 80;
        point.curvature = ClampCurvature(point.curvature, point.lineSpeed);
    }
    for (int i = 23; i <= routePoints; ++i) {
        RoutePoint& point = route[i];
        // Carries the turnout speed from point to point until the next main signal, so the value
        // at a signal holds for its whole block. This works only in ascending order, and values
        // set between signals are overwritten.
        if (!point.mainSignal) point.turnoutSpeed = route[i - 1].turnoutSpeed;
        if (point.turnoutSpeed < 30 || point.turnoutSpeed > 100)
            point.turnoutSpeed = defaultTurnoutSpeed;
        point.lineSpeed = std::clamp<std::uint8_t>(point.lineSpeed, 20, 250);
        // Must follow the speed clamp, since the permitted curvature depends on the final speed.
        point.curvature = ClampCurvature(point.curvature, point.lineSpeed);

        point.lzb = point.lzb || point.lineSpeed > 160;
        // When LZB agrees at both ends of a span of ten, the nine points between take the same
        // value. Short gaps are closed this way, and short stretches vanish: Lzb(100, 105) on a
        // slow line is cleared when i reaches 96.
        if (i + 10 <= routePoints && route[i + 10].lzb == point.lzb)
            for (int k = i + 1; k <= i + 9; ++k) route[k].lzb = point.lzb;

        // Terrain holds the left level in the tens and the right one in the units. A tunnel starts
        // with 4 on both sides and is raised to 9 where it continues; a portal with a single
        // tunnel point behind it keeps 44.
        if (point.scenery == tunnelPortal || point.scenery == tunnel) point.terrain = 44;
        if (i < 2038 && ((point.scenery == tunnelPortal && route[i + 2].scenery == tunnel) ||
                         (point.scenery == tunnel &&
                          (route[i - 1].scenery == tunnel || route[i + 1].scenery == tunnel))))
            point.terrain = 99;
        if (point.scenery == levelCrossing && point.lineSpeed > 160) point.scenery = sceneryNone;
    }
}

void PlacePlatforms(Route& route) {
    for (int i = 7; i <= 2030; ++i) {
        // Clearing and filling can share one loop because platforms are written only at or before
        // the current point, which the loop does not clear again. A station at 100 gets platform
        // points 94 to 100, a halt at 100 gets 95 to 99.
        route[i].platform = 0;
        if (route[i].station && route[i].stationKind > 0)
            for (int k = i - 6; k <= i; ++k) route[k].platform = 1;
        if (route[i].halt)
            for (int k = i - 5; k <= i - 1; ++k) route[k].platform = 1;
    }
    // The side spreads forward from the point before the platform, so for a station at k it is the
    // value at k - 7 that decides. Build sets the side from there on for this reason.
    for (int i = 7; i <= 2030; ++i)
        if (route[i].platform != 0) route[i].platformSide = route[i - 1].platformSide;
}

bool InTurnout(const Route& route, int p) {
    for (int slot : {trackC, trackD}) {
        // Offsets 3 to 7 are the part where a track is leading out or back; the full siding
        // distance of 10 does not count.
        const int offset = std::abs(Offset(route, p, slot));
        if (Present(route, p, slot) && offset >= 3 && offset <= 7) return true;
    }
    return false;
}

void SetBoard(Route& route, int p, std::string_view text) {
    // A board already at the point gets the new text, so where rules of PlaceBoards meet, the
    // later one wins.
    route[p].board = true;
    route[p].boardText = Text<3>(text);
}

// The free point for a speed board: back from `start` past turnouts and other boards.
int FreeBoardPoint(const Route& route, int start) {
    // Moves towards the start of the route and ends at point 1 at the latest, whether that point
    // is free or not.
    int m = start;
    const auto taken = [&](int p) {
        const int c = std::abs(route[p].trackOffset[trackC]);
        const int d = std::abs(route[p].trackOffset[trackD]);
        return (c >= 3 && c <= 7) || (d >= 3 && d <= 7) || route[p].board;
    };
    while (m >= 2 && taken(m)) --m;
    return m;
}

// The speed is written in tens to fit three characters: 80 gives the mark and 8, 120 gives the
// mark and 12.
Text<3> SpeedBoardText(std::uint8_t mark, int lineSpeed) {
    Text<3> text = Text<3>::Char(mark);
    text += std::to_string(lineSpeed / 10);
    return text;
}

void PlaceBoards(Route& route, const SectionShortNames& shortNames) {
    // Short names belong to sections of ten points: points 90 to 99 share entry 9.
    const auto shortName = [&](int p) -> const Text<3>& { return shortNames[p / 10]; };
    for (int i = 5; i <= 2020; ++i) {
        const int g1 = route[i - 1].gradient, g = route[i].gradient;
        // Only the first point of a gradient change counts, after two equal ones. Gradient(200,
        // 300, -6) ramps through -2 at 198 and -4 at 199; at 198 the value two points ahead is -6,
        // more than 4 below the level before, so a board is set. With -4 there would be none.
        if (g1 != g && g1 == route[i - 2].gradient && !InTurnout(route, i)) {
            const int ahead = route[i + 2].gradient;
            if (ahead < g1 - 4) SetBoard(route, i, "\\/");
            if (ahead > g1 + 4) SetBoard(route, i, "/\\");
        }
        // Name boards stand 6 to 3 points before a station and 5 to 3 before a halt, so at 94 to
        // 97 for a station at 100. The index i + k - 3 is the stop minus 3 for each of them, so
        // all read the same section.
        for (int k = 6; k >= 3; --k) {
            const RoutePoint& stop = route[i + k];
            const Text<3>& name = shortName(i + k - 3);
            if (stop.station && stop.stationKind > 0) {
                const char* standard = stop.stationKind == startStation ? "SBf"
                                       : stop.stationKind == endStation ? "EBf"
                                                                        : "ZBf";
                SetBoard(route, i, name.Empty() ? std::string_view(standard) : name.View());
            }
            if (stop.halt && k < 6) SetBoard(route, i, name.Empty() ? "Hp" : name.View());
        }
        // Numbers the stopping places along the platform: for a station at 100, H1 stands at 98
        // and H4 at 101. A halt ends with H3 at the stop itself.
        for (int k = 1; k <= 4; ++k) {
            const RoutePoint& stop = route[i - k + 3];
            if ((stop.station && stop.stationKind > 0) || (stop.halt && k < 4))
                SetBoard(route, i, "H" + std::to_string(k));
        }
        // The station flag has to be tested too, because Halt gives its point the kind
        // passingStation as well.
        const auto passing = [&](int p) {
            return route[p].station && route[p].stationKind == passingStation;
        };
        if (passing(i + 3) || passing(i - 1)) {
            const Text<3>& name = shortName(i);
            SetBoard(route, i, name.Empty() ? Cp437<3>("Übf").View() : name.View());
        }
    }
    // Announces a lower speed 20 points ahead. If the speed falls from 80 to 60 at point 300, this
    // board goes to 280 or the nearest free point before it.
    for (int i = 10; i <= 2010; ++i) {
        const int v = route[i + 20].lineSpeed;
        if (v < route[i + 19].lineSpeed && v < 160) {
            const int m = FreeBoardPoint(route, i);
            SetBoard(route, m, SpeedBoardText(253, v).View());
        }
    }
    // Marks the place of the reduction itself. It runs after the announcements, so FreeBoardPoint
    // steps back past boards they have already taken.
    for (int i = 10; i <= 2010; ++i) {
        const int v = route[i].lineSpeed;
        if (v < route[i - 1].lineSpeed && v < 160) {
            const int m = FreeBoardPoint(route, i);
            SetBoard(route, m, SpeedBoardText(251, v).View());
        }
    }
}

void PlaceSignalRepeaters(Route& route) {
    for (int d : {3, 6, 9}) {
        for (int i = 20; i <= 2020; ++i) {
            if (!route[i + d].mainSignal) continue;
            const RoutePoint& point = route[i];
            // No repeater goes where track C or D lies closer than 8 to the middle or a crossover
            // mark stands.
            const bool blocked =
                (point.trackPresent[trackC] && std::abs(point.trackOffset[trackC]) < 8) ||
                (point.trackPresent[trackD] && std::abs(point.trackOffset[trackD]) < 8) ||
                point.crossoverMark;
            bool hidden = false;
            for (int k = i; k <= i + 2; ++k) {
                const RoutePoint& q = route[k];
                const int feature = q.scenery << 4 | q.stationKind;
                // The nearer the main signal, the gentler the curve that hides it: in a tunnel
                // curvature 2 is enough at distance 3, while distance 9 needs 8. The other rule
                // covers scenery values 1 to 3 on points whose stationKind is 0 and needs a
                // sharper curve, 5 at distance 3.
                hidden = hidden || (q.scenery == tunnel && std::abs(q.curvature) > d - 2) ||
                         ((feature == 16 || feature == 32 || feature == 48) &&
                          std::abs(q.curvature) > d + 1);
            }
            // Overwrites the distance found by DeriveSignals, so a point carrying a distant signal
            // for a main signal further on now refers to this near one.
            if (hidden && !blocked && !route[i - 1].mainSignal) {
                route[i].distantSignal = true;
                route[i].distantDistance = static_cast<std::uint8_t>(d);
            }
        }
    }
}

void MarkJunctionSignals(Route& route) {
    // Indicators have to be complete before the second loop, which follows each distant signal by
    // its distance to the main signal and copies what stands there.
    for (int i = 21; i <= 2020; ++i)
        route[i].speedIndicator = route[i].mainSignal && CorDWithin(route, i, i + 9);
    for (int i = 1; i <= 2020; ++i)
        route[i].speedAnnouncer =
            route[i].distantSignal && route[i + route[i].distantDistance].speedIndicator;
}

void SetSignalTypes(Route& route) {
    // A point that is both main and distant signal gets state 1.
    for (int i = 1; i <= routePoints; ++i)
        route[i].signalState = route[i].mainSignal ? 1 : route[i].distantSignal ? 2 : 0;
}

// The nearest main signal at or before p, 0 when there is none.
int MainSignalAtOrBefore(const Route& route, int p) {
    for (int k = std::min(p, routePoints); k >= 1; --k)
        if (route[k].mainSignal) return k;
    return 0;
}

// Where the editor lets a main signal be placed by hand.
bool MainSignalAllowed(const Route& route, int p) {
    // Keeps nine points free on both sides of an existing main signal.
    for (int k = p - 9; k <= p + 9; ++k)
        if (Route::Valid(k) && route[k].mainSignal) return false;
    // The two exceptions are the station's own signal places, 17 points before it and 3 behind it.
    // Around a station at 100, points 74 to 114 are closed except 83 and 103.
    for (int k = p - 14; k <= p + 26; ++k)
        if (k != p - 3 && k != p + 17 && StationAt(route, k)) return false;
    for (int k = p; k <= p + 5; ++k)
        if (HaltAt(route, k)) return false;
    return true;
}

}  // namespace

// Points count from 1, so blockSignals has one entry more than the route and index 0 stays unused.
RouteBuilder::RouteBuilder()
    : set(std::make_unique<RouteSet>()), blockSignals(routePoints + 1, false) {
    Route& route = set->route;
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& point = route[i];
        point.lineSpeed = 80;
        point.turnoutSpeed = defaultTurnoutSpeed;
        SetTrack(route, i, 0, 2);
        SetTrack(route, i, 1, -2);
    }
}

RouteBuilder& RouteBuilder::Name(std::string_view utf8) {
    // Names are stored in code page 437, so UTF-8 text is converted first; otherwise an umlaut
    // would take two characters.
    set->name = RouteName(cp437::FromUtf8(utf8));
    return *this;
}
RouteBuilder& RouteBuilder::Electrified(bool electrified) {
    set->attributes.electrified = electrified;
    return *this;
}
RouteBuilder& RouteBuilder::Signals(std::uint8_t signalSystem) {
    set->attributes.signalSystem = signalSystem;
    return *this;
}
RouteBuilder& RouteBuilder::StartCourse(double degrees) {
    // The last point's time fields carry values for the whole route: arrivalTime holds the course
    // here and departureTime the height in LowestHeight. They must not be used as times on that
    // point.
    set->route[routePoints].arrivalTime = static_cast<float>(degrees);
    return *this;
}
RouteBuilder& RouteBuilder::LowestHeight(double metres) {
    set->route[routePoints].departureTime = static_cast<float>(metres);
    return *this;
}

void RouteBuilder::NameStop(int k, std::string_view name, std::string_view shortName) {
    const Text<20> longText(cp437::FromUtf8(name));
    const Text<3> shortText(cp437::FromUtf8(shortName));
    // Boards read a stop's name from the sections of k - 3 and k + 1, which can differ: for a stop
    // at 100 these are 9 and 10. Stops close together share sections, and the one added last keeps
    // the name.
    for (int section : {(k - 3) / 10, (k + 1) / 10, (k - 7) / 10}) {
        if (section < 0 || section >= sectionCount) continue;
        set->sectionNames[section] = longText;
        set->shortNames[section] = shortText;
    }
}

RouteBuilder& RouteBuilder::StartStation(std::string_view name, std::string_view shortName,
                                         bool platformLeft) {
    constexpr int p = startStationPoint;
    Route& route = set->route;
    route[p].station = true;
    route[p].stationKind = startStation;
    route[p].scenery = sceneryNone;
    // Lays the crossovers, then leads both outer tracks out to offset 10, where they stay from p -
    // 7 to p + 2.
    LayRun(route, p - 15, trackC, {2, 1, -1, -2});
    LayRun(route, p - 15, trackD, {-2, -1, 1, 2});
    LayRun(route, p - 11, trackC, {-3, -5, -7, -9});
    LayRun(route, p - 11, trackD, {3, 5, 7, 9});
    for (int k = p - 7; k <= p + 2; ++k) {
        SetTrack(route, k, trackC, -10);
        SetTrack(route, k, trackD, 10);
    }
    // Mirrors the entry behind the station: p + 3 copies p - 8, and so on up to p + 10, which
    // copies p - 15. The entry side must be complete by then.
    for (int k = 8; k <= 15; ++k)
        for (int slot : {trackC, trackD}) {
            route[p + k - 5].trackPresent[slot] = route[p - k].trackPresent[slot];
            route[p + k - 5].trackOffset[slot] = route[p - k].trackOffset[slot];
        }
    stops.push_back({p, defaultTurnoutSpeed, platformLeft});
    NameStop(p, name, shortName);
    return *this;
}

RouteBuilder& RouteBuilder::AddStation(int k, std::uint8_t kind, std::string_view name,
                                       std::string_view shortName, const StationTracks& tracks) {
    // A station too near either end of the route is left out without notice; k has to lie between
    // 17 and 2020.
    if (!Route::Valid(k - 16) || !Route::Valid(k + 20)) return *this;
    Route& route = set->route;
    route[k].station = true;
    route[k].stationKind = kind;
    if (tracks.crossovers) {
        LayRun(route, k - 15, trackC, {2, 1, -1, -2});
        LayRun(route, k - 15, trackD, {-2, -1, 1, 2});
        LayRun(route, k + 7, trackD, {2, 1, -1, -2});
        LayRun(route, k + 7, trackC, {-2, -1, 1, 2});
        // Sidings start on the last point of the first crossover and end on the first point of the
        // second. The offsets there are equal in both runs, so the tracks join without a jump.
        // Without crossovers no sidings are laid.
        if (tracks.sidingC) LaySiding(route, k - 12, trackC, -1);
        if (tracks.sidingD) LaySiding(route, k - 12, trackD, 1);
    }
    // Clamping to 30 .. 100 keeps NormalizePoints from replacing the value by the default, and
    // keeps it apart from 0, which marks a halt in Build.
    stops.push_back({k, std::clamp(tracks.turnoutSpeed, 30, 100), tracks.platformLeft});
    NameStop(k, name, shortName);
    return *this;
}

RouteBuilder& RouteBuilder::Station(int k, std::string_view name, std::string_view shortName,
                                    StationTracks tracks) {
    return AddStation(k, intermediateStation, name, shortName, tracks);
}

RouteBuilder& RouteBuilder::PassingStation(int k, std::string_view name, std::string_view shortName,
                                           StationTracks tracks) {
    return AddStation(k, passingStation, name, shortName, tracks);
}

RouteBuilder& RouteBuilder::EndStation(int k, std::string_view name, std::string_view shortName,
                                       StationTracks tracks) {
    // At 1990 the signal place 3 points behind the station is 1993, where Build puts the last main
    // signal.
    k = std::min(k, 1990);
    AddStation(k, endStation, name, shortName, tracks);
    endStationPoint = k;
    return *this;
}

RouteBuilder& RouteBuilder::Halt(int k, std::string_view name, std::string_view shortName,
                                 bool platformLeft) {
    if (!Route::Valid(k - 6) || !Route::Valid(k + 3)) return *this;
    set->route[k].halt = true;
    set->route[k].stationKind = passingStation;
    // Turnout speed 0 tells Build that the stop has no turnouts to set a speed for.
    stops.push_back({k, 0, platformLeft});
    NameStop(k, name, shortName);
    return *this;
}

RouteBuilder& RouteBuilder::MainSignal(int p) {
    // Noted separately because Build resets the signals of all points from this list before
    // deriving the others.
    if (Route::Valid(p)) blockSignals[p] = true;
    return *this;
}

RouteBuilder& RouteBuilder::BlockSignals(int from, int to, int spacing) {
    // Only recorded here: Build places the run once station and turnout signals are known. A
    // spacing of at least 10 matches the nine free points MainSignalAllowed demands.
    blockSignalRuns.push_back({std::max(from, 2), std::min(to, 2010), std::max(spacing, 10)});
    return *this;
}

RouteBuilder& RouteBuilder::SingleTrack(int from, int to) {
    Route& route = set->route;
    // Stretches that are too short for both connections, or too close to an end of the route, are
    // left out.
    if (!Route::Valid(from - 3) || !Route::Valid(to) || to - from < 8) return *this;
    // Clearing has to come before the connections, which partly lie on the cleared points.
    // SingleTrack(200, 300) leaves one track on 198 to 299; track C joins the two main tracks on
    // 197 to 200 and parts them again on 297 to 300.
    for (int p = from - 2; p <= to - 1; ++p) {
        for (int slot = 0; slot < 4; ++slot) RemoveTrack(route, p, slot);
        SetTrack(route, p, 0, 2);
    }
    LayRun(route, from - 3, trackC, {-2, -1, 1, 2});
    LayRun(route, to - 3, trackC, {2, 1, -1, -2});
    return *this;
}

RouteBuilder& RouteBuilder::Speed(int from, int to, int kmh) {
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p)
        set->route[p].lineSpeed = static_cast<std::uint8_t>(std::clamp(kmh, 20, 250));
    return *this;
}

RouteBuilder& RouteBuilder::Curve(int from, int to, int curvature) {
    from = std::max(from, 1);
    to = std::min(to, routePoints);
    // A reversed range stops here, before the ramps could change points around it.
    if (from > to) return *this;
    curvature = std::clamp(curvature, -13, 13);
    for (int p = from; p <= to; ++p) set->route[p].curvature = static_cast<std::int8_t>(curvature);
    const int c = std::abs(curvature);
    // Sharper curves get steeper ramps: curvature 13 falls through 9 and 5 to 1, curvature 3
    // through 2 to 1. Build may still lower the values to what the line speed permits.
    const int step = c <= 3 ? 1 : c <= 8 ? 2 : c <= 11 ? 3 : 4;
    RampOutwards(set->route, from, to, step,
                 [](RoutePoint& point) -> std::int8_t& { return point.curvature; });
    return *this;
}

RouteBuilder& RouteBuilder::Gradient(int from, int to, int perMille) {
    from = std::max(from, 1);
    to = std::min(to, routePoints);
    if (from > to) return *this;
    perMille = std::clamp(perMille, -30, 30);
    for (int p = from; p <= to; ++p) set->route[p].gradient = static_cast<std::int8_t>(perMille);
    // Slopes change by 2 per point, so a gradient of 10 ramps through 8, 6, 4 and 2 on both sides.
    RampOutwards(set->route, from, to, 2,
                 [](RoutePoint& point) -> std::int8_t& { return point.gradient; });
    return *this;
}

RouteBuilder& RouteBuilder::Lzb(int from, int to) {
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p) set->route[p].lzb = true;
    return *this;
}

RouteBuilder& RouteBuilder::Tunnel(int from, int to) {
    // Needs two points at least, a portal and one tunnel point behind it.
    if (!Route::Valid(from) || !Route::Valid(to) || to <= from) return *this;
    set->route[from].scenery = tunnelPortal;
    for (int p = from + 1; p <= to; ++p) set->route[p].scenery = tunnel;
    return *this;
}

RouteBuilder& RouteBuilder::Bridge(int from, int to) {
    // Starts at 2 because the terrain of the point before is levelled as well.
    for (int p = std::max(from, 2); p <= std::min(to, routePoints); ++p) {
        set->route[p].scenery = bridge;
        set->route[p].terrain = 0;
        set->route[p - 1].terrain = 0;
    }
    return *this;
}

RouteBuilder& RouteBuilder::LevelCrossing(int p) {
    if (!Route::Valid(p - 1)) return *this;
    set->route[p].scenery = levelCrossing;
    set->route[p].terrain = 0;
    set->route[p - 1].terrain = 0;
    return *this;
}

RouteBuilder& RouteBuilder::Trees(int from, int to, Scenery trees) {
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p)
        if (set->route[p].scenery <= treesBoth) set->route[p].scenery = trees;
    return *this;
}

RouteBuilder& RouteBuilder::Terrain(int from, int to, int left, int right) {
    // Both levels share one number, left in the tens: 3 and 7 give 37. A call after Bridge or
    // LevelCrossing replaces the flat ground they set.
    const auto level =
        static_cast<std::uint8_t>(std::clamp(left, 0, 9) * 10 + std::clamp(right, 0, 9));
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p)
        set->route[p].terrain = level;
    return *this;
}

RouteBuilder& RouteBuilder::Buildings(int from, int to, bool left, bool right) {
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p) {
        set->route[p].linesideLeft = left;
        set->route[p].linesideRight = right;
    }
    return *this;
}

RouteBuilder& RouteBuilder::SectionName(int p, std::string_view name, std::string_view shortName) {
    const int section = p / 10;
    if (section < 0 || section >= sectionCount) return *this;
    // Replaces the name a stop left in this section, so call it after the stop to override that
    // name.
    set->sectionNames[section] = Text<20>(cp437::FromUtf8(name));
    set->shortNames[section] = Text<3>(cp437::FromUtf8(shortName));
    return *this;
}

RouteSet& RouteBuilder::Build() {
    Route& route = set->route;

    // Behind the END station the line runs on as double track at 160 km/h.
    const int endPoint = endStationPoint != 0 ? endStationPoint : 1990;
    // Overwrites speeds and main tracks laid behind the end. At 160 the line stays just below the
    // limit above which NormalizePoints switches LZB on.
    for (int p = endPoint + 1; p <= routePoints; ++p) {
        route[p].lineSpeed = 160;
        SetTrack(route, p, 0, 2);
        SetTrack(route, p, 1, -2);
    }

    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& point = route[i];
        // Starts from the requested signals alone and clears the derived marks, so results of an
        // earlier Build do not mix with new ones.
        point.mainSignal = blockSignals[i];
        point.crossoverMark = false;
        point.board = false;
        point.boardText = Text<3>(" ");
        point.speedIndicator = false;
        point.indicatorText = Text<3>(" ");
        point.speedAnnouncer = false;
        point.announcerText = Text<3>(" ");
    }
    route[1993].mainSignal = true;

    // The first pass sets the station and turnout signals, which the block signals must keep clear
    // of and the turnout speeds need.
    DeriveSignals(route);
    for (const BlockSignalRun& run : blockSignalRuns)
        for (int p = run.from; p <= run.to;)
            if (MainSignalAllowed(route, p)) {
                route[p].mainSignal = true;
                p += run.spacing;
            } else {
                ++p;
            }
    for (const Stop& stop : stops) {
        if (stop.turnoutSpeed == 0) continue;
        // These are the starts of the two crossovers. For a station at 100, points 85 and 107 lead
        // to the signals at 83 and 103; a signal before point 80 is too far off to belong to the
        // station.
        for (int p : {stop.k - 15, stop.k + 7})
            if (const int signal = MainSignalAtOrBefore(route, p); signal >= stop.k - 20)
                route[signal].turnoutSpeed = static_cast<std::uint8_t>(stop.turnoutSpeed);
    }
    // Has to follow the turnout speeds just written at the signals, because it spreads them over
    // the blocks.
    NormalizePoints(route);

    for (const Stop& stop : stops)
        for (int p = std::max(stop.k - 7, 1); p <= stop.k; ++p)
            route[p].platformSide = stop.platformLeft;
    PlacePlatforms(route);
    PlaceBoards(route, set->shortNames);

    // Runs again because block signals were added since the first pass and need distant signals.
    // The repeaters come afterwards, since this pass would erase them, and the signal states come
    // last, when all signals stand.
    DeriveSignals(route);
    PlaceSignalRepeaters(route);
    MarkJunctionSignals(route);
    SetSignalTypes(route);
    // The builder keeps ownership, so the reference is valid only while the builder lives.
    return *set;
}
