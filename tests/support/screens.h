// What the tests read off the screens the headless backend recorded: the rows of a console
// screen, the pixels of the shown page, and the drawn texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace test_support {

// The rows of a recorded console screen, trailing empty rows dropped.
std::vector<std::string> Lines(const std::string& screen);

// The palette index at (x, y) of the page shown.
int PixelAt(const Machine& machine, int x, int y);

// The drawn texts equal to `text` (UTF-8), in drawing order.
std::vector<DrawnText> TextsNamed(const HeadlessBackend& backend, std::string_view text);

}  // namespace test_support
