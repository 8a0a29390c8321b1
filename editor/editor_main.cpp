// The editor's main program: start-up, the main menu loop with loading and new routes, the
// fix-up, the alternation of editing and saving, and the closing text.
#include "editor/editor_main.h"

#include <string_view>

#include "common/graphics_start.h"
#include "common/title_screen.h"
#include "editor/main_menu.h"
#include "editor/new_route.h"
#include "platform/key_codes.h"
#include "routefiles/route_dialogs.h"

namespace {

// The load keys of the main menu, indexed by the file version they read (0 "2.10" ... 5
// "2.90").
constexpr std::string_view loadKeys = "13457L";

// One pass of the menu loop on fresh route points and empty names: the menu page and its key.
void MenuPass(Editor& editor) {
    RouteSet& set = editor.routeSet;
    ReleaseRoute(set.route);
    AllocateRoute(set.route);
    ClearRouteNames(set.name, set.sectionNames, set.shortNames);
    EditorMainMenu(editor.machine, editor.menuKey);

    if (editor.menuKey == key::escape) {
        editor.routePresent = true;
        editor.quitProgram = true;
    } else if (const auto version = loadKeys.find(static_cast<char>(editor.menuKey));
               version != std::string_view::npos) {
        editor.routePresent =
            LoadRouteDialog(editor.machine, set, static_cast<std::uint8_t>(version)) ==
            LoadDialogResult::Loaded;
    } else {
        NewRouteMenu(editor.machine, editor.machine.random, editor.newRouteLength,
                     editor.newRouteStations, editor.routeType);
        if (editor.routeType != noNewRoute) {
            BuildNewRoute(editor.Tools(), set, editor.routeType, editor.newRouteLength,
                          editor.newRouteStations);
            editor.routePresent = true;
        }
    }
    if (editor.routePresent && !editor.quitProgram)
        FinishRouteSetup(editor.Tools(), set.route, set.shortNames, editor.menuKey);
}

}  // namespace

int EditorMain(Editor& editor) {
    Machine& machine = editor.machine;
    EditorScreen& screen = editor.screen;
    RouteSet& set = editor.routeSet;

    machine.Randomize();
    StartGraphics(machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                  screen.aspectRatio);
    ShowTitleScreen(machine, "KOLUMAR EDITOR", "2.90 - QT", editorCreditText, 15);
    FillNameParts(editor.namePrefixes, editor.nameSuffixes);

    do {
        AllocateRoute(set.route);
        editor.routePresent = false;
        editor.quitProgram = false;
        while (!editor.routePresent) MenuPass(editor);
        if (editor.quitProgram) break;
        do {
            EditRoute(editor.Tools(), screen, set, editor.viewRows, editor.selection,
                      screen.aspectRatio);
        } while (SaveRouteDialog(machine, set) == SaveDialogResult::BackToEditing);
        ReleaseRoute(set.route);
    } while (!editor.quitProgram);

    LeaveGraphics(machine);
    Console& console = machine.console;
    console.ClrScr();
    console.TextBackground(0);
    console.TextColor(7);
    console.WriteLn("KOLUMAR EDITOR beendet");
    console.WriteLn();
    machine.Present();
    return 0;
}
