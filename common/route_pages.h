// The route profile page (the line seen from the side, with its stations, signals and speeds)
// and the route map page (the line seen from above), shown after a route is loaded and, with
// the cursor point marked, from the editor.
//
// Words used here:
// - name point: the point three before a stop record, where the stop's short name stands;
//   both pages run from the start station's name point to the END station's name point;
// - cursor point: the editor's point, marked "EDITOR-Pos."; 0, or any point outside the drawn
//   stretch, marks nothing and leaves the page exactly as the simulator shows it.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"
#include "platform/machine.h"

// Draws the height profile on the page to draw, then "Weiter ==> [Taste]", and returns after a
// key.
void DrawRouteProfile(Machine& machine, const Route& route, const SectionNames& sectionNames,
                      const RouteName& routeName, RouteAttributes attributes, int cursorPoint = 0);

// Draws the map of the line from the start station's course on, with a 5 km grid and the
// stations' symbols, then "Weiter ==> [Taste]", and returns after a key.
void DrawRouteMap(Machine& machine, const Route& route, const RouteName& routeName,
                  int cursorPoint = 0);

// The editor's pages: the same pages with its cursor point marked.
inline void DrawRouteProfileWithCursor(Machine& machine, const Route& route,
                                       const SectionNames& sectionNames, const RouteName& routeName,
                                       RouteAttributes attributes, int cursorPoint) {
    DrawRouteProfile(machine, route, sectionNames, routeName, attributes, cursorPoint);
}
inline void DrawRouteMapWithCursor(Machine& machine, const Route& route, const RouteName& routeName,
                                   int cursorPoint) {
    DrawRouteMap(machine, route, routeName, cursorPoint);
}
