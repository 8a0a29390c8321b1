// The locomotive catalogue: group menu, drive choice, file listing and loading of the record.
#include "simulator/loco_catalogue.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "common/keys.h"
#include "driving/train.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/numbers.h"

namespace {

constexpr std::uint8_t spaceKey = ' ';
constexpr int colourGrey = 7, colourGreen = 10, colourRed = 12, colourWhite = 15;
constexpr int firstRowLine = 6, listedLetters = 18, loadLine = 24;

constexpr auto menuHeadText =
    Cp437<80>("Folgende Loks können Sie mit entsprechender Taste auswählen:");
constexpr Text<80> electricMenuLines[] = {
    Cp437<80>("[A] - [D] ... Elektrolokomotiven (auch Taste [1])"),
    Cp437<80>("[E] , [F] ... Elektrolokomotiven vom Steuerwagen aus gefahren"),
    Cp437<80>(""),
    Cp437<80>("[G] , [H] ... Elektrotriebwagen (auch Taste [4]"),
    Cp437<80>(""),
};
constexpr Text<80> commonMenuLines[] = {
    Cp437<80>("[I] - [L] ... Diesellokomotiven (auch Taste [2])"),
    Cp437<80>("[M] , [N] ... Diesellokomotiven vom Steuerwagen aus gefahren"),
    Cp437<80>(""),
    Cp437<80>("[O] , [P] ... Dieseltriebwagen (auch Taste [6])"),
    Cp437<80>(""),
    Cp437<80>("[Q] , [R] ... Dampflokomotiven (auch Taste [0]) *)"),
    Cp437<80>("[S]       ... Dampflokomotiven vom Steuerwagen aus gefahren *)"),
    Cp437<80>(""),
    Cp437<80>("[T]       ... Dampftriebwagen *)"),
    Cp437<80>(""),
    Cp437<80>("*) Dampffahrzeuge vereinfacht simuliert."),
    Cp437<80>("[ESC] ...Zurück zu DOS (Quit)"),
};

constexpr auto loadFromText = Cp437<30>("LOKDATEN LADEN  von  ");
constexpr auto driveNotReadyText = Cp437<30>("Laufwerk nicht bereit");
constexpr auto choiceKeysText = Cp437<30>("Auswahltasten :");
constexpr auto changeDriveText = Cp437<40>("[ ] ...(Leertaste) Laufwerk wechseln");
constexpr auto backText = Cp437<30>("[ESC] ...Zurück");
// This text and the next begin with the closing bracket because ListGroup writes the opening one
// and the letter in front of them.
constexpr auto missingText = Cp437<30>("] ... - nicht vorhanden -");
constexpr auto unreadableText = Cp437<30>("] ... - LESEFEHLER -");
constexpr auto notLoadedText = Cp437<50>("Lokdaten konnten nicht geladen werden.");
constexpr auto loadingText = Cp437<20>("Laden von ");
constexpr auto patienceText = Cp437<40>(" ... Bitte etwas Geduld ...");
constexpr auto readErrorText = Cp437<20>("LESEFEHLER");
constexpr auto authenticText = Cp437<40>("Lokdaten authentifiziert.");
constexpr auto notAuthenticText = Cp437<40>("Lokdaten nicht authentifiziert");

// The group title of a group key.
Text<40> GroupTitle(std::uint8_t key) {
    // A digit shares its title with a range of letters but is a group of its own, since
    // LocoFileName puts the key itself into the file name. The default serves 'T', the one
    // remaining key that ChooseGroup lets through besides Esc, which LocoInit handles before
    // asking for a title.
    switch (key) {
        case '1':
        case 'A':
        case 'B':
        case 'C':
        case 'D': return Cp437<40>("ELEKTROLOKOMOTIVEN");
        case 'E':
        case 'F': return Cp437<40>("ELEKTROLOKOMOTIVEN / Steuerwagen");
        case '4':
        case 'G':
        case 'H': return Cp437<40>("ELEKTROTRIEBWAGEN");
        case '2':
        case 'I':
        case 'J':
        case 'K':
        case 'L': return Cp437<40>("DIESELLOKOMOTIVEN");
        case 'M':
        case 'N': return Cp437<40>("DIESELLOKOMOTIVEN / Steuerwagen");
        case '6':
        case 'O':
        case 'P': return Cp437<40>("DIESELTRIEBWAGEN");
        case '0':
        case 'Q':
        case 'R': return Cp437<40>("DAMPFLOKOMOTIVEN");
        case 'S': return Cp437<40>("DAMPFLOKOMOTIVEN / Steuerwagen");
        default: return Cp437<40>("DAMPFTRIEBWAGEN");
    }
}

std::string LetterRange(char from, char to) {
    std::string s;
    // Both ends are included, and a start above the end gives an empty string. The end must be
    // below the largest char value, or the loop condition would never turn false.
    for (char c = from; c <= to; ++c) s += c;
    return s;
}

// Step 1: the group menu; returns the group key or Esc.
std::uint8_t ChooseGroup(Machine& machine, bool electrified) {
    Console& console = machine.console;
    console.ClrScr();
    console.TextColor(colourWhite);
    console.WriteLn(menuHeadText);
    console.TextColor(colourGrey);
    console.WriteLn();
    if (electrified)
        for (const auto& line : electricMenuLines) console.WriteLn(line);
    for (const auto& line : commonMenuLines) console.WriteLn(line);
    // The escape character stands in its own literal because a hex escape takes in all hex digits
    // that follow, and 0, 1, 2, 4 and 6 would become part of it. Without electrification the keys
    // of the hidden electric groups are left out too.
    const std::string keys = electrified ? "\x1b"
                                           "01246" +
                                               LetterRange('A', 'T')
                                         : "\x1b"
                                           "026" +
                                               LetterRange('I', 'T');
    return ReadKeyFromSet(machine, KeySet(keys));
}

// A real rounded to a whole number, right-aligned in `width` columns; a number too large for
// an integer is written in full.
TextExpr RoundedText(double value, int width) {
    const double rounded = std::nearbyint(value);
    // The limit lies just under the 64-bit maximum of about 9.22e18, beyond which the cast would
    // be undefined. NaN fails the comparison as well and takes the text path. The largest 6-byte
    // real, about 1.7e38, has 39 digits and fits the buffer.
    if (std::fabs(rounded) < 9.0e18) return StrInt(static_cast<std::int64_t>(rounded), width);
    char digits[64];
    std::snprintf(digits, sizeof digits, "%*.0f", width, rounded);
    return TextExpr(digits);
}

int NextDrive(int drive) {
    // Cycles 0, 1, 2 and back to 0.
    return drive == 2 ? 0 : drive + 1;
}

// Step 5: the drive is not ready; true when the user changes the drive, false for Esc.
bool AskOtherDrive(Machine& machine) {
    Console& console = machine.console;
    console.GotoXY(1, 2);
    console.ClrEol();
    console.WriteLn(driveNotReadyText);
    console.WriteLn(choiceKeysText);
    console.WriteLn(changeDriveText);
    console.WriteLn(backText);
    return ReadKeyFromSet(machine, KeySet("\x1b ")) == spaceKey;
}

// Step 6: lists the letters A..R of the group in the directory and reads the choice.
std::uint8_t ListGroup(Machine& machine, std::string_view directory, std::uint8_t group) {
    Console& console = machine.console;
    console.GotoXY(1, 3);
    console.WriteLn(choiceKeysText);
    console.WriteLn(changeDriveText);
    console.WriteLn(backText);
    for (int i = 0; i < listedLetters; ++i) {
        const auto letter = static_cast<std::uint8_t>('A' + i);
        console.GotoXY(1, firstRowLine + i);
        bool present = false;
        // Every listed file is read in full on each listing, since the row shows values from the
        // record. When no record comes back, the present flag tells an unreadable file from a
        // missing one.
        const auto record = ReadLocoFile(LocoFileName(directory, group, letter), present);
        if (record) {
            console.TextColor(colourGreen);
            console.Write(LocoListingRow(letter, record->loco));
        } else {
            console.TextColor(colourRed);
            console.Write("[" + Text<1>::Char(letter) + (present ? unreadableText : missingText));
        }
    }
    console.TextColor(colourGrey);
    // All letters up to Z are accepted although only A to R are listed, so a file with a later
    // letter can be loaded by its key. A letter shown in red is accepted too and then fails in
    // LoadLocoFile.
    return ReadKeyFromSet(machine, KeySet("\x1b " + LetterRange('A', 'Z')));
}

// Step 10: the loaded record's run-time fields and the check message.
void FinishLoading(Machine& machine, Loco& loco, bool authentic) {
    Console& console = machine.console;
    console.ClrScr();
    // A scale below 0.5 degrees per km/h is replaced by one derived from the top speed. For 120
    // km/h it is 260 / 129, about 2.016, which puts the needle near 242 degrees at top speed. The
    // rounding keeps the value one that a 6-byte real can hold.
    if (loco.speedoScale < 0.5) loco.speedoScale = RoundToReal48(260.0 / (loco.maxSpeed + 9));
    console.WriteLn();
    // The check result only selects the message; LocoInit returns the locomotive in either case.
    console.WriteLn(authentic ? authenticText.View() : notAuthenticText.View());
    console.WriteLn();
    PromptContinueText(machine);
}

}  // namespace

std::string LocoDirectory(int drive) {
    // The closing slash is needed, because LocoFileName appends the file name without a separator.
    return DirectoryPrefix(CurrentDirectory(drive).View()) + "LOKS/";
}

// With directory "/sim/LOKS/", group 'A' and letter 'C' the result is "/sim/LOKS/LOKAC.V29"; group
// '1' gives LOK1C.V29, a different file.
std::string LocoFileName(std::string_view directory, std::uint8_t groupKey, std::uint8_t letter) {
    std::string name(directory);
    name += "LOK";
    name += static_cast<char>(groupKey);
    name += static_cast<char>(letter);
    name += ".V29";
    return name;
}

TextExpr LocoListingRow(std::uint8_t letter, const Loco& loco) {
    TextExpr row("[");
    row += static_cast<char>(letter);
    row += "] ... ";
    // Right-aligns the name in eight columns, so "103" gets five blanks. A longer name is kept
    // whole and pushes the rest of the row to the right.
    for (int i = loco.seriesName.Length(); i < 8; ++i) row += ' ';
    row += loco.seriesName.View();
    row += "  P=";
    // The constant is in kN times km/h, and dividing by 3.6 gives kW: 18000 becomes 5000.
    row += RoundedText(loco.powerConstant / kmhPerMs, 5).View();
    row += "kW  Vmax=";
    row += StrInt(loco.maxSpeed, 4).View();
    row += "km/h";
    if (loco.hasLzb) row += " LZB";
    return row;
}

// An empty result means the read failed, and the caller has to test for it; the error word is
// added to the same screen line.
std::optional<LocoFileRecord> LoadLocoFile(Machine& machine, std::string_view fileName) {
    Console& console = machine.console;
    console.GotoXY(1, loadLine);
    // In pieces: the file name is written whole however long it is.
    console.Write(loadingText);
    console.Write(fileName);
    console.Write(patienceText);
    auto record = ReadLocoFile(fileName);
    if (!record) console.Write(readErrorText);
    return record;
}

// The outer loop chooses a group, the inner one a drive and a file within it. The caller owns the
// returned record; null means that Esc was pressed in the group menu, the only way out without a
// locomotive.
std::unique_ptr<Loco> LocoInit(Machine& machine, bool electrified) {
    auto loco = std::make_unique<Loco>();
    Console& console = machine.console;
    for (;;) {
        const std::uint8_t group = ChooseGroup(machine, electrified);
        console.ClrScr();
        if (group == key::escape) return nullptr;
        console.TextColor(colourWhite);
        console.Write(GroupTitle(group));
        console.TextColor(colourGrey);
        // Each newly chosen group starts again at drive 0, whatever drive was used before.
        int drive = 0;
        bool backToGroups = false;
        while (!backToGroups) {
            // Built anew in every round, because the drive may have changed in the last one.
            const std::string directory = LocoDirectory(drive);
            console.GotoXY(1, 2);
            console.ClrEol();
            console.Write(loadFromText);
            console.Write(directory);
            // A negative value means the drive is not ready, so no listing is tried. The continue
            // below returns to the loop condition, which ends the loop after Esc.
            if (DiskFree(drive) < 0) {
                if (AskOtherDrive(machine))
                    drive = NextDrive(drive);
                else
                    backToGroups = true;
                continue;
            }
            const std::uint8_t key = ListGroup(machine, directory, group);
            // Stays empty after the space bar, after Esc and after a failed read; all three go on
            // to the message below.
            std::optional<LocoFileRecord> record;
            if (key == spaceKey)
                drive = NextDrive(drive);
            else if (key != key::escape)
                record = LoadLocoFile(machine, LocoFileName(directory, group, key));
            if (record) {
                *loco = record->loco;
                FinishLoading(machine, *loco, record->authentic);
                return loco;
            }
            console.ClrScr();
            console.WriteLn(notLoadedText);
            PromptContinueText(machine);
            // Only Esc returns to the group menu. After a drive change or a failed read the same
            // group is listed again.
            backToGroups = key == key::escape;
        }
    }
}
