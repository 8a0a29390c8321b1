// The editor's save and load dialogs on the headless machine: slot pages, drives, failure texts,
// and the loading and conversion of routes of every version.
#include "routefiles/route_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "routefiles/route_files.h"
#include "tests/support/drawn_checks.h"
#include "tests/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// A route set, electrified with KS signals unless a test says otherwise.
struct Slot : RouteSet {
    // Tests that check the loaded attributes first set them to something else, or load a file with
    // other values, so these defaults cannot pass for a loaded result.
    Slot() { attributes = {true, signalsKS}; }
};

// A test queues its keys, runs one dialog to its end and then looks at the texts the headless
// backend recorded. The record keeps growing across dialog calls, so a test that runs several
// dialogs clears backend.texts before it counts again.
class DialogTest : public ::testing::Test {
protected:
    // The drive variables are unset because a value inherited from the caller's environment would
    // make drive A: or B: ready, and the tests of the not-ready pages rely on both being absent.
    DialogTest() {
        std::int16_t registered = 0, maxX = 0, maxY = 0;
        double aspect = 0;
        StartGraphics(rig.machine, registered, maxX, maxY, aspect);
        ::unsetenv("KOLUMAR_DRIVE_A");
        ::unsetenv("KOLUMAR_DRIVE_B");
    }

    // The trailing slash is needed: file names and the KLRWY29*.* pattern in the expected titles
    // are appended to it directly.
    std::string Dir() const { return work.Path() + "/STR0/"; }
    std::string Path(std::string_view signature, char slot, std::string_view extension) const {
        return RouteFilePath(Dir(), signature, slot, extension);
    }

    // A current-version slot whose points and names say which slot they are.
    void WriteSlot(char slot, std::string_view name, std::string directory = {}) {
        // The slot letter doubles as the line speed of point 100, so slot 'D' gives 68 there and a
        // test can tell which slot's points it read. An ASSERT failing in here ends only this
        // helper, not the calling test.
        Slot s;
        s.name = RouteName(name);
        s.route[20].stationKind = startStation;
        s.route[20].station = true;
        s.route[300].stationKind = 9;
        s.route[300].scenery = tunnel;
        s.route[100].lineSpeed = static_cast<std::uint8_t>(slot);
        s.sectionNames[3] = Text<20>(name);
        s.shortNames[3] = Text<3>("Xy");
        ASSERT_TRUE(WriteRouteSet(directory.empty() ? Dir() : directory, slot, s));
    }

    std::vector<DrawnText> Drawn(std::string_view utf8) const {
        return test_support::TextsNamed(rig.backend, utf8);
    }
    // The count is for texts that reappear when the slot page is drawn again, such as a slot name
    // seen before and after a failed save.
    void ExpectDrawnOnce(std::string_view utf8, int colour, int x, int y,
                         std::size_t times = 1) const {
        test_support::ExpectDrawn(rig.backend, utf8, colour, x, y, times);
    }

    // Keys are queued before the call because the dialog runs until it returns. The check for
    // leftover keys proves the dialog took the whole script, so a string like "cx\x1b\x1b" also
    // fixes how many pages and waits there were. False means the user chose to go on editing, not
    // that saving failed.
    bool Save(std::string_view keys, const Slot& s) {
        rig.backend.Keys(keys);
        const SaveDialogResult result = SaveRouteDialog(rig.machine, s);
        EXPECT_EQ(rig.backend.KeysLeft(), 0u);
        return result == SaveDialogResult::BackToMenu;
    }

    // The version is an index into routeFileVersions, from 0 for 2.10 to 5 for 2.90. It selects
    // the file signature and the layout to read. False covers leaving the dialog with Esc, also
    // after a failed read.
    bool Load(std::string_view keys, std::uint8_t version, Slot& s) {
        rig.backend.Keys(keys);
        const LoadDialogResult result = LoadRouteDialog(rig.machine, s, version);
        EXPECT_EQ(rig.backend.KeysLeft(), 0u);
        return result == LoadDialogResult::Loaded;
    }

    // Declaration order matters: the directory is constructed before the machine and destroyed
    // after it.
    TempWorkDirectory work;
    HeadlessRig rig;
};

TEST(SaveSpace, BoundaryIsInclusive) {
    struct Case {
        std::int64_t free, needed;
        bool enough;
    };
    // The pair 125999 and 126000 pins the constant as well as the comparison. A negative amount of
    // free space is not enough even when nothing is needed, while 0 of 0 is.
    for (const Case c :
         {Case{-1, saveSpaceNeeded, false}, Case{0, saveSpaceNeeded, false},
          Case{125999, saveSpaceNeeded, false}, Case{126000, saveSpaceNeeded, true},
          Case{1 << 30, saveSpaceNeeded, true}, Case{-1, 0, false}, Case{0, 0, true}})
        EXPECT_EQ(EnoughSpace(c.free, c.needed), c.enough) << c.free << " of " << c.needed;
}

// Key b picks the slot and Enter answers the closing question with "go on editing", hence the
// false result. Slot A is filled beforehand so that the page shows one used row in colour 2 among
// free rows in colour 3.
TEST_F(DialogTest, SaveListsSlotsAndSavesIntoALowerCaseSlot) {
    WriteSlot('A', "Alte Strecke");
    Slot s;
    s.name = Cp437<79>("Neue Strecke über Berg");
    // The plan time of point 2040 is also the route's version mark, so this sets the mark in
    // memory to 1.25. Writing has to put 2.6201 into the file without touching the caller's route;
    // both sides are checked at the end.
    s.route[2040].planTime = 1.25f;
    s.route[7].gradient = -12;
    EXPECT_FALSE(Save("b\r", s));

    ExpectDrawnOnce("STRECKE SPEICHERN nach " + Dir() + "KLRWY29*.*", 13, 320, 12);
    EXPECT_EQ(Drawn("STRECKE SPEICHERN nach " + Dir() + "KLRWY29*.*")[0].size, 6);
    ExpectDrawnOnce("Tasten:", 15, 25, 30);
    ExpectDrawnOnce("Zurück zum Editor oder Hauptmenü OHNE Speichern ?", 13, 360, 50);
    ExpectDrawnOnce("[A] ...", 2, 100, 60);
    ExpectDrawnOnce("Alte Strecke", 2, 360, 60);
    ExpectDrawnOnce("[B] ...", 3, 100, 69);
    // Rows start at y 60 and are 9 apart: B is at 69 and Z, 25 rows below A, at 285. With only A
    // in use, 25 of the 26 slots are free.
    ExpectDrawnOnce("[Z] ...", 3, 100, 60 + 9 * 25);
    EXPECT_EQ(Drawn("- frei -").size(), 25u);
    ExpectDrawnOnce("Speichern von " + Dir() + "KLRWY29B.* ... Bitte etwas Geduld ...", 15, 320,
                    315);
    EXPECT_TRUE(Drawn("Weiter ==> [Taste]").empty());
    ExpectDrawnOnce("[ENTER] ... Editieren der Strecke fortsetzen", 15, 320, 100);
    ExpectDrawnOnce("[ESC] ... Zurück zum Hauptmenü", 15, 320, 150);

    EXPECT_EQ(s.route.VersionMark(), 1.25f) << "the route in memory keeps its mark";
    Slot back;
    ASSERT_TRUE(ReadRouteSet(Dir(), 'B', back));
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.route[7].gradient, -12);
    EXPECT_EQ(back.route.VersionMark(), 2.6201f);
}

// Esc on the slot page and on the free-space page both lead to the closing question.
TEST_F(DialogTest, SaveEscapesLeadToTheClosingQuestion) {
    Slot s;
    // The first Esc leaves the slot page, the second answers the closing question with the main
    // menu.
    EXPECT_TRUE(Save("\x1b\x1b", s));
    EXPECT_EQ(Drawn("[ESC] ... Zurück zum Hauptmenü").size(), 1u);
    rig.backend.texts.clear();
    // Space moves on to drive A:, which is unset and so brings the free-space page. Esc leaves
    // that page and Enter resumes editing.
    EXPECT_FALSE(Save(" \x1b\r", s));  // drive A: is not ready
    ExpectDrawnOnce("Nicht genügend Speicherkapazität vorhanden", 1, 320, 40);
    ExpectDrawnOnce("(eine KOLUMAR - Strecke benötigt 125 kB)", 1, 320, 50);
    ExpectDrawnOnce("oder   Laufwerk nicht bereit", 1, 320, 65);
    ExpectDrawnOnce("Auswahltasten :", 15, 100, 80);
    ExpectDrawnOnce("Zurück zum Hauptmenü  OHNE  Speichern", 13, 360, 120);
    EXPECT_FALSE(fs::exists(Path("KLRWY29", 'A', ".NAM")));
}

// Space cycles the drives 0, 1, 2, 0 and Enter the directories STR0 .. STR9, the directory
// itself, STR0; the slot page lists the slots of the drive shown.
TEST_F(DialogTest, SaveCyclesDrivesAndDirectories) {
    // Drive B: is made ready by pointing its variable at a directory with its own STR0. Drive A:
    // stays unset, so one round of the drives meets both a ready and a not-ready one.
    fs::create_directories(work.File("b/STR0"));
    ::setenv("KOLUMAR_DRIVE_B", work.File("b").c_str(), 1);
    WriteSlot('C', "Auf Laufwerk B", work.File("b/STR0/"));
    Slot s;
    // Three spaces go through A: and B: back to drive 0, eleven Enters go once round the
    // directories, and two Escs leave. With the first page that makes 15 titles.
    Save("   \r\r\r\r\r\r\r\r\r\r\r\x1b\x1b", s);
    std::vector<std::string> titles;
    // The title is the text at y 12, so this picks out one line per page in the order the pages
    // were drawn.
    for (const DrawnText& t : rig.backend.texts)
        if (t.y == 12) titles.push_back(t.text);
    std::vector<std::string> expected = {
        "STRECKE SPEICHERN nach " + Dir() + "KLRWY29*.*",
        "STRECKE SPEICHERN nach KLRWY29*.*",  // drive A: not ready
        "STRECKE SPEICHERN nach " + work.File("b/STR0/") + "KLRWY29*.*"};
    // Choice 0 is the page reached by the third space, 1 to 9 are STR1 to STR9, 10 is the
    // directory itself, and 11 wraps to STR0 because 11 % 11 is 0.
    for (int choice = 0; choice <= 11; ++choice) {
        const std::string dir =
            choice == 10 ? work.Path() + "/" : work.Path() + "/STR" + char('0' + choice % 11) + "/";
        expected.push_back("STRECKE SPEICHERN nach " + dir + "KLRWY29*.*");
    }
    expected.back() = "STRECKE SPEICHERN nach " + Dir() + "KLRWY29*.*";
    EXPECT_EQ(titles, expected);
    // Slot C is the third row: 60 + 2 * 9 = 78.
    ExpectDrawnOnce("Auf Laufwerk B", 2, 360, 78);
    ::unsetenv("KOLUMAR_DRIVE_B");
}

// A file that cannot be put in place (a directory holds its name) shows its text, the save
// fails, no file of the slot is written, and the slot page returns after a key.
TEST_F(DialogTest, SaveShowsTheFailureOfEachFile) {
    struct Case {
        std::string_view extension, text;
    };
    const Case cases[] = {{".DAT", "SCHREIBFEHLER D"},
                          {".PKT", "SCHREIBFEHLER P"},
                          {".IDX", "SCHREIBFEHLER X"},
                          {".MKM", "SCHREIBFEHLER M"},
                          {".NAM", "SCHREIBFEHLER N"}};
    Slot s;
    s.name = Cp437<79>("Probe");
    for (const Case& c : cases) {
        fs::remove_all(Dir());
        // The directory is emptied first, so the obstacle is its sole entry and the count below
        // shows that neither finished nor partial files stay behind.
        fs::create_directories(Path("KLRWY29", 'C', c.extension));
        rig.backend.texts.clear();
        // c selects the slot, x dismisses the failure text, and the two Escs leave the returned
        // slot page and the closing question.
        EXPECT_TRUE(Save("cx\x1b\x1b", s)) << c.text;
        ExpectDrawnOnce(c.text, 1, 320, 325);
        ExpectDrawnOnce("Weiter ==> [Taste]", 13, 320, 335);
        EXPECT_EQ(Drawn("Tasten:").size(), 2u) << c.text << ": the slot page returns";
        EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1)
            << c.text << ": only the directory in the way";
        // Two slot pages of 26 free rows each give 52; a slot C that looked used after the failure
        // would give 51.
        EXPECT_EQ(Drawn("- frei -").size(), 52u) << c.text << ": slot C stays free";
    }
}

// A save that fails part-way, here on a disk that fills up while the points are written, leaves
// the route that was in the slot readable under its old name.
TEST_F(DialogTest, FailedSaveKeepsTheOldRoute) {
    WriteSlot('A', "Alte Strecke");
    Slot s;
    s.name = Cp437<79>("Neue Strecke");
    s.route[100].lineSpeed = 120;
    {
        // The points file is over 120000 bytes long, so a limit of 60000 stops it about halfway.
        // The block confines the limit to the save, before the old route is read back.
        FileSizeLimit full(60000);
        EXPECT_TRUE(Save("ax\x1b\x1b", s));
    }
    ExpectDrawnOnce("SCHREIBFEHLER D", 1, 320, 325);
    ExpectDrawnOnce("Weiter ==> [Taste]", 13, 320, 335);
    // The old name appears twice, on the page before the attempt and on the page after it.
    ExpectDrawnOnce("Alte Strecke", 2, 360, 60, 2);
    EXPECT_TRUE(Drawn("Neue Strecke").empty());
    Slot back;
    ASSERT_TRUE(ReadRouteSet(Dir(), 'A', back));
    EXPECT_EQ(back.name, Cp437<79>("Alte Strecke"));
    // Point 100 still has the old slot's mark 'A', which is 65, and not the 120 of the route that
    // failed to save.
    EXPECT_EQ(back.route[100].lineSpeed, 'A');
    EXPECT_EQ(back.sectionNames[3], Text<20>("Alte Strecke"));
    // Just the five files of the old route remain, so the interrupted save left no partial file
    // next to them.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 5);
}

TEST_F(DialogTest, LoadReadsALowerCaseSlotOfTheCurrentVersion) {
    WriteSlot('D', "Bergbahn");
    Slot s;
    // Both attributes start out different from the ones in the slot, so the checks at the end
    // prove they came from the files.
    s.attributes = {false, signalsHV};
    // One key is enough: a successful load returns at once, without a closing question.
    ASSERT_TRUE(Load("d", 5, s));
    ExpectDrawnOnce("KOLUMAR 2.90 - STRECKE LADEN von " + Dir() + "KLRWY29*.*", 13, 320, 12);
    ExpectDrawnOnce("Tasten :", 15, 25, 30);
    ExpectDrawnOnce("Zurück zum Hauptmenü", 13, 360, 50);
    // On the load page colour 3 marks a slot that exists and colour 1 an absent one, unlike the
    // save page. D is at 60 + 3 * 9 = 87.
    ExpectDrawnOnce("[D] ...", 3, 100, 87);
    ExpectDrawnOnce("Bergbahn", 3, 360, 87);
    ExpectDrawnOnce("[A] ...", 1, 100, 60);
    EXPECT_EQ(Drawn("- nicht vorhanden -").size(), 25u);
    ExpectDrawnOnce("Laden von " + Dir() + "KLRWY29D.* ... Bitte etwas Geduld ...", 15, 320, 315);
    EXPECT_TRUE(Drawn("Bereinige alte Merkmalsvariable ...").empty());
    EXPECT_EQ(s.name, Text<79>("Bergbahn"));
    EXPECT_EQ(s.route[100].lineSpeed, 'D');
    EXPECT_EQ(s.route[300].scenery, tunnel) << "not converted";
    EXPECT_EQ(s.sectionNames[3], Text<20>("Bergbahn"));
    EXPECT_EQ(s.shortNames[3], Text<3>("Xy"));
    EXPECT_TRUE(s.attributes.electrified);
    EXPECT_EQ(s.attributes.signalSystem, signalsKS);
}

// A slot with a file that cannot be read (missing, short, or the empty .NAM of a failed save)
// shows that file's text, waits for a key and offers the slot page again.
TEST_F(DialogTest, LoadShowsTheFailureOfEachFile) {
    struct Case {
        std::string_view extension, text;
        bool truncate;
    };
    const Case cases[] = {
        {".NAM", "LESEFEHLER N", false}, {".DAT", "LESEFEHLER R", false},
        {".PKT", "LESEFEHLER P", false}, {".IDX", "LESEFEHLER X", false},
        {".MKM", "LESEFEHLER 7", false}, {".DAT", "LESEFEHLER R", true},
        {".NAM", "LESEFEHLER N", true},  {".MKM", "LESEFEHLER 7", true},
    };
    for (const Case& c : cases) {
        // The whole slot is written anew for each case, so exactly one file is damaged at a time.
        WriteSlot('A', "Kaputt");
        const std::string path = Path("KLRWY29", 'A', c.extension);
        if (c.truncate) {
            // One byte less is enough: a file must have its full length to count as read.
            auto bytes = FileBytes(path);
            bytes.pop_back();
            WriteFileBytes(path, bytes);
        } else {
            fs::remove(path);
        }
        rig.backend.texts.clear();
        Slot s;
        EXPECT_FALSE(Load("ax\x1b", 5, s)) << c.text;
        ExpectDrawnOnce(c.text, 1, 320, 325);
        ExpectDrawnOnce("Weiter ==> [Taste]", 13, 320, 335);
        EXPECT_EQ(Drawn("Tasten :").size(), 2u) << c.text;
        // The slot list depends on the .NAM file, so without a readable one slot A is shown as
        // absent on both pages, 2 * 26 = 52. Its key is still accepted and leads to the failure
        // text.
        if (c.extension == ".NAM") {
            EXPECT_EQ(Drawn("- nicht vorhanden -").size(), 52u) << c.text << ": slot A absent";
        }
    }
}

TEST_F(DialogTest, LoadNotReadyPageEndsWithEsc) {
    Slot s;
    // Two spaces lead to A: and then B:, neither of them ready. Esc there ends the dialog
    // directly, with nothing loaded.
    EXPECT_FALSE(Load("  \x1b", 3, s));
    EXPECT_EQ(Drawn("Laufwerk nicht bereit").size(), 2u);
    EXPECT_EQ(Drawn("Laufwerk nicht bereit")[1].colour, 1);
    EXPECT_EQ(Drawn("Zurück zum Hauptmenü").size(), 3u);  // slot page, then two not-ready pages
    // Index 0 is the text on the slot page; 1 and 2 belong to the two not-ready pages, where it
    // stands at another position.
    EXPECT_EQ(Drawn("(=Leertaste) Laufwerk wechseln")[2].x, 360);
    EXPECT_EQ(Drawn("(=Leertaste) Laufwerk wechseln")[2].y, 100);
    ExpectDrawnOnce("KOLUMAR 2.5x - STRECKE LADEN von " + Dir() + "KLRWY25*.*", 13, 320, 12);
}

// A current-layout route is converted when its mark is below 2.62, whatever its version.
TEST_F(DialogTest, LoadConvertsRoutesWithAnOldMark) {
    struct Case {
        std::uint8_t version;
        bool clearMark;
        bool converts;
    };
    // Version 5 with a cleared mark converts and version 4 with a current mark does not, which
    // shows that the mark decides and not the version.
    const Case cases[] = {{5, false, false}, {5, true, true}, {2, true, true}, {4, false, false}};
    for (const Case& c : cases) {
        const std::string_view signature = routeFileVersions[c.version].signature;
        WriteSlot('A', "Alt");
        // The versions used here share one file layout and differ in the signature, so renaming a
        // current slot yields an older one. For version 5 the signature is unchanged and the
        // rename has no effect.
        for (std::string_view extension : {".DAT", ".PKT", ".IDX", ".MKM", ".NAM"})
            fs::rename(Path("KLRWY29", 'A', extension), Path(signature, 'A', extension));
        // A point takes 59 bytes and point 1 is at offset 0, so point 300 starts at 299 * 59 =
        // 17641 and its feature byte is at 17643.
        auto dat = FileBytes(Path(signature, 'A', ".DAT"));
        // Point 300 holds the old code 92 (tunnel, kind 2).
        dat[299 * 59 + 2] = 92;
        // These four bytes are the float mark, the plan time of point 2040: 2039 * 59 + 16 =
        // 120317. Zero bytes read as 0.0, which is below 2.62.
        if (c.clearMark) std::fill(dat.begin() + 120317, dat.begin() + 120321, 0);
        WriteFileBytes(Path(signature, 'A', ".DAT"), dat);
        rig.backend.texts.clear();
        Slot s;
        ASSERT_TRUE(Load("A", c.version, s));
        // The byte is rebuilt from its two halves. Left alone, 92 is 0x5C, read as scenery 5 and
        // kind 12; converted, it is 0x72, a tunnel of kind 2.
        const std::uint8_t feature =
            static_cast<std::uint8_t>(s.route[300].scenery << 4 | s.route[300].stationKind);
        EXPECT_EQ(feature, c.converts ? 0x72 : 92) << int(c.version) << " " << c.clearMark;
        EXPECT_EQ(Drawn("Bereinige alte Merkmalsvariable ...").size(), c.converts ? 1u : 0u);
    }
}

// Fixtures of the old per-field layout, written as the old programs laid them out.
constexpr std::uint8_t oldFeatures[] = {0, 7, 92, 54, 10, 21, 33, 45, 61, 70, 99, 2};
// Entry by entry the result of converting oldFeatures: the decimal tens digit moves to the high
// half and the units digit to the low half, so 54 becomes 0x54. A tens digit of 9 becomes 7, so 92
// gives 0x72 and 99 gives 0x79.
constexpr std::uint8_t convertedFeatures[] = {0x00, 0x07, 0x72, 0x54, 0x10, 0x21,
                                              0x33, 0x45, 0x61, 0x70, 0x79, 0x02};
struct SpeedCase {
    std::uint8_t line, turnout;
};
// The turnout speeds are expected results, not fixture data. Loading has to derive them from the
// line speed: 80 gives 40, 110 gives 60 and 160 gives 70, while 40, 105 and 255 give 0.
constexpr SpeedCase oldSpeeds[] = {{60, 0},   {80, 40},  {100, 40}, {105, 0}, {110, 60},
                                   {150, 60}, {160, 70}, {250, 70}, {40, 0},  {255, 0}};

void WriteOld(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteFileBytes(path, bytes);
}

// Writes one file per group of fields, with the points one after another in each. The values
// repeat with different periods, so a loader that slips by a point or a byte gives points unlike
// those of ExpectedOldPoint, which must follow the same formulas.
void WriteOldSlot(const std::string& stem, int version, int points) {
    std::vector<std::uint8_t> st[8];
    for (int i = 1; i <= points; ++i) {
        st[0].insert(st[0].end(), {static_cast<std::uint8_t>(i % 7 - 3),
                                   static_cast<std::uint8_t>(i % 5 - 2), oldFeatures[i % 12]});
        // The second byte is 0 for every point, so a turnout speed found after loading was worked
        // out by the loader.
        st[1].insert(st[1].end(), {oldSpeeds[i % 10].line, 0});
        // The platform is stored as 9 here and is expected as 1 after loading.
        st[2].push_back(i % 3 == 0 ? 9 : 0);
        // Version 0 has five flag bytes per point and version 1 has six; the sixth is the halt
        // flag.
        for (int j = 0; j < (version == 0 ? 5 : 6); ++j)
            st[2].push_back(static_cast<std::uint8_t>((i + j) % 2));
        st[3].insert(st[3].end(),
                     {std::uint8_t(i % 20 == 0), std::uint8_t(i % 20 == 10),
                      std::uint8_t(i % 20 == 10 ? 10 : 0), std::uint8_t(i % 20 == 0 ? 1 : 0)});
        // Fifteen bytes: three times a flag followed by a text of four bytes, made of a length and
        // room for three characters. For point 7 the first text is 1, '7', 0, 0.
        st[4].insert(st[4].end(), {std::uint8_t(i % 2), 1, std::uint8_t('0' + i % 10), 0, 0, 0, 1,
                                   ' ', 0, 0, std::uint8_t(i % 50 == 0), 2, 'H', '1', 0});
        st[5].insert(st[5].end(), {1, 1, std::uint8_t(i % 40 < 5), std::uint8_t(i % 40 > 35)});
        // Offsets are signed bytes, so 0xFE is -2, and the third is the negative of the fourth.
        st[6].insert(st[6].end(), {2, 0xFE, static_cast<std::uint8_t>(-(i % 10)),
                                   static_cast<std::uint8_t>(i % 10)});
    }
    for (int n = 0; n <= 6; ++n) WriteOld(stem + ".ST" + char('0' + n), st[n]);
    // Only version 1 has this file with the electrification and the signal system; for version 0
    // the loader must supply them itself.
    if (version == 1) WriteOld(stem + ".ST7", {1, signalsHl});
    // A length byte and room for 79 characters, here with the length 3.
    std::vector<std::uint8_t> nam(80, 0);
    nam[0] = 3, nam[1] = 'A', nam[2] = 'l', nam[3] = 't';
    WriteOld(stem + ".NAM", nam);
}

// The point an old fixture gives after loading and conversion.
RoutePoint ExpectedOldPoint(int i, int version) {
    RoutePoint p;
    p.curvature = static_cast<std::int8_t>(i % 7 - 3);
    p.gradient = static_cast<std::int8_t>(i % 5 - 2);
    p.stationKind = convertedFeatures[i % 12] & 0x0F;
    p.scenery = convertedFeatures[i % 12] >> 4;
    p.lineSpeed = oldSpeeds[i % 10].line;
    p.turnoutSpeed = oldSpeeds[i % 10].turnout;
    p.platform = i % 3 == 0 ? 1 : 0;
    bool* flags[] = {&p.lzb, &p.magnetMark, &p.stopHere, &p.station, &p.crossoverMark, &p.halt};
    // With version 0 the loop stops before halt, which keeps the default of a fresh point.
    for (int j = 0; j < (version == 0 ? 5 : 6); ++j) *flags[j] = (i + j) % 2 == 1;
    p.mainSignal = i % 20 == 0;
    p.distantSignal = i % 20 == 10;
    p.distantDistance = i % 20 == 10 ? 10 : 0;
    p.signalState = i % 20 == 0 ? 1 : 0;
    p.speedAnnouncer = i % 2 == 1;
    p.announcerText = Text<3>(std::string(1, static_cast<char>('0' + i % 10)));
    p.speedIndicator = false;
    p.indicatorText = Text<3>(" ");
    p.board = i % 50 == 0;
    p.boardText = Text<3>("H1");
    p.trackPresent = {true, true, i % 40 < 5, i % 40 > 35};
    p.trackOffset = {2, -2, static_cast<std::int8_t>(-(i % 10)), static_cast<std::int8_t>(i % 10)};
    return p;
}

TEST_F(DialogTest, LoadsA210RouteOf1300Points) {
    WriteOldSlot(Dir() + "KL21RWY3", 0, 1300);
    Slot s;
    // Version 0 stores no attributes, so these must be replaced by the loader's defaults,
    // electrified with KS signals.
    s.attributes = {false, signalsHV};
    ASSERT_TRUE(Load("3", 0, s));
    // This version offers fourteen slots, A to D and then the digits. Slot 3 is the eighth row, at
    // 60 + 7 * 9 = 123.
    const std::string_view slots = "ABCD0123456789";
    for (int k = 0; k < 14; ++k)
        ExpectDrawnOnce(std::string("[") + slots[k] + "] ...", slots[k] == '3' ? 3 : 1, 100,
                        60 + 9 * k);
    EXPECT_TRUE(Drawn("[E] ...").empty());
    ExpectDrawnOnce("KOLUMAR 2.10 - STRECKE LADEN von " + Dir() + "KL21RWY*.*", 13, 320, 12);
    ExpectDrawnOnce("Bereinige alte Merkmalsvariable ...", 15, 320, 200);
    for (int i = 1; i <= 1300; ++i)
        ASSERT_TRUE(s.route[i] == ExpectedOldPoint(i, 0)) << "point " << i;
    // The file ends after 1300 points; the rest of the route must equal freshly made points.
    for (int i = 1301; i <= routePoints; ++i)
        ASSERT_TRUE(s.route[i] == RoutePoint()) << "point " << i;
    EXPECT_EQ(s.name, Text<79>("Alt"));
    EXPECT_TRUE(s.attributes.electrified);
    EXPECT_EQ(s.attributes.signalSystem, signalsKS);
}

TEST_F(DialogTest, EachLoadAttemptStartsFromFreshPointsAndNames) {
    WriteOldSlot(Dir() + "KL21RWY3", 0, 1300);
    Slot s;
    // Point 1500 lies beyond the 1300 points in the file, so reading alone would not overwrite it.
    // The old layout also has no file for names, so they too come out empty only if the load
    // resets them.
    s.route[1500].mainSignal = true;  // left over from an earlier attempt
    s.sectionNames[150] = Text<20>("Alt");
    s.shortNames[150] = Text<3>("Al");
    ASSERT_TRUE(Load("3", 0, s));
    EXPECT_TRUE(s.route[1500] == RoutePoint());
    EXPECT_TRUE(s.sectionNames[150].Empty());
    EXPECT_TRUE(s.shortNames[150].Empty());
}

TEST_F(DialogTest, LoadsA23xRoute) {
    WriteOldSlot(Dir() + "KL23RWYQ", 1, routePoints);
    Slot s;
    // Hl signals can only come from the .ST7 file here, since the slot starts out with KS.
    ASSERT_TRUE(Load("q", 1, s));
    for (int i = 1; i <= routePoints; ++i)
        ASSERT_TRUE(s.route[i] == ExpectedOldPoint(i, 1)) << "point " << i;
    EXPECT_TRUE(s.attributes.electrified);
    EXPECT_EQ(s.attributes.signalSystem, signalsHl);
}

TEST_F(DialogTest, OldLayoutShowsTheFailureOfEachFile) {
    for (int n = 0; n <= 7; ++n) {
        // All eight files are rewritten in every round, which repairs the one shortened in the
        // round before.
        WriteOldSlot(Dir() + "KL23RWYB", 1, routePoints);
        const std::string path = Dir() + "KL23RWYB.ST" + char('0' + n);
        auto bytes = FileBytes(path);
        bytes.pop_back();
        WriteFileBytes(path, bytes);
        rig.backend.texts.clear();
        Slot s;
        EXPECT_FALSE(Load("Bx\x1b", 1, s)) << n;
        ExpectDrawnOnce(std::string("LESEFEHLER ") + char('0' + n), 1, 320, 325);
    }
    WriteOldSlot(Dir() + "KL21RWY9", 0, 1299);  // one point short
    rig.backend.texts.clear();
    Slot s;
    // Every point file is one point short, and the texts for files 0 and 6 both appear although a
    // single x is queued: reading goes on after a failed file, and the wait for a key comes once,
    // at the end.
    EXPECT_FALSE(Load("9x\x1b", 0, s));
    EXPECT_EQ(Drawn("LESEFEHLER 0").size(), 1u);
    EXPECT_EQ(Drawn("LESEFEHLER 6").size(), 1u);
}

}  // namespace
