// Fuzz target of the editor: an arbitrary route goes through the fix-up after loading, then the
// editing loop answers a key sequence from the input and is left with Esc and J, and the route
// is saved and read back. Nothing may crash or hang, no point outside 1 .. 2040 is used, the
// saved set reads back as it was saved, and a saved route with its start station and an END
// station is one the simulator's route dialog accepts.
//
// Input: the random seed (2 bytes), the number of keys, each key as two bytes (a character, or
// 0 and the scan code of an extended key), then the route points as the .DAT file holds them;
// points the input does not reach are empty.
//
// The run works in a directory of its own: give the corpus and the artifacts as absolute paths.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/graphics_start.h"
#include "editor/editor_main.h"
#include "platform/headless/headless_backend.h"
#include "routefiles/route_files.h"
#include "simulator/route_dialog.h"
#include "tests/support/fuzz_checks.h"
#include "tests/temp_directory.h"

using test_support::EndOfInput;
using test_support::FuzzCheck;
using test_support::OutsideMark;

namespace {

// The stored bytes of every point; the version mark of point 2040 is the writer's own.
bool SamePoints(const Route& a, const Route& b) {
    std::uint8_t x[routePointBytes], y[routePointBytes];
    for (int i = 1; i <= routePoints; ++i) {
        EncodeRoutePoint(a[i], x);
        EncodeRoutePoint(b[i], y);
        if (i == routePoints) std::memset(x + 16, 0, 4), std::memset(y + 16, 0, 4);
        if (std::memcmp(x, y, routePointBytes) != 0) return false;
    }
    return true;
}

// A graphics start as a program makes it.
void ScreenSetUpOf(Machine& machine) {
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspectRatio = 0;
    StartGraphics(machine, registered, maxX, maxY, aspectRatio);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempWorkDirectory work;
    if (size < 3) return 0;
    const std::size_t keyCount = std::min<std::size_t>(data[2], (size - 3) / 2);
    const std::uint8_t* keys = data + 3;
    const std::uint8_t* points = keys + 2 * keyCount;
    const std::size_t pointBytes = size - 3 - 2 * keyCount;

    HeadlessRig rig;
    rig.backend.SetRecorderLimit(1000);
    rig.backend.SetMaxIdleMs(100);
    Machine& machine = rig.machine;
    machine.random.Seed(data[0] | data[1] << 8);
    auto editor = std::make_unique<Editor>(machine);
    EditorScreen& screen = editor->screen;
    RouteSet& set = editor->routeSet;
    StartGraphics(machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                  screen.aspectRatio);
    FillNameParts(editor->namePrefixes, editor->nameSuffixes);
    AllocateRoute(set.route);
    for (int i = 1; i <= routePoints; ++i) {
        const std::size_t from = static_cast<std::size_t>(i - 1) * routePointBytes;
        if (from + routePointBytes > pointBytes) break;
        set.route[i] = DecodeRoutePoint(points + from);
    }
    set.name = RouteName("Fuzz");

    for (std::size_t k = 0; k < keyCount; ++k) {
        if (keys[2 * k] == 0)
            rig.backend.ExtendedKey(keys[2 * k + 1]);
        else
            rig.backend.Key(keys[2 * k]);
    }
    rig.backend.Keys("\x1bJ");
    const OutsideMark mark(set.route);
    try {
        FinishRouteSetup(editor->Tools(), set.route, set.shortNames, 'L');
        mark.Check("by the fix-up");
        EditRoute(editor->Tools(), screen, set, editor->viewRows, editor->selection,
                  screen.aspectRatio);
    } catch (const ScriptExhausted& exhausted) {
        EndOfInput(exhausted);
        mark.Check("in editing");
        return 0;
    }
    mark.Check("in editing");

    // Saved and read back by the editor: the same set.
    const std::string directory = RouteDirectory(0, 0);
    FuzzCheck(WriteRouteSet(directory, 'A', set), "the route set was not saved");
    auto again = std::make_unique<RouteSet>();
    FuzzCheck(ReadRouteSet(directory, 'A', *again), "the saved route set was not read");
    FuzzCheck(SamePoints(set.route, again->route), "the points read back differ from those saved");
    FuzzCheck(set.name == again->name && set.sectionNames == again->sectionNames &&
                  set.shortNames == again->shortNames,
              "the names read back differ from those saved");

    // Read by the simulator's route dialog, with a start station and an END station for it.
    const Route& route = set.route;
    if (route[startStationPoint].stationKind != startStation || route.EndStation() == 0) return 0;
    HeadlessRig simulator;
    simulator.backend.SetMaxIdleMs(100);
    ScreenSetUpOf(simulator.machine);
    simulator.backend.Key('A');
    auto loaded = std::make_unique<RouteSet>();
    bool ok = false;
    try {
        ok = ChooseAndLoadRoute(simulator.machine, *loaded) == RouteDialogResult::Loaded;
    } catch (const ScriptExhausted& exhausted) {
        EndOfInput(exhausted);
    }
    FuzzCheck(ok, RouteDrivable(again->route)
                      ? "the simulator's route dialog refused a route the editor saved"
                      : "the simulator cannot drive a route the editor saved");
    return 0;
}
