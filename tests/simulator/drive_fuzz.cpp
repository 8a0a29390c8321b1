// Fuzz target of a whole drive: an arbitrary route-file set and locomotive file go through the
// simulator's route dialog, route facts, locomotive catalogue and train set-up as the main cycle
// runs them (input that these refuse ends the run), then a few hundred passes of the driving
// loop run with keys from the input, and the steps after the drive when it ended. Nothing may
// crash or hang, no point outside 1 .. 2040 is used, and the train's head stays on the route.
//
// Input, at fixed offsets: a header (random seed, virtual milliseconds each pass takes, start
// hour, number of passes, time spent in the set-up), the keys of the set-up, one key per pass, then
// the locomotive file and the route files .NAM, .MKM, .PKT and .DAT. A file the input does not
// reach is missing; one it reaches in part is written that short.
//
// The run works in a directory of its own: give the corpus and the artifacts as absolute paths.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "cabview/daylight.h"
#include "cabview/scenery_bytes.h"
#include "common/graphics_start.h"
#include "driving/loco.h"
#include "platform/headless/headless_backend.h"
#include "routefiles/route_files.h"
#include "simulator/drive_loop.h"
#include "simulator/fahrplan_screens.h"
#include "simulator/loco_catalogue.h"
#include "simulator/multiple_traction.h"
#include "simulator/route_dialog.h"
#include "simulator/route_facts.h"
#include "simulator/simulator.h"
#include "simulator/train_setup.h"
#include "tests/support/fuzz_checks.h"
#include "tests/temp_directory.h"

using test_support::EndOfInput;
using test_support::FuzzCheck;
using test_support::OutsideMark;

namespace {

constexpr std::size_t headerBytes = 8, setUpKeyBytes = 48, passKeyBytes = 400;
// The files in input order: where each lies below the working directory and its full size.
struct InputFile {
    const char* path;
    std::size_t size;
};
constexpr InputFile inputFiles[] = {{"LOKS/LOKIA.V29", locoRecordBytes},
                                    {"STR0/KLRWY29A.NAM", 80},
                                    {"STR0/KLRWY29A.MKM", 2},
                                    {"STR0/KLRWY29A.PKT", sectionNamesBytes},
                                    {"STR0/KLRWY29A.DAT", routePointsFileBytes}};

void WriteFile(const char* path, const std::uint8_t* bytes, std::size_t size, bool present) {
    std::remove(path);
    if (!present) return;
    std::FILE* out = std::fopen(path, "wb");
    if (!out) std::abort();
    if (size > 0) std::fwrite(bytes, 1, size, out);
    std::fclose(out);
}

// A key for one pass: 0 none, a byte with the top bit set the extended key of its low seven
// bits, any other byte that character.
KeyEvent PassKey(std::uint8_t b) {
    if (b & 0x80) return {0, static_cast<std::uint8_t>(b & 0x7F)};
    return {b, 0};
}

// The set-up of one drive as the main cycle makes it; false when the input is refused or its
// keys end first.
bool SetUpDrive(Simulator& sim) {
    Machine& machine = sim.machine;
    ScreenSetUp& screen = sim.screen;
    StartGraphics(machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                  screen.aspectRatio);
    if (ChooseAndLoadRoute(machine, sim.routeSet) != RouteDialogResult::Loaded) return false;
    LeaveGraphics(machine);
    sim.setUp.printBuchfahrplan =
        ShowRouteFacts(machine, sim.routeSet) == BuchfahrplanChoice::Print;

    sim.loco = LocoInit(machine, sim.routeSet.attributes.electrified);
    if (!sim.loco) return false;
    Loco& loco = *sim.loco;
    Route& route = sim.routeSet.route;
    if (loco.multiTraction) ChooseMultipleTraction(machine, loco);
    SetUpTrain(machine, route, sim.routeSet.sectionNames, loco, sim.train, false);
    MakeFahrplan(sim);
    ShowTrainData(machine, sim.train);
    ShowFahrplan(machine, route);
    PrepareDrive(sim);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempWorkDirectory work;
    [[maybe_unused]] static const bool locoFolder =
        std::filesystem::create_directory(work.File("LOKS"));
    if (size < headerBytes) return 0;
    std::size_t at = headerBytes + setUpKeyBytes + passKeyBytes;
    for (const InputFile& file : inputFiles) {
        const std::size_t available = at < size ? std::min(file.size, size - at) : 0;
        WriteFile(file.path, data + std::min(at, size), available, at < size);
        at += file.size;
    }

    const std::uint32_t seed =
        data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const int passMs = data[4];
    const std::size_t passes = 100 + data[6] % 4 * 100;
    HeadlessBackend backend({data[5] % 24, 0, 0, 0});
    Machine machine(backend);
    backend.Attach(machine);
    backend.SetRecorderLimit(1000);
    // Waits without a key end the run soon; the drive's own waits for its pass time do not.
    backend.SetMaxIdleMs(100);
    machine.random.Seed(seed);
    auto sim = std::make_unique<Simulator>(machine);
    Drive& drive = sim->drive;
    StartCycle(drive, machine.SecondsOfDay());
    StartDisplayCycle(sim->display);
    MakeSceneryBytes(sim->display.sceneryBytes, machine.random);
    ComputeSunTimes(machine, sim->display.daylight);
    AllocateRoute(sim->routeSet.route);

    // The route's slot, then the keys of the input up to its first 0.
    backend.Key('A');
    for (std::size_t k = headerBytes; k < headerBytes + setUpKeyBytes && k < size && data[k]; ++k)
        backend.Key(data[k]);
    const OutsideMark mark(sim->routeSet.route);
    try {
        if (!SetUpDrive(*sim)) {
            if (std::getenv("KOLUMAR_FUZZ_TRACE")) std::fprintf(stderr, "refused\n");
            return 0;
        }
    } catch (const ScriptExhausted& exhausted) {
        EndOfInput(exhausted);
        return 0;
    }

    mark.Check("in the set-up");
    // The time the user spent on the set-up's pages, in steps of 10 s; keys the set-up left go
    // to the first passes.
    backend.AdvanceMs(data[7] * 10000);
    if (std::getenv("KOLUMAR_FUZZ_TRACE"))
        std::fprintf(stderr, "%zu keys left to the drive\n", backend.KeysLeft());
    backend.SetMaxIdleMs(24 * 3600 * 1000);
    try {
        StartDrive(*sim);
        const Motion& m = drive.motion;
        for (std::size_t pass = 0; pass < passes && !drive.protection.endFlag; ++pass) {
            const std::size_t k = headerBytes + setUpKeyBytes + pass;
            if (k < size && data[k] != 0) backend.KeyAt(backend.NowMs(), PassKey(data[k]));
            if (passMs > 0) backend.SleepMs(passMs);
            DrivePass(*sim);
            FuzzCheck(Route::Valid(m.headPoint), "the head left the route");
            mark.Check("in a pass");
        }
        // The steps after a drive that ended, with keys for the evaluation and the diagrams.
        if (std::getenv("KOLUMAR_FUZZ_TRACE"))
            std::fprintf(stderr, "%s at point %d, %d km/h, power %d, brake %.0f, %s\n",
                         drive.protection.endFlag ? "ended" : "driving", m.headPoint, m.speedKmh,
                         drive.controls.powerSetting, drive.controls.brakeApplication,
                         std::string(drive.punctuality.cabMessage.View()).c_str());
        if (drive.protection.endFlag) {
            backend.SetMaxIdleMs(100);
            backend.Keys("eedd");
            EndDrive(*sim);
        }
    } catch (const ScriptExhausted& exhausted) {
        EndOfInput(exhausted);
    }
    return 0;
}
