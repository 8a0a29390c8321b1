// The editing loop and its key dispatcher: the plan view of the route at the cursor, one key
// per pass, and the editing keys that move the cursor, choose and place objects, shape the
// line, edit names and attributes, show the pages and end editing.
//
// Words used here:
// - cursor point: the point being edited, row 0 of the view, always within 20 .. 1990 and never
//   beyond the END station;
// - selection: the object that Ins places and Del removes (`Selection`); it keeps its value for
//   the whole run of the program;
// - no key: the key "~", which a pass that found no key leaves behind.
#pragma once

#include <cstdint>

#include "cabview/cab_geometry.h"
#include "editor/editor_view.h"
#include "editor/route_operations.h"
#include "editor/route_properties.h"
#include "routefiles/route_set.h"

// The row tables of the editor view, kept by the main program from one editing pass to the
// next (the rails of a track absent at a row's point keep what was last written).
struct EditorViewTables {
    ViewRowOffsets lateralOffsets{};  // m, lateral offset of each row
    ViewRowGeometryTable rowGeometry{};
    ViewRowFactorTable rowFactors{};
};

// The state of one editing run, set anew at every call of EditRoute.
struct EditingState {
    std::int16_t cursorPoint = startStationPoint;
    bool withRepeaters = true;  // repeaters in the passes of the space key and the end
    bool quitQuestion = false;  // "EDITIEREN BEENDEN [J]/[N] ?" is shown
    bool quitConfirmed = false;
};

inline constexpr std::uint8_t noKey = '~';

// Edits the route until the user answers the quit question with J on a route with an END
// station; then asks for the name of an own new route ("Neue Strecke") and runs the
// consistency pass with the run's repeater switch. The view is redrawn after every key, and a
// pass without a key waits in the platform's idle step.
void EditRoute(const EditTools& tools, EditorScreen& screen, RouteSet& set,
               EditorViewTables& tables, Selection& selection, double aspectRatio);

// Polls one key without waiting and carries it out; key is "~" when none came. Keys that no
// table lists do nothing and make no sound.
void HandleEditorKey(const EditTools& tools, EditorScreen& screen, RouteSet& set,
                     EditingState& state, Selection& selection, std::uint8_t& key);

// Computes the row tables twice for the cursor, clears page 0 to colour 15 and draws the view.
void RedrawEditorView(Graphics& graphics, RouteSet& set, EditorViewTables& tables,
                      const EditingState& state, Selection selection, double aspectRatio);
