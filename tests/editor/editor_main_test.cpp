// The editor's main program on the headless machine: start and end, the main menu, loading
// routes of older versions, and an own new route saved and compared with a golden file set.
#include "editor/editor_main.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/numbers.h"
#include "routefiles/route_files.h"
#include "tests/support/drawn_checks.h"
#include "tests/support/screens.h"
#include "tests/temp_directory.h"

using test_support::TextsNamed;

namespace {

namespace fs = std::filesystem;

struct EditorRun {
    EditorRun() : editor(std::make_unique<Editor>(rig.machine)) {}
    // Runs the program on the script; the exit code, or -1 when the script ran out (a failure
    // unless the test stops the program that way on purpose).
    int Run(std::string_view keys, bool stopWhenScriptEnds = false) {
        rig.backend.Keys(keys);
        try {
            return EditorMain(*editor);
        } catch (const ProgramExit& exit) {
            return exit.code;
        } catch (const ScriptExhausted& e) {
            if (!stopWhenScriptEnds) ADD_FAILURE() << e.what();
            return -1;
        }
    }
    int Count(std::string_view text) const { return TextsNamed(rig.backend, text).size(); }

    TempWorkDirectory work;
    HeadlessRig rig;
    std::unique_ptr<Editor> editor;
};

TEST(EditorMain, EscInTheFirstMenuEndsWithTheClosingText) {
    EditorRun run;
    EXPECT_EQ(run.Run(" \x1b"), 0);
    EXPECT_EQ(run.rig.backend.KeysLeft(), 0u);
    EXPECT_EQ(run.Count("KOLUMAR EDITOR"), 1);  // the title page
    EXPECT_FALSE(run.rig.machine.InGraphicsMode());
    EXPECT_EQ(test_support::Lines(run.rig.machine.console.ScreenText()),
              std::vector<std::string>{"KOLUMAR EDITOR beendet"});
    EXPECT_EQ(run.rig.machine.console.TextAttribute(), 0x07);
}

TEST(EditorMain, NoDisplayEndsWithExitCode1) {
    EditorRun run;
    run.rig.backend.SetDisplayAvailable(false);
    EXPECT_EQ(run.Run(""), 1);
    ASSERT_EQ(run.rig.backend.stdoutLines.size(), 1u);
    EXPECT_EQ(run.rig.backend.stdoutLines[0].rfind("EGA/VGA: ", 0), 0u);
}

TEST(EditorMain, MenuPageAndItsKeys) {
    EditorRun run;
    // Keys outside the menu are ignored; "n" opens the new-route menu, whose Esc returns.
    EXPECT_EQ(run.Run(" xa2\rn\x1b\x1b"), 0);
    EXPECT_EQ(run.rig.backend.KeysLeft(), 0u);
    EXPECT_EQ(run.Count("Neue Strecken bilden :"), 1);
    // The menu page is drawn twice: the title, and each key's label and text on its row.
    const std::vector<test_support::ExpectedText> page = {
        {"KOLUMAR EDITOR - HAUPTMENÜ", 315, 50, 13, Font::Triplex, 4, 2},
        {"Taste [L]", 100, 90, 15, Font::Small, 6, 2},
        {"KOLUMAR 2.90 - Strecke laden", 425, 90, 15, std::nullopt, 6, 2},
        {"Taste [7]", 100, 120, 15, Font::Small, 5, 2},
        {"KOLUMAR 2.7x - Strecke laden", 425, 120, 15, std::nullopt, 5, 2},
        {"Taste [5]", 100, 140, 15, Font::Small, 5, 2},
        {"KOLUMAR 2.5x - Strecke laden", 425, 140, 15, std::nullopt, 5, 2},
        {"Taste [4]", 100, 160, 15, Font::Small, 5, 2},
        {"KOLUMAR 2.4x - Strecke laden", 425, 160, 15, std::nullopt, 5, 2},
        {"Taste [3]", 100, 180, 15, Font::Small, 5, 2},
        {"KOLUMAR 2.3x - Strecke laden", 425, 180, 15, std::nullopt, 5, 2},
        {"Taste [1]", 100, 200, 15, Font::Small, 5, 2},
        {"KOLUMAR 2.10 - Strecke laden", 425, 200, 15, std::nullopt, 5, 2},
        {"Taste [N]", 100, 230, 15, Font::Small, 6, 2},
        {"Neue KOLUMAR 2.90 - Strecke bilden", 425, 230, 15, std::nullopt, 6, 2},
        {"Taste [ESC]", 100, 270, 13, Font::Small, 6, 2},
        {"KOLUMAR EDITOR beenden", 425, 270, 13, std::nullopt, 6, 2},
    };
    test_support::ExpectTexts(run.rig.backend, page);
    EXPECT_EQ(run.Count("..."), 16);
    EXPECT_EQ(run.rig.machine.graphics.CurrentFont(), Font::Small);
}

// A slot of the current layout under another version's signature.
void WriteSlotAs(const std::string& directory, std::string_view signature, char slot,
                 const RouteSet& set) {
    ASSERT_TRUE(WriteRouteSet(directory, slot, set));
    for (std::string_view extension : {".DAT", ".PKT", ".IDX", ".MKM", ".NAM"})
        fs::rename(RouteFilePath(directory, currentSignature, slot, extension),
                   RouteFilePath(directory, signature, slot, extension));
}

// A slot of the 2.10 layout holding an empty line (all fields 0) and a name.
void WriteEmpty210Slot(const std::string& directory, char slot) {
    const int recordBytes[] = {3, 2, 6, 4, 15, 4, 4};
    const std::string stem = directory + "KL21RWY" + slot;
    for (int n = 0; n <= 6; ++n)
        WriteFileBytes(stem + ".ST" + char('0' + n),
                       std::vector<std::uint8_t>(recordBytes[n] * 1300, 0));
    std::vector<std::uint8_t> name(80, 0);
    name[0] = 3, name[1] = 'A', name[2] = 'l', name[3] = 't';
    WriteFileBytes(stem + ".NAM", name);
}

TEST(EditorMain, LoadsOlderVersionsAndFinishesEachRoute) {
    struct Case {
        std::string_view keys;  // title, menu key, slot (and the conversion key)
        bool conversion;
    };
    const Case cases[] = {
        {" 7b", false},
        {" 1do", true},
    };
    for (const Case& c : cases) {
        EditorRun run;
        const std::string directory = run.work.Path() + "/STR0/";
        RouteSet old;
        old.name = RouteName("Altbau");
        old.route[20].station = true;
        old.route[20].stationKind = startStation;
        old.route[600].station = true;
        old.route[600].stationKind = endStation;
        for (int i = 1; i <= 600; ++i) old.route[i].lineSpeed = 100;
        old.route[routePoints].planTime = static_cast<float>(versionMarkValue);
        WriteSlotAs(directory, "KLRWY27", 'B', old);
        WriteEmpty210Slot(directory, 'D');

        // The route with an END station is edited, saved into Z and left; the empty 2.10 route
        // has none and cannot be left before one is placed on laid track, so the test stops in
        // its editing loop.
        RouteSet fromFile;
        const RouteSet& saved = c.conversion ? run.editor->routeSet : fromFile;
        if (c.conversion) {
            EXPECT_EQ(run.Run(c.keys, true), -1);
        } else {
            EXPECT_EQ(run.Run(std::string(c.keys) + "\x1bjz\x1b\x1b"), 0) << c.keys;
            EXPECT_EQ(run.rig.backend.KeysLeft(), 0u) << c.keys;
            ASSERT_TRUE(ReadRouteSet(directory, 'Z', fromFile)) << c.keys;
            // The closing question's Esc leads to the main menu again.
            EXPECT_EQ(run.Count("KOLUMAR EDITOR - HAUPTMENÜ"), 2) << c.keys;
            EXPECT_EQ(run.Count("[ESC] ... Zurück zum Hauptmenü"), 1) << c.keys;
        }
        EXPECT_EQ(run.Count("KOLUMAR 2.10 - Strecke konvertieren:"), c.conversion ? 1 : 0);
        // The fix-up has completed the line behind the END station (1990 without one).
        const int end = c.conversion ? 1990 : 600;
        for (int i = end + 1; i <= routePoints; ++i)
            ASSERT_TRUE(saved.route[i].lineSpeed == 160 &&
                        saved.route[i].trackPresent[trackMain1] &&
                        saved.route[i].trackPresent[trackMain2])
                << c.keys << " point " << i;
        EXPECT_EQ(saved.name, RouteName(c.conversion ? "Alt" : "Altbau"));
    }
}

// The 59 bytes of a point as the route-point file lays them out, field by field.
struct GoldenPoint {
    std::uint8_t lineSpeed = 0, turnoutSpeed = 40;  // km/h, one byte each
    std::uint8_t feature = 0, platform = 0;
    bool station = false, crossoverMark = false, mainSignal = false, distantSignal = false;
    std::uint8_t distantDistance = 0, signalState = 0;
    bool speedAnnouncer = false, speedIndicator = false;
    std::string boardText;  // empty: no board
    std::int8_t trackC = 0, trackD = 0;
    bool hasC = false, hasD = false;
    float planTime = 0;

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> b(59, 0);
        b[2] = feature;
        b[3] = static_cast<std::uint8_t>(lineSpeed);
        b[4] = static_cast<std::uint8_t>(turnoutSpeed);
        b[8] = platform;
        b[12] = station;
        b[13] = crossoverMark;
        std::memcpy(&b[16], &planTime, 4);  // little-endian machine
        b[32] = mainSignal;
        b[33] = distantSignal;
        b[34] = distantDistance;
        b[35] = signalState;
        b[36] = speedAnnouncer;
        b[37] = 1, b[38] = ' ';  // announcerText " "
        b[41] = speedIndicator;
        b[42] = 1, b[43] = ' ';  // indicatorText " "
        b[46] = !boardText.empty();
        const std::string text = boardText.empty() ? " " : boardText;
        b[47] = static_cast<std::uint8_t>(text.size());
        for (std::size_t k = 0; k < text.size(); ++k)
            b[48 + k] = static_cast<std::uint8_t>(text[k]);
        b[51] = b[52] = 1;
        b[53] = hasC, b[54] = hasD;
        b[55] = 2, b[56] = static_cast<std::uint8_t>(-2);
        b[57] = static_cast<std::uint8_t>(trackC), b[58] = static_cast<std::uint8_t>(trackD);
        return b;
    }
};

// The own empty route after the pipeline, the fix-up and the end of editing, worked out from
// the rules of each step.
std::vector<std::uint8_t> GoldenOwnRoutePoints() {
    std::map<int, GoldenPoint> points;
    for (int i = 1; i <= routePoints; ++i) points[i].lineSpeed = i <= 22 ? 80 : 160;
    // 2.6201 as a single.
    points[routePoints].planTime = 2.6201f;
    // The stations and the platforms of their seven points.
    points[20].station = true, points[20].feature = 1;
    points[1990].station = true, points[1990].feature = 9;
    for (int i = 14; i <= 20; ++i) points[i].platform = 1;
    for (int i = 1984; i <= 1990; ++i) points[i].platform = 1;
    // Start station: entry crossovers 5 .. 8, sidings 9 .. 22, their mirror 23 .. 30.
    const std::int8_t startC[] = {2,   1,   -1,  -2,  -3,  -5, -7, -9, -10, -10, -10, -10, -10,
                                  -10, -10, -10, -10, -10, -9, -7, -5, -3,  -2,  -1,  1,   2};
    for (int i = 5; i <= 30; ++i) {
        GoldenPoint& p = points[i];
        p.hasC = p.hasD = true;
        p.trackC = startC[i - 5];
        p.trackD = static_cast<std::int8_t>(-startC[i - 5]);
    }
    // END station: entry crossovers 1975 .. 1978, exit crossovers 1997 .. 2000.
    const std::int8_t endC[] = {2, 1, -1, -2};
    for (int k = 0; k < 4; ++k) {
        for (int i : {1975 + k, 2000 - k}) {
            GoldenPoint& p = points[i];
            p.hasC = p.hasD = true;
            p.trackC = endC[k];
            p.trackD = static_cast<std::int8_t>(-endC[k]);
        }
    }
    // Main signals: the start's exit signal, the END station's entry and exit signals, all
    // guarding turnouts; the distant signal of 1993 on 1973, that of 1973 twenty points ahead.
    for (int i : {23, 1973, 1993}) {
        points[i].mainSignal = points[i].speedIndicator = true;
        points[i].signalState = 1;
    }
    for (int i : {1953, 1973}) {
        points[i].distantSignal = points[i].speedAnnouncer = true;
        points[i].distantDistance = 20;
    }
    points[1953].signalState = 2;
    // Crossover marks one point after each main signal and three after each crossover.
    for (int i : {24, 31, 1974, 1979, 1994, 2001}) points[i].crossoverMark = true;
    // Name boards (no short names) and stop boards.
    for (int i = 14; i <= 17; ++i) points[i].boardText = "SBf";
    for (int i = 1984; i <= 1987; ++i) points[i].boardText = "EBf";
    for (int k = 1; k <= 4; ++k) {
        points[17 + k].boardText = "H" + std::to_string(k);
        points[1987 + k].boardText = "H" + std::to_string(k);
    }
    std::vector<std::uint8_t> bytes;
    for (int i = 1; i <= routePoints; ++i) {
        const auto b = points[i].Bytes();
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

TEST(EditorMain, OwnEmptyRouteIsSavedAsWorkedOut) {
    EditorRun run;
    // Title, N, E, the quit question of editing, the name dialogue at the end of editing, slot
    // A, Esc to the main menu, Esc.
    EXPECT_EQ(run.Run(" ne"
                      "\x1bj"
                      "Meine Strecke\r"
                      "a"
                      "\x1b"
                      "\x1b"),
              0);
    EXPECT_EQ(run.rig.backend.KeysLeft(), 0u);
    const std::string stem = run.work.Path() + "/STR0/KLRWY29A";

    const std::vector<std::uint8_t> points = FileBytes(stem + ".DAT");
    const std::vector<std::uint8_t> golden = GoldenOwnRoutePoints();
    ASSERT_EQ(points.size(), golden.size());
    for (int i = 0; i < routePoints; ++i)
        for (int k = 0; k < routePointBytes; ++k)
            ASSERT_EQ(points[i * 59 + k], golden[i * 59 + k]) << "point " << i + 1 << " byte " << k;

    EXPECT_EQ(FileBytes(stem + ".PKT"), std::vector<std::uint8_t>(4305, 0));
    EXPECT_EQ(FileBytes(stem + ".IDX"), std::vector<std::uint8_t>(820, 0));
    EXPECT_EQ(FileBytes(stem + ".MKM"), (std::vector<std::uint8_t>{1, 1}));
    std::vector<std::uint8_t> name(80, 0);
    const std::string_view typed = "Meine Strecke";
    name[0] = static_cast<std::uint8_t>(typed.size());
    std::memcpy(&name[1], typed.data(), typed.size());
    EXPECT_EQ(FileBytes(stem + ".NAM"), name);
    // The name dialogue showed the name the new route was given.
    bool asked = false;
    for (const std::string& screen : run.rig.backend.consoleScreens) {
        const auto lines = test_support::Lines(screen);
        if (lines.size() < 3 ||
            lines[2] != "neuer Name/Bezeichnung der Strecke ? (max. 79 Zeichen)")
            continue;
        EXPECT_EQ(lines[0], "Neue Strecke");
        asked = true;
    }
    EXPECT_TRUE(asked);
}

}  // namespace
