// A whole generated route as the new-route menu asks for it: the length classes and types of the
// menu, and the generator's steps in the order the editor runs them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"
#include "generator/generator.h"
#include "platform/random.h"

namespace generated_route {

// A line of the new-route menu: the key, the route type, the length base and span, and the
// divisor of the station count (0: always six stops).
struct MenuClass {
    char key;
    RouteType type;
    int base, span, divisor;
};

inline constexpr MenuClass menuClasses[] = {
    {'1', ordinaryLine, 120, 201, 90},   {'3', ordinaryLine, 520, 201, 100},
    {'5', ordinaryLine, 920, 201, 110},  {'7', ordinaryLine, 1320, 201, 120},
    {'9', ordinaryLine, 1720, 201, 130}, {'0', ordinaryLine, 120, 1800, 120},
    {'S', sBahnLine, 520, 101, 80},      {'N', highSpeedLine, 1120, 801, 0},
};

struct Request {
    std::int16_t length, stations;
};

// The length and the number of stops the menu draws for the class.
inline Request Ask(const MenuClass& menu, RandomSource& random) {
    const int length = menu.base + random.Random(menu.span);
    int stations =
        menu.divisor == 0 ? 6 : static_cast<int>(std::trunc(double(length) / menu.divisor));
    stations = std::max(stations, 2);
    return {static_cast<std::int16_t>(length), static_cast<std::int16_t>(stations)};
}

struct Names {
    NameParts prefixes, suffixes;
    SectionNames sectionNames{};
    SectionShortNames shortNames{};
    Names() { FillNameParts(prefixes, suffixes); }
};

// The generator's steps of a new route, in the editor's order (without the editor's own steps
// between them).
inline void Generate(Route& route, Names& names, const Request& request, RouteType type,
                     RandomSource& random) {
    GenerateStations(route, request.length, request.stations, type, random);
    PlacePlatforms(route, true, random);
    GenerateTracks(route, type, random);
    GenerateSignals(route, type, random);
    GenerateLineProfile(route, type, random);
    GenerateBridges(route, random);
    GenerateTunnels(route, random);
    GenerateTreesAndCrossings(route, random);
    NameAllStations(route, names.sectionNames, names.shortNames, names.prefixes, names.suffixes,
                    random);
    PlaceSignalRepeaters(route);
    MarkJunctionSignals(route);
    PlaceBoards(route, names.shortNames);
    SetSignalTypes(route);
}

}  // namespace generated_route
