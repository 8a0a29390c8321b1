// Tests of the locomotive catalogue on the headless machine: menus, listings, drives, loading.
#include "simulator/loco_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/numbers.h"
#include "tests/support/loco_fixture.h"
#include "tools/loco_text.h"

using namespace test_support;

namespace {

// One run of the catalogue with a key script: either it returned, or it waited for a key the
// script did not have, and the screen is as it was then.
struct CatalogueRun {
    // The three flags start false and change only once LocoInit has come back, so a script that
    // runs out leaves returned, loaded and quit all false. A null result from LocoInit counts as
    // quitting. loco is therefore null both after a quit and after an exhausted script.
    explicit CatalogueRun(bool electrified, const std::string& keys) {
        rig.backend.SetMaxIdleMs(500);
        rig.backend.Keys(keys);
        try {
            loco = LocoInit(rig.machine, electrified);
            loaded = loco != nullptr;
            quit = !loaded;
            returned = true;
        } catch (const ScriptExhausted&) {
        }
    }
    // Rows count from 1, and a blank row reads as "", which lets the tests compare whole screens
    // as lists of strings.
    std::string Row(int row) const { return rig.machine.console.RowText(row); }
    // The low four bits of a text cell's attribute are its foreground colour; the mask drops the
    // background and blinking. The cell in column 1 speaks for its whole row unless another column
    // is given. Below, 7 is light grey, 10 light green, 12 light red and 15 white.
    int Colour(int row, int column = 1) const {
        return rig.machine.console.Cell(column, row).attribute & 0x0F;
    }
    // Both ends are included: Rows(1, 3) gives three strings.
    std::vector<std::string> Rows(int from, int to) const {
        std::vector<std::string> rows;
        for (int r = from; r <= to; ++r) rows.push_back(Row(r));
        return rows;
    }

    HeadlessRig rig;
    bool returned = false, loaded = false, quit = false;
    std::unique_ptr<Loco> loco;
};

// A std::string rather than a literal, so that "1" + esc joins two keys into a script; two
// literals cannot be added.
const std::string esc = "\x1b";

// Entry i is screen row i + 1, twenty rows in all. The electric groups with their blank lines are
// entries 2 to 6, and the test without catenary cuts out just that range, so a line added or moved
// here has to be followed there.
const std::vector<std::string> electricMenu = {
    "Folgende Loks können Sie mit entsprechender Taste auswählen:",
    "",
    "[A] - [D] ... Elektrolokomotiven (auch Taste [1])",
    "[E] , [F] ... Elektrolokomotiven vom Steuerwagen aus gefahren",
    "",
    "[G] , [H] ... Elektrotriebwagen (auch Taste [4]",
    "",
    "[I] - [L] ... Diesellokomotiven (auch Taste [2])",
    "[M] , [N] ... Diesellokomotiven vom Steuerwagen aus gefahren",
    "",
    "[O] , [P] ... Dieseltriebwagen (auch Taste [6])",
    "",
    "[Q] , [R] ... Dampflokomotiven (auch Taste [0]) *)",
    "[S]       ... Dampflokomotiven vom Steuerwagen aus gefahren *)",
    "",
    "[T]       ... Dampftriebwagen *)",
    "",
    "*) Dampffahrzeuge vereinfacht simuliert.",
    "[ESC] ...Zurück zu DOS (Quit)",
    "",
};

Loco Named(const char* name, double power, std::int16_t maxSpeed, bool lzb) {
    Loco loco = PlainLoco();
    loco.seriesName = Text<20>(name);
    loco.powerConstant = power;
    loco.maxSpeed = maxSpeed;
    loco.hasLzb = lzb;
    return loco;
}

// GoogleTest builds a new fixture for each test. The runs get no directory as an argument, yet
// they list the files put into dir, so dir has to exist before a CatalogueRun is made.
class LocoCatalogue : public testing::Test {
protected:
    WorkDir dir;
    // The trailing slash is part of the result: the path is compared with the heading on the
    // screen and joined directly with file names.
    std::string Loks() const { return dir.Path() + "/LOKS/"; }
};

TEST_F(LocoCatalogue, GroupMenuOnAnElectrifiedRoute) {
    // Without a single key the run stops at its first wait, which leaves the group menu on the
    // screen.
    const CatalogueRun run(true, "");
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(run.Rows(1, 20), electricMenu);
    EXPECT_EQ(run.Colour(1), 15);
    EXPECT_EQ(run.Colour(3), 7);
    EXPECT_EQ(run.Colour(19), 7);
}

TEST_F(LocoCatalogue, GroupMenuWithoutCatenaryHidesAndRefusesElectricGroups) {
    const CatalogueRun run(false, "");
    std::vector<std::string> expected = electricMenu;
    // Takes out rows 3 to 7. The rows below move up by five, and the five empty strings added at
    // the end bring the list back to twenty, which also checks that nothing is left over at the
    // bottom.
    expected.erase(expected.begin() + 2, expected.begin() + 7);
    expected.insert(expected.end(), 5, "");
    EXPECT_EQ(run.Rows(1, 20), expected);

    // Electric group keys are ignored; Esc still quits.
    const CatalogueRun quitting(false, "14abcdefgh" + esc);
    // Had one of the ten keys before Esc opened a listing, the Esc would have been spent there,
    // the run would have waited for another key, and returned would be false.
    EXPECT_TRUE(quitting.returned);
    EXPECT_TRUE(quitting.quit);
    EXPECT_FALSE(quitting.loaded);
}

// The cases mix digits, capitals and small letters, since all three reach a group. Electric groups
// are opened on an electrified route, the others without catenary, except for Q, which shows a
// steam group on an electrified one.
TEST_F(LocoCatalogue, GroupKeysAndTheirTitles) {
    const struct {
        std::string key;
        bool electrified;
        std::string title;
    } cases[] = {{"1", true, "ELEKTROLOKOMOTIVEN"},
                 {"d", true, "ELEKTROLOKOMOTIVEN"},
                 {"F", true, "ELEKTROLOKOMOTIVEN / Steuerwagen"},
                 {"4", true, "ELEKTROTRIEBWAGEN"},
                 {"H", true, "ELEKTROTRIEBWAGEN"},
                 {"2", false, "DIESELLOKOMOTIVEN"},
                 {"L", false, "DIESELLOKOMOTIVEN"},
                 {"n", false, "DIESELLOKOMOTIVEN / Steuerwagen"},
                 {"6", false, "DIESELTRIEBWAGEN"},
                 {"P", false, "DIESELTRIEBWAGEN"},
                 {"0", false, "DAMPFLOKOMOTIVEN"},
                 {"Q", true, "DAMPFLOKOMOTIVEN"},
                 {"S", false, "DAMPFLOKOMOTIVEN / Steuerwagen"},
                 {"T", false, "DAMPFTRIEBWAGEN"}};
    // The script ends with the group key, so the screen is the listing as first drawn, with the
    // group's title still in row 1.
    for (const auto& c : cases) {
        const CatalogueRun run(c.electrified, c.key);
        EXPECT_EQ(run.Row(1), c.title) << c.key;
        EXPECT_EQ(run.Colour(1), 15) << c.key;
        EXPECT_EQ(run.Row(2), "LOKDATEN LADEN  von  " + Loks()) << c.key;
    }
}

// A file name is LOK, the group key, the letter of the row and .V29, so LOK1C.V29 stands in row 6
// + 2 = 8 of group 1. The records also stretch the columns: names are padded on the left to 8
// characters, power to 5 and speed to 4, and longer values such as 100000 run on uncut.
TEST_F(LocoCatalogue, ListingRowsTextsAndColours) {
    dir.Put("LOK1A.V29", Named("Test 1", 23040, 160, true));
    dir.Put("LOK1C.V29", Named("Langer Name Zwanzig!", 1000, 40, false));
    dir.Put("LOK1R.V29", Named("12345678", 360000, 9999, false));
    dir.Put("LOKAB.V29", Named("Gruppe A", 3600, 80, false));
    const CatalogueRun run(true, "1");
    ASSERT_FALSE(run.returned);
    const std::vector<std::string> expected = {
        "ELEKTROLOKOMOTIVEN",
        "LOKDATEN LADEN  von  " + Loks(),
        "Auswahltasten :",
        "[ ] ...(Leertaste) Laufwerk wechseln",
        "[ESC] ...Zurück",
        "[A] ...   Test 1  P= 6400kW  Vmax= 160km/h LZB",
        "[B] ... - nicht vorhanden -",
        "[C] ... Langer Name Zwanzig!  P=  278kW  Vmax=  40km/h",
        "[D] ... - nicht vorhanden -",
        "[E] ... - nicht vorhanden -",
        "[F] ... - nicht vorhanden -",
        "[G] ... - nicht vorhanden -",
        "[H] ... - nicht vorhanden -",
        "[I] ... - nicht vorhanden -",
        "[J] ... - nicht vorhanden -",
        "[K] ... - nicht vorhanden -",
        "[L] ... - nicht vorhanden -",
        "[M] ... - nicht vorhanden -",
        "[N] ... - nicht vorhanden -",
        "[O] ... - nicht vorhanden -",
        "[P] ... - nicht vorhanden -",
        "[Q] ... - nicht vorhanden -",
        "[R] ... 12345678  P=100000kW  Vmax=9999km/h",
        "",
    };
    EXPECT_EQ(run.Rows(1, 24), expected);
    // The letters A to R fill rows 6 to 23 whether or not their files exist. The files of this
    // group are A, C and R, hence rows 6, 8 and 23.
    for (int row = 6; row <= 23; ++row) {
        const bool present = row == 6 || row == 8 || row == 23;
        EXPECT_EQ(run.Colour(row), present ? 10 : 12) << "row " << row;
    }

    // Group A lists its own files under the same title.
    const CatalogueRun groupA(true, "a");
    // Keys 1 and a share a title but read different files: LOKAB.V29 appears here in row 7, while
    // row 7 under key 1 was empty of a locomotive.
    EXPECT_EQ(groupA.Row(1), "ELEKTROLOKOMOTIVEN");
    EXPECT_EQ(groupA.Row(6), "[A] ... - nicht vorhanden -");
    EXPECT_EQ(groupA.Row(7), "[B] ... Gruppe A  P= 1000kW  Vmax=  80km/h");
}

TEST_F(LocoCatalogue, MissingFileShowsReadErrorThenListsAgainWithoutTitle) {
    // The empty third row shows that the listing was cleared away before the message; it would
    // otherwise still read "Auswahltasten :".
    const CatalogueRun run(true, "1B");
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(run.Rows(1, 3), (std::vector<std::string>{"Lokdaten konnten nicht geladen werden.",
                                                        "Weiter ==> [Taste]", ""}));

    // The x answers "Weiter". The new listing begins in row 2 and leaves row 1 alone, so the
    // message stands where the title was and the file rows keep their places.
    const CatalogueRun again(true, "1Bx");
    ASSERT_FALSE(again.returned);
    EXPECT_EQ(again.Row(1), "Lokdaten konnten nicht geladen werden.");
    EXPECT_EQ(again.Row(2), "LOKDATEN LADEN  von  " + Loks());
    for (int row = 6; row <= 23; ++row) {
        EXPECT_EQ(again.Row(row), "[" + std::string(1, static_cast<char>('A' + row - 6)) +
                                      "] ... - nicht vorhanden -");
        EXPECT_EQ(again.Colour(row), 12);
    }
}

TEST_F(LocoCatalogue, LoadLineReportsReadError) {
    dir.Put("LOK2A.V29", PlainLoco());
    // LoadLocoFile is called directly on a bare rig, without menu or listing, so that the progress
    // line it writes stays on the screen to be read.
    HeadlessRig rig;
    const std::string missing = Loks() + "LOK2B.V29";
    EXPECT_FALSE(LoadLocoFile(rig.machine, missing).has_value());
    // A long directory runs on into line 25, as it does on the console.
    const auto lines = [&] {
        return rig.machine.console.RowText(24) + rig.machine.console.RowText(25);
    };
    EXPECT_EQ(lines(), "Laden von " + missing + " ... Bitte etwas Geduld ...LESEFEHLER");

    // Clearing keeps the LESEFEHLER of the failed load out of the second comparison. Both paths
    // are equally long, so the new text alone would not cover it.
    rig.machine.console.ClrScr();
    const std::string present = Loks() + "LOK2A.V29";
    const auto record = LoadLocoFile(rig.machine, present);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->authentic);
    EXPECT_EQ(record->loco.seriesName, Text<20>("Test 1"));
    EXPECT_EQ(lines(), "Laden von " + present + " ... Bitte etwas Geduld ...");
}

// A present file that yields no record is unreadable, not missing; an odd record that works
// is listed and loads.
TEST_F(LocoCatalogue, RefusedRecordsAreListedAsUnreadableAndNotLoaded) {
    // A is complete but has no axles, B lacks the last of its 388 bytes, and C has more adhesive
    // mass than total mass and an odd cabViewX. The reader refuses the first two and takes the
    // third, although ParseLocoText rejects a description whose adhesiveMass is above its
    // locoMass.
    Loco noAxles = PlainLoco();
    noAxles.axleCount = 0;
    dir.Put("LOK2A.V29", noAxles);
    const LocoRecordBytes bytes = SealLocoRecord(PlainLoco());
    dir.PutBytes("LOK2B.V29", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 387));
    Loco odd = PlainLoco();
    odd.adhesiveMass = odd.locoMass + 1000;
    odd.cabViewX = 200;
    dir.Put("LOK2C.V29", odd);
    const CatalogueRun listing(false, "2");
    EXPECT_EQ(listing.Row(6), "[A] ... - LESEFEHLER -");
    EXPECT_EQ(listing.Row(7), "[B] ... - LESEFEHLER -");
    EXPECT_EQ(listing.Row(8), "[C] ...   Test 1  P= 5000kW  Vmax= 160km/h");
    EXPECT_EQ(listing.Row(9), "[D] ... - nicht vorhanden -");
    EXPECT_EQ(listing.Colour(6), 12);
    EXPECT_EQ(listing.Colour(8), 10);

    // The final Space answers the page with the check result; there it does not change the drive.
    const CatalogueRun oddChosen(false, "2C ");
    EXPECT_TRUE(oddChosen.loaded);

    const CatalogueRun chosen(false, "2A");
    EXPECT_FALSE(chosen.returned);
    EXPECT_EQ(chosen.Row(1), "Lokdaten konnten nicht geladen werden.");
    EXPECT_FALSE(chosen.loaded);
}

// A bundled file whose mass exponent is set to its largest value (about 1e38 kg) gives no
// train: it is listed as unreadable, not loaded, and the catalogue goes on.
TEST_F(LocoCatalogue, BundledFileWithAHugeMassIsRefused) {
    const std::string path = BundledDescriptions().front();
    std::string error;
    LocoDescription description;
    // The parsed description serves to learn the file name, which later yields the keys and the
    // screen row. WriteLocoText makes the record itself from the same text.
    ASSERT_TRUE(ParseLocoText(ReadText(path), description, error)) << error;
    ASSERT_TRUE(WriteLocoText(dir.Loks(), ReadText(path), error)) << error;
    const std::string file(description.fileName.View());
    const std::string text = ReadText(dir.Loks() + "/" + file);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // Fixes the record length before a byte is addressed by its offset.
    ASSERT_EQ(bytes.size(), 388u);
    // A Real48 has its exponent in its first byte with a bias of 129, so 255 stands for 2^126, and
    // the mass lies between 8.5e37 and 1.7e38 whatever its mantissa.
    bytes[41] = 0xFF;  // exponent of locoMass
    dir.PutBytes(file, bytes);

    // LOK1A.V29 would give group "1", letter "A" and row 6 + 0 = 6. Both runs use an electrified
    // route, where the electric groups are offered too, so the test does not depend on the group
    // of the first bundled file.
    const std::string group = file.substr(3, 1), letter = file.substr(4, 1);
    const int row = 6 + (letter[0] - 'A');
    const CatalogueRun listing(true, group);
    EXPECT_EQ(listing.Row(row), "[" + letter + "] ... - LESEFEHLER -");
    EXPECT_EQ(listing.Colour(row), 12);

    const CatalogueRun chosen(true, group + letter + "x");
    EXPECT_FALSE(chosen.returned);
    EXPECT_FALSE(chosen.loaded);
    EXPECT_EQ(chosen.Row(1), "Lokdaten konnten nicht geladen werden.");
    EXPECT_EQ(chosen.Row(row), "[" + letter + "] ... - LESEFEHLER -");
}

TEST_F(LocoCatalogue, SpaceCyclesThroughTheDrives) {
    const std::string driveA = dir.SetDrive(1, "diskA");
    dir.Put("LOK1A.V29", Named("Auf A", 3600, 100, false), driveA);
    // Drive B: is not ready.
    const CatalogueRun toA(true, "1 x");
    // Space leaves the listing through the load message, so it takes a second key, here x, before
    // the next drive is listed.
    EXPECT_EQ(toA.Row(1), "Lokdaten konnten nicht geladen werden.");
    EXPECT_EQ(toA.Row(2), "LOKDATEN LADEN  von  " + driveA + "/LOKS/");
    EXPECT_EQ(toA.Row(6), "[A] ...    Auf A  P= 1000kW  Vmax= 100km/h");

    // The not-ready page keeps rows 3 to 5 of the listing, replaces row 2 and has no file rows.
    const CatalogueRun toB(true, "1 x x");
    EXPECT_EQ(toB.Rows(2, 6), (std::vector<std::string>{"Laufwerk nicht bereit", "Auswahltasten :",
                                                        "[ ] ...(Leertaste) Laufwerk wechseln",
                                                        "[ESC] ...Zurück", ""}));

    // On the not-ready page Space works at once, without a message to dismiss, and the third
    // change comes round to the starting directory.
    const CatalogueRun back(true, "1 x x ");
    EXPECT_EQ(back.Row(2), "LOKDATEN LADEN  von  " + Loks());
    EXPECT_EQ(back.Row(6), "[A] ... - nicht vorhanden -");

    // Esc on the not-ready page returns to the group menu, which Esc leaves.
    const CatalogueRun escape(true, "1 x x" + esc + esc);
    EXPECT_TRUE(escape.returned);
    EXPECT_TRUE(escape.quit);
}

// A drive directory of up to 255 characters lists and loads its locomotives: the file names
// run longer than any program text and are never cut. A longer directory is not ready.
TEST_F(LocoCatalogue, LongDirectoriesFindTheirFiles) {
    // "/LOKS/LOK1A.V29" adds 15 characters, so 241 is the shortest directory whose file path
    // passes 255 characters (256), and 255 gives a path of 270.
    for (const std::size_t length : {241u, 248u, 255u}) {
        // The 1 is the slash between the work directory and the new name. The case after the loop
        // leaves it out and so ends up one character over the limit, at 256.
        const std::size_t name = length - dir.Path().size() - 1;
        const std::string driveA = dir.SetDrive(1, std::string(name, 'd'));
        ASSERT_EQ(driveA.size(), length);
        dir.Put("LOK1A.V29", Named("Lang", 3600, 100, false), driveA);
        const CatalogueRun listing(true, "1 x");
        EXPECT_EQ(listing.Row(6), "[A] ...     Lang  P= 1000kW  Vmax= 100km/h") << length;
        const CatalogueRun chosen(true, "1 xa ");
        EXPECT_TRUE(chosen.loaded) << length;
        std::filesystem::remove_all(driveA);
    }
    const std::string tooLong = dir.SetDrive(1, std::string(255 - dir.Path().size(), 'd'));
    ASSERT_EQ(tooLong.size(), 256u);
    const CatalogueRun notReady(true, "1 x");
    EXPECT_EQ(notReady.Row(2), "Laufwerk nicht bereit");
}

TEST_F(LocoCatalogue, EscInTheListingReturnsToTheGroupMenu) {
    // Esc in a listing also passes through the load message, and x is needed to reach the menu; on
    // the not-ready page Esc gets there directly.
    const CatalogueRun run(true, "1" + esc);
    EXPECT_EQ(run.Row(1), "Lokdaten konnten nicht geladen werden.");
    const CatalogueRun menu(true, "1" + esc + "x");
    EXPECT_EQ(menu.Rows(1, 20), electricMenu);
    const CatalogueRun quit(true, "1" + esc + "x" + esc);
    EXPECT_TRUE(quit.returned && quit.quit && !quit.loaded);
}

TEST_F(LocoCatalogue, LettersBeyondTheListLoadTheirFile) {
    // S follows R, the last letter listed, so this file has no row. The key is still turned into a
    // file name and tried; Z ends in the message because no LOK6Z.V29 was put there.
    dir.Put("LOK6S.V29", Named("Verborgen", 3600, 120, false));
    const CatalogueRun run(false, "6sx");
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(run.loaded);
    EXPECT_FALSE(run.quit);
    EXPECT_EQ(run.loco->seriesName, Text<20>("Verborgen"));
    const CatalogueRun missing(false, "6Z");
    EXPECT_EQ(missing.Row(1), "Lokdaten konnten nicht geladen werden.");
}

TEST_F(LocoCatalogue, LoadedRecordShowsTheCheckAndFixesRunTimeFields) {
    // A stored scale below 0.5 is replaced on loading by 260 / (maxSpeed + 9): 151 km/h gives 260
    // / 160 = 1.625 and 100 km/h gives 260 / 109, about 2.385, while 0.5 itself stays. Bytes 300
    // and 387 count for the check and byte 5, in the name, does not. A failed check is reported,
    // but the locomotive still loads.
    const struct {
        const char* what;
        double speedoScale;
        std::int16_t maxSpeed;
        int changedByte;  // -1: the file as the tool wrote it
        double expectedScale;
        const char* checkLine;
    } cases[] = {
        {"scale 0 at 151 km/h", 0.0, 151, -1, 1.625, "Lokdaten authentifiziert."},
        {"scale 0.5 stays", 0.5, 151, -1, 0.5, "Lokdaten authentifiziert."},
        {"scale below 0.5", 0.49, 100, -1, RoundToReal48(260.0 / 109), "Lokdaten authentifiziert."},
        {"scale 1.3 stays", 1.3, 100, -1, RoundToReal48(1.3), "Lokdaten authentifiziert."},
        {"changed covered byte", 1.3, 100, 300, RoundToReal48(1.3),
         "Lokdaten nicht authentifiziert"},
        {"changed check word", 1.3, 100, 387, RoundToReal48(1.3), "Lokdaten nicht authentifiziert"},
        {"changed name", 1.3, 100, 5, RoundToReal48(1.3), "Lokdaten authentifiziert."},
    };
    for (const auto& c : cases) {
        Loco loco = PlainLoco();
        // The file holds Real48 numbers, and 1.3 has no exact binary form, so the exact comparison
        // below needs values rounded the same way.
        loco.speedoScale = RoundToReal48(c.speedoScale);
        loco.maxSpeed = c.maxSpeed;
        loco.storedSandOn = true;
        LocoRecordBytes bytes = SealLocoRecord(loco);
        // The bit is flipped after sealing; a covered byte changed earlier would be included in
        // the check word and pass as authentic.
        if (c.changedByte >= 0) bytes[c.changedByte] ^= 0x01;
        dir.PutBytes("LOKIC.V29", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));

        // With no third key the run stops at the page with the check result; the x of the next run
        // dismisses it and lets LocoInit return.
        const CatalogueRun waiting(false, "IC");
        EXPECT_EQ(waiting.Rows(1, 5),
                  (std::vector<std::string>{"", c.checkLine, "", "Weiter ==> [Taste]", ""}))
            << c.what;

        const CatalogueRun run(false, "ICx");
        ASSERT_TRUE(run.returned) << c.what;
        EXPECT_TRUE(run.loaded) << c.what;
        EXPECT_EQ(run.loco->speedoScale, c.expectedScale) << c.what;
        EXPECT_TRUE(run.loco->storedSandOn) << c.what;  // the record stays as read
    }
}

TEST_F(LocoCatalogue, BundledSetListsAndLoadsAuthenticated) {
    std::vector<std::string> files;
    // The whole set is written before the first run, so the listing and the loads below all work
    // on the complete directory.
    for (const std::string& path : BundledDescriptions()) {
        std::string error;
        ASSERT_TRUE(WriteLocoText(dir.Loks(), ReadText(path), error)) << path << ": " << error;
        LocoDescription description;
        ParseLocoText(ReadText(path), description, error);
        files.emplace_back(description.fileName.View());
    }
    const CatalogueRun listing(true, "1");
    EXPECT_EQ(listing.Row(6), "[A] ... EL Milan  P= 6400kW  Vmax= 200km/h LZB");
    EXPECT_EQ(listing.Colour(6), 10);
    // The fourth and fifth characters of a file name are its two keys: LOK1A.V29 is chosen with
    // "1A".
    for (const std::string& file : files) {
        // On an electrified route every group is offered.
        const std::string keys = file.substr(3, 2);
        const CatalogueRun check(true, keys);
        EXPECT_EQ(check.Row(2), "Lokdaten authentifiziert.") << file;
        const CatalogueRun run(true, keys + "x");
        ASSERT_TRUE(run.returned) << file;
        EXPECT_TRUE(run.loaded) << file;
    }
}

}  // namespace
