// The editor's route save and load dialogs.
#include "routefiles/route_dialogs.h"

#include <string>
#include <string_view>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "common/time_text.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "routefiles/route_files.h"

namespace {

// Slot pages react to this key by changing the drive; it must not occur among the slot characters,
// because RunSlotDialog tests for it before treating a key as a slot.
constexpr char space = ' ';

constexpr auto saveTitle = Cp437<40>("STRECKE SPEICHERN nach ");
constexpr auto noSpaceText = Cp437<60>("Nicht genügend Speicherkapazität vorhanden");
constexpr auto setSizeText = Cp437<60>("(eine KOLUMAR - Strecke benötigt 125 kB)");
constexpr auto orNotReadyText = Cp437<40>("oder   Laufwerk nicht bereit");
constexpr auto saveDriveKeyText = Cp437<40>("(=Leertaste) Laufwerk wechseln");
constexpr auto saveNoSpaceEscText = Cp437<60>("Zurück zum Hauptmenü  OHNE  Speichern");
constexpr auto saveEscText = Cp437<60>("Zurück zum Editor oder Hauptmenü OHNE Speichern ?");
constexpr auto freeSlotText = Cp437<20>("- frei -");
constexpr auto continueEditingText = Cp437<60>("[ENTER] ... Editieren der Strecke fortsetzen");
constexpr auto backToMenuText = Cp437<60>("[ESC] ... Zurück zum Hauptmenü");

constexpr auto loadNotReadyText = Cp437<40>("Laufwerk nicht bereit");
constexpr auto loadEscText = Cp437<40>("Zurück zum Hauptmenü");
constexpr auto absentSlotText = Cp437<20>("- nicht vorhanden -");
constexpr auto convertingText = Cp437<40>("Bereinige alte Merkmalsvariable ...");

// Indexed by the same version number as routeFileVersions, so both tables must keep the same
// order: version 1 takes the "2.3x" title together with the signature and slots of entry 1.
constexpr std::string_view loadTitles[routeFileVersionCount] = {
    "KOLUMAR 2.10 - STRECKE LADEN von ", "KOLUMAR 2.3x - STRECKE LADEN von ",
    "KOLUMAR 2.4x - STRECKE LADEN von ", "KOLUMAR 2.5x - STRECKE LADEN von ",
    "KOLUMAR 2.7x - STRECKE LADEN von ", "KOLUMAR 2.90 - STRECKE LADEN von "};

void SetFontSize(Machine& machine, int size) {
    machine.graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, size);
}

// The closing failure prompt of a pass whose files did not all open.
void FailurePrompt(Machine& machine) {
    machine.graphics.SetColor(colourWhite);
    PromptContinueAt(machine, 320, 335);
}

// Writes the five files of slot `slot`, each failure shown by its text; true when all worked.
bool SaveSlot(Machine& machine, const std::string& directory, char slot, const RouteSet& set) {
    // Indexed by the file number WriteRouteSet reports, so the order must match its checks:
    // points, section names, short names, attributes, route name. A failure of file 3 shows
    // "SCHREIBFEHLER M".
    static constexpr std::string_view failureTexts[setExtensions.size()] = {
        "SCHREIBFEHLER D", "SCHREIBFEHLER P", "SCHREIBFEHLER X", "SCHREIBFEHLER M",
        "SCHREIBFEHLER N"};
    // Has to come before the write: it leaves red as the drawing colour, and the failure callback
    // below draws its text without setting one.
    ShowSlotTransfer(machine, "Speichern von ", directory, currentSignature, slot);
    const RouteProgress progress = [&](int step) { PlotProgress(machine, step, 345, 15); };
    const RouteFileFailure failed = [&](int file) {
        machine.graphics.OutTextXY(320, 325, failureTexts[file]);
    };
    // Both callbacks hold references to locals of this function, which is enough because
    // WriteRouteSet calls them only while it runs.
    return WriteRouteSet(directory, slot, set, progress, failed);
}

// The slot list: "[" + slot + "] ..." at (100, 60 + 9k) and the route name of slot k at
// (360, 60 + 9k), both in presentColour, or absentText in absentColour for a slot whose .NAM
// does not open or holds no whole name record.
void DrawSlotList(Machine& machine, std::string_view directory, std::string_view signature,
                  std::string_view slots, int presentColour, std::string_view absentText,
                  int absentColour) {
    for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
        const char slot = slots[k];
        // The name file is read again on each drawing of the list, so a change of drive or
        // directory shows up without any cached state to refresh.
        const auto name = SlotRouteName(RouteFilePath(directory, signature, slot, nameExtension));
        machine.graphics.SetColor(name ? presentColour : absentColour);
        machine.graphics.OutTextXY(100, 60 + 9 * k, TextExpr("[") + std::string(1, slot) + "] ...");
        // The view points into the local `name`, so the text must be drawn before this pass of the
        // loop ends.
        machine.graphics.OutTextXY(360, 60 + 9 * k, name ? name->View() : absentText);
    }
}

// A text at (x, y) in a colour, in the current font and justification.
void Say(Machine& machine, int colour, int x, int y, std::string_view text) {
    machine.graphics.SetColor(colour);
    machine.graphics.OutTextXY(x, y, text);
}

// The key lines of the page of a drive that cannot be used: space and Esc with their texts.
void DrawNotReadyKeys(Machine& machine, std::string_view driveKeyText, std::string_view escText) {
    Say(machine, colourGrey, 100, 80, "Auswahltasten :");
    Say(machine, colourWhite, 100, 100, "[ ] ...");
    Say(machine, colourWhite, 360, 100, driveKeyText);
    Say(machine, colourWhite, 100, 120, "[ESC] ...");
    Say(machine, colourWhite, 360, 120, escText);
}

// The key lines above a slot list: Enter, space and Esc with their texts.
void DrawSlotPageKeys(Machine& machine, std::string_view keysLabel, std::string_view driveKeyText,
                      std::string_view escText) {
    Say(machine, colourGrey, 25, 30, keysLabel);
    Say(machine, colourWhite, 100, 30, "[ENTER] ...");
    Say(machine, colourWhite, 360, 30, "Verzeichnis wechseln");
    Say(machine, colourWhite, 100, 40, "[ ] ...");
    Say(machine, colourWhite, 360, 40, driveKeyText);
    Say(machine, colourWhite, 100, 50, "[ESC] ...");
    Say(machine, colourWhite, 360, 50, escText);
}

// Drive choices cycle 0, 1, 2, 0; directory choices 0 .. 10, 0.
int NextDriveChoice(int drive) {
    // The result goes to both RouteDirectory and DiskFree, which must be asked about the same
    // drive.
    return (drive + 1) % 3;
}
int NextDirectoryChoice(int choice) {
    // Choices 0 to 9 select STR0 to STR9. Choice 10 gets no subdirectory from RouteDirectoryOf and
    // so stands for the drive's current directory itself; that is why the cycle has eleven steps.
    return (choice + 1) % 11;
}

}  // namespace

void ShowSlotTransfer(Machine& machine, std::string_view verb, std::string_view directory,
                      std::string_view signature, char slot) {
    Graphics& g = machine.graphics;
    g.SetColor(colourGrey);
    g.OutTextXY(320, 315,
                TextExpr(verb) + directory + signature + std::string_view(&slot, 1) +
                    ".* ... Bitte etwas Geduld ...");
    // The red stays set after the return; SaveSlot and LoadRouteDialog rely on it for their
    // failure texts.
    g.SetColor(colourRed);
}

// Only the drive and the directory choice survive from one pass to the next; the path, the free
// space and the slot list are worked out anew each time. The callback does the actual reading or
// writing and draws on the slot page that is still on the screen.
bool RunSlotDialog(Machine& machine, const SlotDialogPage& page,
                   const std::function<bool(const std::string& directory, char slot)>& slotChosen) {
    // Enter, Esc and space are added to the page's own slot characters. All three are handled
    // before the callback is reached, so what is left over is a slot.
    const KeySet keys = KeySet("\r\x1b ").Add(page.slots);
    int drive = 0, choice = 0;
    while (true) {
        ClearGraphicsScreen(machine);
        const std::string directory = RouteDirectory(drive, choice);
        SetFontSize(machine, 6);
        Say(machine, colourWhite, 320, 12,
            TextExpr(page.title) + directory + page.signature + "*.*");
        SetFontSize(machine, 4);
        // An empty directory means the drive gave no current directory, and its free space is then
        // not asked for. Saving needs 126000 bytes, so 125999 free leads to the drive page;
        // loading needs 0, so a full drive still works and only a negative value rules it out.
        if (directory.empty() || !EnoughSpace(DiskFree(drive), page.freeBytesNeeded)) {
            for (const SlotDialogPage::Line& line : page.driveLines)
                Say(machine, colourRed, 320, line.y, line.text);
            DrawNotReadyKeys(machine, page.driveKeyText, page.driveEscText);
            // Enter is not accepted here, since changing the directory would not make the drive
            // usable.
            if (ReadKeyFromSet(machine, KeySet("\x1b ")) == key::escape) return false;
            // The directory choice is kept: someone on STR3 of drive 0 arrives at STR3 of drive 1.
            drive = NextDriveChoice(drive);
            continue;
        }
        DrawSlotPageKeys(machine, page.keysLabel, page.driveKeyText, page.slotsEscText);
        DrawSlotList(machine, directory, page.signature, page.slots, page.presentColour,
                     page.absentText, page.absentColour);
        machine.graphics.SetColor(colourGrey);
        const std::uint8_t key = ReadKeyFromSet(machine, keys);
        if (key == key::escape) return false;
        if (key == space) {
            drive = NextDriveChoice(drive);
            continue;
        }
        if (key == key::enter) {
            choice = NextDirectoryChoice(choice);
            continue;
        }
        // The callback returns false when any of its files failed, which keeps the user in the
        // dialog for another attempt.
        if (slotChosen(directory, static_cast<char>(key))) return true;
        // Waits before the next pass, whose ClearGraphicsScreen would otherwise wipe out the
        // failure texts at once.
        FailurePrompt(machine);
        machine.graphics.SetColor(colourGrey);
    }
}

// Esc and a successful save both lead to the closing question, and the result of RunSlotDialog is
// dropped. The return value therefore tells where to go next, not whether the route was saved.
SaveDialogResult SaveRouteDialog(Machine& machine, const RouteSet& set) {
    // The page holds only a view of these lines, and the lines only views of the constants above,
    // so the array must outlive the whole dialog.
    static const SlotDialogPage::Line driveLines[] = {
        {40, noSpaceText.View()}, {50, setSizeText.View()}, {65, orNotReadyText.View()}};
    const SlotDialogPage page{.title = saveTitle.View(),
                              .signature = currentSignature,
                              .slots = letterSlots,
                              .freeBytesNeeded = saveSpaceNeeded,
                              .driveLines = driveLines,
                              .driveKeyText = saveDriveKeyText.View(),
                              .driveEscText = saveNoSpaceEscText.View(),
                              .keysLabel = "Tasten:",
                              .slotsEscText = saveEscText.View(),
                              .presentColour = colourYellow,
                              .absentText = freeSlotText.View(),
                              .absentColour = colourGreen};
    RunSlotDialog(machine, page, [&](const std::string& directory, char slot) {
        const bool saved = SaveSlot(machine, directory, slot, set);
        // Replaces the red left by ShowSlotTransfer, because the closing question below sets no
        // colour of its own. After a failure the red stays until FailurePrompt changes it.
        if (saved) machine.graphics.SetColor(colourGrey);
        return saved;
    });
    ClearGraphicsScreen(machine);
    SetFontSize(machine, 6);
    machine.graphics.OutTextXY(320, 100, continueEditingText);
    machine.graphics.OutTextXY(320, 150, backToMenuText);
    // Back to the size the slot pages use, so that the large text of the question does not carry
    // over to the caller.
    SetFontSize(machine, 4);
    return ReadKeyFromSet(machine, KeySet("\r\x1b")) == key::escape
               ? SaveDialogResult::BackToMenu
               : SaveDialogResult::BackToEditing;
}

// Every attempt resets and refills the caller's set directly. If an attempt fails and the user
// then presses Esc, GaveUp is returned with the set holding whatever that attempt read, so GaveUp
// does not mean that the set is unchanged.
LoadDialogResult LoadRouteDialog(Machine& machine, RouteSet& set, std::uint8_t version) {
    Route& route = set.route;
    // Guards both table lookups below, which use the version as an index. Nothing has been drawn
    // or reset at this point.
    if (version >= routeFileVersionCount) return LoadDialogResult::GaveUp;
    const RouteFileVersion& v = routeFileVersions[version];
    static const SlotDialogPage::Line driveLines[] = {{40, loadNotReadyText.View()}};
    const SlotDialogPage page{.title = loadTitles[version],
                              .signature = v.signature,
                              .slots = v.slots,
                              .freeBytesNeeded = 0,
                              .driveLines = driveLines,
                              .driveKeyText = saveDriveKeyText.View(),
                              .driveEscText = loadEscText.View(),
                              .keysLabel = "Tasten :",
                              .slotsEscText = loadEscText.View(),
                              .presentColour = colourGreen,
                              .absentText = absentSlotText.View(),
                              .absentColour = colourRed};
    const bool loaded = RunSlotDialog(machine, page, [&](const std::string& directory, char slot) {
        Graphics& g = machine.graphics;
        // Starts true for each attempt and can only be cleared by `fail`. Reading goes on after a
        // failure, so the remaining files are still tried, but one failure is enough to reject the
        // slot.
        bool read = true;
        // Nothing of an earlier attempt stays behind in the points and names of this one.
        route.ResetAll();
        set.name = RouteName();
        set.sectionNames = {};
        set.shortNames = {};
        ShowSlotTransfer(machine, "Laden von ", directory, v.signature, slot);
        const auto path = [&](std::string_view extension) {
            return RouteFilePath(directory, v.signature, slot, extension);
        };
        const auto fail = [&](std::string_view text) {
            g.OutTextXY(320, 325, text);
            read = false;
        };
        // The name file is common to all layouts; everything after it depends on the version.
        if (!ReadRouteNameFile(path(nameExtension), set.name)) fail("LESEFEHLER N");
        // The old layout spreads the point data over the files .ST0 to .ST6, each filling other
        // fields of the same points. It supplies no section or short names, so these stay as reset
        // above.
        if (v.oldLayout) {
            for (int n = 0; n <= 6; ++n) {
                // The seven files draw their progress at the same place, so the colour alternates
                // to make each new pass visible over the one before: 15 for file 0, 13 for file 1,
                // 15 for file 2.
                const int colour = n % 2 == 0 ? 15 : 13;
                const RouteProgress progress = [&](int step) {
                    PlotProgress(machine, step, 345, colour);
                };
                if (!ReadOldRouteFile(path(OldRouteExtension(n)), n, version, route, progress))
                    fail(TextExpr("LESEFEHLER ") + std::string(1, static_cast<char>('0' + n)));
            }
            // Of the two versions ReadOldRouteFile accepts, only version 1 has an attributes file,
            // .ST7. Version 0 gets fixed attributes instead.
            if (version == 1) {
                if (!ReadOldAttributesFile(path(OldRouteExtension(7)), set.attributes))
                    fail("LESEFEHLER 7");
            } else {
                set.attributes = {true, signalsKS};
            }
        } else {
            const RouteProgress progress = [&](int step) { PlotProgress(machine, step, 345, 15); };
            if (!ReadRoutePointsFile(path(pointsExtension), route, progress)) fail("LESEFEHLER R");
            if (!ReadSectionNamesFile(path(sectionNamesExtension), set.sectionNames))
                fail("LESEFEHLER P");
            if (!ReadShortNamesFile(path(shortNamesExtension), set.shortNames))
                fail("LESEFEHLER X");
            if (!ReadAttributesFile(path(attributesExtension), set.attributes))
                fail("LESEFEHLER 7");
        }
        return read;
    });
    if (!loaded) return LoadDialogResult::GaveUp;
    // Done once, after a complete load, since the conversion is not repeatable: a second run would
    // change the bytes again. It alters only the route in memory; the files of the slot stay as
    // they are.
    if (NeedsFeatureConversion(route)) {
        ClearGraphicsScreen(machine);
        machine.graphics.OutTextXY(320, 200, convertingText);
        ConvertOldFeatureBytes(route);
    }
    return LoadDialogResult::Loaded;
}
