// The routes bundled with the simulator, laid out with the route builder.
#pragma once

#include <string_view>

#include "tools/route_builder.h"

// The slots the bundled routes are written to, one route per slot.
inline constexpr std::string_view sampleRouteSlots = "ABC";

// Lays out bundled route `index` (0 .. sampleRouteSlots.size() - 1) on a fresh builder and
// returns the built route set (owned by the builder).
RouteSet& BuildSampleRoute(RouteBuilder& builder, int index);
