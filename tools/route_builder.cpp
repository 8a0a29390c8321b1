// The route builder: lays out a route as the caller asks and has the editor's route operations
// derive the rest.
#include "tools/route_builder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor/route_operations.h"
#include "tools/edit_rig.h"

// What the route operations work with while a route is built: a machine without a window, a
// fixed random generator, and the beep off (a block signal refused in a window is just tried
// one point further on).
struct RouteBuilder::Tools : EditRig {
    // The seed stays at EditRig's default, so each builder starts with the same random sequence.
    Tools() : EditRig(false) {}
};

namespace {

constexpr std::uint8_t defaultTurnoutSpeed = 40;

// Points off the route are dropped here one by one, so LayRun and LaySiding can run over either
// end without tests of their own.
void SetTrack(Route& route, int p, int slot, int offset) {
    if (!Route::Valid(p)) return;
    route[p].trackPresent[slot] = true;
    route[p].trackOffset[slot] = static_cast<std::int8_t>(offset);
}

void RemoveTrack(Route& route, int p, int slot) {
    if (!Route::Valid(p)) return;
    route[p].trackPresent[slot] = false;
    route[p].trackOffset[slot] = 0;
}

// Each offset goes to the next point: from 97, the list {-2, -1, 1, 2} fills points 97 to 100.
void LayRun(Route& route, int from, int slot, std::initializer_list<int> offsets) {
    int p = from;
    for (int offset : offsets) SetTrack(route, p++, slot, offset);
}

// A passing siding on one side (sign -1 track C, +1 track D) on from .. from + 19.
void LaySiding(Route& route, int from, int slot, int sign) {
    // The siding leaves its main track at offset 2, swings out to 10 for ten points and comes back
    // in mirror image, 5 + 10 + 5 = 20 points in all. The sign turns the same shape to the other
    // side.
    const int s = sign;
    LayRun(route, from, slot, {2 * s, 3 * s, 5 * s, 7 * s, 9 * s});
    for (int p = from + 5; p <= from + 14; ++p) SetTrack(route, p, slot, 10 * s);
    LayRun(route, from + 15, slot, {9 * s, 7 * s, 5 * s, 3 * s, 2 * s});
}

// Joins value v on from..to to the values beyond by ramps of at most `step` per point.
template <typename Field>
void RampOutwards(Route& route, int from, int to, int step, Field field) {
    // Walks away from the range and pulls each point to within one step of its inner neighbour,
    // stopping at the first that is already close enough. A value of 5 beside level line with step
    // 2 gives 3, then 1, and the next 0 stays. Values laid earlier next to the range are rewritten
    // where the ramp needs them.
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

// The nearest main signal at or before p, 0 when there is none.
int MainSignalAtOrBefore(const Route& route, int p) {
    for (int k = std::min(p, routePoints); k >= 1; --k)
        if (route[k].mainSignal) return k;
    return 0;
}

}  // namespace

// blockSignals has one entry more than the route has points, so that it is indexed by point
// number; entry 0 is unused. The two main tracks take slots 0 and 1 at offsets 2 and -2.
RouteBuilder::RouteBuilder()
    : set(std::make_unique<RouteSet>()),
      tools(std::make_unique<Tools>()),
      blockSignals(routePoints + 1, false) {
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
    // The last point's time fields carry route-wide values: the course here, the lowest height in
    // departureTime.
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
    // The three points can fall in one section or two: k = 203 looks at 200, 204 and 196 and names
    // sections 20 and 19. A name already in those sections is replaced.
    for (int section : {(k - 3) / 10, (k + 1) / 10, (k - 7) / 10}) {
        if (section < 0 || section >= sectionCount) continue;
        set->sectionNames[section] = longText;
        set->shortNames[section] = shortText;
    }
}

RouteBuilder& RouteBuilder::StartStation(std::string_view name, std::string_view shortName,
                                         bool platformLeft) {
    constexpr int p = startStationPoint;
    LayStationTracks(set->route, p, startStation);
    stops.push_back({p, defaultTurnoutSpeed, platformLeft});
    NameStop(p, name, shortName);
    return *this;
}

RouteBuilder& RouteBuilder::AddStation(int k, std::uint8_t kind, std::string_view name,
                                       std::string_view shortName, const StationTracks& tracks) {
    // Station tracks and signals reach well to both sides of k, so a stop without that room is
    // ignored as a whole, name included.
    if (!Route::Valid(k - 16) || !Route::Valid(k + 20)) return *this;
    Route& route = set->route;
    route[k].station = true;
    route[k].stationKind = kind;
    // Sidings are laid only together with the crossovers; without these the siding flags have no
    // effect. Each siding covers k - 12 to k + 7.
    if (tracks.crossovers) {
        LayStationTracks(route, k, kind);
        if (tracks.sidingC) LaySiding(route, k - 12, trackC, -1);
        if (tracks.sidingD) LaySiding(route, k - 12, trackD, 1);
    }
    // Clamping to at least 30 also keeps a station's speed apart from 0, which marks a halt in
    // Build.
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
    // Clamped before AddStation tests the room, so a larger k moves the station back to 1990
    // instead of dropping it.
    k = std::min(k, 1990);
    return AddStation(k, endStation, name, shortName, tracks);
}

RouteBuilder& RouteBuilder::Halt(int k, std::string_view name, std::string_view shortName,
                                 bool platformLeft) {
    if (!Route::Valid(k - 6) || !Route::Valid(k + 3)) return *this;
    set->route[k].halt = true;
    set->route[k].stationKind = passingStation;
    // Speed 0 says that the stop has no turnouts, and Build then leaves the signal speeds around
    // it alone.
    stops.push_back({k, 0, platformLeft});
    NameStop(k, name, shortName);
    return *this;
}

RouteBuilder& RouteBuilder::MainSignal(int p) {
    // Kept apart from the route because Build sets every point's mainSignal from this list; a flag
    // set directly in the route would be lost there.
    if (Route::Valid(p)) blockSignals[p] = true;
    return *this;
}

RouteBuilder& RouteBuilder::BlockSignals(int from, int to, int spacing) {
    // Only noted here: where a signal may stand depends on the station and turnout signals, which
    // Build derives first.
    blockSignalRuns.push_back({std::max(from, 2), std::min(to, 2010), std::max(spacing, 10)});
    return *this;
}

RouteBuilder& RouteBuilder::SingleTrack(int from, int to) {
    Route& route = set->route;
    // The minimum length keeps the two four-point crossovers from overlapping: the first ends at
    // from, the second starts at to - 3.
    if (!Route::Valid(from - 3) || !Route::Valid(to) || to - from < 8) return *this;
    for (int p = from - 2; p <= to - 1; ++p) {
        for (int slot = 0; slot < 4; ++slot) RemoveTrack(route, p, slot);
        SetTrack(route, p, 0, 2);
    }
    // The crossovers must follow the clearing loop, which would wipe most of their points. With
    // 100 to 200, track C crosses from -2 to 2 on points 97 to 100 and back on 197 to 200; the
    // track at -2 is gone from 98 to 199.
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
    // Without this return a reversed range would set no point, yet RampOutwards would still alter
    // the line around it.
    if (from > to) return *this;
    curvature = std::clamp(curvature, -13, 13);
    for (int p = from; p <= to; ++p) set->route[p].curvature = static_cast<std::int8_t>(curvature);
    const int c = std::abs(curvature);
    // Stronger curves get steeper ramps, which keeps them short: curvature 12 takes step 4 and
    // falls 12, 8, 4, 0, while curvature 3 falls by 1 per point.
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
    RampOutwards(set->route, from, to, 2,
                 [](RoutePoint& point) -> std::int8_t& { return point.gradient; });
    return *this;
}

RouteBuilder& RouteBuilder::Lzb(int from, int to) {
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p) set->route[p].lzb = true;
    return *this;
}

RouteBuilder& RouteBuilder::Tunnel(int from, int to) {
    // Unlike the calls that trim their range, this one ignores the whole tunnel when an end is off
    // the route or no point is left behind the portal.
    if (!Route::Valid(from) || !Route::Valid(to) || to <= from) return *this;
    set->route[from].scenery = tunnelPortal;
    for (int p = from + 1; p <= to; ++p) set->route[p].scenery = tunnel;
    return *this;
}

RouteBuilder& RouteBuilder::Bridge(int from, int to) {
    // Starts at 2 because the terrain of the point before is levelled too. A later Terrain call
    // over the bridge would undo that.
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
    // Only scenery values up to treesBoth are replaced, which relies on the order of the
    // enumeration; anything above is kept.
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p)
        if (set->route[p].scenery <= treesBoth) set->route[p].scenery = trees;
    return *this;
}

RouteBuilder& RouteBuilder::Terrain(int from, int to, int left, int right) {
    // Both levels share one number, left in the tens and right in the units: left 3 and right 7
    // give 37. The clamps keep one side from spilling into the other.
    const auto level =
        static_cast<std::uint8_t>(std::clamp(left, 0, 9) * 10 + std::clamp(right, 0, 9));
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p)
        set->route[p].terrain = level;
    return *this;
}

RouteBuilder& RouteBuilder::Buildings(int from, int to, bool left, bool right) {
    for (int p = std::max(from, 1); p <= std::min(to, routePoints); ++p) {
        // Both flags are written, so passing false removes buildings set earlier on that side.
        set->route[p].linesideLeft = left;
        set->route[p].linesideRight = right;
    }
    return *this;
}

RouteBuilder& RouteBuilder::SectionName(int p, std::string_view name, std::string_view shortName) {
    const int section = p / 10;
    if (section < 0 || section >= sectionCount) return *this;
    // Replaces whatever a stop has put in this section, and a stop added later replaces it in
    // turn. Leaving out the short name clears the stored one.
    set->sectionNames[section] = Text<20>(cp437::FromUtf8(name));
    set->shortNames[section] = Text<3>(cp437::FromUtf8(shortName));
    return *this;
}

// Defined here because destroying the Tools pointer needs the complete type, which the header only
// declares.
RouteBuilder::~RouteBuilder() = default;

RouteSet& RouteBuilder::Build() {
    Route& route = set->route;
    const EditTools& edit = tools->tools;
    // Resets the main signals to the caller's own, so a repeated Build does not take derived
    // signals from the last one as given. The rest of the route is not reset, and the random
    // generator goes on from where it stood.
    for (int i = 1; i <= routePoints; ++i) route[i].mainSignal = blockSignals[i];
    NormalizeRoute(edit, route, set->shortNames, true);

    for (const BlockSignalRun& run : blockSignalRuns)
        for (int p = run.from; p <= run.to;) {
            // The flag before and after tells whether a signal was newly placed. If so, the next
            // try is a full spacing on, otherwise one point on: with spacing 50, a refusal at 100
            // and success at 101 lead to 151.
            const bool before = route[p].mainSignal;
            PlaceMainSignal(edit, route, set->shortNames, p);
            p += !before && route[p].mainSignal ? run.spacing : 1;
        }
    // Runs after all signals are placed, since the speed is stored at a signal's point. For a
    // station at 200 the searches go back from 185 and 207, and a signal before 180 is left alone.
    for (const Stop& stop : stops) {
        if (stop.turnoutSpeed == 0) continue;
        for (int p : {stop.k - 15, stop.k + 7})
            if (const int signal = MainSignalAtOrBefore(route, p); signal >= stop.k - 20)
                route[signal].turnoutSpeed = static_cast<std::uint8_t>(stop.turnoutSpeed);
    }
    // Halts are included here. One can stand as early as point 7, where k - 7 would be 0, hence
    // the lower bound.
    for (const Stop& stop : stops)
        for (int p = std::max(stop.k - 7, 1); p <= stop.k; ++p)
            route[p].platformSide = stop.platformLeft;
    FinishRouteSetup(edit, route, set->shortNames, 'N');
    return *set;
}
