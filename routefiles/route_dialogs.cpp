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
    static constexpr std::string_view failureTexts[setExtensions.size()] = {
        "SCHREIBFEHLER D", "SCHREIBFEHLER P", "SCHREIBFEHLER X", "SCHREIBFEHLER M",
        "SCHREIBFEHLER N"};
    ShowSlotTransfer(machine, "Speichern von ", directory, currentSignature, slot);
    const RouteProgress progress = [&](int step) { PlotProgress(machine, step, 345, 15); };
    const RouteFileFailure failed = [&](int file) {
        machine.graphics.OutTextXY(320, 325, failureTexts[file]);
    };
    return WriteRouteSet(directory, slot, set, progress, failed);
}

}  // namespace

void DrawSlotList(Machine& machine, std::string_view directory, std::string_view signature,
                  std::string_view slots, int presentColour, std::string_view absentText,
                  int absentColour) {
    for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
        const char slot = slots[k];
        const auto name = SlotRouteName(RouteFilePath(directory, signature, slot, nameExtension));
        machine.graphics.SetColor(name ? presentColour : absentColour);
        machine.graphics.OutTextXY(100, 60 + 9 * k, TextExpr("[") + std::string(1, slot) + "] ...");
        machine.graphics.OutTextXY(360, 60 + 9 * k, name ? name->View() : absentText);
    }
}

void Say(Machine& machine, int colour, int x, int y, std::string_view text) {
    machine.graphics.SetColor(colour);
    machine.graphics.OutTextXY(x, y, text);
}

void DrawNotReadyKeys(Machine& machine, std::string_view driveKeyText, std::string_view escText) {
    Say(machine, colourGrey, 100, 80, "Auswahltasten :");
    Say(machine, colourWhite, 100, 100, "[ ] ...");
    Say(machine, colourWhite, 360, 100, driveKeyText);
    Say(machine, colourWhite, 100, 120, "[ESC] ...");
    Say(machine, colourWhite, 360, 120, escText);
}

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

void ShowSlotTransfer(Machine& machine, std::string_view verb, std::string_view directory,
                      std::string_view signature, char slot) {
    Graphics& g = machine.graphics;
    g.SetColor(colourGrey);
    g.OutTextXY(320, 315,
                TextExpr(verb) + directory + signature + std::string_view(&slot, 1) +
                    ".* ... Bitte etwas Geduld ...");
    g.SetColor(colourRed);
}

int NextDriveChoice(int drive) {
    return (drive + 1) % 3;
}
int NextDirectoryChoice(int choice) {
    return (choice + 1) % 11;
}

void SaveRouteDialog(Machine& machine, const RouteSet& set, bool& backToMenu) {
    int drive = 0, choice = 0;
    bool saved = false;
    while (!saved) {
        ClearGraphicsScreen(machine);
        const std::string directory = RouteDirectory(drive, choice);
        SetFontSize(machine, 6);
        Say(machine, colourWhite, 320, 12, saveTitle + directory + currentSignature + "*.*");
        SetFontSize(machine, 4);
        const bool ready = !directory.empty();
        if (!ready || !EnoughSpaceToSave(DiskFree(drive))) {
            Say(machine, colourRed, 320, 40, noSpaceText);
            Say(machine, colourRed, 320, 50, setSizeText);
            Say(machine, colourRed, 320, 65, orNotReadyText);
            DrawNotReadyKeys(machine, saveDriveKeyText, saveNoSpaceEscText);
            if (ReadKeyFromSet(machine, KeySet("\x1b ")) == key::escape) break;
            drive = NextDriveChoice(drive);
            continue;
        }
        DrawSlotPageKeys(machine, "Tasten:", saveDriveKeyText, saveEscText);
        DrawSlotList(machine, directory, currentSignature, letterSlots, colourYellow, freeSlotText,
                     colourGreen);
        machine.graphics.SetColor(colourGrey);
        const std::uint8_t key = ReadKeyFromSet(machine, KeySet("\r\x1b ").Add(letterSlots));
        if (key == key::escape) break;
        if (key == space) {
            drive = NextDriveChoice(drive);
            continue;
        }
        if (key == key::enter) {
            choice = NextDirectoryChoice(choice);
            continue;
        }
        saved = SaveSlot(machine, directory, static_cast<char>(key), set);
        if (!saved) FailurePrompt(machine);
        machine.graphics.SetColor(colourGrey);
    }
    ClearGraphicsScreen(machine);
    SetFontSize(machine, 6);
    machine.graphics.OutTextXY(320, 100, continueEditingText);
    machine.graphics.OutTextXY(320, 150, backToMenuText);
    SetFontSize(machine, 4);
    backToMenu = ReadKeyFromSet(machine, KeySet("\r\x1b")) == key::escape;
}

void LoadRouteDialog(Machine& machine, RouteSet& set, bool& loaded, std::uint8_t version) {
    Route& route = set.route;
    loaded = false;
    if (version >= routeFileVersionCount) return;
    const RouteFileVersion& v = routeFileVersions[version];
    const KeySet keys = KeySet("\r\x1b ").Add(v.slots);
    int drive = 0, choice = 0;
    while (true) {
        ClearGraphicsScreen(machine);
        const std::string directory = RouteDirectory(drive, choice);
        loaded = false;
        SetFontSize(machine, 6);
        Say(machine, colourWhite, 320, 12,
            TextExpr(loadTitles[version]) + directory + v.signature + "*.*");
        SetFontSize(machine, 4);
        if (directory.empty() || DiskFree(drive) < 0) {
            Say(machine, colourRed, 320, 40, loadNotReadyText);
            DrawNotReadyKeys(machine, saveDriveKeyText, loadEscText);
            if (ReadKeyFromSet(machine, KeySet("\x1b ")) == key::escape) return;
            drive = NextDriveChoice(drive);
            continue;
        }
        DrawSlotPageKeys(machine, "Tasten :", saveDriveKeyText, loadEscText);
        DrawSlotList(machine, directory, v.signature, v.slots, colourGreen, absentSlotText,
                     colourRed);
        machine.graphics.SetColor(colourGrey);
        const std::uint8_t key = ReadKeyFromSet(machine, keys);
        if (key == key::escape) return;
        if (key == space) {
            drive = NextDriveChoice(drive);
            continue;
        }
        if (key == key::enter) {
            choice = NextDirectoryChoice(choice);
            continue;
        }
        const char slot = static_cast<char>(key);
        Graphics& g = machine.graphics;
        loaded = true;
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
            loaded = false;
        };
        if (!ReadRouteNameFile(path(nameExtension), set.name)) fail("LESEFEHLER N");
        if (v.oldLayout) {
            for (int n = 0; n <= 6; ++n) {
                const int colour = n % 2 == 0 ? 15 : 13;
                const RouteProgress progress = [&](int step) {
                    PlotProgress(machine, step, 345, colour);
                };
                if (!ReadOldRouteFile(path(OldRouteExtension(n)), n, version, route, progress))
                    fail(TextExpr("LESEFEHLER ") + std::string(1, static_cast<char>('0' + n)));
            }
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
        if (loaded) break;
        FailurePrompt(machine);
        g.SetColor(colourGrey);
    }
    if (NeedsFeatureConversion(route)) {
        ClearGraphicsScreen(machine);
        machine.graphics.OutTextXY(320, 200, convertingText);
        ConvertOldFeatureBytes(route);
    }
}
