// New routes: the new-route menu, the name of a new route, the own empty route, and the
// pipeline that builds a generated or an own route on fresh route points.
//
// Words used here:
// - route type: `RouteType`, the kind of new route the menu asked for;
// - length: the points from the start to the END station asked for; stations: the stops
//   asked for, both ends included.
#pragma once

#include <cstdint>

#include "editor/route_operations.h"
#include "generator/generator.h"
#include "platform/random.h"
#include "routefiles/route_set.h"

class Machine;

// The choice of one key of the new-route menu (upper case): type, length and stations drawn
// as the menu's table gives them. E and Esc keep the length and draw nothing. False for a key
// the menu does not accept (nothing changed).
bool ApplyNewRouteKey(std::uint8_t key, RandomSource& random, std::int16_t& newRouteLength,
                      std::int16_t& newRouteStations, RouteType& routeType);

// Shows the new-route page, discards pending keys, reads one key of the menu and applies it
// with draws from `random`.
void NewRouteMenu(Machine& machine, RandomSource& random, std::int16_t& newRouteLength,
                  std::int16_t& newRouteStations, RouteType& routeType);

// "KBS " and a number 100 .. 995 in steps of 5 (one draw); NBS lines get " (NBS)", S-Bahn lines
// "." and a digit (a second draw); an own route is "Neue Strecke" (the first draw still made).
void MakeRouteName(RouteName& routeName, RouteType routeType, RandomSource& random);

// The points of an own route: line speed 160 (80 on points 1 .. 22) and both main tracks
// everywhere, a main signal at point 1993.
void InitEmptyRoute(Route& route);

// Builds the route of a type on the set's fresh points and names it: the own empty route with
// its start station and END station at 1990, or a generated route of about `length` points with
// `stations` stops. Sets the attributes (electrified; the signal system is KS for an own route
// and drawn for a generated one). The fix-up (FinishRouteSetup) is the caller's next step.
void BuildNewRoute(const EditTools& tools, RouteSet& set, RouteType routeType, std::int16_t length,
                   std::int16_t stations);
