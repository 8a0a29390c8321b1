// Fuzz target: a route of arbitrary bytes through the fix-up after loading, a few operations
// chosen by the input and the consistency pass. Nothing may crash or hang. (The rules the pass
// establishes hold on the routes the programs make, which their tests check; on arbitrary bytes
// a later rule of the pass can still undo what an earlier one made.)
#include <cstddef>
#include <cstdint>

#include "editor/route_operations.h"
#include "tools/edit_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    static EditRig* rig = new EditRig(false);
    rig->random.Seed(data[0] | data[1] << 8);
    // The points repeat the input after its first eight bytes.
    const std::uint8_t* body = data + 8;
    const std::size_t bodySize = size - 8;
    Route route;
    std::uint8_t record[routePointBytes];
    for (int i = 1; i <= routePoints; ++i) {
        for (int k = 0; k < routePointBytes; ++k)
            record[k] = body[((i - 1) * routePointBytes + k) % bodySize];
        route[i] = DecodeRoutePoint(record);
    }
    SectionNames names{};
    SectionShortNames shortNames{};
    rig->rig.backend.Keys("lLoO");

    // As the editor takes a route from a file: the fix-up after loading first.
    FinishRouteSetup(rig->tools, route, shortNames, 'L');

    // Two operations chosen by the input, at points it gives (inside and around the route).
    for (int op = 0; op < 2; ++op) {
        const int point = (data[2 + op] | data[4 + op] << 8) % 2100 - 30;
        std::int16_t cursor = static_cast<std::int16_t>(point);
        switch (data[6 + op] % 16) {
            case 0: PlaceStation(rig->tools, route, names, shortNames, point, data[6] % 10); break;
            case 1: RemoveStation(rig->tools, route, shortNames, point); break;
            case 2: PlaceHalt(rig->tools, route, shortNames, point); break;
            case 3: AddTurnout(rig->tools, route, shortNames, point, 2 + data[7] % 2); break;
            case 4: PlaceMainSignal(rig->tools, route, shortNames, point); break;
            case 5: RemoveMainSignal(rig->tools, route, shortNames, point); break;
            case 6: MakeSingleTrack(rig->tools, route, shortNames, point, true); break;
            case 7: MakeDoubleTrack(rig->tools, route, shortNames, point); break;
            case 8:
                SetSpeedLimit(rig->tools, route, shortNames, point, 80 + 10 * (data[7] % 7));
                break;
            case 9:
                SetCurve(rig->tools, route, shortNames, point, data[7] % 3 - 1, 1 + data[7] % 3);
                break;
            case 10:
                ChangeGradient(rig->tools, route, shortNames, point, data[7] % 2 ? 2 : -2);
                break;
            case 11: PlaceTunnel(rig->tools, route, shortNames, point); break;
            case 12: ShortenTunnel(rig->tools, route, shortNames, point); break;
            case 13: PlaceLevelCrossing(rig->tools, route, shortNames, point); break;
            case 14: MirrorRoute(rig->tools, route, names, shortNames, cursor); break;
            default: FinishRouteSetup(rig->tools, route, shortNames, 'N'); break;
        }
    }
    NormalizeRoute(rig->tools, route, shortNames, true);
    return 0;
}
