// The random route generator: station names, stops, platforms and tracks, signals, line profile
// and structures, and trackside boards. Each procedure works on a route in place and draws from
// the one random generator it is given, in a fixed order, so the same draws give the same route.
//
// Words used here:
// - stop: a point whose `station` or `halt` flag is set (its stop record);
// - route type: the kind of a new route (`RouteType`); the generator makes the first three, and
//   any other type counts as an ordinary line.
#pragma once

#include <array>
#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"
#include "platform/random.h"
#include "platform/text.h"

class Machine;

// The kind of a new route.
enum RouteType : std::int16_t {
    ordinaryLine = 0,
    highSpeedLine = 1,  // NBS
    sBahnLine = 2,
    ownEmptyRoute = 98,  // edited by hand from an empty route
    noNewRoute = 99      // none: Esc in the new-route menu
};

// The two tables of name parts, 53 entries each.
inline constexpr int namePartCount = 53;
using NameParts = std::array<Text<20>, namePartCount>;

// Fills the prefixes ("Achter", "Alt", ...) and the suffixes ("ach", "au", ...).
void FillNameParts(NameParts& namePrefixes, NameParts& nameSuffixes);

// Names the stop at `point`: a long name (prefix and suffix, perhaps "Bad " or "Neu " in front
// and, for a station, a mark of its tracks) and a short name in the stop's section, copied to
// the neighbouring sections its name boards read. No draw when the point is no stop.
void NameStation(const Route& route, SectionNames& sectionNames,
                 SectionShortNames& sectionShortNames, const NameParts& namePrefixes,
                 const NameParts& nameSuffixes, int point, RandomSource& random);
// NameStation for every point 15 .. 2025 in ascending order.
void NameAllStations(const Route& route, SectionNames& sectionNames,
                     SectionShortNames& sectionShortNames, const NameParts& namePrefixes,
                     const NameParts& nameSuffixes, RandomSource& random);

// The editor's help page: one line pointing to the manual, then the continue prompt; returns
// after a key.
void ShowEditorHelp(Machine& machine);

// Lays out the start station (point 20), the intermediate stops and the END station of a new
// route of about `routeLength` points with `stationCount` stops, both ends included. Refuses
// (false, route untouched) fewer than two stops or a length outside 32 .. 1970 points.
bool GenerateStations(Route& route, std::int16_t routeLength, std::int16_t stationCount,
                      RouteType routeType, RandomSource& random);
// Marks the platform points of every station (seven up to the stop record) and halt (five before
// it) on points 7 .. 2030; with `setSides` each point draws a new platform side.
void PlacePlatforms(Route& route, bool setSides, RandomSource& random);
// Lays the double track of points 8 .. 2020, four tracks on points 1 .. 7, and the crossovers and
// passing sidings around every station. Tracks C and D are only added.
void GenerateTracks(Route& route, RouteType routeType, RandomSource& random);

// Entry and exit signals of stations with turnouts, and block signals on the open line.
void GenerateSignals(Route& route, RouteType routeType, RandomSource& random);
// Repeaters 3, 6 or 9 points before main signals hidden by a curve in a tunnel or between trees.
void PlaceSignalRepeaters(Route& route);
// Speed indicators on main signals that guard turnouts, speed announcers on their distant signals.
void MarkJunctionSignals(Route& route);
// The signal type of every point: 1 main signal, 2 distant signal only, 0 none.
void SetSignalTypes(Route& route);

// Line speed, LZB, curvature and gradient of every point by random walks.
void GenerateLineProfile(Route& route, RouteType routeType, RandomSource& random);
// Bridges on points 30 .. 1990, in runs.
void GenerateBridges(Route& route, RandomSource& random);
// Tunnels on points 30 .. 1990, each behind a portal, away from bridges.
void GenerateTunnels(Route& route, RandomSource& random);
// Trees, and now and then a level crossing, on points 3 .. 2035 away from stations and structures.
void GenerateTreesAndCrossings(Route& route, RandomSource& random);

// Adds the trackside boards (gradient changes, stop names, stop boards, passing stations, speed
// announcements and limits); clears none.
void PlaceBoards(Route& route, const SectionShortNames& sectionShortNames);
