// The route facts: the text screen that lists a loaded route's speed changes, stations, halts
// and junction signals by kilometre, and asks whether the route book is to be printed.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"
#include "platform/machine.h"
#include "routefiles/route_set.h"

// Shows the facts of `route` on the text console, paged by 20 lines, and ends with the print
// question; printBuchfahrplan := the answer "J". The list runs up to the END station's stop
// record, or to point 2037 on a route without one.
void ShowRouteFacts(Machine& machine, const RouteSet& set, bool& printBuchfahrplan);
