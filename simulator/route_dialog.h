// The simulator's route dialog: the slots of the chosen drive and directory, and the loader of
// the chosen slot of the current version.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"
#include "platform/machine.h"
#include "routefiles/route_set.h"

// How the route dialog ended: a route was loaded, or the user chose to end the program (Esc).
enum class RouteDialogResult { Loaded, Quit };

// Lets the user choose a slot and loads it into the caller's set (all but the short names). A
// route whose start station is not at point 20, that has no END station within points
// 21..1990, or whose tracks or signal distances are out of range, is refused like a file
// that cannot be read.
RouteDialogResult ChooseAndLoadRoute(Machine& machine, RouteSet& set);

// Whether the simulator can drive this route: start station at point 20, an END station
// within points 21..1990, every track number 0..3 and every distant signal's distance 1..28
// and within the route.
bool RouteDrivable(const Route& route);
