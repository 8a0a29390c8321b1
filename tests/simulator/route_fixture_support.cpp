// Test helpers of the route pages and the route facts.
#include <sstream>

#include "route_fixture.h"

namespace route_fixture {

// A screen is kept only when it differs from the last one kept, so repeated calls during one wait
// add one entry, while the sequence A, B, A adds three.
void ScreenRecorder::Idle() {
    // Until Watch has been called the pointer is null and nothing is recorded.
    if (machine) {
        std::string screen = machine->console.ScreenText();
        if (screens.empty() || screens.back() != screen) screens.push_back(std::move(screen));
    }
    HeadlessBackend::Idle();
}

std::vector<std::string> Lines(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    // A final newline yields no extra row, and empty rows between texts stay.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Slots 2 and 3 and any stops keep their old values, since the route is not reset here.
void PlainLine(Route& route, int speed) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& point = route[i];
        point.lineSpeed = static_cast<std::uint8_t>(speed);
        point.turnoutSpeed = 40;
        point.trackPresent[0] = point.trackPresent[1] = true;
        point.trackOffset[0] = 2;
        point.trackOffset[1] = -2;
    }
}

void AddStation(Route& route, int k, std::uint8_t kind, std::string_view shortName) {
    route[k].station = true;
    route[k].stationKind = kind;
    // For k = 20 the name goes on point 17, so k must exceed 3 to stay within points counted from
    // 1.
    route[k - 3].board = true;
    route[k - 3].boardText = Text<3>(shortName);
}

void AddHalt(Route& route, int k, std::string_view shortName) {
    route[k].halt = true;
    route[k - 3].board = true;
    route[k - 3].boardText = Text<3>(shortName);
}

// Both ends are included, and trackSpeed is left alone. The cast keeps 8 bits, so 256 would become
// 0.
void SetSpeed(Route& route, int from, int to, int speed) {
    for (int i = from; i <= to; ++i) route[i].lineSpeed = static_cast<std::uint8_t>(speed);
}

void SetTrack(Route& route, int from, int to, int slot, int offset) {
    for (int i = from; i <= to; ++i) {
        route[i].trackPresent[slot] = true;
        route[i].trackOffset[slot] = static_cast<std::int8_t>(offset);
    }
}

int PixelAt(const Machine& machine, int x, int y) {
    const Graphics& graphics = machine.graphics;
    // Reads the visual page, which may differ from the page being drawn on.
    return graphics.Page(graphics.VisualPage()).At(x, y);
}

std::vector<DrawnText> TextsNamed(const HeadlessBackend& backend, std::string_view text) {
    std::vector<DrawnText> found;
    // Only whole-text matches count; repeated drawings are all returned, in drawing order.
    for (const DrawnText& drawn : backend.texts)
        if (drawn.text == text) found.push_back(drawn);
    return found;
}

}  // namespace route_fixture
