// Speed limits and turnout speeds, curves and gradients laid by hand.
#include <algorithm>
#include <cstdlib>

#include "common/keys.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"

using namespace editor_detail;

namespace {

// Track C or D lies from..to metres off the centre line at p.
bool TurnoutTrackWithin(const Route& route, int p, int from, int to) {
    const int c = AbsOffset(route, p, trackC), d = AbsOffset(route, p, trackD);
    return (c >= from && c <= to) || (d >= from && d <= to);
}

// The line speed of a section from point (or from 3 at points 21 and 22) to the next main
// signal or speed change at least 15 points on. Returns the first point of the section, or
// the point itself when refused before that was settled.
int SetLineSpeed(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                 int point, int speed) {
    if (point > 2020 || point < 21 || TurnoutTrackWithin(route, point, 2, 7)) {
        Beep(tools.machine, tools.beepOn);
        return point;
    }
    const int start = point < 23 ? 3 : point;
    int end = 0;
    for (int j = start + 15; j <= 2039 && end == 0; ++j)
        if (route[j + 1].mainSignal || route[j + 1].lineSpeed != route[j].lineSpeed) end = j;
    const int limit = CurvatureLimit(speed);
    if (end == 0 ||
        AnyOf(start, end, [&](int k) { return std::abs(route[k].curvature) > limit; })) {
        Beep(tools.machine, tools.beepOn);
        return start;
    }
    for (int k = start; k <= end; ++k) route[k].lineSpeed = static_cast<std::uint8_t>(speed);
    // A section shorter than 16 points just before the new one joins the section before it.
    if (start > 20) {
        for (int m = start - 16; m <= start - 1; ++m) {
            if (route[m].lineSpeed == route[m - 1].lineSpeed) continue;
            for (int k = m; k <= start - 1; ++k) route[k].lineSpeed = route[m - 1].lineSpeed;
            break;
        }
    }
    NormalizeRoute(tools, route, shortNames, true);
    return start;
}

// The turnout speed of the signal block around q, at the start station or where a turnout
// reaches a main track at q.
void SetBlockTurnoutSpeed(Route& route, int q, int speed) {
    if (q <= 19 || q >= 2020) return;
    if (q != 20 && AbsOffset(route, q, trackC) != 2 && AbsOffset(route, q, trackD) != 2) return;
    int from = 1;
    for (int k = q - 1; k >= 1; --k)
        if (route[k].mainSignal) {
            from = k;
            break;
        }
    int to = 2021;
    for (int k = q + 1; k <= 2020; ++k)
        if (route[k + 1].mainSignal) {
            to = k;
            break;
        }
    const auto t = static_cast<std::uint8_t>(TurnoutSpeedFor(speed));
    for (int k = from; k <= to; ++k) route[k].turnoutSpeed = t;
}

// Joins the block before and after to the line by ramps of at most `step` per point; the
// ramps stop at the ends of the route.
template <typename Field>
void Ramp(Route& route, int first, int last, int step, Field field) {
    for (int k = first; k >= 2; --k) {
        const int here = field(route[k]), outer = field(route[k - 1]);
        if (std::abs(here - outer) <= step) break;
        const int inner = field(route[k + 1]);
        field(route[k]) = static_cast<std::int8_t>(here > outer ? inner - step : inner + step);
        field(route[k - 1]) = field(route[k]);
    }
    for (int k = last; k <= routePoints - 1; ++k) {
        const int here = field(route[k]), outer = field(route[k + 1]);
        if (std::abs(here - outer) <= step) break;
        const int inner = field(route[k - 1]);
        field(route[k]) = static_cast<std::int8_t>(here > outer ? inner - step : inner + step);
        field(route[k + 1]) = field(route[k]);
    }
}

// Lays value on the seven points point - 1 .. point + 5 and ramps it into the line.
template <typename Field>
void LayBlock(Route& route, int point, int value, int step, Field field) {
    for (int k = point - 1; k <= point + 5; ++k)
        if (Route::Valid(k)) field(route[k]) = static_cast<std::int8_t>(value);
    Ramp(route, point - 1, point + 5, step, field);
}

}  // namespace

int TurnoutSpeedFor(int lineSpeed) {
    switch (lineSpeed) {
        case 110: return 40;
        case 120: return 50;
        case 130: return 60;
        case 140:
        case 150: return 70;
        case 160: return 80;
        case 200: return 90;
        case 250: return 100;
        default: return 30;
    }
}

void SetSpeedLimit(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                   int point, int speed) {
    const int q = SetLineSpeed(tools, route, shortNames, point, speed);
    SetBlockTurnoutSpeed(route, q, speed);
}

void SetCurve(const EditTools& tools, Route& route, const SectionShortNames& shortNames, int point,
              int direction, int strength) {
    int v = 80;
    for (int k = point - 2; k <= point + 7; ++k)
        if (Route::Valid(k)) v = std::max<int>(v, route[k].lineSpeed);
    const int c = std::max(CurvatureLimit(v) / std::max(strength, 1), 1);
    const int step = c <= 3 ? 1 : c <= 8 ? 2 : c <= 11 ? 3 : 4;
    LayBlock(route, point, c * direction, step,
             [](RoutePoint& p) -> std::int8_t& { return p.curvature; });
    NormalizeRoute(tools, route, shortNames, true);
}

void ChangeGradient(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                    int point, int delta) {
    const int g = route[point].gradient + delta;
    if (std::abs(g) >= 32) {
        Beep(tools.machine, tools.beepOn);
        return;
    }
    LayBlock(route, point, g, 2, [](RoutePoint& p) -> std::int8_t& { return p.gradient; });
    NormalizeRoute(tools, route, shortNames, true);
}
