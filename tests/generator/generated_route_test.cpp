// Properties of whole generated routes over many seeds, for every length class and type of the
// new-route menu: stops, platforms, tracks, signals, repeaters and boards where their rules put
// them, the rerunnable steps changing nothing, and no access outside the route.
#include "generated_route.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "common/route_pages.h"
#include "platform/headless/headless_backend.h"

namespace {

using generated_route::MenuClass;

// With eight menu classes this gives 320 routes for the main test.
constexpr int seedsPerClass = 40;

// Collects the broken properties of one route.
struct Findings {
    std::vector<std::string> items;
    // Keeps the first twelve failures and drops the rest, so one broken rule that fails along the
    // whole route does not flood the report. Checking goes on after a failure, so later checks
    // cannot take earlier ones for granted.
    void Check(bool ok, const std::string& what) {
        if (!ok && items.size() < 12) items.push_back(what);
    }
    std::string Text() const {
        std::string s;
        for (const std::string& item : items) s += "\n  " + item;
        return s;
    }
};

std::string At(const char* what, int point) {
    return std::string(what) + " at " + std::to_string(point);
}

// One generated route with what the checks need to know about it. stops and end are read back from
// the finished route, not from the request.
struct Generated {
    Route route;
    generated_route::Names names;
    RouteType type = ordinaryLine;
    generated_route::Request request{};
    std::vector<int> stops;  // stop records in order
    int end = 0;
};

// Expects a fresh Generated, because stops are appended. One random source serves both the menu's
// draws and the generator, so the seed alone fixes length, number of stops and route.
void Generate(Generated& g, const MenuClass& menu, std::uint32_t seed) {
    RandomGenerator random;
    random.Seed(seed);
    g.type = menu.type;
    g.request = generated_route::Ask(menu, random);
    generated_route::Generate(g.route, g.names, g.request, g.type, random);
    // Walking upwards leaves the stops sorted; the checks of the last stop and of the distances
    // depend on that.
    for (int i = 1; i <= routePoints; ++i)
        if (g.route[i].IsStop()) g.stops.push_back(i);
    g.end = g.route.EndStation();
}

// Looks at slots 2 and 3 alone, as slots 0 and 1 are the main tracks. Both ends are included.
bool TurnoutsOn(const Route& route, int from, int to) {
    for (int k = from; k <= to; ++k)
        if (route[k].trackPresent[2] || route[k].trackPresent[3]) return true;
    return false;
}

// True on the exit place, 3 points behind a station, and on the entry place, 17 before one: for a
// station at 600 these are 603 and 583. The test for i >= 4 keeps i - 3 within the route.
bool IsStationSignalPlace(const Route& route, int i) {
    return (i >= 4 && route[i - 3].station) || route[i + 17].station;
}

void CheckStops(const Generated& g, Findings& f) {
    const Route& route = g.route;
    f.Check(route[20].station && route[20].stationKind == startStation, "start station on 20");
    // An END of 0 means that none was found, and the lower bound catches it.
    f.Check(g.end > 20 && g.end <= 1990, At("END", g.end));
    f.Check(!g.stops.empty() && g.stops.back() == g.end, "END is the last stop");
    f.Check(g.stops.size() >= 2, "stop count " + std::to_string(g.stops.size()));
    // The same distance PlaceStation demands by hand: a stop at 500 allows the next at 532, not at
    // 531.
    for (std::size_t k = 1; k < g.stops.size(); ++k)
        f.Check(g.stops[k] - g.stops[k - 1] >= 32, At("stops closer than 32", g.stops[k]));
    for (int i = 1; i <= routePoints; ++i) {
        const RoutePoint& p = route[i];
        if (!p.IsStop()) {
            f.Check(p.stationKind == 0, At("kind without a stop", i));
            continue;
        }
        f.Check(!(p.station && p.halt), At("station and halt", i));
        const int kind = p.stationKind;
        // Kind 0 is a stop without a platform for a station but the usual kind for a halt; 1 may
        // stand on point 20 alone and 9 on the END alone.
        f.Check(kind == 0 || kind == 2 || (i == 20 && kind == 1) || (i == g.end && kind == 9),
                At("stop kind", i));
        // Halts of kind 2 are allowed on S-Bahn lines; elsewhere kind 2 is kept for stations.
        if (p.halt) f.Check(kind == 0 || (g.type == sBahnLine && kind == 2), At("halt kind", i));
        if (g.type == highSpeedLine) f.Check(!p.halt, At("halt on a high-speed line", i));
        if (g.type == ordinaryLine && kind == 2) f.Check(p.station, At("kind 2 halt", i));
    }
}

void CheckPlatformsAndTracks(const Generated& g, Findings& f) {
    const Route& route = g.route;
    for (int i = 7; i <= 2030; ++i) {
        bool expected = false;
        // Works out from the stops whether point i needs a platform. A station with a kind above 0
        // has one from six points before it up to its own point, so 600 gives 594 .. 600.
        for (int s = i; s <= i + 6 && s <= 2030; ++s)
            expected = expected || (route[s].station && route[s].stationKind > 0);
        // A halt has its platform on the five points before it and not on its own: 800 gives 795
        // .. 799.
        for (int h = i + 1; h <= i + 5 && h <= 2030; ++h) expected = expected || route[h].halt;
        f.Check(route[i].platform == (expected ? 1 : 0), At("platform", i));
        // The first platform point is compared with the point before it too, so the side must
        // already be set there and not change along the platform.
        if (route[i].platform)
            f.Check(route[i].platformSide == route[i - 1].platformSide, At("platform side", i));
    }
    for (int i = 1; i <= 2020; ++i) {
        const RoutePoint& p = route[i];
        f.Check(p.trackPresent[0] && p.trackPresent[1] && p.trackOffset[0] == 2 &&
                    p.trackOffset[1] == -2,
                At("main tracks", i));
    }
    // For a station at 1000 its turnouts may lie on 985 .. 1010. Seen from the track, that is a
    // station between 10 points back and 15 points ahead.
    for (int i = 1; i <= routePoints; ++i)
        for (int slot = 2; slot <= 3; ++slot) {
            if (!route[i].trackPresent[slot] || i <= 7) continue;
            // Every turnout track belongs to a station: entry crossover s - 15 .. s - 12,
            // siding s - 12 .. s + 7, exit crossover s + 7 .. s + 10.
            bool station = false;
            for (int s = i - 10; s <= i + 15; ++s) station = station || route[s].station;
            f.Check(station, At("turnout track away from stations", i));
            // At the full offset of 10 the siding lies beside the platform, from 7 points before
            // the station to 2 behind it, so the search is narrower.
            if (std::abs(route[i].trackOffset[slot]) == 10) {
                bool near = false;
                for (int s = i - 2; s <= i + 7; ++s) near = near || route[s].station;
                f.Check(near, At("siding away from its station", i));
            }
        }
    // The END station has every track.
    for (int k = -7; k <= 2; ++k)
        f.Check(route[g.end + k].trackOffset[2] == -10 && route[g.end + k].trackOffset[3] == 10,
                At("END siding", g.end + k));
}

void CheckSignals(const Generated& g, Findings& f) {
    const Route& route = g.route;
    for (int s : g.stops) {
        if (!route[s].station) continue;
        // The window is the 19 points behind the signal, for exit and entry alike: s + 3 looks at
        // s + 4 .. s + 22, and s - 17 at s - 16 .. s + 2. Without turnouts there no signal is
        // demanded, though one may stand.
        if (TurnoutsOn(route, s + 4, s + 22))
            f.Check(route[s + 3].mainSignal, At("exit signal", s + 3));
        if (TurnoutsOn(route, s - 16, s + 2))
            f.Check(route[s - 17].mainSignal, At("entry signal", s - 17));
    }
    for (int i = 1; i <= routePoints; ++i) {
        const RoutePoint& p = route[i];
        // A main signal decides the type even if the point has a distant signal as well.
        f.Check(p.signalState == (p.mainSignal      ? 1
                                  : p.distantSignal ? 2
                                                    : 0),
                At("signal type", i));
        // Station signals with turnouts behind them were dealt with above. What remains counts as
        // a block signal, even on a station's entry or exit place when no turnout lies behind it.
        if (!p.mainSignal || (IsStationSignalPlace(route, i) && TurnoutsOn(route, i + 1, i + 19)))
            continue;
        // A block signal.
        f.Check(i >= 42 && i <= 1990, At("block signal outside 42 .. 1990", i));
        for (int k = i - 9; k <= i + 9; ++k)
            f.Check(k == i || !route[k].mainSignal, At("main signal near block signal", i));
        // A station 3 points back or 17 ahead is let through, because the signal then stands on
        // its exit or entry place. For a signal at 600, stations at 597 and 617 are fine, but 598
        // and 616 are not.
        for (int k = i - 14; k <= i + 26; ++k)
            f.Check(k == i - 3 || k == i + 17 || !route[k].station,
                    At("station near block signal", i));
        // The same stretch PlaceMainSignal refuses by hand: a signal at 1395 would have the halt
        // at 1400 five points ahead.
        for (int k = i; k <= i + 5; ++k) f.Check(!route[k].halt, At("halt after block signal", i));
    }
    for (int i = 1; i <= routePoints; ++i) {
        const RoutePoint& p = route[i];
        if (!p.distantSignal) continue;
        const int d = p.distantDistance;
        f.Check(d == 3 || d == 6 || d == 9, At("repeater distance", i));
        // The repeater names its distance, so a signal at 600 with distance 6 has its repeater at
        // 594. A wrong distance shows here as a missing main signal.
        f.Check(route[i + d].mainSignal, At("repeater without its main signal", i));
        f.Check(!route[i - 1].mainSignal, At("repeater right after a main signal", i));
        // Offsets of 8 and more count as clear of the line, so a repeater may stand beside a
        // siding but not where a turnout still runs close to the main tracks.
        for (int slot = 2; slot <= 3; ++slot)
            f.Check(!p.trackPresent[slot] || std::abs(p.trackOffset[slot]) >= 8,
                    At("repeater in a turnout", i));
        // A repeater needs a reason within its first three points: a tunnel or trees in a curve.
        // The curve must be sharper the farther the signal is. At distance 6 a tunnel needs a
        // curvature above 4 and trees one above 7; at distance 3 the limits are 1 and 4.
        bool hidden = false;
        for (int k = i; k <= i + 2; ++k) {
            const int curve = std::abs(route[k].curvature);
            hidden = hidden || (route[k].scenery == tunnel && curve > d - 2) ||
                     (route[k].stationKind == 0 && route[k].scenery >= treeRight &&
                      route[k].scenery <= treesBoth && curve > d + 1);
        }
        f.Check(hidden, At("repeater before a signal in plain view", i));
        // The announcer has to agree with the indicator on the main signal ahead, in both
        // directions: present with it and absent without it.
        f.Check(p.speedAnnouncer == route[i + d].speedIndicator, At("speed announcer", i));
    }
    // A main signal shows a speed exactly when a turnout lies on its own point or the nine behind
    // it. A turnout ten points on does not count here, though it still falls within the 19 points
    // that call for a station signal.
    for (int i = 21; i <= 2020; ++i)
        f.Check(route[i].speedIndicator == (route[i].mainSignal && TurnoutsOn(route, i, i + 9)),
                At("speed indicator", i));
}

void CheckProfile(const Generated& g, Findings& f) {
    const Route& route = g.route;
    for (int i = 1; i <= routePoints; ++i) {
        const RoutePoint& p = route[i];
        const int v = p.lineSpeed;
        // Up to 160 the steps are tens; above that 200 and 250 are the two values allowed, so 170
        // or 220 fails.
        f.Check(v >= 80 && v <= 250 && v % 10 == 0 && (v <= 160 || v == 200 || v == 250),
                At("line speed", i));
        if (g.type == sBahnLine) f.Check(v <= 160, At("S-Bahn speed", i));
        f.Check(p.gradient % 2 == 0 && std::abs(p.gradient) <= 30, At("gradient", i));
        f.Check(std::abs(p.curvature) <= 15, At("curvature", i));
        // LZB is tied to speeds above 160, but a fast point without it is no failure.
        if (p.lzb) f.Check(i >= 22 && i <= 2014 && v > 160, At("LZB", i));
        // The point behind a crossing must be quite empty, which is stricter than the neighbour
        // rule below: trees there would pass that rule but fail this one.
        if (p.scenery == levelCrossing) {
            f.Check(v <= 160, At("level crossing on fast line", i));
            f.Check(route[i + 1].scenery == 0, At("point after a level crossing", i));
        }
        if (p.scenery == tunnelPortal) f.Check(route[i + 1].scenery == tunnel, At("portal", i));
        // The range test relies on the codes from treeRight to levelCrossing lying together. The
        // loop includes the point itself, so trees or a crossing on a point with a station kind
        // fail as well.
        if (p.scenery >= treeRight && p.scenery <= levelCrossing)
            for (int k = i - 1; k <= i + 1; ++k)
                f.Check(route[k].stationKind == 0 && route[k].scenery != bridge &&
                            route[k].scenery != tunnel && route[k].scenery != tunnelPortal,
                        At("trees or crossing beside a stop or structure", i));
    }
    // The slope changes by exactly 2 from one point to the next. From 4 it may go to 6 or 2 but
    // not to 8, and a change from climb to fall passes through 0.
    for (int i = 23; i <= 2015; ++i)
        if (route[i].gradient != route[i - 1].gradient)
            f.Check(std::abs(route[i].gradient - route[i - 1].gradient) == 2,
                    At("gradient step", i));
}

void CheckBoards(const Generated& g, Findings& f) {
    const Route& route = g.route;
    const SectionShortNames& names = g.names.shortNames;
    // Wants both the flag and the text, since either could be left over without the other.
    const auto board = [&](int i, const Text<3>& text, const char* what) {
        f.Check(route[i].board && route[i].boardText == text, At(what, i));
    };
    for (int s : g.stops) {
        // The same section index as for names given by hand: a stop at 20 has index 1, one at 1990
        // has 198. Stops at least 32 points apart cannot share a section.
        const Text<3> name = names[(s - 3) / 10];
        // An empty name would make the board comparisons below meaningless, because a blank board
        // could match it.
        f.Check(!name.Empty(), At("stop without a short name", s));
        const RoutePoint& p = route[s];
        // The second character is a placeholder, replaced by the number of the board before each
        // comparison.
        Text<3> h("H?");
        if (p.station && p.stationKind > 0) {
            // For a station at 600 the name stands on 594 .. 597 and H1 to H4 on 598 .. 601, so
            // the last stop board is one point behind the station.
            for (int k = 3; k <= 6; ++k) board(s - k, name, "station name board");
            for (int c = 1; c <= 4; ++c) {
                h[1] = static_cast<std::uint8_t>('0' + c);
                board(s - 3 + c, h, "stop board");
            }
        } else if (p.station) {
            // A station of kind 0 has no platform and gets its name once on either side, on 597
            // and 601 for a station at 600, with no stop boards demanded.
            board(s - 3, name, "passing station board");
            board(s + 1, name, "passing station board");
        } else {
            // A halt at 600 has its name on 595 .. 597 and H1 to H3 on 598 .. 600. H4 would fall
            // on 601, which is why that point is checked below.
            for (int k = 3; k <= 5; ++k) board(s - k, name, "halt name board");
            for (int c = 1; c <= 3; ++c) {
                h[1] = static_cast<std::uint8_t>('0' + c);
                board(s - 3 + c, h, "halt stop board");
            }
            f.Check(!(route[s + 1].boardText == Text<3>("H4")), At("halt H4", s + 1));
        }
    }
    // One speed board per drop below 160 km/h, never in a turnout.
    int drops = 0, announcements = 0, limits = 0, announcementBoards = 0;
    for (int i = 10; i <= 2010; ++i) {
        // A drop counts if it ends below 160: from 160 to 120 does, from 200 to 160 does not. The
        // comparison adds 1 or 0.
        drops += route[i].lineSpeed < route[i - 1].lineSpeed && route[i].lineSpeed < 160;
        // An announcement belongs to a drop 20 points ahead: one at 500 is counted at i = 480. The
        // loop therefore covers announced drops on 30 .. 2030, not the same stretch as the drops
        // themselves.
        announcements +=
            route[i + 20].lineSpeed < route[i + 19].lineSpeed && route[i + 20].lineSpeed < 160;
    }
    for (int i = 1; i <= routePoints; ++i) {
        if (!route[i].board) continue;
        const std::uint8_t first = route[i].boardText[0];
        // The first byte tells the two kinds of speed board apart: 251 is counted as a limit and
        // 253 as an announcement. Name and stop boards fall through.
        limits += first == 251;
        announcementBoards += first == 253;
        if (first == 251 || first == 253)
            for (int slot = 2; slot <= 3; ++slot) {
                // Offsets 3 to 7 are the part of a turnout where it spreads from the main track.
                // The present flag is not asked, but an unused slot with offset 0 passes.
                const int offset = std::abs(route[i].trackOffset[slot]);
                f.Check(offset < 3 || offset > 7, At("speed board in a turnout", i));
            }
    }
    // Totals are compared, not places, so a board moved to a wrong point goes unnoticed here while
    // a missing or doubled one is found.
    f.Check(limits == drops,
            "speed limits " + std::to_string(limits) + " of " + std::to_string(drops));
    f.Check(announcementBoards == announcements, "announcements " +
                                                     std::to_string(announcementBoards) + " of " +
                                                     std::to_string(announcements));
}

// A copy of the points.
std::vector<RoutePoint> PointsOf(const Route& route) {
    // The vector starts at 0 and the route at 1, so point i is kept at i - 1. Point 0 is left out
    // on purpose, because reading it would reset the scratch point.
    std::vector<RoutePoint> points;
    points.reserve(routePoints);
    for (int i = 1; i <= routePoints; ++i) points.push_back(route[i]);
    return points;
}

// Gives the first point that differs, or 0 if none does; 0 is free for this as it is not a point
// of the route.
int FirstDifference(const Route& route, const std::vector<RoutePoint>& points) {
    for (int i = 1; i <= routePoints; ++i)
        if (!(route[i] == points[i - 1])) return i;
    return 0;
}

void CheckReruns(Generated& g, Findings& f) {
    Route& route = g.route;
    // The one snapshot serves all the steps below. A step that changes something also makes the
    // later comparisons fail, so the first finding is the one to look at.
    const std::vector<RoutePoint> before = PointsOf(route);
    RandomGenerator random;
    random.Seed(99);
    // The seed here has nothing to do with the one that made the route, so platforms that depended
    // on new draws would show up as a difference.
    PlacePlatforms(route, false, random);
    f.Check(FirstDifference(route, before) == 0,
            At("PlacePlatforms rerun", FirstDifference(route, before)));
    PlaceSignalRepeaters(route);
    f.Check(FirstDifference(route, before) == 0,
            At("PlaceSignalRepeaters rerun", FirstDifference(route, before)));
    MarkJunctionSignals(route);
    f.Check(FirstDifference(route, before) == 0,
            At("MarkJunctionSignals rerun", FirstDifference(route, before)));
    SetSignalTypes(route);
    f.Check(FirstDifference(route, before) == 0,
            At("SetSignalTypes rerun", FirstDifference(route, before)));
    // Boards are cleared first, so this proves that PlaceBoards can rebuild them from the rest of
    // the route and the names. Points that end without a board must match the snapshot too, so the
    // text is set to the blank they are expected to hold.
    for (int i = 1; i <= routePoints; ++i) {
        route[i].board = false;
        route[i].boardText = Text<3>(" ");
    }
    PlaceBoards(route, g.names.shortNames);
    f.Check(FirstDifference(route, before) == 0,
            At("PlaceBoards after clearing", FirstDifference(route, before)));
}

TEST(GeneratedRoute, HoldsItsRulesForEveryMenuClass) {
    for (const MenuClass& menu : generated_route::menuClasses)
        for (std::uint32_t seed = 1; seed <= seedsPerClass; ++seed) {
            Generated g;
            // Any access outside 1 .. 2040 resets the route's scratch point: a mark left on it
            // shows that none happened.
            RoutePoint& outside = g.route[0];
            outside.lineSpeed = 77;
            // Adding the key gives the classes different random sequences for the same seed
            // number: seed 1 becomes 7968 for class 1 and 7997 for class N.
            Generate(g, menu, seed * 7919u + static_cast<std::uint32_t>(menu.key));
            Findings f;
            // Read through the reference kept above, because asking for route[0] again would
            // itself reset the mark. It has to come before the checks, whose windows reach past
            // the ends of the route.
            f.Check(outside.lineSpeed == 77, "a point outside 1 .. 2040 was touched");
            CheckStops(g, f);
            CheckPlatformsAndTracks(g, f);
            CheckSignals(g, f);
            CheckProfile(g, f);
            CheckBoards(g, f);
            // The reference still names the scratch point, so this assignment puts no other point
            // in its place; the access resets it, and the mark is set anew for the reruns.
            outside = g.route[0];  // the checks above look past the ends; mark again
            outside.lineSpeed = 77;
            CheckReruns(g, f);
            f.Check(outside.lineSpeed == 77, "a rerun touched a point outside 1 .. 2040");
            EXPECT_TRUE(f.items.empty())
                << "class " << menu.key << " seed " << seed << " (" << g.request.length
                << " points, " << g.request.stations << " stops):" << f.Text();
        }
}

TEST(GeneratedRoute, SameSeedSameRoute) {
    // Names are compared as well as points, since NameAllStations draws from the same source in
    // the middle of the steps. A draw too many or too few there would also shift whatever follows
    // it.
    for (const MenuClass& menu : generated_route::menuClasses) {
        Generated a, b;
        Generate(a, menu, 4242);
        Generate(b, menu, 4242);
        EXPECT_EQ(FirstDifference(a.route, PointsOf(b.route)), 0) << menu.key;
        EXPECT_EQ(a.names.sectionNames, b.names.sectionNames) << menu.key;
    }
}

TEST(GeneratedRoute, SpeedsOfEachType) {
    // Over many routes: an ordinary line reaches 200 km/h now and then, an S-Bahn line never
    // exceeds 160, a high-speed line runs mostly at 200 or 250 km/h.
    int ordinaryFast = 0, highSpeedPoints = 0, highSpeedFast = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        Generated ordinary, high;
        // Index 4 is class 9, the longest of the ordinary classes with a narrow span, and index 7
        // is the high-speed class. Reordering the menu table would silently change what this test
        // measures.
        Generate(ordinary, generated_route::menuClasses[4], seed);
        Generate(high, generated_route::menuClasses[7], seed);
        // Counted from point 23 up to the one before the END, so the stretch behind the last stop
        // does not distort the share.
        for (int i = 23; i < ordinary.end; ++i) ordinaryFast += ordinary.route[i].lineSpeed == 200;
        for (int i = 23; i < high.end; ++i) {
            ++highSpeedPoints;
            highSpeedFast += high.route[i].lineSpeed >= 200;
        }
    }
    // The counts are summed over 30 routes, because a single ordinary line may well have no point
    // at 200.
    EXPECT_GT(ordinaryFast, 0);
    EXPECT_GT(highSpeedFast, highSpeedPoints / 2);
}

TEST(GeneratedRoute, PagesOfGeneratedRoutes) {
    // The profile and map pages of a few generated routes draw every stop; with
    // KOLUMAR_PAGE_PNG_DIR set they are kept as pictures.
    const char* pngDirectory = std::getenv("KOLUMAR_PAGE_PNG_DIR");
    for (const MenuClass& menu : generated_route::menuClasses) {
        Generated g;
        Generate(g, menu, 2024);
        const RouteName name(std::string("Zufall ") + menu.key);
        // The two pages get a rig each, so the texts counted for the map cannot include any from
        // the profile.
        HeadlessRig profile;
        std::int16_t registered = 0, maxX = 0, maxY = 0;
        double aspect = 0;
        StartGraphics(profile.machine, registered, maxX, maxY, aspect);
        // The page waits for a key before it returns. The space must be queued beforehand, and the
        // check for 0 keys left shows that it was read.
        profile.backend.Keys(" ");
        DrawRouteProfile(profile.machine, g.route, g.names.sectionNames, name,
                         RouteAttributes{true, signalsKS});
        EXPECT_EQ(profile.backend.KeysLeft(), 0u);

        HeadlessRig map;
        registered = 0;
        StartGraphics(map.machine, registered, maxX, maxY, aspect);
        map.backend.Keys(" ");
        DrawRouteMap(map.machine, g.route, name);
        int symbols = 0;
        // The map marks a stop by a text of a single character, and that is how the symbols are
        // told from other writing. Any further one-character text on the map would upset the
        // count.
        for (const DrawnText& drawn : map.backend.texts) symbols += drawn.text.size() == 1;
        EXPECT_EQ(symbols, static_cast<int>(g.stops.size())) << menu.key;

        // The pointer is null when the variable is not set, and then nothing is written. The class
        // key in the file name keeps the pictures of the classes apart.
        if (pngDirectory) {
            std::filesystem::create_directories(pngDirectory);
            const std::string base = std::string(pngDirectory) + "/generated-" + menu.key;
            EXPECT_TRUE(profile.backend.SavePng(base + "-profile.png"));
            EXPECT_TRUE(map.backend.SavePng(base + "-map.png"));
        }
    }
}

}  // namespace
