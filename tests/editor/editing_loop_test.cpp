// The editing loop and its key dispatcher on an own new route: which key calls what, with or
// without the consistency pass and the beep, the cursor's limits, the quit question, and a whole
// editing session through saving, loading and the simulator's timetable.
#include "editor/editing_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/route_pages.h"
#include "routefiles/route_files.h"
#include "simulator/timetable.h"
#include "simulator/track_assignment.h"
#include "simulator/train_mass.h"
#include "simulator/train_setup.h"
#include "tests/editor/editing_fixture.h"
#include "tests/support/loco_fixture.h"
#include "tests/support/screens.h"
#include "tests/temp_directory.h"

namespace {

// The offset keeps both kinds of key in one int: 1059 is the extended key with scan code 59, while
// 27 stays the plain Esc. Queue takes the offset off again.
constexpr int ext = 1000;  // a key code above 255: ext + scan code is an extended key
// Far from the rows of the dispatch table, whose cursors stand at 700 or below or at 1978 or
// above, so a row's own edit is not mistaken for the pass.
constexpr int markPoint = 1500;

// A point the consistency pass clears: a crossover mark where no crossover is.
void SetPassMark(EditingFixture& f) {
    f.route()[markPoint].crossoverMark = true;
}
// Means something only after SetPassMark: on a route that never had the mark it returns true as
// well.
bool PassRan(EditingFixture& f) {
    return !f.route()[markPoint].crossoverMark;
}

// Binary mode keeps line ends and control bytes as they are on disk. A file that cannot be opened
// reads as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Returns copies, so the result can be held against the route after an edit. Route point p is at
// index p - 1.
std::vector<RoutePoint> Points(EditingFixture& f) {
    std::vector<RoutePoint> points;
    for (int i = 1; i <= routePoints; ++i) points.push_back(f.route()[i]);
    return points;
}

// Queues the key under test first and the answers to its question behind it. Everything has to be
// waiting before Handle runs, because the dispatcher asks and reads the answers within the same
// call.
void Queue(EditingFixture& f, int key, std::string_view script) {
    if (key >= ext)
        f.rig.backend.ExtendedKey(static_cast<std::uint8_t>(key - ext));
    else
        f.rig.backend.Key(static_cast<std::uint8_t>(key));
    f.rig.backend.Keys(script);
}

// Runs one pass of the dispatcher on the queued key.
std::uint8_t Handle(EditingFixture& f) {
    f.rig.machine.Idle();
    std::uint8_t key = 0;
    HandleEditorKey(f.tools, f.screen, f.set, f.state, f.selection, key);
    return key;
}

// Each call builds a new machine and route with the END station at 1990, so nothing carries over
// between rows or tests.
std::unique_ptr<EditingFixture> OwnRoute() {
    auto f = MakeEditingFixture();
    LayOwnRoute(*f);
    return f;
}

// Both ends count: 200 to 220 covers 21 points.
int CountPoints(EditingFixture& f, int from, int to,
                const std::function<bool(const RoutePoint&)>& test) {
    int n = 0;
    for (int p = from; p <= to; ++p) n += test(f.route()[p]) ? 1 : 0;
    return n;
}

// Places the station directly, without the key queue, cursor or selection, so a test can prepare a
// route without using the dispatcher it is about to check.
void Station(EditingFixture& f, int p, int kind) {
    PlaceStation(f.tools, f.route(), f.set.sectionNames, f.set.shortNames, p, kind);
}

}  // namespace

// One row per key: its selection, cursor and route state, further keys for its question, and
// what follows: the consistency pass or not, the beeps, and the state after.
TEST(HandleEditorKey, DispatchTable) {
    using Check = std::function<bool(EditingFixture&)>;
    using Prepare = std::function<void(EditingFixture&)>;
    // An empty script means that the key must need no further input. An empty prepare leaves the
    // new route as it is, and an empty check demands that the route and the listed state stay
    // unchanged.
    struct Case {
        const char* name;
        int key;
        int selection, cursor;
        Prepare prepare;
        const char* script;
        bool pass;
        int beeps;
        Check check;
    };
    // The builders from here on return functions that run later, inside the row loop, so they
    // capture their arguments by value.
    const auto point = [](int p, std::function<bool(const RoutePoint&)> test) {
        return [p, test](EditingFixture& f) { return test(f.route()[p]); };
    };
    // The reference capture is used only while the row is being built, to reach point. The
    // function it returns holds its own copy of c. These rows all look at point 200, where their
    // cursor stands.
    const auto curvature = [&](int c) {
        return point(200, [c](const RoutePoint& q) { return q.curvature == c; });
    };
    const auto cursorAt = [](int p) {
        return [p](EditingFixture& f) { return f.state.cursorPoint == p; };
    };
    const auto endAt = [](int p) { return [p](EditingFixture& f) { Station(f, p, endStation); }; };
    const auto scenery = [](int p, int s) {
        return [p, s](EditingFixture& f) { f.route()[p].scenery = static_cast<std::uint8_t>(s); };
    };
    const auto terrain = [](int p, int t) {
        return [p, t](EditingFixture& f) { f.route()[p].terrain = static_cast<std::uint8_t>(t); };
    };
    // Runs a before b, so where both write the same field, b wins.
    const auto both = [](Prepare a, Prepare b) {
        return [a, b](EditingFixture& f) {
            a(f);
            b(f);
        };
    };
    const auto halt = [](EditingFixture& f) {
        PlaceHalt(f.tools, f.route(), f.set.shortNames, 400);
    };
    // Sets both sides on 200 to 204, so that the rows for h, H and Z have something to clear. On
    // the bare route their expected count of zero would prove nothing.
    const auto lineside = [](EditingFixture& f) {
        for (int p = 200; p <= 204; ++p)
            f.route()[p].linesideLeft = f.route()[p].linesideRight = true;
    };
    const auto count = [](int from, int to, std::function<bool(const RoutePoint&)> test, int n) {
        // n < 0: at least one.
        return [=](EditingFixture& f) {
            // Exact counts suit edits with a fixed extent, such as the 21 points of an LZB
            // stretch. Randomly scattered objects have no fixed number, so their rows pass -1 and
            // ask only for at least one.
            const int found = CountPoints(f, from, to, test);
            return n < 0 ? found > 0 : found == n;
        };
    };
    // An empty std::function throws when called, which is why the loop below tests both prepare
    // and check before using them.
    const Prepare none;
    const Check same;  // nothing but what the row names changes (checked below for every row)
    const Case cases[] = {
        // Pages and dialogues.
        {"F1 help", ext + 59, 0, 200, none, " ", false, 0,
         [](EditingFixture& f) {
             // The record keeps the page's texts after the page is closed, so it can be searched
             // once the key has been handled. The space in the script has to be used up by the
             // page, since each row must end with an empty key queue.
             return !test_support::TextsNamed(f.rig.backend,
                                              "Detaillierte Hilfe finden Sie im Handbuch zum Editor.")
                         .empty();
         }},
        {"Shift+F1 help", ext + 84, 5, 200, none, " ", false, 0,
         [](EditingFixture& f) {
             return !test_support::TextsNamed(f.rig.backend,
                                              "Detaillierte Hilfe finden Sie im Handbuch zum Editor.")
                         .empty();
         }},
        {"F9 profile", ext + 67, 0, 200, none, " ", false, 0,
         [](EditingFixture& f) { return !test_support::TextsNamed(f.rig.backend, "EDITOR-Pos.").empty(); }},
        {"F10 map", ext + 68, 0, 200, none, " ", false, 0,
         [](EditingFixture& f) { return !test_support::TextsNamed(f.rig.backend, "EDITOR-Pos.").empty(); }},
        {"F8 section names", ext + 66, 0, 205, none, "Wald\rWd\r", true, 0,
         [](EditingFixture& f) {
             // Sections are ten points long and shifted by three: point 205 belongs to section
             // (205 - 3) / 10 = 20. The two parts of the script, each ended by Enter, answer for
             // the long name and then the short one.
             return f.set.sectionNames[20] == Cp437<20>("Wald") && f.set.shortNames[20] == Text<3>("Wd");
         }},
        {"Shift+F2 course and height", ext + 85, 0, 200, none, "90\r100\r", false, 0,
         [](EditingFixture& f) { return f.route().StartCourse() == 90 && f.route().LowestHeight() == 100; }},
        {"Alt+F8 route name", ext + 111, 0, 200, none, "Testbahn\r", false, 0,
         [](EditingFixture& f) { return f.set.name == Cp437<79>("Testbahn"); }},
        // Attributes and switches.
        {"F2 electrified off", ext + 60, 0, 200, none, "", false, 0,
         [](EditingFixture& f) { return !f.set.attributes.electrified; }},
        {"F3 KS to Hl", ext + 61, 0, 200, none, "", false, 0,
         [](EditingFixture& f) { return f.set.attributes.signalSystem == signalsHl; }},
        {"F3 Hl to H/V", ext + 61, 0, 200, [](EditingFixture& f) { f.set.attributes.signalSystem = 2; }, "",
         false, 0, [](EditingFixture& f) { return f.set.attributes.signalSystem == signalsHV; }},
        {"F3 unknown to H/V", ext + 61, 0, 200, [](EditingFixture& f) { f.set.attributes.signalSystem = 7; },
         "", false, 0, [](EditingFixture& f) { return f.set.attributes.signalSystem == signalsHV; }},
        {"Shift+F9 repeaters off", ext + 92, 0, 200, none, "", false, 0,
         [](EditingFixture& f) { return !f.state.withRepeaters; }},
        {"Shift+F8 names of the section before", ext + 91, 0, 209,
         [](EditingFixture& f) {
             // The cursor at 209 is still in section 20, since 206 / 10 gives 20, so the names to
             // be copied have to stand in section 19.
             f.set.sectionNames[19] = Cp437<20>("Vorher");
             f.set.shortNames[19] = Text<3>("Vor");
         },
         "", false, 0,
         [](EditingFixture& f) {
             return f.set.sectionNames[20] == Cp437<20>("Vorher") && f.set.shortNames[20] == Text<3>("Vor");
         }},
        // Scattered scenery.
        {"F4 trees", ext + 62, 0, 200, none, "", true, 0,
         count(21, 1900, [](const RoutePoint& q) { return q.scenery >= 1 && q.scenery <= 3; }, -1)},
        {"Shift+F3 lineside objects", ext + 86, 0, 200, none, "", false, 0,
         count(10, 2030, [](const RoutePoint& q) { return q.linesideLeft || q.linesideRight; }, -1)},
        {"Shift+F4 terrain", ext + 87, 0, 200, none, "", false, 0,
         count(20, 2020, [](const RoutePoint& q) { return q.terrain != 0; }, -1)},
        {"h: left buildings, right cleared", 'h', 0, 200, lineside, "", false, 0,
         count(200, 204, [](const RoutePoint& q) { return q.linesideRight; }, 0)},
        {"H: right buildings, left cleared", 'H', 0, 200, lineside, "", false, 0,
         count(200, 204, [](const RoutePoint& q) { return q.linesideLeft; }, 0)},
        {"z: both sides", 'z', 0, 200, none, "", false, 0,
         count(200, 204, [](const RoutePoint& q) { return q.linesideLeft || q.linesideRight; }, -1)},
        {"Z: cleared", 'Z', 0, 200, lineside, "", false, 0,
         count(200, 204, [](const RoutePoint& q) { return q.linesideLeft || q.linesideRight; }, 0)},
        // Curves and gradients (160 km/h: curvature limit 5).
        {"F5", ext + 63, 0, 200, none, "", true, 0, curvature(-5)},
        {"Shift+F5", ext + 88, 0, 200, none, "", true, 0, curvature(-2)},
        {"Alt+F5", ext + 108, 0, 200, none, "", true, 0, curvature(-1)},
        {"F6", ext + 64, 0, 200,
         [](EditingFixture& f) {
             // Lays a curve of 21 points around the cursor first, so that a curvature of 0
             // afterwards shows that F6 removed something.
             for (int p = 190; p <= 210; ++p) f.route()[p].curvature = 3;
         },
         "", true, 0, curvature(0)},
        {"F7", ext + 65, 0, 200, none, "", true, 0, curvature(5)},
        {"Shift+F7", ext + 90, 0, 200, none, "", true, 0, curvature(2)},
        {"Alt+F7", ext + 110, 0, 200, none, "", true, 0, curvature(1)},
        {"<", '<', 0, 200, none, "", true, 0, point(200, [](const RoutePoint& q) { return q.gradient == -2; })},
        {">", '>', 0, 200, none, "", true, 0, point(200, [](const RoutePoint& q) { return q.gradient == 2; })},
        {"> at 30 per mille", '>', 0, 200,
         [](EditingFixture& f) { f.route()[200].gradient = 30; }, "", false, 1,
         point(200, [](const RoutePoint& q) { return q.gradient == 30; })},
        // Speed limits.
        {"1: 80 km/h", '1', 0, 300, none, "", true, 0, point(300, [](const RoutePoint& q) { return q.lineSpeed == 80; })},
        {"9: 200 km/h", '9', 0, 300, none, "", true, 0, point(300, [](const RoutePoint& q) { return q.lineSpeed == 200; })},
        {"0: 250 km/h", '0', 0, 300, none, "", true, 0, point(300, [](const RoutePoint& q) { return q.lineSpeed == 250; })},
        // Single and double track.
        {"Shift+F6 refused", ext + 89, 0, 200, none, "", false, 1, same},
        {"Shift+F6 single track", ext + 89, 0, 30, none, "L", true, 0,
         point(40, [](const RoutePoint& q) { return q.trackPresent[trackMain1] && !q.trackPresent[trackMain2]; })},
        {"Shift+F6 double track again", ext + 89, 0, 30,
         [](EditingFixture& f) { MakeSingleTrack(f.tools, f.route(), f.set.shortNames, 30, true); }, "", true,
         0, point(40, [](const RoutePoint& q) { return q.trackPresent[trackMain1] && q.trackPresent[trackMain2]; })},
        // Terrain keys.
        {"Ctrl+Left", ext + 115, 0, 200, terrain(200, 39), "", false, 0,
         point(200, [](const RoutePoint& q) { return q.terrain == 49; })},
        {"Ctrl+Left 9 to 0", ext + 115, 0, 200, terrain(200, 93), "", false, 0,
         point(200, [](const RoutePoint& q) { return q.terrain == 3; })},
        {"Ctrl+Right 9 to 0", ext + 116, 0, 200, terrain(200, 39), "", false, 0,
         point(200, [](const RoutePoint& q) { return q.terrain == 30; })},
        {"=", '=', 0, 200, terrain(199, 57), "", false, 0, point(200, [](const RoutePoint& q) { return q.terrain == 57; })},
        {"+ at most 9", '+', 0, 200, terrain(199, 39), "", false, 0,
         point(200, [](const RoutePoint& q) { return q.terrain == 49; })},
        {"- at least 0", '-', 0, 200, terrain(199, 30), "", false, 0,
         point(200, [](const RoutePoint& q) { return q.terrain == 20; })},
        {"= on a bridge", '=', 0, 200, both(scenery(200, bridge), terrain(199, 57)), "", false, 1, same},
        {"+ before a level crossing", '+', 0, 200, both(scenery(201, levelCrossing), terrain(199, 57)), "",
         false, 1, same},
        {"Ctrl+Right in a tunnel", ext + 116, 0, 200, scenery(200, tunnel), "", false, 1, same},
        {"= before a tunnel", '=', 0, 200, both(scenery(201, tunnelPortal), terrain(199, 57)), "", false, 0,
         point(200, [](const RoutePoint& q) { return q.terrain == 57; })},
        // Platform side.
        {"E turns the platform", 'e', 0, 1988, [](EditingFixture& f) { f.route()[1988].platformSide = false; },
         "", false, 0,
         count(1978, 1998, [](const RoutePoint& q) { return q.platformSide; }, 21)},
        {"E without a platform", 'E', 0, 200, none, "", false, 1, same},
        // LZB.
        {"! marks LZB", '!', 0, 200, none, "", true, 0,
         count(200, 220, [](const RoutePoint& q) { return q.lzb; }, 21)},
        // Turnouts.
        {"L before point 23", 'L', 0, 22, none, "", false, 0, same},
        {"L at 23 without a station", 'l', 0, 23, none, "", false, 1, same},
        {"R: siding D before the END station", 'r', 0, 1978, none, "", true, 0,
         point(1985, [](const RoutePoint& q) { return q.trackPresent[trackD] && q.trackOffset[trackD] == 10; })},
        // Selection.
        {"Left from nothing", ext + 75, 0, 200, none, "", false, 0,
         [](EditingFixture& f) { return f.selection == 8; }},
        {"Left", ext + 75, 3, 200, none, "", false, 0, [](EditingFixture& f) { return f.selection == 2; }},
        {"Right from level crossing", ext + 77, 8, 200, none, "", false, 0,
         [](EditingFixture& f) { return f.selection == 0; }},
        {"Right", ext + 77, 3, 200, none, "", false, 0, [](EditingFixture& f) { return f.selection == 4; }},
        // Place and remove.
        {"Ins with nothing", ext + 82, 0, 500, none, "", false, 0, same},
        {"Ins END station", ext + 82, 1, 500, none, "", true, 0,
         [](EditingFixture& f) {
             // Placing a new END station has to move it: point 500 gets the kind, 1990 loses it,
             // and the route's own search finds 500.
             return f.route()[500].station && f.route()[500].stationKind == endStation &&
                    f.route()[1990].stationKind == 0 && f.route().EndStation() == 500;
         }},
        {"Ins intermediate station", ext + 82, 2, 500, none, "", true, 0,
         [](EditingFixture& f) {
             // In contrast to the END station, an intermediate one leaves 1990 alone. Point 497
             // shows that the platform reaches back before the station's own point.
             return f.route()[500].stationKind == intermediateStation && f.route()[1990].stationKind == endStation &&
                    f.route()[497].platform == 1;
         }},
        {"Ins passing station", ext + 82, 3, 500, none, "", true, 0,
         point(500, [](const RoutePoint& q) { return q.station && q.stationKind == passingStation; })},
        {"Ins on a station renames it", ext + 82, 1, 500,
         [](EditingFixture& f) { Station(f, 500, intermediateStation); }, "", false, 0,
         [](EditingFixture& f) {
             // The selection says END station, but on an existing station Ins only renames. The
             // kind stays intermediate and the END station stays at 1990. No script is queued, so
             // the name comes without typing and the check can only ask that it is not empty.
             // Point 500 belongs to section 497 / 10 = 49.
             return !f.set.sectionNames[49].Empty() && f.route()[500].stationKind == intermediateStation &&
                    f.route().EndStation() == 1990;
         }},
        {"Ins station 31 after a halt", ext + 82, 2, 531,
         [](EditingFixture& f) { PlaceHalt(f.tools, f.route(), f.set.shortNames, 500); }, "", false, 0, same},
        {"Ins station 32 after a halt", ext + 82, 2, 532,
         [](EditingFixture& f) { PlaceHalt(f.tools, f.route(), f.set.shortNames, 500); }, "", true, 0,
         point(532, [](const RoutePoint& q) { return q.station; })},
        {"Ins station at 51 without one", ext + 82, 2, 51, none, "", false, 1, same},
        {"Ins station at the start renames it", ext + 82, 3, 20, none, "", false, 0,
         [](EditingFixture& f) { return !f.set.sectionNames[1].Empty(); }},
        {"Ins halt", ext + 82, 4, 400, none, "", true, 0, point(400, [](const RoutePoint& q) { return q.halt; })},
        {"Ins on a halt renames it", ext + 82, 4, 400, halt, "", false, 0,
         [](EditingFixture& f) { return !f.set.sectionNames[39].Empty(); }},
        {"Ins signal", ext + 82, 5, 300, none, "", true, 0,
         point(300, [](const RoutePoint& q) { return q.mainSignal; })},
        {"Ins signal at 34", ext + 82, 5, 34, none, "", false, 1, same},
        {"Ins tunnel", ext + 82, 6, 300, none, "", true, 0,
         [](EditingFixture& f) { return f.route()[300].scenery == tunnelPortal && f.route()[301].scenery == tunnel; }},
        {"Ins bridge", ext + 82, 7, 300, none, "", true, 0, point(300, [](const RoutePoint& q) { return q.scenery == bridge; })},
        {"Ins level crossing", ext + 82, 8, 300, none, "", true, 0,
         point(300, [](const RoutePoint& q) { return q.scenery == levelCrossing; })},
        {"Del END station", ext + 83, 1, 1990, none, "", true, 0,
         [](EditingFixture& f) { return f.route().EndStation() == 0; }},
        {"Del start station", ext + 83, 2, 20, none, "", false, 1, same},
        {"Del halt", ext + 83, 4, 400, halt, "", true, 0, point(400, [](const RoutePoint& q) { return !q.halt; })},
        {"Del signal", ext + 83, 5, 300,
         [](EditingFixture& f) { PlaceMainSignal(f.tools, f.route(), f.set.shortNames, 300); }, "", true, 0,
         point(300, [](const RoutePoint& q) { return !q.mainSignal; })},
        {"Del tunnel", ext + 83, 6, 300,
         [](EditingFixture& f) { PlaceTunnel(f.tools, f.route(), f.set.shortNames, 300); }, "", true, 0,
         [](EditingFixture& f) { return f.route()[300].scenery == 0 && f.route()[301].scenery == 0; }},
        {"Del bridge", ext + 83, 7, 300, scenery(300, bridge), "", true, 0,
         point(300, [](const RoutePoint& q) { return q.scenery == 0; })},
        {"Del level crossing", ext + 83, 8, 300, scenery(300, levelCrossing), "", true, 0,
         point(300, [](const RoutePoint& q) { return q.scenery == 0; })},
        {"Del level crossing where none is", ext + 83, 8, 300, none, "", false, 1, same},
        // Cursor.
        {"Home", ext + 71, 0, 500, none, "", false, 0, cursorAt(20)},
        {"End", ext + 79, 0, 500, none, "", false, 0, cursorAt(1990)},
        {"End with an END station at 700", ext + 79, 0, 30, endAt(700), "", false, 0, cursorAt(700)},
        {"End without END station", ext + 79, 0, 30,
         [](EditingFixture& f) { RemoveStation(f.tools, f.route(), f.set.shortNames, 1990); }, "", false, 0,
         cursorAt(1990)},
        {"Up", ext + 72, 0, 500, none, "", false, 0, cursorAt(501)},
        {"Up onto the END station", ext + 72, 0, 1989, none, "", false, 0, cursorAt(1990)},
        {"Up on the END station", ext + 72, 0, 1990, none, "", false, 1, cursorAt(1990)},
        {"Up on an END station at 700", ext + 72, 0, 700, endAt(700), "", false, 1, cursorAt(700)},
        {"Down", ext + 80, 0, 21, none, "", false, 0, cursorAt(20)},
        {"Down at 20", ext + 80, 0, 20, none, "", false, 1, cursorAt(20)},
        {"PgUp onto the END station", ext + 73, 0, 695, endAt(700), "", false, 0, cursorAt(700)},
        {"PgUp with the END station 4 on", ext + 73, 0, 696, endAt(700), "", false, 1, cursorAt(696)},
        {"PgUp at 1984", ext + 73, 0, 1984, none, "", false, 0, cursorAt(1989)},
        {"PgUp at 1985", ext + 73, 0, 1985, none, "", false, 1, cursorAt(1985)},
        {"PgDn at 25", ext + 81, 0, 25, none, "", false, 0, cursorAt(20)},
        {"PgDn at 24", ext + 81, 0, 24, none, "", false, 1, cursorAt(24)},
        {"Ctrl+PgUp onto the END station", ext + 132, 0, 690, endAt(700), "", false, 0, cursorAt(700)},
        {"Ctrl+PgUp with the END station 9 on", ext + 132, 0, 691, endAt(700), "", false, 1, cursorAt(691)},
        {"Ctrl+PgUp at 1979", ext + 132, 0, 1979, none, "", false, 0, cursorAt(1989)},
        {"Ctrl+PgUp at 1980", ext + 132, 0, 1980, none, "", false, 1, cursorAt(1980)},
        {"Ctrl+PgDn at 30", ext + 118, 0, 30, none, "", false, 0, cursorAt(20)},
        {"Ctrl+PgDn at 29", ext + 118, 0, 29, none, "", false, 1, cursorAt(29)},
        // Quit question and the pass.
        {"Esc", 27, 0, 200, none, "", false, 0, [](EditingFixture& f) { return f.state.quitQuestion; }},
        {"J without the question", 'J', 0, 200, none, "", false, 0,
         [](EditingFixture& f) { return !f.state.quitConfirmed; }},
        {"j with the question", 'j', 0, 200, [](EditingFixture& f) { f.state.quitQuestion = true; }, "",
         false, 0, [](EditingFixture& f) { return f.state.quitConfirmed; }},
        {"n hides the question", 'n', 0, 200, [](EditingFixture& f) { f.state.quitQuestion = true; }, "",
         false, 0, [](EditingFixture& f) { return !f.state.quitQuestion; }},
        {"space", ' ', 0, 200, none, "", true, 0, same},
        {"Backspace, N", 8, 0, 200, none, "N", false, 0, same},
        // Keys in no table.
        {"q", 'q', 0, 200, none, "", false, 0, same},
        {"~", '~', 0, 200, none, "", false, 0, same},
        {"Enter", '\r', 0, 200, none, "", false, 0, same},
        {"Alt+F1", ext + 104, 0, 200, none, "", false, 0, same},
        {"Alt+F6", ext + 109, 0, 200, none, "", false, 0, same},
        {"Shift+F10", ext + 93, 0, 200, none, "", false, 0, same},
        {"Ctrl+Home", ext + 119, 0, 200, none, "", false, 0, same},
    };
    // A row gets its own route, so rows can be added, removed or reordered freely.
    for (const Case& c : cases) {
        // Adds the row's name to each failure reported inside this pass of the loop, which the
        // shared expectations below could not tell apart otherwise.
        SCOPED_TRACE(c.name);
        auto f = OwnRoute();
        // The preparation comes before the mark. An operation in it that ran the consistency pass
        // would clear the mark and make the row look as if its key had run the pass.
        if (c.prepare) c.prepare(*f);
        SetPassMark(*f);
        f->state.cursorPoint = static_cast<std::int16_t>(c.cursor);
        f->selection = static_cast<Selection>(c.selection);
        // The state to compare with is taken after the preparation and the mark, so only what the
        // key does counts as a change.
        const EditingState stateBefore = f->state;
        const Selection selectionBefore = f->selection;
        const std::vector<RoutePoint> before = Points(*f);
        // A reference, so it shows the attributes after the key, while attributesBefore in the
        // next line is a copy of the old ones.
        const RouteSet& set = f->set;
        const RouteAttributes attributesBefore = set.attributes;
        // Beeps are counted from here, so one from the preparation does not count against the key.
        const int beepsBefore = f->Beeps();
        Queue(*f, c.key, c.script);
        const std::uint8_t key = Handle(*f);
        // For an extended key the dispatcher reports 0, for a plain key its own code: 1059 gives
        // 0, 'h' gives 'h'.
        EXPECT_EQ(key, c.key >= ext ? 0 : c.key);
        // Catches a key that did not ask its question and so left the script unread.
        EXPECT_EQ(f->rig.backend.KeysLeft(), 0u);
        // Checked for rows with a check of their own too, and in both directions: a key that must
        // not run the pass fails here if the mark is gone.
        EXPECT_EQ(PassRan(*f), c.pass);
        EXPECT_EQ(f->Beeps() - beepsBefore, c.beeps);
        if (c.check) {
            EXPECT_TRUE(c.check(*f));
        } else {
            // Where the pass is expected, as for the space key, it has cleared the mark. Setting
            // it again takes that one intended change out of the comparison. In the other rows the
            // mark is still set and this changes nothing.
            f->route()[markPoint].crossoverMark = true;
            EXPECT_TRUE(Points(*f) == before) << "the route changed";
            // The route comparison does not cover the editor's own state, so a cursor move or a
            // flipped switch has to be looked for separately.
            EXPECT_EQ(f->state.cursorPoint, stateBefore.cursorPoint);
            EXPECT_EQ(f->state.quitQuestion, stateBefore.quitQuestion);
            EXPECT_EQ(f->state.withRepeaters, stateBefore.withRepeaters);
            EXPECT_EQ(f->selection, selectionBefore);
            EXPECT_EQ(set.attributes.electrified, attributesBefore.electrified);
            EXPECT_EQ(set.attributes.signalSystem, attributesBefore.signalSystem);
        }
    }
}

TEST(HandleEditorKey, NoKeyLeavesEverythingAsItWas) {
    auto f = OwnRoute();
    f->state.cursorPoint = 300;
    const std::vector<RoutePoint> before = Points(*f);
    // Starts with a real key code, so that finding noKey afterwards proves that the dispatcher
    // wrote the value.
    std::uint8_t key = 'x';
    HandleEditorKey(f->tools, f->screen, f->set, f->state, f->selection, key);
    EXPECT_EQ(key, noKey);
    EXPECT_TRUE(Points(*f) == before);
    // Compared with zero rather than a count taken before, so laying the route must be silent as
    // well.
    EXPECT_EQ(f->Beeps(), 0);
}

// The first press marks a stretch of 21 points and the second takes it back. Comparing the whole
// route also shows that the passes run by both presses leave no other trace.
TEST(HandleEditorKey, PressingTheLzbKeyTwiceRestoresTheMarks) {
    auto f = OwnRoute();
    f->state.cursorPoint = 300;
    const std::vector<RoutePoint> before = Points(*f);
    f->Press('!');
    // The window is wider than the stretch on both sides, so marks that spill over either end
    // raise the count above 21.
    EXPECT_EQ(CountPoints(*f, 290, 330, [](const RoutePoint& q) { return q.lzb; }), 21);
    f->Press('!');
    EXPECT_TRUE(Points(*f) == before);
}

// '+' takes the terrain of the point before the cursor and raises both digits by one, each up to
// 9. Beginning after a point with terrain 0, the points from 300 on get 11, 22, 33 and so on.
TEST(HandleEditorKey, TerrainKeysBuildOnThePointBefore) {
    auto f = OwnRoute();
    f->state.cursorPoint = 300;
    for (int i = 0; i < 12; ++i) {
        f->Press('+');
        // Moves on to the next point, so the value just written becomes the one the next '+'
        // builds on.
        f->PressExtended(scan::up);
    }
    // Expected values: point 304 (i = 4) has 55, point 308 has 99, and the last three points stay
    // at 99 because neither digit passes 9.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(f->route()[300 + i].terrain, std::min(i + 1, 9) * 11) << i;
}

// Ins with the END station selected has two results to reach, the new station and the removal of
// the old one. If the first is refused, the second must not happen, or the route would be left
// without an END station.
TEST(HandleEditorKey, SecondEndStationRemovesTheLaterOneOnlyWhenPlaced) {
    // A refused END station (31 points after a halt) leaves the END station at 1990 alone.
    auto f = OwnRoute();
    PlaceHalt(f->tools, f->route(), f->set.shortNames, 800);
    f->selection = selectEndStation;
    f->state.cursorPoint = 831;
    // Taken after the halt is placed. The comparison covers point 1990 too, so an END station
    // removed too early would show.
    const std::vector<RoutePoint> before = Points(*f);
    f->PressExtended(scan::insert);
    EXPECT_TRUE(Points(*f) == before);
    // This refusal is silent, unlike that of a station at 51 in the dispatch table, which beeps.
    EXPECT_EQ(f->Beeps(), 0);
    // Placed at 832, no END station stays behind it.
    f->state.cursorPoint = 832;
    // Point 832 is 32 points after the halt at 800, the first distance at which the station is
    // accepted.
    f->PressExtended(scan::insert);
    EXPECT_EQ(f->route().EndStation(), 832);
    // Both the kind and the station flag have to be cleared, since they are separate fields of the
    // point.
    EXPECT_EQ(f->route()[1990].stationKind, 0);
    EXPECT_FALSE(f->route()[1990].station);
}

// Presses long random runs of the cursor keys and checks the limits after each press. The lower
// limit is the start station at 20, the upper one the END station, wherever it stands.
TEST(HandleEditorKey, CursorStaysWithinItsLimitsUnderEveryCursorKey) {
    const std::uint8_t keys[] = {scan::up,         scan::down,         scan::pageUp, scan::pageDown,
                                 scan::ctrlPageUp, scan::ctrlPageDown, scan::home,   scan::end};
    // 1990 is where the new route already has its END station. With 60 only 40 points are left to
    // move in, so steps of ten meet both limits quickly.
    for (int endPoint : {1990, 60, 1500}) {
        auto f = OwnRoute();
        if (endPoint != 1990) {
            Station(*f, endPoint, endStation);
            // Had the placement been refused, the END station would still be at 1990 and the loop
            // would test the wrong limit without notice.
            ASSERT_EQ(f->route().EndStation(), endPoint);
        }
        const int highest = f->route().EndStation();
        RandomGenerator draws;
        // A fixed seed for each END station gives the same key sequence on every run, so a failure
        // can be repeated.
        draws.Seed(static_cast<std::uint32_t>(endPoint));
        for (int i = 0; i < 600; ++i) {
            // Runs of one key reach both ends.
            const std::uint8_t key = keys[draws.Random(8)];
            // Counts down to and including 0: a draw of 0 gives one press, a draw of 39 gives 40.
            for (int n = draws.Random(40); n >= 0; --n) {
                f->PressExtended(key);
                // Checked after each press and not after the run, because the next key could bring
                // a cursor that had gone too far back inside the limits. ASSERT ends the test at
                // the first failure, before thousands more could follow.
                ASSERT_GE(f->state.cursorPoint, 20) << endPoint << " key " << int(key);
                ASSERT_LE(f->state.cursorPoint, highest) << endPoint << " key " << int(key);
            }
        }
    }
}

TEST(HandleEditorKey, MirroringKeepsTheCursorOnTheRoute) {
    // From the END station the mirrored cursor would land 5 points before the start station.
    for (int cursor : {1990, 20, 1000}) {
        auto f = OwnRoute();
        f->state.cursorPoint = static_cast<std::int16_t>(cursor);
        // 8 is Backspace, which asks before mirroring, and the J behind it agrees.
        Queue(*f, 8, "J");
        Handle(*f);
        const int end = f->route().EndStation();
        EXPECT_GE(f->state.cursorPoint, 20) << cursor;
        // EndStation() returns 0 when there is none, and then the limit is 1990. An END station at
        // 700 would give 700, one beyond 1990 still 1990.
        EXPECT_LE(f->state.cursorPoint, std::min(1990, end == 0 ? 1990 : end)) << cursor;
        EXPECT_EQ(f->rig.backend.KeysLeft(), 0u);
    }
    // The question itself.
    auto f = OwnRoute();
    // Done on a new fixture, so the texts found below come from this question and not from the
    // runs above. The answer N is needed because the dispatcher waits for one.
    Queue(*f, 8, "N");
    Handle(*f);
    EXPECT_FALSE(test_support::TextsNamed(f->rig.backend, "Wirklich Spiegeln ?").empty());
    EXPECT_FALSE(test_support::TextsNamed(f->rig.backend, "[J] / [N]").empty());
}

// EditRoute as the main program calls it.
class EditRouteRun : public ::testing::Test {
protected:
    // Returns only when the loop has ended, so the keys that end it must be queued before the
    // call. EditRoute is not given the fixture's EditingState, so values a test sets there do not
    // reach the run. The selection is handed over and comes back changed.
    void Run(EditingFixture& f) {
        EditRoute(f.tools, f.screen, f.set, f.tables, f.selection, f.screen.aspectRatio);
    }
    // The title line is written once for each drawing of the view, so counting it in the record
    // counts the drawings. Nothing clears the record between Draw calls, so it covers the whole
    // run.
    static std::size_t Redraws(const EditingFixture& f) {
        return test_support::TextsNamed(f.rig.backend,
                                        "KOLUMAR EDITOR,  Quit: [ESC],  Hilfe: allgemein [F1] / "
                                        "zur Auswahl [Shift]+[F1]")
            .size();
    }
};

TEST_F(EditRouteRun, QuitWithoutEndStationBeepsAndStays) {
    auto f = OwnRoute();
    // Without an END station the first J has to be refused, which is the case under test.
    RemoveStation(f->tools, f->route(), f->set.shortNames, 1990);
    // Any name other than that of a new route avoids the name question at the end, for which no
    // answer is queued.
    f->set.name = Cp437<79>("KBS 500");
    // Esc, J (beep, the question stays), an END station at 520 by keys, J.
    f->rig.backend.Keys("\x1bJ");
    f->rig.backend.ExtendedKey(scan::right);  // END station selected
    // The cursor starts at 20, so 50 steps of ten bring it to 520.
    for (int i = 0; i < 50; ++i) f->rig.backend.ExtendedKey(scan::ctrlPageUp);
    f->rig.backend.ExtendedKey(scan::insert);
    // No second Esc is queued: J is accepted only if the question has stayed open through all the
    // keys before it.
    f->rig.backend.Keys("J");
    Run(*f);
    // Exactly one beep, that of the refused J. Neither the cursor steps nor the placement may add
    // another.
    EXPECT_EQ(f->Beeps(), 1);
    EXPECT_EQ(f->route().EndStation(), 520);
    EXPECT_EQ(f->rig.backend.KeysLeft(), 0u);
    EXPECT_EQ(f->set.name, Cp437<79>("KBS 500"));  // asked for no name
    // The question was still shown after the refused J.
    EXPECT_GE(test_support::TextsNamed(f->rig.backend, "EDITIEREN BEENDEN [J]/[N] ?").size(), 50u);
}

TEST_F(EditRouteRun, EndingRunsThePassWithTheRunsRepeaterSwitchAndNamesANewRoute) {
    auto f = OwnRoute();
    // Something other than the default, so that finding it after the run shows it was kept.
    f->selection = selectTunnel;
    // None of the keys queued below runs the pass by itself, so a cleared mark proves that ending
    // the editor ran it.
    SetPassMark(*f);
    // Repeaters off, Esc, a key that works as usual (cursor up), J; then the name question.
    f->rig.backend.ExtendedKey(scan::shiftF1 + 8);
    f->rig.backend.Keys("\x1b");
    f->rig.backend.ExtendedKey(scan::up);
    // J ends the loop, and the characters behind it answer the name question that a route still
    // called \"Neue Strecke\" gets.
    f->rig.backend.Keys("JMeine Bahn\r");
    Run(*f);
    EXPECT_EQ(f->set.name, Cp437<79>("Meine Bahn"));
    EXPECT_TRUE(PassRan(*f));
    EXPECT_EQ(f->selection, 6);  // kept for the next run
    // With the switch off, the pass at the end must leave no distant signal with a distance below
    // 10, the kind this test counts as a repeater. Had it used the default instead of the run's
    // switch, some could remain.
    EXPECT_EQ(
        CountPoints(*f, 1, routePoints,
                    [](const RoutePoint& q) { return q.distantSignal && q.distantDistance < 10; }),
        0);
    // The three keys are Shift+F9, Esc and cursor up. J ends the loop without another picture.
    EXPECT_EQ(Redraws(*f), 4u);  // the first picture and one after each key before J
}

// Keys that arrive late make the loop go round many times with nothing to do. It must neither
// redraw meanwhile nor give up waiting.
TEST_F(EditRouteRun, PassesWithoutAKeyDrawNothingAndWait) {
    auto f = OwnRoute();
    f->set.name = Cp437<79>("KBS 100");
    // KeyAt takes a time on the backend's clock, not a delay, so the start is read first and added
    // to both times.
    const std::int64_t start = f->rig.backend.NowMs();
    f->rig.backend.KeyAt(start + 20'000, {27, 0});
    f->rig.backend.KeyAt(start + 40'000, {'J', 0});
    Run(*f);
    // The first picture and the one after Esc. A loop that drew on each pass would give far more
    // during the 40 seconds waited.
    EXPECT_EQ(Redraws(*f), 2u);
    // Shows that the run really lasted until J was due and did not end early.
    EXPECT_GE(f->rig.backend.NowMs() - start, 40'000);
}

// A whole session: a new own route edited by keys, saved, loaded back byte for byte, and set
// up by the simulator with its timetable.
TEST_F(EditRouteRun, WholeSessionSavedLoadedAndTimetabled) {
    auto f = OwnRoute();
    HeadlessBackend& keys = f->rig.backend;
    // Queues the same extended key n times. Nothing is handled until Run, so the whole session is
    // written down in advance.
    const auto times = [&](std::uint8_t code, int n) {
        for (int i = 0; i < n; ++i) keys.ExtendedKey(code);
    };
    // An intermediate station at 420, a halt at 700, a tunnel at 900, 100 km/h from 1100, a right
    // curve at 1300, a rising gradient at 1500.
    times(scan::right, 2);
    // From 20, 40 steps of ten lead to 420. The later steps add up the same way: 28 more give 700,
    // then 20 each give 900, 1100, 1300 and 1500.
    times(scan::ctrlPageUp, 40);
    // The second Ins meets the station the first one placed, and so renames it instead of placing
    // another.
    times(scan::insert, 2);  // placed, then named
    // Two steps to the right take the selection from 2, the intermediate station, to 4, the halt.
    // The next two lead to 6, the tunnel.
    times(scan::right, 2);
    times(scan::ctrlPageUp, 28);
    times(scan::insert, 2);
    times(scan::right, 2);
    times(scan::ctrlPageUp, 20);
    keys.ExtendedKey(scan::insert);
    times(scan::ctrlPageUp, 20);
    keys.Keys("3");
    times(scan::ctrlPageUp, 20);
    // Six after F1 is F7, the right curve. Its strength is left open below, where only the sign is
    // checked.
    keys.ExtendedKey(scan::f1 + 6);
    times(scan::ctrlPageUp, 20);
    // Each '>' adds 2 per mille, so two of them give the gradient of 4 expected at 1500.
    keys.Keys(">>");
    keys.Keys("\x1bJStrecke Test\r");
    Run(*f);
    // Keys left over would mean that the session took another course than planned, and the checks
    // by point below would then be misleading.
    ASSERT_EQ(keys.KeysLeft(), 0u);
    Route& r = f->route();
    // A single beep would mean that one of the edits had been refused.
    EXPECT_EQ(f->Beeps(), 0);
    EXPECT_EQ(r[420].stationKind, intermediateStation);
    EXPECT_TRUE(r[420].station);
    EXPECT_TRUE(r[700].halt);
    EXPECT_EQ(r[900].scenery, tunnelPortal);
    EXPECT_EQ(r[1100].lineSpeed, 100);
    EXPECT_GT(r[1300].curvature, 0);
    EXPECT_EQ(r[1500].gradient, 4);
    EXPECT_EQ(f->set.name, Cp437<79>("Strecke Test"));
    // The index is the section of the point: (420 - 3) / 10 = 41, and for the halt (700 - 3) / 10
    // = 69.
    EXPECT_FALSE(f->set.sectionNames[(420 - 3) / 10].Empty());
    EXPECT_FALSE(f->set.sectionNames[(700 - 3) / 10].Empty());

    // Stands before the first write and lives to the end of the test, because the paths below are
    // relative to the working directory.
    TempWorkDirectory dir;
    ASSERT_TRUE(WriteRouteSet("STR0/", 'A', f->set));
    RouteSet loaded;
    ASSERT_TRUE(ReadRouteSet("STR0/", 'A', loaded));
    // Point 2040 carries the version mark of the files; everything else is as edited.
    RoutePoint lastPoint = loaded.route[routePoints];
    EXPECT_FLOAT_EQ(lastPoint.planTime, 2.6201f);
    // Puts the edited value back into the copy, so that the remaining fields of the point can be
    // compared as a whole.
    lastPoint.planTime = r[routePoints].planTime;
    EXPECT_TRUE(lastPoint == r[routePoints]);
    // Stops one short of the last point, which was compared above without its mark.
    for (int i = 1; i < routePoints; ++i) ASSERT_TRUE(loaded.route[i] == r[i]) << "point " << i;
    // Saved again, the loaded route gives the same files byte for byte.
    ASSERT_TRUE(WriteRouteSet("STR0/", 'B', loaded));
    // Counted because the loop alone would pass if it found no file at all.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("STR0")) {
        std::string name = entry.path().filename().string();
        // Skips the files of the second set, which lie in the same directory. Each file of the
        // first set looks for its own partner.
        if (name.find("29A.") == std::string::npos) continue;
        // replace changes name itself, so the failure message below shows the name of the second
        // file. The first one is read through entry, which is unaffected.
        const std::string other = "STR0/" + name.replace(name.find("29A."), 4, "29B.");
        EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes(other)) << name;
        ++files;
    }
    EXPECT_EQ(files, 5);
    EXPECT_EQ(loaded.sectionNames, f->set.sectionNames);
    EXPECT_EQ(loaded.shortNames, f->set.shortNames);
    EXPECT_EQ(loaded.name, f->set.name);
    EXPECT_EQ(loaded.attributes.electrified, f->set.attributes.electrified);
    EXPECT_EQ(loaded.attributes.signalSystem, f->set.attributes.signalSystem);

    // The simulator's set-up: a regional express with its default wagons, stopping everywhere.
    HeadlessRig sim;
    const Loco loco = test_support::EveryCategoryLoco();
    TrainData train;
    // These keys answer the questions of the train's set-up and have to be queued before
    // SetUpTrain asks them.
    sim.backend.Keys("C\rN");
    // The calls build on each other: SetUpTrain fills in the train, AssignTracks and
    // DetermineTrainMass work with it, and BuildFahrplan comes last. They use the loaded route, so
    // the test covers what came back from the files and not what was still in memory.
    SetUpTrain(sim.machine, loaded.route, loaded.sectionNames, loco, train, false);
    AssignTracks(sim.machine, loaded.route, train);
    Motion motion;
    DetermineTrainMass(sim.machine, loaded.route, loco, train, motion);
    PlannedRun plan;
    Text<40> cabMessage;
    BuildFahrplan(sim.machine, loaded.route, loco, train, plan, cabMessage);
    const int end = loaded.route.EndStation();
    // The loop below runs up to this point. With no END station it would be 0 and the loop would
    // check nothing.
    ASSERT_EQ(end, 1990);
    // Times grow along the line and the train stops at the station and the halt.
    double last = 0;
    // Neighbouring points may share a time, but none may be earlier than the one before it. Starts
    // behind the start station at 20.
    for (int p = 21; p <= end; ++p) {
        EXPECT_GE(loaded.route[p].planTime, last) << p;
        last = loaded.route[p].planTime;
    }
    EXPECT_GT(loaded.route[end].planTime, loaded.route[20].departureTime);
    // A train passing through would not leave later than it arrives, so this shows a real stop at
    // the station placed by key.
    EXPECT_GT(loaded.route[420].departureTime, loaded.route[420].arrivalTime);
    // The limit set with the key 3 at this point has come through saving and loading into the
    // planned run.
    EXPECT_LE(plan.speedAtPoint[1100], 100);
}
