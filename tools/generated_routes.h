// The generated routes bundled beside the hand-laid ones: one of each type the editor's
// new-route menu offers, made by the editor's new-route pipeline and fix-up from fixed seeds,
// so every build writes the same files.
#pragma once

#include <string_view>

#include "routefiles/route_set.h"

// The slots the generated routes are written to: an ordinary line (the menu's key 5), a
// high-speed line (key N) and an S-Bahn line (key S).
inline constexpr std::string_view generatedRouteSlots = "DEF";

// Makes generated route `index` (0 .. generatedRouteSlots.size() - 1) on the set's fresh points.
void BuildGeneratedRoute(int index, RouteSet& set);
