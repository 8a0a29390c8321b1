// drive-pictures OUTDIR LOCODIR: drives the bundled routes with bundled locomotives (their
// descriptions in LOCODIR) by the scripted driver and writes pictures of the whole driving
// screen at chosen places, and for drives to the end the evaluation and both diagram pages, as
// OUTDIR/<drive>-<scene>.png.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "driving/run_diagrams.h"
#include "driving/station_stops.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_codes.h"
#include "simulator/drive_loop.h"
#include "tools/whole_drive.h"

namespace {

using whole_drive::WholeDrive;

// A picture of the driving screen, taken after the first pass in which `when` holds.
struct Scene {
    const char* name;
    // Asked after each pass until it first holds, then no more; it sees the state that pass left
    // behind.
    std::function<bool(const WholeDrive&)> when;
};
// A key pressed in the first pass with the head at `head` or beyond.
struct KeyOnTheWay {
    // The test is "at or beyond", so a head that passes over this exact point between two passes
    // still triggers the key.
    int head;
    std::uint8_t character, scanCode;
};

bool HeadAt(const WholeDrive& w, int point) {
    return w.sim->drive.motion.headPoint >= point;
}
// `after` tells one stop from another: Waiting(w, 300) ignores a wait at point 300 or before and
// holds at the first one beyond it.
bool Waiting(const WholeDrive& w, int after) {
    return w.sim->drive.motion.headPoint > after &&
           w.sim->drive.punctuality.cabMessage == waitForOrderText;
}
// A main signal of the aspect 4 to 12 points ahead.
bool SignalAhead(const WholeDrive& w, int aspect) {
    const Route& route = w.sim->routeSet.route;
    const int head = w.sim->drive.motion.headPoint;
    // Signals are not looked for until the head reaches point 30; there the window covers points
    // 34 to 42.
    if (head < 30) return false;
    for (int p = head + 4; p <= head + 12; ++p)
        if (route[p].mainSignal && route[p].signalState == aspect) return true;
    return false;
}

// Drives until the end or until `lastHead`, writing each scene once; then, for a drive to the
// end, the evaluation page and both diagram pages. False, with the faults reported, when a
// scene never came, a picture could not be written or the drive went wrong.
bool DumpDrive(WholeDrive& drive, const std::string& dir, const std::string& prefix,
               const std::vector<Scene>& scenes, const std::vector<KeyOnTheWay>& keys,
               int lastHead = routePoints) {
    bool faultless = true;
    // A fault is printed and remembered but does not stop the drive, so one run can report several
    // of them.
    const auto fault = [&](const std::string& where, const std::string& what) {
        std::fprintf(stderr, "drive-pictures: %s: %s\n", where.c_str(), what.c_str());
        faultless = false;
    };
    // Checked before Start, because a key left over from the set-up would otherwise still be
    // queued when the driving begins.
    if (drive.backend.KeysLeft() != 0) fault(prefix, "the set-up left keys unused");
    const auto save = [&](const std::string& name) {
        const std::string path = dir + "/" + prefix + "-" + name + ".png";
        if (!drive.SaveScreen(path)) fault(prefix, path + " cannot be written");
    };
    std::vector<bool> taken(scenes.size()), pressed(keys.size());
    drive.Start();
    while (!drive.sim->drive.protection.endFlag && drive.sim->drive.motion.headPoint < lastHead) {
        // At most one key is pressed per pass, before the pass runs; a second key due at the same
        // time waits for the next pass.
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!pressed[i] && HeadAt(drive, keys[i].head)) {
                drive.Press(keys[i].character, keys[i].scanCode);
                pressed[i] = true;
                break;
            }
        drive.Pass();
        // Unlike the keys, several scenes may be taken in the same pass, each into its own file.
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (!taken[i] && scenes[i].when(drive)) {
                save(scenes[i].name);
                taken[i] = true;
            }
        // Stops a drive that makes no progress from looping forever. It returns at once, so
        // neither the missing scenes nor the closing pages are handled.
        if (drive.passCount >= 400000) {
            fault(prefix, "the drive did not end");
            return false;
        }
    }
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (!taken[i]) fault(prefix, std::string(scenes[i].name) + " never came");
    // A drive cut short at lastHead stops here: it has no evaluation or diagrams, and that alone
    // is no fault.
    if (!drive.sim->drive.protection.endFlag) return faultless;
    // Saved before EndDrive runs, while the driving screen still stands.
    save("last-pass");
    // Ending for another reason is reported, yet the closing pages are still written.
    if (drive.sim->drive.protection.endReason != endDestination)
        fault(prefix, "the drive ended before its destination");
    // Each page is taken where it waits for its key: the script then has none left.
    HeadlessBackend& backend = drive.backend;
    backend.SetMaxIdleMs(1000);
    // Running out of keys is the expected result: the exception leaves `show` while the page
    // stands on the screen, ready to be saved. A normal return means the page never waited and
    // counts as a fault.
    const auto pageAtItsKey = [&](const std::function<void()>& show, const std::string& name) {
        try {
            show();
            fault(prefix, name + " did not wait for a key");
        } catch (const ScriptExhausted&) {
        }
        const std::string path = dir + "/" + prefix + "-" + name + ".png";
        if (!backend.SavePng(path)) fault(prefix, path + " cannot be written");
    };
    Simulator& sim = *drive.sim;
    Drive& d = sim.drive;
    backend.Keys("e");
    pageAtItsKey([&] { EndDrive(sim); }, "evaluation");
    // Every round opens the diagrams anew. The queued "d" is used up on the way to the speed
    // diagram, which then waits for a key that does not come.
    for (const char* keys : {"", "d"}) {
        backend.Keys(keys);
        pageAtItsKey(
            [&] {
                ShowRunDiagrams(drive.machine, sim.routeSet.route, d, *sim.loco, sim.train,
                                sim.setUp.plan, 0);
            },
            *keys ? "diagram-speed" : "diagram-time");
    }
    return faultless;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: drive-pictures OUTDIR LOCODIR\n");
        return 2;
    }
    const std::string dir = argv[1], locoDir = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<Loco> locos;
    // The order matters: the references to milan, dachs and libelle below pick the locomotives by
    // position.
    for (const char* file : {"el_milan.txt", "dl_dachs.txt", "et_libelle.txt"}) {
        const std::string path = locoDir + "/" + file;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // This text stays in place when the file cannot be opened, because DescribedLoco is then
        // not called.
        std::string error = "cannot be read";
        const std::optional<Loco> loco =
            in ? whole_drive::DescribedLoco(text.str(), error) : std::nullopt;
        if (!loco) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        locos.push_back(*loco);
    }
    // The references stay valid because nothing is added to the vector after this; growing it
    // could move its elements.
    const Loco &milan = locos[0], &dachs = locos[1], &libelle = locos[2];

    // The point is captured by copy, as the returned condition is called long after this lambda's
    // parameter is gone. The two helpers below do the same.
    const auto at = [](int point) {
        return [point](const WholeDrive& w) { return HeadAt(w, point); };
    };
    const auto signal = [](int aspect) {
        return [aspect](const WholeDrive& w) { return SignalAhead(w, aspect); };
    };
    const auto waiting = [](int after) {
        return [after](const WholeDrive& w) { return Waiting(w, after); };
    };
    // The drives are combined with &=, which always evaluates its right side, so a failed drive
    // does not keep the later ones from running.
    bool faultless = true;
    {
        // The block ends this drive's life before the next one is built.
        WholeDrive main(0, milan, "R\rN");
        // The rain scenes depend on the keys at the end of the call: altF7 at point 700 comes
        // before the picture at 704, shiftF7 at 740 before the one at 744. Moving a key means
        // moving its scene.
        faultless &=
            DumpDrive(main, dir, "main",
                      {{"start-station", at(0)},
                       {"open-line", at(50)},
                       {"curve", at(75)},
                       {"signal-caution", signal(2)},
                       {"signal-clear", signal(3)},
                       {"level-crossing", at(246)},
                       {"station-stop", waiting(300)},
                       {"lzb", at(600)},
                       {"heavy-rain", at(704)},
                       {"light-rain", at(744)},
                       {"bridge", at(1008)},
                       {"tunnel-mouth", at(1146)},
                       {"in-tunnel", at(1170)}},
                      {{700, 0, scan::altF7}, {740, 0, scan::shiftF7}, {780, 0, scan::f7}});
    }
    {
        WholeDrive branch(1, dachs, "B\r");
        // altF7 at 490 precedes the rain curve at 505, and f7 at 560 is pressed well before the
        // tunnel pictures.
        faultless &= DumpDrive(branch, dir, "branch",
                               {{"start-station", at(0)},
                                {"level-crossing", at(196)},
                                {"signal-caution", signal(2)},
                                {"signal-clear", signal(3)},
                                {"station-stop", waiting(240)},
                                {"single-track", at(330)},
                                {"bridge", at(431)},
                                {"rain-curve", at(505)},
                                {"tunnel-mouth", at(697)},
                                {"in-tunnel", at(720)}},
                               {{490, 0, scan::altF7}, {560, 0, scan::f7}});
    }
    {
        WholeDrive sbahn(2, libelle, "S");
        faultless &= DumpDrive(sbahn, dir, "sbahn",
                               {{"start-station", at(0)},
                                {"halt-stop", waiting(190)},
                                {"station-stop", waiting(270)},
                                {"bridge", at(442)},
                                {"level-crossing", at(466)}},
                               {});
    }
    {
        WholeDrive dusk(2, libelle, "S", {21, 25, 0, 0});
        // Only the first 100 points are driven, so both scenes must come before that; one that
        // lies further on would be reported as never reached.
        faultless &= DumpDrive(dusk, dir, "dusk",
                               {{"start-station", at(0)}, {"halt-stop", waiting(70)}}, {}, 100);
        WholeDrive night(2, libelle, "S", {22, 30, 0, 0});
        // Cut at point 150 in the same way, which leaves room for a wait beyond point 130.
        faultless &= DumpDrive(
            night, dir, "night",
            {{"start-station", at(0)}, {"open-line", at(110)}, {"halt-stop", waiting(130)}}, {},
            150);
    }
    return faultless ? 0 : 1;
}
