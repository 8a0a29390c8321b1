// The editor's main program: start-up, the main menu loop with loading and new routes, the
// fix-up, the alternation of editing and saving, and the closing text.
#include "editor/editor_main.h"

#include "common/graphics_start.h"
#include "common/title_screen.h"
#include "editor/main_menu.h"
#include "editor/new_route.h"
#include "routefiles/route_dialogs.h"

namespace {

constexpr std::uint8_t esc = 27;

// The file version the load keys of the main menu read: 0 "2.10" ... 5 "2.90"; -1 for a key
// that loads nothing.
int LoadVersion(std::uint8_t key) {
    switch (key) {
        case 'L': return 5;
        case '7': return 4;
        case '5': return 3;
        case '4': return 2;
        case '3': return 1;
        case '1': return 0;
        default: return -1;
    }
}

// One pass of the menu loop on fresh route points and empty names: the menu page and its key.
void MenuPass(Editor& editor) {
    RouteSet& set = editor.routeSet;
    ReleaseRoute(set.route);
    AllocateRoute(set.route);
    ClearRouteNames(set.name, set.sectionNames, set.shortNames);
    EditorMainMenu(editor.machine, editor.menuKey);

    if (editor.menuKey == esc) {
        editor.routePresent = true;
        editor.quitProgram = true;
    } else if (const int version = LoadVersion(editor.menuKey); version >= 0) {
        LoadRouteDialog(editor.machine, set, editor.routePresent,
                        static_cast<std::uint8_t>(version));
    } else {
        NewRouteMenu(editor.machine, editor.newRouteLength, editor.newRouteStations,
                     editor.routeType);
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
            SaveRouteDialog(machine, set, editor.backToMenu);
        } while (!editor.backToMenu);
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
