// Fuzzes the generator's procedures with arbitrary routes, as a route file could give them, and
// arbitrary requests: no crash, no hang, and no access outside points 1 .. 2040.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/route.h"
#include "common/route_names.h"
#include "generator/generator.h"
#include "platform/random.h"

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
};

// Any access outside 1 .. 2040 resets the route's scratch point; a mark on it shows none did.
class OutsideMark {
public:
    explicit OutsideMark(Route& route) : scratch(route[0]) { scratch.lineSpeed = 77; }
    void Check() const {
        if (scratch.lineSpeed != 77) __builtin_trap();
    }

private:
    RoutePoint& scratch;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const std::uint32_t seed = in.Word() | static_cast<std::uint32_t>(in.Word()) << 16;
    const auto length = static_cast<std::int16_t>(in.Word());
    const auto count = static_cast<std::int16_t>(in.Word());
    const auto type = static_cast<RouteType>(static_cast<std::int8_t>(in.Byte()));
    const std::uint8_t flags = in.Byte();
    const int first = in.Word() % routePoints + 1;

    // The points from `first` on, one record each, as far as the input goes.
    Route route;
    for (int i = first; i <= routePoints && in.size - in.at >= routePointBytes; ++i) {
        route[i] = DecodeRoutePoint(in.data + in.at);
        in.at += routePointBytes;
    }
    SectionNames names{};
    SectionShortNames shortNames{};
    for (Text<3>& shortName : shortNames) shortName = Text<3>::Char(in.Byte());
    NameParts prefixes, suffixes;
    FillNameParts(prefixes, suffixes);
    RandomGenerator random;
    random.Seed(seed);

    OutsideMark mark(route);
    // The steps the editor reruns on a loaded route, then the generator's own.
    PlacePlatforms(route, flags & 1, random);
    PlaceBoards(route, shortNames);
    PlaceSignalRepeaters(route);
    MarkJunctionSignals(route);
    SetSignalTypes(route);
    NameStation(route, names, shortNames, prefixes, suffixes, static_cast<int>(seed % 2100) - 30,
                random);
    NameAllStations(route, names, shortNames, prefixes, suffixes, random);
    GenerateTracks(route, type, random);
    GenerateSignals(route, type, random);
    GenerateLineProfile(route, type, random);
    GenerateBridges(route, random);
    GenerateTunnels(route, random);
    GenerateTreesAndCrossings(route, random);
    PlaceBoards(route, shortNames);
    mark.Check();

    // A new route from an arbitrary request.
    if (flags & 2) {
        Route fresh;
        OutsideMark freshMark(fresh);
        if (GenerateStations(fresh, length, count, type, random)) {
            PlacePlatforms(fresh, true, random);
            GenerateTracks(fresh, type, random);
            GenerateSignals(fresh, type, random);
            PlaceBoards(fresh, shortNames);
        }
        freshMark.Check();
    }
    return 0;
}
