// The new-route menu, the name of a new route, the own empty route and the new-route pipeline.
#include "editor/new_route.h"

#include "common/graphics_start.h"
#include "common/keys.h"
#include "generator/generator.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace {

// One line of the menu page: a text at its point in a colour.
struct MenuLine {
    int x, y, colour;
    Text<80> text;
};

constexpr MenuLine menuLines[] = {
    {320, 20, 13, Cp437<80>("Neue Strecken bilden :")},
    {320, 60, 15, Cp437<80>("Die Fahrzeitangaben geben in etwa die Schwankungsbreite der jeweils")},
    {320, 70, 15, Cp437<80>("möglichen Fahrzeiten vom Start- zum Zielbahnhof an.")},
    {120, 90, 15, Cp437<80>("Auswahltasten :")},
    {320, 100, 15, Cp437<80>("[1] ... ca. 10 km (Fahrzeit min. 05 / max. 15 Minuten)")},
    {320, 110, 15, Cp437<80>("[3] ... ca. 30 km (Fahrzeit min. 15 / max. 35 Minuten)")},
    {320, 120, 15, Cp437<80>("[5] ... ca. 50 km (Fahrzeit min. 25 / max. 55 Minuten)")},
    {320, 130, 15, Cp437<80>("[7] ... ca. 70 km (Fahrzeit min. 35 / max. 75 Minuten)")},
    {320, 140, 15, Cp437<80>("[9] ... ca. 90 km (Fahrzeit min. 45 / max. 95 Minuten)")},
    {320, 170, 15, Cp437<80>("[0] ... Zufallsstreckenlänge zwischen 10 und 90 km")},
    {320, 200, 15, Cp437<80>("[S] ... S-Bahn Strecke")},
    {320, 220, 15, Cp437<80>("[N] ... NBS (Schnellfahrstrecke)")},
    {320, 250, 15, Cp437<80>("[E] ... Eigene Strecke neu editieren")},
    {320, 290, 13, Cp437<80>("[ESC] ... Zurück zum Hauptmenü")},
};

// A generated length class: length := base + Random(spread), stations := Trunc(length / divisor).
struct LengthClass {
    std::uint8_t key;
    RouteType routeType;
    // Random(n) gives 0 .. n - 1, so the length runs from base to base + spread - 1.
    int base, spread;
    double divisor;  // 0: a fixed count of six stops
};

// Key 1 gives 120 .. 320 points and 1 .. 3 stops before the minimum of two applies; key 0 gives
// 120 .. 1919 points and 1 .. 15 stops. A key added here must also be in the set NewRouteMenu
// reads.
constexpr LengthClass lengthClasses[] = {
    {'1', ordinaryLine, 120, 201, 90},   {'3', ordinaryLine, 520, 201, 100},
    {'5', ordinaryLine, 920, 201, 110},  {'7', ordinaryLine, 1320, 201, 120},
    {'9', ordinaryLine, 1720, 201, 130}, {'0', ordinaryLine, 120, 1800, 120},
    {'S', sBahnLine, 520, 101, 80},      {'N', highSpeedLine, 1120, 801, 0},
};

// Everything of a new route after its own or generated layout: its name, and the repeaters,
// junction signals, boards and signal types once more.
void FinishNewRoute(RandomSource& random, RouteSet& set, RouteType routeType) {
    // The name is drawn after the whole layout, so its draws do not shift those of the generator
    // steps.
    MakeRouteName(set.name, routeType, random);
    PlaceSignalRepeaters(set.route);
    MarkJunctionSignals(set.route);
    PlaceBoards(set.route, set.shortNames);
    SetSignalTypes(set.route);
}

void BuildOwnRoute(const EditTools& tools, RouteSet& set) {
    set.attributes = {true, signalsKS};
    // The main tracks must lie on all points before the start and END stations are set into them.
    InitEmptyRoute(set.route);
    LayStationTracks(set.route, startStationPoint, startStation);
    PlaceStation(tools, set.route, set.sectionNames, set.shortNames, 1990, endStation);
    NormalizeRoute(tools, set.route, set.shortNames, true);
}

// Each step works on what the earlier ones left in the route, and all draw from the same source.
// Moving, adding or dropping a draw therefore changes what every later step receives, even when
// that step is untouched.
void GenerateRoute(const EditTools& tools, RouteSet& set, RouteType routeType, std::int16_t length,
                   std::int16_t stations) {
    RandomSource& random = tools.random;
    Route& route = set.route;
    set.attributes.electrified = true;
    set.attributes.signalSystem = static_cast<std::uint8_t>(random.Random(3));

    // Length and stop count enter here and nowhere else; the later steps get just the route and
    // its type.
    GenerateStations(route, length, stations, routeType, random);
    PlacePlatforms(route, true, random);
    GenerateTracks(route, routeType, random);
    // Single-track stretches: only where point i - 10 is a station does the operation act.
    for (int i = 30; i <= 1950; ++i)
        if (random.Random() < 0.33) MakeSingleTrack(tools, route, set.shortNames, i, true);

    // Signals come after the single-track pass, so they are generated on the final choice of
    // single and double track.
    GenerateSignals(route, routeType, random);
    GenerateLineProfile(route, routeType, random);
    GenerateBridges(route, random);
    GenerateTunnels(route, random);
    GenerateTreesAndCrossings(route, random);
    NameAllStations(route, set.sectionNames, set.shortNames, tools.namePrefixes, tools.nameSuffixes,
                    random);
    NormalizeRoute(tools, route, set.shortNames, true);
    // Terrain and lineside objects are scattered after the normalizing pass, over the finished
    // tracks, bridges and tunnels.
    ScatterTerrain(random, route);
    ScatterLinesideObjects(random, route, 10, 2030, true, true, true);

    // The last point carries values of the whole route in its time fields. TurnStartCourse in the
    // mirroring code writes the start course to the same arrivalTime.
    RoutePoint& wide = route[routePoints];
    wide.arrivalTime = static_cast<float>(random.Random(360));    // startCourse, degrees
    wide.departureTime = static_cast<float>(random.Random(500));  // lowestHeight, m
}

}  // namespace

bool ApplyNewRouteKey(std::uint8_t key, RandomSource& random, std::int16_t& newRouteLength,
                      std::int16_t& newRouteStations, RouteType& routeType) {
    if (key == 'E' || key == key::escape) {
        routeType = key == 'E' ? ownEmptyRoute : noNewRoute;
        // BuildNewRoute does not pass the count on for an own route, so this 9 does not shape its
        // layout.
        newRouteStations = 9;
        return true;
    }
    for (const LengthClass& c : lengthClasses) {
        if (c.key != key) continue;
        routeType = c.routeType;
        // Key 3 with a draw of 130 gives 520 + 130 = 650 points, and 650 / 100 truncates to 6
        // stops.
        newRouteLength = static_cast<std::int16_t>(c.base + random.Random(c.spread));
        // The zero divisor is tested first, so it is never divided by.
        const int stations = c.divisor == 0 ? 6 : Trunc(newRouteLength / c.divisor);
        // A route needs both its ends: key 1 with length 150 gives 150 / 90 = 1, which is raised
        // to 2.
        newRouteStations = static_cast<std::int16_t>(stations < 2 ? 2 : stations);
        return true;
    }
    return false;
}

void NewRouteMenu(Machine& machine, RandomSource& random, std::int16_t& newRouteLength,
                  std::int16_t& newRouteStations, RouteType& routeType) {
    Graphics& graphics = machine.graphics;
    ClearGraphicsScreen(machine);
    for (const MenuLine& line : menuLines) {
        graphics.SetColor(line.colour);
        graphics.OutTextXY(line.x, line.y, line.text.View());
    }
    // Keys pressed before the page was drawn must not count as a choice.
    FlushKeyboard(machine);
    // These are the keys of lengthClasses plus E and Esc (\x1b), so ApplyNewRouteKey accepts
    // whatever comes back and its result needs no check.
    const std::uint8_t key = ReadKeyFromSet(machine, "135790SNE\x1b");
    ApplyNewRouteKey(key, random, newRouteLength, newRouteStations, routeType);
}

void MakeRouteName(RouteName& routeName, RouteType routeType, RandomSource& random) {
    // A draw of 71 gives 100 + 355 = 455. It is made before the type is looked at, so every type
    // uses it up.
    const int n = 100 + 5 * random.Random(180);
    routeName = RouteName("KBS ");
    routeName += StrInt(n).View();
    if (routeType == highSpeedLine) {
        routeName += " (NBS)";
    } else if (routeType == sBahnLine) {
        routeName += ".";
        routeName += StrInt(random.Random(10)).View();
    } else if (routeType == ownEmptyRoute) {
        // Replaces the number built above instead of adding to it.
        routeName = RouteName("Neue Strecke");
    }
}

// Sets just the line speed, the main tracks and one signal. Other fields keep what they held,
// which is why the points must be fresh.
void InitEmptyRoute(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& point = route[i];
        point.lineSpeed = i <= 22 ? 80 : 160;
        point.trackPresent[trackMain1] = point.trackPresent[trackMain2] = true;
        // Offsets are metres, positive to the right. With +2 and -2 the pair keeps its place when
        // Reversed swaps the slots and negates the offsets.
        point.trackOffset[trackMain1] = 2;
        point.trackOffset[trackMain2] = -2;
    }
    // Three points beyond the END station that BuildOwnRoute places at 1990.
    route[1993].mainSignal = true;
}

void BuildNewRoute(const EditTools& tools, RouteSet& set, RouteType routeType, std::int16_t length,
                   std::int16_t stations) {
    // Any type but ownEmptyRoute is generated, noNewRoute included, so the caller has to deal with
    // Esc before calling. Length and stations are ignored for an own route.
    if (routeType == ownEmptyRoute)
        BuildOwnRoute(tools, set);
    else
        GenerateRoute(tools, set, routeType, length, stations);
    FinishNewRoute(tools.random, set, routeType);
}
