// The route invariants, written from the rules of a consistent route, not from the pass.
#include "tests/support/route_invariants.h"

#include <cstdlib>
#include <sstream>

namespace {

// Indexes into trackPresent and trackOffset: TurnoutTrack and CrossingPair look at slots 2 and 3
// and leave 0 and 1 out.
constexpr int c = 2, d = 3;

const RoutePoint none{};
// Lets look-ahead run past the end of the route: an invalid index yields the default point instead
// of an out-of-range read. The reference stays usable because `none` has static lifetime.
const RoutePoint& At(const Route& route, int p) {
    return Route::Valid(p) ? route[p] : none;
}

// The largest |curvature| at a line speed.
int AllowedCurvature(int speed) {
    struct Limit {
        int speed, limit;
    };
    static constexpr Limit table[] = {{90, 12}, {100, 11}, {110, 10}, {120, 9}, {130, 8},
                                      {140, 7}, {150, 6},  {160, 5},  {200, 3}, {250, 1}};
    if (speed >= 10 && speed <= 80 && speed % 10 == 0) return 13;
    // Matches exact speeds, with no interpolation. 120 gives 9, while a speed between the entries,
    // such as 85 or 170, falls through to the strictest limit, 1.
    for (const Limit& l : table)
        if (l.speed == speed) return l.limit;
    return 1;
}

bool TurnoutTrack(const RoutePoint& p) {
    return p.trackPresent[c] || p.trackPresent[d];
}
bool HalfMetre(const RoutePoint& p, int slot) {
    return std::abs(p.trackOffset[slot]) == 1;
}
// Both points must have the offset in the same slot, but the sign may differ: 1 at `a` and -1 at
// `b` is a pair, slot 2 at `a` with slot 3 at `b` is not.
bool CrossingPair(const RoutePoint& a, const RoutePoint& b) {
    return (HalfMetre(a, c) && HalfMetre(b, c)) || (HalfMetre(a, d) && HalfMetre(b, d));
}

// Run collects violations from four passes over one route: the rules of single points and their
// neighbourhood first, then distant signals, platforms and stops, which work from main signals and
// stops to the points these affect. Keeps a reference to the route, so the route must outlive the
// checker.
class Checker {
public:
    Checker(const Route& route, bool withRepeaters) : route(route), withRepeaters(withRepeaters) {}

    std::vector<std::string> Run() {
        for (int i = 1; i <= routePoints; ++i) Point(i);
        DistantSignals();
        Platforms();
        Stops();
        return violations;
    }

private:
    template <typename... Parts>
    void Fail(int p, const Parts&... parts) {
        std::ostringstream line;
        // Parts are streamed with their own type, and a char-sized integer would print as a
        // character; hence the int(...) casts at the calls.
        line << "point " << p << ": ";
        (line << ... << parts);
        violations.push_back(line.str());
    }

    void Point(int i) {
        const RoutePoint& p = route[i];
        if (p.turnoutSpeed < 30 || p.turnoutSpeed > 100)
            Fail(i, "turnout speed ", int(p.turnoutSpeed));
        // Points 1 to 22 need only a multiple of ten, so 0 passes there; from 23 on the range 20
        // to 250 counts instead, and 85 passes.
        if (i <= 22 ? p.lineSpeed % 10 != 0 : (p.lineSpeed < 20 || p.lineSpeed > 250))
            Fail(i, "line speed ", int(p.lineSpeed));
        if (std::abs(p.curvature) > AllowedCurvature(p.lineSpeed))
            Fail(i, "curvature ", int(p.curvature), " at ", int(p.lineSpeed), " km/h");
        // A main signal takes precedence: a point with both a main and a distant signal must have
        // state 1.
        const int expectedState = p.mainSignal ? 1 : p.distantSignal ? 2 : 0;
        if (p.signalState != expectedState) Fail(i, "signal state ", int(p.signalState));
        if (!p.board && p.boardText != Text<3>(" ")) Fail(i, "board text without a board");
        if (i >= 21 && i <= 2020) {
            bool turnout = false;
            for (int k = i; k <= i + 9; ++k) turnout = turnout || TurnoutTrack(At(route, k));
            if (p.speedIndicator != (p.mainSignal && turnout)) Fail(i, "speed indicator");
        }
        // Relies on the stored indicator at the announced point, not on a fresh look at the
        // turnouts. A distant signal at 100 with distance 20 needs an announcer exactly when point
        // 120 has its indicator set.
        if (i <= 2020 && p.speedAnnouncer !=
                             (p.distantSignal && At(route, i + p.distantDistance).speedIndicator))
            Fail(i, "speed announcer");
        // The rules below look back as far as i - 3, so the earliest point they read is 20.
        if (i < 23) return;

        const RoutePoint& before = route[i - 1];
        if (!p.mainSignal && p.turnoutSpeed != before.turnoutSpeed)
            Fail(i, "turnout speed changes without a main signal");
        if (p.lineSpeed > 160 && !p.lzb) Fail(i, "no LZB above 160 km/h");
        if (p.scenery == levelCrossing && p.lineSpeed > 160) Fail(i, "level crossing on fast line");
        if (p.scenery == tunnelPortal || p.scenery == tunnel) {
            // A portal looks two points ahead, a tunnel point at its direct neighbours. With
            // portals at 100 and 103 and tunnel at 101 and 102, points 100 to 102 need 99, but 103
            // needs 44 if 105 is no tunnel. The bound keeps i + 2 at 2039 or less; from 2038 on 44
            // is expected.
            const bool inside =
                i < 2038 && ((p.scenery == tunnelPortal && route[i + 2].scenery == tunnel) ||
                             (p.scenery == tunnel &&
                              (before.scenery == tunnel || route[i + 1].scenery == tunnel)));
            if (p.terrain != (inside ? 99 : 44)) Fail(i, "tunnel terrain ", int(p.terrain));
        }
        for (int j = 0; j < 4; ++j) {
            // Only a track present at i - 1 and gone at i is of interest. It may end if another
            // track at i - 1 had the same offset.
            if (p.trackPresent[j] || !before.trackPresent[j]) continue;
            bool merges = false;
            for (int k = 0; k < 4; ++k)
                merges = merges || (k != j && before.trackPresent[k] &&
                                    before.trackOffset[k] == before.trackOffset[j]);
            if (!merges) Fail(i, "track ", j, " ends without merging");
        }
        if (p.indicatorText != Text<3>(" ") || p.announcerText != Text<3>(" "))
            Fail(i, "signal texts not cleared");
        // Stays false beyond point 2020, so a mark there is a violation.
        bool mark = false;
        if (i <= 2020) {
            const bool afterCrossover =
                CrossingPair(route[i - 3], route[i - 2]) && !TurnoutTrack(p);
            bool crossoverAhead = false;
            // Covers the pairs from (i - 1, i) to (i + 8, i + 9). With a main signal at 499, point
            // 500 needs the mark if a pair lies within 499 to 509 and point 507 has tracks 0 and
            // 1.
            for (int k = i; k <= i + 9; ++k)
                crossoverAhead = crossoverAhead || CrossingPair(At(route, k - 1), At(route, k));
            const RoutePoint& seven = At(route, i + 7);
            mark = afterCrossover || (before.mainSignal && crossoverAhead &&
                                      seven.trackPresent[0] && seven.trackPresent[1]);
        }
        if (p.crossoverMark != mark) Fail(i, "crossover mark ", p.crossoverMark);
    }

    // Each main signal's distant signal: on the main signal before it when that is 1 .. 28
    // points back, else 20 points back; none when no point 2 or later is left to look at. The
    // lower main signal's distant signal wins where two fall on one point.
    void DistantSignals() {
        // Expected distance per point, 0 meaning no distant signal. Main signals at 100 and 125
        // alone give 20 at point 80 and 25 at point 100.
        std::vector<int> expected(routePoints + 1, 0);
        for (int l = routePoints; l >= 2; --l) {
            if (!route[l].mainSignal) continue;
            int a = 0;
            for (int k = l - 1; k >= 2 && k >= l - 28; --k)
                if (route[k].mainSignal) {
                    a = k;
                    break;
                }
            if (a != 0)
                expected[a] = l - a;
            else if (l - 28 >= 2)
                expected[l - 20] = 20;
        }
        for (int i = 1; i <= routePoints; ++i) {
            const RoutePoint& p = route[i];
            // Repeaters are exempt from the comparison with `expected`. The limit of 2020 keeps
            // the look-ahead of at most 9 points within the route.
            const bool repeater =
                withRepeaters && i >= 20 && i <= 2020 && p.distantSignal &&
                (p.distantDistance == 3 || p.distantDistance == 6 || p.distantDistance == 9) &&
                route[i + p.distantDistance].mainSignal;
            if (expected[i] != 0 && !p.distantSignal) Fail(i, "distant signal missing");
            if (repeater) continue;
            if (p.distantSignal != (expected[i] != 0) || p.distantDistance != expected[i])
                Fail(i, "distant signal ", p.distantSignal, " at ", int(p.distantDistance),
                     " points, expected ", expected[i]);
        }
    }

    // Platforms exactly on the seven points up to a station (kind 1 or more) and the five before
    // a halt, each platform on one side.
    void Platforms() {
        // Marked for all stops first, then compared in both directions, so missing and surplus
        // platforms both show. A station at 100 covers 94 to 100, a halt there 95 to 99.
        std::vector<bool> covered(routePoints + 1, false);
        for (int s = 7; s <= 2030; ++s) {
            const RoutePoint& p = route[s];
            if (p.station && p.stationKind > 0)
                for (int k = s - 6; k <= s; ++k)
                    if (k >= 1) covered[k] = true;
            if (p.halt)
                for (int k = s - 5; k <= s - 1; ++k)
                    if (k >= 1) covered[k] = true;
        }
        for (int i = 7; i <= routePoints; ++i) {
            const RoutePoint& p = route[i];
            if ((p.platform != 0) != covered[i] || p.platform > 1)
                Fail(i, "platform ", int(p.platform));
            // The point before is compared even if it has no platform, so the side must already be
            // set one point ahead of the first platform point.
            if (i <= 2030 && p.platform != 0 && p.platformSide != route[i - 1].platformSide)
                Fail(i, "platform changes its side");
        }
    }

    // Boards and signals of a stop with no other stop within 40 points.
    void Stops() {
        // These bounds keep the window of 40 points either way within 5 to 2025. Stops at 100 and
        // 140 rule each other out; at 100 and 141 they do not.
        for (int s = 45; s <= 1985; ++s) {
            const RoutePoint& p = route[s];
            if (!p.IsStop()) continue;
            bool alone = true;
            for (int k = s - 40; k <= s + 40; ++k) alone = alone && (k == s || !route[k].IsStop());
            if (!alone) continue;
            const bool platformStation = p.station && p.stationKind > 0;
            const int stopBoards = platformStation ? 4 : p.halt ? 3 : 0;
            for (int k = 1; k <= stopBoards; ++k) {
                // Boards start two points before the stop: for a station at 500, H1 is at 498 and
                // H4 at 501; a halt ends with H3 at 500.
                const RoutePoint& board = route[s + k - 3];
                const std::string text = {'H', static_cast<char>('0' + k)};
                if (!board.board || board.boardText != Text<3>(text))
                    Fail(s + k - 3, "stop board ", text, " missing");
            }
            if (!p.station) continue;
            // For a station at 500, this checks the signal at 503 against turnouts on 504 to 516,
            // and the next call the one at 483 against 484 to 496. Stations of kind 0 are
            // included.
            StationSignal(s, s + 3, s + 4, s + 16);
            if (s - 17 >= 4) StationSignal(s, s - 17, s - 16, s - 4);
        }
    }

    // A station signal at `at` when turnout tracks lie on from .. to (a block signal there is
    // kept as well), with no other main signal 9 points before or 11 points after it.
    void StationSignal(int s, int at, int from, int to) {
        bool turnouts = false;
        for (int k = from; k <= to; ++k) turnouts = turnouts || TurnoutTrack(route[k]);
        if (turnouts && !route[at].mainSignal)
            Fail(at, "station signal of ", s, " is ", route[at].mainSignal);
        // Spacing is checked for a main signal found here even without turnouts; each neighbour
        // too close is reported at its own point.
        if (!route[at].mainSignal) return;
        for (int k = at - 9; k <= at + 11; ++k)
            if (k != at && route[k].mainSignal) Fail(k, "main signal next to station signal ", at);
    }

    const Route& route;
    bool withRepeaters;
    std::vector<std::string> violations;
};

}  // namespace

std::vector<std::string> RouteInvariantViolations(const Route& route, bool withRepeaters) {
    return Checker(route, withRepeaters).Run();
}

std::string InvariantReport(const std::vector<std::string>& violations) {
    std::string report = std::to_string(violations.size()) + " violations";
    // The count covers all violations, but the list stops at 12. As the point rules run first,
    // many of them can push distant signal, platform and stop violations out of the message.
    for (std::size_t i = 0; i < violations.size() && i < 12; ++i) report += "\n  " + violations[i];
    return report;
}
