// The editor's main menu page.
#include "editor/main_menu.h"

#include "common/graphics_start.h"
#include "common/keys.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace {

// Paints the page from one table of key labels and texts, then waits for a key and hands it back
// through the reference. The table does not decide what is accepted: the keys stand apart in the
// set that is read at the end, so a new row needs its key in both places.
struct MenuRow {
    Text<11> label;
    Text<40> text;
    int y, size, colour;
};

// "Taste [ESC]" fills all 11 characters of the label field, so a longer label needs a wider Text.
constexpr MenuRow menuRows[] = {
    {Cp437<11>("Taste [L]"), Cp437<40>("KOLUMAR 2.90 - Strecke laden"), 90, 6, 15},
    {Cp437<11>("Taste [7]"), Cp437<40>("KOLUMAR 2.7x - Strecke laden"), 120, 5, 15},
    {Cp437<11>("Taste [5]"), Cp437<40>("KOLUMAR 2.5x - Strecke laden"), 140, 5, 15},
    {Cp437<11>("Taste [4]"), Cp437<40>("KOLUMAR 2.4x - Strecke laden"), 160, 5, 15},
    {Cp437<11>("Taste [3]"), Cp437<40>("KOLUMAR 2.3x - Strecke laden"), 180, 5, 15},
    {Cp437<11>("Taste [1]"), Cp437<40>("KOLUMAR 2.10 - Strecke laden"), 200, 5, 15},
    {Cp437<11>("Taste [N]"), Cp437<40>("Neue KOLUMAR 2.90 - Strecke bilden"), 230, 6, 15},
    {Cp437<11>("Taste [ESC]"), Cp437<40>("KOLUMAR EDITOR beenden"), 270, 6, 13},
};

}  // namespace

void EditorMainMenu(Machine& machine, std::uint8_t& key) {
    Graphics& graphics = machine.graphics;
    ClearGraphicsScreen(machine);
    graphics.SetTextStyle(Font::Triplex, TextDirection::Horizontal, 4);
    graphics.SetColor(colourWhite);
    graphics.OutTextXY(315, 50, "KOLUMAR EDITOR - HAUPTMENÜ"_cp);
    for (const MenuRow& row : menuRows) {
        graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, row.size);
        graphics.SetColor(row.colour);
        graphics.OutTextXY(100, row.y, row.label.View());
        graphics.OutTextXY(200, row.y, "...");
        graphics.OutTextXY(425, row.y, row.text.View());
    }
    key = ReadKeyFromSet(machine, KeySet("13457LN").Add(key::escape));
    // The last row leaves the small font at size 6. NewRouteMenu sets no text style of its own, so
    // the size is put back here.
    graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
}
