// A whole route in memory as one slot of route files holds it: the points, the section names
// and short names, the route name and the route-wide attributes.
#pragma once

#include "common/route.h"
#include "common/route_names.h"

struct RouteSet {
    Route route;
    SectionNames sectionNames{};
    SectionShortNames shortNames{};
    RouteName name;
    RouteAttributes attributes;
};
