// The shared fixture of the editing-loop and editor-view tests.
#include "common/graphics_start.h"
#include "editor/new_route.h"
#include "generator/generator.h"
#include "tests/editor/editing_fixture.h"

// The base sets up the machine with the beep on and seed 4711, and screen is already constructed
// when the body runs, so StartGraphics can fill in its fields here.
EditingFixture::EditingFixture() : EditRig(true, 4711) {
    StartGraphics(rig.machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                  screen.aspectRatio);
}

// Makes one call of the dispatcher. Keys that answer a question the key raises have to be queued
// beforehand.
std::uint8_t EditingFixture::Press(std::uint8_t key) {
    rig.backend.Key(key);
    rig.machine.Idle();
    std::uint8_t seen = 0;
    HandleEditorKey(tools, screen, set, state, selection, seen);
    return seen;
}

std::uint8_t EditingFixture::PressExtended(std::uint8_t scanCode) {
    rig.backend.ExtendedKey(scanCode);
    rig.machine.Idle();
    std::uint8_t seen = 0;
    HandleEditorKey(tools, screen, set, state, selection, seen);
    return seen;
}

void EditingFixture::Draw() {
    // Remembers where the new texts begin instead of clearing the record, so it has to be taken
    // before the redraw. Texts of earlier draws stay in the backend for tests that search the
    // whole record.
    drawStart = rig.backend.texts.size();
    RedrawEditorView(rig.machine.graphics, set, tables, state, selection, screen.aspectRatio);
    rig.machine.Present();
}

std::vector<DrawnText> EditingFixture::Texts() const {
    return {rig.backend.texts.begin() + static_cast<std::ptrdiff_t>(drawStart),
            rig.backend.texts.end()};
}

bool EditingFixture::Drew(std::string_view utf8, int x, int y, int colour) const {
    // Any negative colour matches every colour.
    for (const DrawnText& t : Texts())
        if (t.text == utf8 && t.x == x && t.y == y && (colour < 0 || t.colour == colour))
            return true;
    return false;
}

std::string EditingFixture::TextAt(int x, int y) const {
    std::string found;
    // Keeps searching after a match, because a later text at the same place is the one drawn on
    // top.
    for (const DrawnText& t : Texts())
        if (t.x == x && t.y == y) found = t.text;
    return found;
}

void LayOwnRoute(EditingFixture& f, int end) {
    Route& route = f.route();
    InitEmptyRoute(route);
    LayStationTracks(route, startStationPoint, startStation);
    PlaceStation(f.tools, route, f.set.sectionNames, f.set.shortNames, end, endStation);
    NormalizeRoute(f.tools, route, f.set.shortNames, true);
    // The editing loop's tests rely on this name: a route still called this is asked for a name
    // when editing ends.
    f.set.name = Cp437<79>("Neue Strecke");
    f.set.attributes = {true, signalsKS};
}
