// The route facts: the text screen that lists a loaded route's speed changes, stations, halts
// and junction signals by kilometre, and asks whether the route book is to be printed.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"
#include "platform/machine.h"
#include "routefiles/route_set.h"

// The answer to the print question of the route facts.
enum class BuchfahrplanChoice { Skip, Print };

// Shows the facts of `route` on the text console, paged by 20 lines, and ends with the print
// question, whose answer "J" asks for the route book. The list runs up to the END station's stop
// record, or to point 2037 on a route without one.
BuchfahrplanChoice ShowRouteFacts(Machine& machine, const RouteSet& set);
