// The editing loop: the plan view of the route at the cursor and the editing keys, run once per
// editing pass of the main program, alternating with the save dialog.
#pragma once

#include <array>
#include <cstdint>

#include "editor/route_operations.h"
#include "editor/route_properties.h"
#include "routefiles/route_set.h"

// The row tables of the editor view, kept by the main program from one editing pass to the
// next.
struct EditorViewRows {
    std::array<double, 26> lateralOffsets{};  // m, lateral offset of each row
};

// Edits the route until the user ends editing at a route with an END station; then asks for
// the name of an own new route ("Neue Strecke") and runs the consistency pass. `selection` (the
// object that Ins and Del place and remove), `electrified` and `signalSystem` in the set keep
// their values from pass to pass.
void EditRoute(const EditTools& tools, EditorScreen& screen, RouteSet& set, EditorViewRows& rows,
               std::int16_t& selection, double aspectRatio);
