// The bundled generated routes: the menu key's draws, the new-route pipeline and the fix-up, on
// a machine without a window and a generator seeded with the route's own seed.
#include "tools/generated_routes.h"

#include <cstdint>
#include <memory>

#include "editor/new_route.h"
#include "generator/generator.h"
#include "platform/headless/headless_backend.h"

namespace {

struct GeneratedRoute {
    std::uint8_t menuKey;
    std::uint32_t seed;
};
constexpr GeneratedRoute generatedRoutes[] = {{'5', 2901}, {'N', 2902}, {'S', 2903}};

}  // namespace

void BuildGeneratedRoute(int index, RouteSet& set) {
    const GeneratedRoute& made = generatedRoutes[index];
    auto rig = std::make_unique<HeadlessRig>();
    RandomGenerator random;
    random.Seed(made.seed);
    bool beepOn = false;
    auto prefixes = std::make_unique<NameParts>(), suffixes = std::make_unique<NameParts>();
    FillNameParts(*prefixes, *suffixes);
    const EditTools tools{rig->machine, random, beepOn, *prefixes, *suffixes};

    std::int16_t length = 0, stations = 0;
    RouteType routeType = ordinaryLine;
    ApplyNewRouteKey(made.menuKey, random, length, stations, routeType);
    BuildNewRoute(tools, set, routeType, length, stations);
    FinishRouteSetup(tools, set.route, set.shortNames, 'N');
}
