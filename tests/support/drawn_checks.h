// Checks of the drawn texts the headless backend recorded, for screen tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A text a page is expected to show: at (x, y) in its colour, and in its font and size where
// they are given.
struct ExpectedText {
    std::string text;  // UTF-8
    int x = 0, y = 0, colour = 0;
    std::optional<Font> font = std::nullopt;
    int size = 0;           // 0: any size
    std::size_t times = 1;  // how often it is drawn (the first one is checked)
};

// One drawn text against its expectation; the failure names the text.
inline void ExpectLike(const DrawnText& drawn, const ExpectedText& e) {
    EXPECT_EQ(drawn.x, e.x) << e.text;
    EXPECT_EQ(drawn.y, e.y) << e.text;
    EXPECT_EQ(drawn.colour, e.colour) << e.text;
    if (e.font) {
        EXPECT_EQ(drawn.font, *e.font) << e.text;
    }
    if (e.size) {
        EXPECT_EQ(drawn.size, e.size) << e.text;
    }
}

// Each expected text was drawn as often as it says, the first time as it says.
inline void ExpectTexts(const HeadlessBackend& backend, const std::vector<ExpectedText>& expected) {
    for (const ExpectedText& e : expected) {
        const std::vector<DrawnText> found = TextsNamed(backend, e.text);
        EXPECT_EQ(found.size(), e.times) << "\"" << e.text << "\"\n" << backend.ScreenSummary();
        if (!found.empty()) ExpectLike(found[0], e);
    }
}

// The texts drawn from the recorded text `from` on are exactly the expected ones, in order.
inline void ExpectTextsInOrder(const HeadlessBackend& backend,
                               const std::vector<ExpectedText>& expected, std::size_t from = 0) {
    const std::vector<DrawnText>& texts = backend.texts;
    ASSERT_EQ(texts.size(), from + expected.size()) << backend.ScreenSummary();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(texts[from + i].text, expected[i].text) << "text " << from + i;
        ExpectLike(texts[from + i], expected[i]);
    }
}

}  // namespace test_support
