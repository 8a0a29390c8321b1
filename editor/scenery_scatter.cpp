// Trees, terrain levels and lineside buildings scattered at random.
#include <algorithm>

#include "common/time_text.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"
#include "platform/random.h"

using namespace editor_detail;

namespace {

constexpr int progressRow = 345;

// No stop kind, no crossing, bridge or tunnel: the feature byte is 0, 16, 32 or 48.
bool OpenLine(const RoutePoint& point) {
    return point.stationKind == 0 && point.scenery <= treesBoth;
}

}  // namespace

void ScatterTrees(const EditTools& tools, Route& route, const SectionShortNames& shortNames) {
    // The second loop skips points next to a stop or structure; without this clearing, old trees
    // would survive there.
    for (int i = 21; i <= 2035; ++i) {
        RoutePoint& point = route[i];
        if (point.scenery >= treeRight && point.scenery <= treesBoth) point.scenery = sceneryNone;
        PlotProgress(tools.machine, i, progressRow, 1);
    }
    for (int i = 21; i <= 2035; ++i) {
        // Both neighbours must be open too, which keeps trees one point away from stops and
        // structures. Skipped points make no draw.
        if (OpenLine(route[i - 1]) && OpenLine(route[i]) && OpenLine(route[i + 1]))
            route[i].scenery = static_cast<std::uint8_t>(tools.random.Random(4));
        PlotProgress(tools.machine, i, progressRow, 2);
    }
    NormalizeRoute(tools, route, shortNames, true);
}

// Terrain packs two levels 0 .. 9 as 10 * left + right. Each pass works in place, so point j sees
// its predecessor already rolled and its successor still old.
void ScatterTerrain(RandomSource& random, Route& route) {
    for (int pass = 0; pass < 5; ++pass) {
        for (int j = 20; j <= 2020; ++j) {
            const int scenery = route[j].scenery, next = route[j + 1].scenery;
            // The point just before a crossing or bridge keeps its level too, but the one before a
            // tunnel is rolled.
            if ((scenery >= levelCrossing && scenery <= tunnel) || next == levelCrossing ||
                next == bridge)
                continue;
            const int ahead = route[j + 1].terrain, behind = route[j - 1].terrain;
            int left = ahead / 10 + behind / 10 + random.Random(7) - 3;
            int right = ahead % 10 + behind % 10 + random.Random(7) - 3;
            // Random(2) lets odd sums round either way. Neighbours 4 and 6 with draws 5 and 1 give
            // (12 + 1) / 2 = 6; the clamp catches sums such as -3 or 22.
            left = std::clamp((left + random.Random(2)) / 2, 0, 9);
            right = std::clamp((right + random.Random(2)) / 2, 0, 9);
            route[j].terrain = static_cast<std::uint8_t>(10 * left + right);
        }
    }
}

void ScatterLinesideObjects(RandomSource& random, Route& route, int from, int to, bool left,
                            bool right, bool generatorMode) {
    for (int i = from; i <= to; ++i) {
        bool l = false, r = false;
        if (generatorMode) {
            // Each platform point within 9 points gives a side without a building another 25 %
            // chance, so long platforms attract more: one such point gives about 29 % with the 5 %
            // below, three about 60 %.
            for (int k = std::max(i - 9, 1); k <= std::min(i + 9, routePoints); ++k) {
                if (route[k].platform == 0) continue;
                if (!l) l = random.Random() < 0.25;
                if (!r) r = random.Random() < 0.25;
            }
            if (!l) l = random.Random() < 0.05;
            if (!r) r = random.Random() < 0.05;
        } else {
            l = random.Random() < 0.5;
            r = random.Random() < 0.5;
        }
        // Checked after the draws, so points outside the route still use theirs up.
        if (!Route::Valid(i)) continue;
        // A side not asked for is cleared, not kept, and its draws are made all the same.
        route[i].linesideLeft = left && l;
        route[i].linesideRight = right && r;
    }
}
