// What the tests of the editing loop and the editor view share: a headless machine in graphics
// mode, the editor's state around one route set, one key pressed into the dispatcher, the view
// drawn, and the texts and beeps it left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editing_loop.h"
#include "editor/route_operations.h"
#include "platform/headless/headless_backend.h"
#include "routefiles/route_set.h"
#include "tools/edit_rig.h"

// The machine and tools of the route operations (beep on, seed 4711), in graphics mode.
struct EditingFixture : EditRig {
    EditingFixture();

    EditorScreen screen;
    RouteSet set;
    EditorViewTables tables;
    EditingState state;
    Selection selection = selectNothing;
    std::size_t drawStart = 0;  // the first recorded text of the last Draw

    Route& route() { return set.route; }
    // Queues a plain key (CP437) or an extended key (scan code), releases it and lets the
    // dispatcher handle it; returns the key the dispatcher saw.
    std::uint8_t Press(std::uint8_t key);
    std::uint8_t PressExtended(std::uint8_t scanCode);
    // Draws the view for the fixture's state on page 0, with the texts recorded afresh.
    void Draw();
    // The texts drawn since the last Draw, in order.
    std::vector<DrawnText> Texts() const;
    // Whether a text was drawn at (x, y) in the last Draw; with colour >= 0 also its colour.
    bool Drew(std::string_view utf8, int x, int y, int colour = -1) const;
    // The text drawn at (x, y) in the last Draw ("" when none), the last one when several.
    std::string TextAt(int x, int y) const;
};

inline std::unique_ptr<EditingFixture> MakeEditingFixture() {
    return std::make_unique<EditingFixture>();
}

// An own new route as the new-route menu makes it: double track at 160 km/h (80 on 1 .. 22),
// the start station's tracks at 20, the END station at `end`, the pass; named "Neue Strecke",
// electrified, signals KS.
void LayOwnRoute(EditingFixture& f, int end = 1990);
