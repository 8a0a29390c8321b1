// The simulator's route dialog on the headless machine: slot page, drives and directories,
// loading, and the refusal of files and routes it cannot use.
#include "simulator/route_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "routefiles/route_files.h"
#include "tests/support/drawn_checks.h"
#include "tests/support/test_routes.h"
#include "tests/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Fixture for the dialog tests. WriteSlot puts the test's route on disk in a temporary directory,
// Run feeds keys to the dialog and stores what came back, and Drawn, ExpectDrawn and Titles
// examine the texts the rig collected. Those texts pile up over several Run calls, so a test that
// counts them after a second Run clears them first.
class RouteDialogTest : public ::testing::Test {
public:
    RouteDialogTest() {
        std::int16_t registered = 0, maxX = 0, maxY = 0;
        double aspect = 0;
        // The dialog draws in graphics mode, so graphics must be running before the first Run. The
        // values returned here are not needed.
        StartGraphics(rig.machine, registered, maxX, maxY, aspect);
        ::unsetenv("KOLUMAR_DRIVE_A");
        ::unsetenv("KOLUMAR_DRIVE_B");
        // A drivable route: start at 20, END at 600, a distant signal and a siding in use.
        route[20].stationKind = startStation;
        route[20].station = true;
        route[600].stationKind = endStation;
        route[600].station = true;
        // The signal at 580 with distance 20 refers to point 600, the END station.
        route[580].distantSignal = true;
        route[580].distantDistance = 20;
        // 3 is the highest track number the tests load; the refusal cases use 4 and 255.
        route[2040].trackUsed = 3;
        route[100].curvature = -7;
        sectionNames[2] = Cp437<20>("Großenhain");
    }

    // Choices 0 to 9 give STR0 to STR9 and 10 the working directory itself. The trailing slash
    // belongs to the result because file names and expected titles are appended directly.
    std::string Dir(int choice = 0) const {
        return choice == 10 ? work.Path() + "/" : work.Path() + "/STR" + char('0' + choice) + "/";
    }
    std::string Path(char slot, std::string_view extension, int choice = 0) const {
        return RouteFilePath(Dir(choice), currentSignature, slot, extension);
    }
    // Writing again replaces all files of the slot, so a test may spoil them and start over. A
    // failed assertion here leaves only this helper, not the calling test.
    void WriteSlot(char slot, int choice = 0) {
        fs::create_directories(Dir(choice));
        ASSERT_TRUE(WriteSet(Dir(choice), slot, Cp437<79>("Elbtalbahn"), {true, signalsHl}));
    }

    // Writes the test's route and section names as a slot.
    bool WriteSet(const std::string& directory, char slot, const RouteName& name,
                  RouteAttributes attributes) const {
        RouteSet set;
        test_support::CopyPoints(route, set.route);
        set.sectionNames = sectionNames;
        set.name = name;
        set.attributes = attributes;
        return WriteRouteSet(directory, slot, set);
    }

    // Runs the dialog into fresh variables.
    void Run(std::string_view keys) {
        rig.backend.Keys(keys);
        loadedRoute.ResetAll();
        loadedName = RouteName();
        loadedSections = {};
        signalSystem = 0;
        electrified = false;
        const RouteDialogResult result = ChooseAndLoadRoute(rig.machine, loadedSet);
        loaded = result == RouteDialogResult::Loaded;
        quit = result == RouteDialogResult::Quit;
        EXPECT_EQ(rig.backend.KeysLeft(), 0u);
    }

    std::vector<DrawnText> Drawn(std::string_view utf8) const {
        return test_support::TextsNamed(rig.backend, utf8);
    }
    void ExpectDrawn(std::string_view utf8, int colour, int x, int y, std::size_t times = 1) const {
        test_support::ExpectDrawn(rig.backend, utf8, colour, x, y, times);
    }
    // Each page has its title at y = 12, so the list shows which pages were visited and in what
    // order.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const DrawnText& t : rig.backend.texts)
            if (t.y == 12) titles.push_back(t.text);
        return titles;
    }

    TempWorkDirectory work;
    HeadlessRig rig;
    Route route;
    SectionNames sectionNames{};

    RouteSet loadedSet;
    // These references are views into loadedSet, so resetting them clears what the dialog fills.
    // They must stay declared after loadedSet, because members are initialised in declaration
    // order.
    Route& loadedRoute = loadedSet.route;
    RouteName& loadedName = loadedSet.name;
    SectionNames& loadedSections = loadedSet.sectionNames;
    std::uint8_t& signalSystem = loadedSet.attributes.signalSystem;
    bool& electrified = loadedSet.attributes.electrified;
    bool loaded = false, quit = false;
};

// The chosen slot arrives in the caller's variables; the .IDX is never needed.
TEST_F(RouteDialogTest, LoadsALowerCaseSlotWithoutItsShortNames) {
    WriteSlot('K');
    fs::remove(Path('K', ".IDX"));
    Run("k");
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(quit);
    ExpectDrawn("STRECKE LADEN  von  " + Dir() + "KLRWY29*.*", 13, 320, 12);
    EXPECT_EQ(Drawn("STRECKE LADEN  von  " + Dir() + "KLRWY29*.*")[0].size, 6);
    ExpectDrawn("Tasten :", 15, 25, 30);
    ExpectDrawn("(Leertaste) Laufwerk wechseln", 13, 360, 40);
    ExpectDrawn("Zurück zu DOS (Quit - nichts laden) ?", 13, 360, 50);
    // Rows are 9 apart from 60 for A; K is ten letters further on, which gives 60 + 90 = 150.
    ExpectDrawn("[K] ...", 3, 100, 60 + 9 * 10);
    ExpectDrawn("Elbtalbahn", 3, 360, 60 + 9 * 10);
    ExpectDrawn("[A] ...", 1, 100, 60);
    // Of the 26 slots A to Z only K is occupied, which leaves 25.
    ExpectDrawn("- nicht vorhanden -", 1, 360, 60, 25);
    ExpectDrawn("Laden von " + Dir() + "KLRWY29K.* ... Bitte etwas Geduld ...", 15, 320, 315);
    EXPECT_TRUE(Drawn("LESEFEHLER").empty());
    EXPECT_EQ(loadedName, Cp437<79>("Elbtalbahn"));
    EXPECT_EQ(loadedSections[2], Cp437<20>("Großenhain"));
    EXPECT_EQ(loadedRoute[100].curvature, -7);
    EXPECT_EQ(loadedRoute.EndStation(), 600);
    // The comparison is exact, so the literal needs its f: 2.6201 as a double is a slightly
    // different number.
    EXPECT_EQ(loadedRoute.VersionMark(), 2.6201f);
    EXPECT_TRUE(electrified);
    EXPECT_EQ(signalSystem, signalsHl);
}

TEST_F(RouteDialogTest, ElectrifiedIsTheStoredByteOne) {
    WriteSlot('A');
    struct Case {
        std::uint8_t stored;
        bool electrified;
    };
    // Only a stored 1 means electrified; 2 is not zero and still reads as false. The second byte
    // of the file is the signal system.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        WriteFileBytes(Path('A', ".MKM"), {c.stored, signalsHV});
        Run("A");
        EXPECT_TRUE(loaded);
        EXPECT_EQ(electrified, c.electrified) << "stored " << int(c.stored);
    }
}

TEST_F(RouteDialogTest, EscEndsFromTheSlotPageAndTheNotReadyPage) {
    Run("\x1b");
    EXPECT_TRUE(quit);
    EXPECT_FALSE(loaded);
    rig.backend.texts.clear();
    // The first space goes to A:, the second to B:, and Esc quits from there, so each not-ready
    // text appears twice.
    Run("  \x1b");  // drives A: and B: are not ready
    EXPECT_TRUE(quit);
    EXPECT_FALSE(loaded);
    ExpectDrawn("Laufwerk nicht bereit", 1, 320, 40, 2);
    ExpectDrawn("Auswahltasten :", 15, 100, 80, 2);
    // Three times, because the slot page shows this key as well as the two not-ready pages.
    ExpectDrawn("[ ] ...", 13, 100, 40, 3);
    ExpectDrawn("Zurück zu DOS (Quit)", 13, 360, 120, 2);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"STRECKE LADEN  von  " + Dir() + "KLRWY29*.*",
                                                  "STRECKE LADEN  von  KLRWY29*.*",
                                                  "STRECKE LADEN  von  KLRWY29*.*"}));
}

// Enter walks STR0 .. STR9, the directory itself and STR0 again; every call starts at STR0 of
// the current drive, and a slot on drive A: loads from there.
TEST_F(RouteDialogTest, DirectoriesAndDrivesCycleAndStartAtStr0) {
    // Eleven Enters after the opening page make twelve titles, the last being STR0 again.
    Run("\r\r\r\r\r\r\r\r\r\r\r\x1b");
    std::vector<std::string> expected;
    for (int choice : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0})
        expected.push_back("STRECKE LADEN  von  " + Dir(choice) + "KLRWY29*.*");
    EXPECT_EQ(Titles(), expected);

    WriteSlot('B', 3);
    rig.backend.texts.clear();
    Run("\r\r\rb");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Titles().back(), "STRECKE LADEN  von  " + Dir(3) + "KLRWY29*.*");
    rig.backend.texts.clear();
    // The previous call loaded from STR3, yet this one opens at STR0.
    Run("\x1b");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"STRECKE LADEN  von  " + Dir() + "KLRWY29*.*"}));

    // The environment variable makes this host directory stand for drive A:, which has its own
    // STR0.
    fs::create_directories(work.File("a/STR0"));
    ::setenv("KOLUMAR_DRIVE_A", work.File("a").c_str(), 1);
    ASSERT_TRUE(
        WriteSet(work.File("a/STR0/"), 'Z', Cp437<79>("Auf der Diskette"), {false, signalsKS}));
    Run(" z");
    ::unsetenv("KOLUMAR_DRIVE_A");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loadedName, Cp437<79>("Auf der Diskette"));
    EXPECT_FALSE(electrified);
}

// Files that cannot be read, and routes the simulator cannot drive, show "LESEFEHLER" (once
// per failing file), wait for a key and offer the slot page again.
TEST_F(RouteDialogTest, RefusesWhatItCannotLoad) {
    struct Case {
        std::string_view what;
        std::function<void(RouteDialogTest&)> spoil;
        std::size_t failures = 1;
    };
    // Points are stored from 1 in records of 59 bytes, so the kind of point 600 lies at 599 * 59 +
    // 2 = 35343. The inner lambda copies its values because it outlives this call.
    const auto patchPoint = [](int i, int offset, std::uint8_t value) {
        return [=](RouteDialogTest& t) {
            auto dat = FileBytes(t.Path('A', ".DAT"));
            dat[(i - 1) * 59 + offset] = value;
            WriteFileBytes(t.Path('A', ".DAT"), dat);
        };
    };
    const auto remove = [](std::string_view extension) {
        return [=](RouteDialogTest& t) { fs::remove(t.Path('A', extension)); };
    };
    const Case cases[] = {
        {"no .NAM", remove(".NAM")},
        {"no .PKT", remove(".PKT")},
        {"no .DAT", remove(".DAT")},
        {"no .MKM", remove(".MKM")},
        {"no .NAM and no .MKM",
         [&](RouteDialogTest& t) {
             remove(".NAM")(t);
             remove(".MKM")(t);
         },
         2},
        {"short .DAT",
         [](RouteDialogTest& t) {
             // One byte less leaves the last record incomplete.
             auto dat = FileBytes(t.Path('A', ".DAT"));
             dat.resize(dat.size() - 1);
             WriteFileBytes(t.Path('A', ".DAT"), dat);
         }},
        {"empty .NAM", [](RouteDialogTest& t) { WriteFileBytes(t.Path('A', ".NAM"), {}); }},
        {"start station at 21",
         [&](RouteDialogTest& t) {
             patchPoint(20, 2, 0)(t);
             patchPoint(21, 2, 1)(t);
         }},
        {"no END station", patchPoint(600, 2, 0)},
        {"END station after 1990",
         [&](RouteDialogTest& t) {
             patchPoint(600, 2, 0)(t);
             patchPoint(1991, 2, 9)(t);
         }},
        {"track number 4", patchPoint(2040, 5, 4)},
        {"track number 255", patchPoint(7, 5, 255)},
        {"distant distance 0", patchPoint(580, 34, 0)},
        {"distant distance 29", patchPoint(580, 34, 29)},
        {"distant signal past point 2040",
         [&](RouteDialogTest& t) {
             // 2030 + 11 = 2041, one point too far.
             patchPoint(2030, 33, 1)(t);
             patchPoint(2030, 34, 11)(t);
         }},
    };
    for (const Case& c : cases) {
        WriteSlot('A');
        c.spoil(*this);
        rig.backend.texts.clear();
        // A tries to load, x dismisses the error and Esc quits from the slot page, which has then
        // been drawn twice.
        Run("Ax\x1b");
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_TRUE(quit) << c.what;
        ExpectDrawn("LESEFEHLER", 1, 320, 325, c.failures);
        ExpectDrawn("Weiter ==> [Taste]", 13, 320, 335);
        EXPECT_EQ(Drawn("Tasten :").size(), 2u) << c.what;
    }
}

// Length bytes of 255 are cut to the capacities; a distant signal reaching exactly point 2040
// and a distance of 28 are fine.
TEST_F(RouteDialogTest, AcceptsClampedLengthsAndSignalsAtTheirLimits) {
    // 2020 + 20 = 2040, the last point a signal may refer to.
    route[2020].distantSignal = true;
    route[2020].distantDistance = 20;
    route[580].distantDistance = 28;
    WriteSlot('A');
    auto nam = FileBytes(Path('A', ".NAM"));
    // The first byte of the file is the length of the route name.
    nam[0] = 255;
    WriteFileBytes(Path('A', ".NAM"), nam);
    auto pkt = FileBytes(Path('A', ".PKT"));
    // Each section name takes 21 bytes, a length and 20 characters, so entry 2 begins at byte 42.
    pkt[2 * 21] = 255;
    WriteFileBytes(Path('A', ".PKT"), pkt);
    Run("A");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loadedName.Length(), 79);
    EXPECT_EQ(loadedSections[2].Length(), 20);
}

}  // namespace
