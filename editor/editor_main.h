// The route editor's program-wide state, owned by one object that lives as long as the
// program, and its main program.
#pragma once

#include <cstdint>

#include "editor/editing_loop.h"
#include "editor/route_operations.h"
#include "editor/route_properties.h"
#include "generator/generator.h"
#include "platform/machine.h"
#include "routefiles/route_set.h"

struct Editor {
    explicit Editor(Machine& machine) : machine(machine) {}
    Machine& machine;

    RouteSet routeSet;  // the route being edited, its names and attributes
    EditorViewTables viewRows;
    NameParts namePrefixes{}, nameSuffixes{};
    EditorScreen screen;
    std::int16_t newRouteLength = 0;      // points, asked for in the new-route menu
    std::int16_t newRouteStations = 0;    // stops asked for, both ends included
    RouteType routeType = ordinaryLine;   // of the new route
    Selection selection = selectNothing;  // kept for the whole run of the program
    bool routePresent = false;            // a route was loaded or made in this menu pass
    bool quitProgram = false;
    std::uint8_t menuKey = 0;
    bool beepOn = true;

    // What the route operations use: the machine, its random generator, the beep switch and
    // the name parts.
    EditTools Tools() { return {machine, machine.random, beepOn, namePrefixes, nameSuffixes}; }
};

// The editor's main program: title page, then the main menu with loading and new routes, and
// editing and saving, until Esc in the main menu. Returns the exit code (0 after the closing
// text); a graphics start that fails ends the program with exit code 1 at once.
int EditorMain(Editor& editor);
