// The page enlarged into the window's 4:3 picture: its rectangle, its taps, and which rows a
// changed page redraws.
#include "platform/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/graphics.h"

namespace {

TEST(PictureScaler, PictureIsTheLargestCentred4To3Rectangle) {
    struct Case {
        int windowWidth, windowHeight, x, y, w, h;
    };
    // The picture takes the full width or the full height, whichever fits, and fractions are cut.
    // 1000 x 500 gives a width of 500 * 4 / 3 = 666 and a left edge of (1000 - 666) / 2 = 167. 500
    // x 580 gives a height of 375 and a top edge of 102, cut from 102.5. A window of 1 x 1 leaves
    // a height of 0, which must not fail.
    const Case cases[] = {{800, 600, 0, 0, 800, 600},   {1000, 500, 167, 0, 666, 500},
                          {500, 580, 0, 102, 500, 375}, {641, 480, 0, 0, 640, 480},
                          {1, 1, 0, 0, 1, 0},           {0, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const PictureRect r = FitPicture(c.windowWidth, c.windowHeight);
        EXPECT_EQ(r.x, c.x) << c.windowWidth << " x " << c.windowHeight;
        EXPECT_EQ(r.y, c.y) << c.windowWidth << " x " << c.windowHeight;
        EXPECT_EQ(r.w, c.w) << c.windowWidth << " x " << c.windowHeight;
        EXPECT_EQ(r.h, c.h) << c.windowWidth << " x " << c.windowHeight;
    }
}

// Every page pixel shows, in order, with mixing only between neighbours; a whole factor gives
// every pixel the same size and mixes nothing.
TEST(PictureScaler, TapsKeepEveryPixelAndMixOnlyNeighbours) {
    struct Case {
        int width, height;
        bool keepsAll;  // false when the picture is smaller than the page
    };
    const Case cases[] = {{720, 540, true},   {800, 600, true},  {1280, 960, true},
                          {1440, 1080, true}, {1280, 700, true}, {640, 350, true},
                          {320, 240, false}};
    for (const Case& c : cases) {
        PictureScaler scaler;
        scaler.SetTarget(c.width, c.height);
        // Columns and rows obey the same rules, so one loop checks both, and the address tells
        // which axis it is looking at.
        for (const auto* taps : {&scaler.Columns(), &scaler.Rows()}) {
            const int size = taps == &scaler.Columns() ? screenWidth : screenHeight;
            ASSERT_EQ(static_cast<int>(taps->size()),
                      taps == &scaler.Columns() ? c.width : c.height);
            std::set<int> shown;
            int previous = 0;
            for (const PictureScaler::Tap& tap : *taps) {
                // The first page pixel of a tap may repeat but must not go back, or the picture
                // would show pixels out of order.
                ASSERT_GE(tap.first, previous) << c.width << " x " << c.height;
                ASSERT_LT(tap.second, size) << c.width << " x " << c.height;
                // Weight 0 means that the tap draws from one page pixel, and both indices then
                // name it. Otherwise the second is the direct neighbour, and the weight stays
                // below 256.
                ASSERT_TRUE(tap.weight == 0 ? tap.second == tap.first
                                            : tap.second == tap.first + 1 && tap.weight < 256)
                    << c.width << " x " << c.height << " tap " << tap.first << "/" << tap.second
                    << " weight " << tap.weight;
                previous = tap.first;
                // The set collects the page pixels that some tap uses, so its size equals the
                // page's when no pixel is lost.
                shown.insert(tap.first);
                shown.insert(tap.second);
            }
            if (c.keepsAll) {
                EXPECT_EQ(static_cast<int>(shown.size()), size) << c.width << " x " << c.height;
            }
            // The factor is judged per axis: 1280 x 960 doubles the columns, while its rows have
            // no whole factor. With factor 2, target pixel 5 must show page pixel 5 / 2 = 2,
            // unmixed.
            if (static_cast<int>(taps->size()) % size == 0) {
                const int factor = static_cast<int>(taps->size()) / size;
                for (std::size_t i = 0; i < taps->size(); ++i)
                    EXPECT_TRUE((*taps)[i].first == static_cast<int>(i) / factor &&
                                (*taps)[i].weight == 0)
                        << c.width << " x " << c.height << " at " << i;
            }
        }
    }
}

// Only the target rows that draw from a changed page row are redrawn, and they show it.
TEST(PictureScaler, RedrawsOnlyTheRowsOfChangedPageRows) {
    std::vector<std::uint32_t> page(screenWidth * screenHeight, 0x000080);
    PictureScaler scaler;
    scaler.SetTarget(720, 540);
    // After SetTarget nothing has been drawn at this size, so the first Take marks all rows. The
    // second, with the same page, finds no change and returns false.
    ASSERT_TRUE(scaler.Take(page.data()));
    for (int y = 0; y < 540; ++y) ASSERT_TRUE(scaler.RowChanged(y)) << y;
    EXPECT_FALSE(scaler.Take(page.data()));

    for (int x = 0; x < screenWidth; ++x) page[200 * screenWidth + x] = 0xFFFFFF;
    ASSERT_TRUE(scaler.Take(page.data()));
    std::vector<std::uint32_t> row(720);
    for (int y = 0; y < 540; ++y) {
        const PictureScaler::Tap& tap = scaler.Rows()[y];
        // A target row depends on page row 200 if it draws from it at all, as first or as second.
        // Testing just the first would leave stale rows at the edge.
        const bool draws = tap.first == 200 || tap.second == 200;
        EXPECT_EQ(scaler.RowChanged(y), draws) << y;
        if (!draws) continue;
        scaler.DrawRow(y, row.data());
        // A row drawn from page row 200 alone must be pure white. A mixed row has a colour that
        // depends on its weight, so there the test asks that the row is uniform and no longer the
        // old blue.
        const std::uint32_t expected = tap.first == tap.second ? 0xFFFFFF : row[0];
        for (std::uint32_t pixel : row) EXPECT_EQ(pixel, expected) << y;
        EXPECT_NE(row[0], 0x000080u) << y;
    }

    // The page has not changed since the last Take, so it is Invalidate alone that makes the whole
    // picture count as changed.
    scaler.Invalidate();
    EXPECT_TRUE(scaler.Take(page.data()));
    EXPECT_TRUE(scaler.RowChanged(0) && scaler.RowChanged(539));
}

// An edge between two colours stays an edge: pixels away from it keep their colours, and the
// one mixed pixel lies between them in every channel.
TEST(PictureScaler, MixesOnlyAtPixelEdges) {
    // The colour changes between page columns 320 and 321. An enlargement from 640 to 800 is no
    // whole factor, so a target pixel may straddle that edge.
    std::vector<std::uint32_t> page(screenWidth * screenHeight);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            page[y * screenWidth + x] = x < 321 ? 0xFF2000 : 0x00A0FF;
    PictureScaler scaler;
    scaler.SetTarget(800, 600);
    scaler.Take(page.data());
    std::vector<std::uint32_t> row(800);
    // All page rows are alike, so mixing rows cannot alter a colour, and what is seen comes from
    // the columns.
    scaler.DrawRow(300, row.data());
    int mixed = 0;
    for (int x = 0; x < 800; ++x) {
        const PictureScaler::Tap& tap = scaler.Columns()[x];
        // A tap reaches across the edge only if it starts at 320 and has a weight. All others draw
        // from one side, even when they mix two pixels, and must give that side's exact colour.
        if (tap.weight == 0 || tap.first != 320) {
            EXPECT_EQ(row[x], tap.first < 321 ? 0xFF2000u : 0x00A0FFu) << x;
            continue;
        }
        ++mixed;
        // The channels run in opposite directions here, red falling and green and blue rising, so
        // each is checked against its own limits.
        for (int shift : {16, 8, 0}) {
            const unsigned channel = row[x] >> shift & 0xFF;
            const unsigned a = 0xFF2000u >> shift & 0xFF, b = 0x00A0FFu >> shift & 0xFF;
            EXPECT_TRUE(channel >= std::min(a, b) && channel <= std::max(a, b)) << x;
        }
        // A channel that overflowed into its neighbour above could show up in this unused top
        // byte.
        EXPECT_EQ(row[x] >> 24, 0u) << x;
    }
    // None is allowed too, for an edge that falls between two target pixels.
    EXPECT_LE(mixed, 1);
}

}  // namespace
