// What the tests read off the recorded screens.
#include "tests/support/screens.h"

#include <sstream>

namespace test_support {

// Reads plain values out of recorded output for a test to compare, without changing the recording.
std::vector<std::string> Lines(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

int PixelAt(const Machine& machine, int x, int y) {
    const Graphics& graphics = machine.graphics;
    // Takes the visible page, so drawing on a hidden page does not count until that page is shown.
    return graphics.Page(graphics.VisualPage()).At(x, y);
}

std::vector<DrawnText> TextsNamed(const HeadlessBackend& backend, std::string_view text) {
    std::vector<DrawnText> found;
    for (const DrawnText& drawn : backend.texts)
        if (drawn.text == text) found.push_back(drawn);
    return found;
}

}  // namespace test_support
