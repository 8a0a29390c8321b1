// Checks of the drawn texts the headless backend recorded, for screen tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "tests/support/screens.h"

namespace test_support {

// The text `utf8` was drawn `times` times, the first in this colour at (x, y).
inline void ExpectDrawn(const HeadlessBackend& backend, std::string_view utf8, int colour, int x,
                        int y, std::size_t times = 1) {
    const auto found = TextsNamed(backend, utf8);
    ASSERT_EQ(found.size(), times) << "\"" << utf8 << "\"\n" << backend.ScreenSummary();
    EXPECT_EQ(found[0].colour, colour) << utf8;
    EXPECT_EQ(found[0].x, x) << utf8;
    EXPECT_EQ(found[0].y, y) << utf8;
}

}  // namespace test_support
