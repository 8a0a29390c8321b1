// Line speed, LZB, curvature and gradient of a new route, and its bridges, tunnels, trees and
// level crossings.
#include <cstdlib>

#include "generator/generator.h"

namespace {

// Fills a route with speed, curvature and gradient, then with scenery, by random walks in
// ascending point order. GenerateLineProfile reads the stops, so these must be laid out first.
// Bridges look at the gradient, tunnels at speed and bridges, and trees and crossings at speed,
// platforms and all earlier structures, so the passes depend on that order. The draws are part of
// the result: adding, dropping or reordering one changes the rest of the route.
struct CurveLimits {
    double straight;    // probability that the curve target becomes 0
    double newCurve;    // probability of a new curve target
    int curveLimit;     // largest curvature of a target
    int curveStep;      // largest step of the curvature walk
    int gradientLimit;  // per mille
};

// The first row whose bound is not exceeded applies, so 120 uses the row for 130. Gradient limits
// must stay even, above 0 and below 70, because the gradient walk moves in steps of 2 and divides
// by both the limit and 70 minus the limit.
CurveLimits LimitsAt(int speed) {
    if (speed <= 80) return {0.19, 0.36, 12, 3, 30};
    if (speed <= 90) return {0.19, 0.36, 12, 3, 24};
    if (speed <= 110) return {0.20, 0.30, 11, 2, 20};
    if (speed <= 130) return {0.21, 0.25, 9, 2, 16};
    if (speed <= 150) return {0.22, 0.20, 7, 1, 14};
    if (speed <= 160) return {0.23, 0.16, 5, 1, 14};
    if (speed <= 200) return {0.24, 0.12, 3, 1, 12};
    return {0.25, 0.10, 1, 1, 12};
}

// The length in points of a section of this speed (one draw).
int SectionLength(int speed, RandomSource& random) {
    if (speed <= 80) return 16 + random.Random(41);
    if (speed <= 110) return 20 + random.Random(51);
    if (speed <= 130) return 40 + random.Random(61);
    if (speed <= 150) return 50 + random.Random(71);
    if (speed <= 160) return 60 + random.Random(81);
    if (speed <= 200) return 100 + random.Random(91);
    return 220 + random.Random(101);
}

// A drawn speed rounded to the speeds the line knows.
int RoundedSpeed(int speed) {
    // Callers pass multiples of ten, so the gaps between these ranges are not hit: 180 falls to
    // 160 while 190 rises to 200.
    if (speed >= 170 && speed <= 180) return 160;
    if (speed >= 190 && speed <= 210) return 200;
    if (speed >= 220 && speed <= 260) return 250;
    return speed;
}

// Both ends are included and not checked against the route, so the caller must keep them in range.
bool SceneryOn(const Route& route, int from, int to, std::uint8_t scenery) {
    for (int k = from; k <= to; ++k)
        if (route[k].scenery == scenery) return true;
    return false;
}

// The feature byte is 0, 16, 32 or 48: no stop kind, nothing but trees.
bool TreesOrNothing(const RoutePoint& p) {
    return p.stationKind == 0 && p.scenery <= treesBoth;
}

}  // namespace

void GenerateLineProfile(Route& route, RouteType routeType, RandomSource& random) {
    for (int i = 1; i <= 22; ++i) {
        route[i].lineSpeed = 80;
        route[i].gradient = 0;
        route[i].curvature = 0;
    }
    // With the first section ending at 22, point 23 draws a new speed at once.
    int sectionEnd = 22, curveTarget = 0, gradientTarget = 0;
    for (int i = 23; i <= 2015; ++i) {
        RoutePoint& point = route[i];
        const RoutePoint& before = route[i - 1];
        const bool endAhead = route[i + 17].stationKind == endStation;
        const bool afterStart = route[i - 3].stationKind == startStation;

        point.lineSpeed = before.lineSpeed;
        // If the 0.6 test below fails, the old speed stays and sectionEnd is not moved, so the
        // next point tries again. The speed draw is used up either way.
        if (i > sectionEnd || endAhead) {
            int speed = routeType == highSpeedLine ? 10 * (20 + random.Random(6))
                        : routeType == sBahnLine   ? 10 * (8 + random.Random(9))
                                                   : 10 * (8 + random.Random(12));
            speed = RoundedSpeed(speed);
            // Behind the start and before the END station a second draw replaces the first, giving
            // a moderate speed that needs no rounding.
            if (endAhead || afterStart) speed = 10 * (8 + random.Random(5));
            if (random.Random() < 0.6 || endAhead || afterStart) {
                point.lineSpeed = static_cast<std::uint8_t>(speed);
                sectionEnd = i + SectionLength(speed, random);
            }
        }

        // Set one point late because it needs the speed of the point ahead. With 160, 200, 200,
        // 200, 160 on points 100 to 104, only 102 gets LZB.
        route[i - 1].lzb =
            route[i - 2].lineSpeed > 160 && before.lineSpeed > 160 && point.lineSpeed > 160;

        const CurveLimits limits = LimitsAt(point.lineSpeed);
        const int c = limits.curveLimit, s = limits.curveStep;
        if (random.Random() < limits.straight) {
            curveTarget = 0;
        } else if (random.Random() < limits.newCurve) {
            // Redraws until the target lies within 1 of the limit: for a limit of 12 only 11 and
            // 12 to either side pass, while for a limit of 1 every value passes, 0 included.
            do {
                curveTarget = random.Random(2 * c + 1) - c;
            } while (!(std::abs(curveTarget) > c - 2));
        }

        const int lastCurve = before.curvature;
        int curve = lastCurve;
        // A curve too sharp for a newly raised speed is led back towards straight.
        if (std::abs(curve) > c) curveTarget = 0;
        if (curve < curveTarget) curve = lastCurve + 1 + random.Random(s);
        // Tests the value already stepped by the line above. From 10 towards 11 a draw of 2 gives
        // 13, which is then replaced by a step down from 10, with a draw of its own.
        if (curve > curveTarget) curve = lastCurve - 1 - random.Random(s);
        point.curvature = static_cast<std::int8_t>(curve);

        const int g = limits.gradientLimit;
        // A new target waits until the last two gradients are equal, so a ramp under way is not
        // turned round, even when the target exceeds the limit of a new speed.
        if ((random.Random() < 1.0 / (70 - g) || std::abs(gradientTarget) > g) &&
            route[i - 2].gradient == before.gradient) {
            // Stays even because the limit is even; the walk in steps of 2 could never settle on
            // an odd target.
            gradientTarget = 2 * random.Random(g + 1) - g;
            if (random.Random() < 1.0 / (4 * g)) gradientTarget = 0;
        }
        // Overrides the target nine points before a station, so the line has time to level out
        // towards it.
        if (route[i + 9].station) gradientTarget = 4 - 2 * random.Random(5);

        const int lastGradient = before.gradient;
        point.gradient = static_cast<std::int8_t>(lastGradient < gradientTarget   ? lastGradient + 2
                                                  : lastGradient > gradientTarget ? lastGradient - 2
                                                                                  : lastGradient);
    }
    // Only the speed is carried on to the end of the route; curvature and gradient are not written
    // here.
    for (int i = 2016; i <= routePoints; ++i) route[i].lineSpeed = route[2015].lineSpeed;
}

void GenerateBridges(Route& route, RandomSource& random) {
    for (int i = 30; i <= 1990; ++i) {
        // Each point takes five draws, whatever its neighbours are, because the draw stands first
        // in each condition. The chances combine: about 0.02 on open line, 0.10 behind a level
        // point, and 0.45 on a slope when points i - 1, i - 2 and i - 4 are bridges.
        bool isBridge = random.Random() < 0.02;
        isBridge = (random.Random() < 0.08 && route[i - 1].gradient == 0) || isBridge;
        isBridge = (random.Random() < 0.12 && route[i - 1].scenery == bridge) || isBridge;
        isBridge = (random.Random() < 0.18 && route[i - 2].scenery == bridge) || isBridge;
        isBridge = (random.Random() < 0.22 && route[i - 2].scenery == bridge &&
                    route[i - 4].scenery == bridge) ||
                   isBridge;
        if (isBridge) route[i].scenery = bridge;
    }
}

void GenerateTunnels(Route& route, RandomSource& random) {
    for (int i = 30; i <= 1990; ++i) {
        // A skipped point takes no draw and also ends a tunnel that has reached it. As a round
        // writes up to i + 1, at least three points stay free before the next bridge.
        if (SceneryOn(route, i - 5, i + 4, bridge)) continue;
        const int speed = route[i].lineSpeed;
        const double keepOn = speed <= 120   ? 0.72
                              : speed <= 160 ? 0.84
                              : speed <= 200 ? 0.88
                                             : 0.92;
        const double start = speed <= 120 ? 0.06 : speed <= 160 ? 0.05 : speed <= 200 ? 0.04 : 0.03;
        // Tunnel here was written by the previous round. Away from bridges, a chance of 0.72 gives
        // about 3.6 tunnel points behind a portal on average, and 0.92 gives 12.5.
        if (route[i].scenery == tunnel) {
            if (random.Random() < keepOn) route[i + 1].scenery = tunnel;
        } else if (random.Random() < start) {
            route[i].scenery = tunnelPortal;
            route[i + 1].scenery = tunnel;
        }
    }
}

void GenerateTreesAndCrossings(Route& route, RandomSource& random) {
    for (int i = 3; i <= 2035; ++i) {
        // Point i - 1 has already been handled in this pass, so a crossing just set there keeps
        // this point out, and two crossings never touch.
        if (!TreesOrNothing(route[i - 1]) || !TreesOrNothing(route[i]) ||
            !TreesOrNothing(route[i + 1]))
            continue;
        const double r = random.Random();
        const bool platformNear =
            route[i - 1].platform != 0 || route[i].platform != 0 || route[i + 1].platform != 0;
        // A crossing needs a draw of at least 0.975, no platform on the three points and at most
        // 160; otherwise a second draw picks the trees.
        if (r < 0.975 || platformNear || route[i].lineSpeed > 160)
            route[i].scenery = static_cast<std::uint8_t>(random.Random(4));
        else
            route[i].scenery = levelCrossing;
    }
}
