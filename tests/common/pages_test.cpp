// Selecting and clearing the page to draw: the bar in viewport coordinates.
#include "common/pages.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"

namespace {

// The rows of page `page` that hold colour `colour` somewhere.
int RowsWith(const Graphics& graphics, int page, int colour) {
    int rows = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (graphics.Page(page).At(x, y) == colour) {
                ++rows;
                break;
            }
    return rows;
}

TEST(SelectPageAndClear, FillsFromTwiceTheCornerInViewportCoordinates) {
    Graphics graphics;
    graphics.Reset();
    SelectPageAndClear(graphics, 1, 0, 0, 639, 349, 5);  // whole page
    EXPECT_EQ(graphics.ActivePage(), 1);
    EXPECT_EQ(RowsWith(graphics, 1, 5), 350);
    EXPECT_EQ(RowsWith(graphics, 0, 5), 0);
    // The instrument area (0, 174)-(426, 349): only the rows from 348 down.
    SelectPageAndClear(graphics, 1, 0, 174, 426, 349, 2);
    EXPECT_EQ(RowsWith(graphics, 1, 2), 2);
    EXPECT_EQ(graphics.Page(1).At(426, 349), 2);
    EXPECT_EQ(graphics.Page(1).At(427, 349), 5);
    // The timetable panel (426, 172)-(639, 349): nothing.
    SelectPageAndClear(graphics, 1, 426, 172, 639, 349, 3);
    EXPECT_EQ(RowsWith(graphics, 1, 3), 0);

    std::int16_t draw = 0, shown = 1;
    SwapPages(draw, shown);
    EXPECT_EQ(draw * 10 + shown, 10);
}

}  // namespace
