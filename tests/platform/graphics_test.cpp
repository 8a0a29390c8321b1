// Tests of the drawing library: bars, polygons, lines, ellipses, patterns, viewports, pages,
// palette and text placement, checked pixel by pixel on a bare Graphics.
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

// Draws on Graphics objects and compares the pixels stored in their pages with coordinates and
// counts worked out by hand. PixelsOf reduces a page to a Box, the extent and number of the pixels
// of one colour, and Shown picks the page on display. A test sets styles before it draws, since a
// drawing call uses the state set so far, and gives colours that tell outline, fill and background
// apart. The text tests also attach a Recorder, which keeps what the library reports to its
// observer.
struct Box {
    // The extremes start inverted, so that the first pixel found sets all four sides. A box that
    // met no pixel keeps them, and its Width would be -1 - 640 + 1 = -640; check Empty or count
    // before trusting the sides.
    int left = screenWidth, top = screenHeight, right = -1, bottom = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// The bounding box and number of the pixels of a page that have the colour (or, with -1, that
// are not 0).
Box PixelsOf(const PageImage& page, int colour = -1) {
    Box b;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const int p = page.At(x, y);
            // Without a colour the zeros are skipped. Colour 0 itself can be asked for and then
            // counts the background pixels, which the viewport clearing test relies on.
            if (colour < 0 ? p == 0 : p != colour) continue;
            b.left = std::min(b.left, x), b.right = std::max(b.right, x);
            b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            ++b.count;
        }
    return b;
}

// Returns a reference into g, so it must not outlive that object. A pixel drawn on the hidden page
// does not show up here; tests of that page call Page with its number.
const PageImage& Shown(const Graphics& g) {
    return g.Page(g.VisualPage());
}

TEST(GraphicsBar, CornersAreInclusiveInEitherOrder) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // The same rectangle given from its four corners, so both the horizontal and the vertical pair
    // get swapped, alone and together.
    const Case cases[] = {{10, 20, 30, 25}, {30, 25, 10, 20}, {30, 20, 10, 25}, {10, 25, 30, 20}};
    for (const Case& c : cases) {
        Graphics g;
        g.SetFillStyle(FillStyle::Solid, 4);
        g.Bar(c.x1, c.y1, c.x2, c.y2);
        const Box b = PixelsOf(Shown(g), 4);
        EXPECT_EQ(b.left, 10) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_EQ(b.top, 20);
        EXPECT_EQ(b.right, 30);
        EXPECT_EQ(b.bottom, 25);
        // Columns 10 to 30 are 21 and rows 20 to 25 are 6, which makes 126 pixels. The sides alone
        // would not reveal a hole in the bar.
        EXPECT_EQ(b.count, 21 * 6);
    }
}

TEST(GraphicsBar, EmptyFillUsesTheBackgroundAndDrawsNoOutline) {
    Graphics g;
    g.SetFillStyle(FillStyle::Solid, 7);
    // Lays a field of colour 7 under the second bar. On a blank page a bar that draws nothing
    // could not be told from one that writes the background.
    g.Bar(0, 0, 99, 99);
    g.SetBkColor(3);
    g.SetColor(14);
    g.SetFillStyle(FillStyle::Empty, 9);
    g.Bar(10, 10, 20, 20);
    // The bar spans 11 x 11 = 121 pixels, and they take the background colour 3, not the 9 passed
    // with the empty style.
    EXPECT_EQ(PixelsOf(Shown(g), 3).count, 121);
    EXPECT_EQ(PixelsOf(Shown(g), 14).count, 0);
}

TEST(GraphicsViewport, CoordinatesAreRelativeAndClippedWhenClippingIsOn) {
    Graphics g;
    // The viewport is 100 columns by 50 rows, both corners included: its (0, 0) is (100, 50) on
    // the screen and its (99, 49) is (199, 99).
    g.SetViewPort(100, 50, 199, 99, true);
    g.PutPixel(0, 0, 5);
    g.PutPixel(99, 49, 6);
    g.PutPixel(100, 10, 7);  // right of the viewport
    g.PutPixel(-1, 10, 7);
    EXPECT_EQ(Shown(g).At(100, 50), 5);
    EXPECT_EQ(Shown(g).At(199, 99), 6);
    EXPECT_EQ(PixelsOf(Shown(g), 7).count, 0);
    // Reading uses the same relative coordinates as writing, while Page and At work with screen
    // coordinates.
    EXPECT_EQ(g.GetPixel(0, 0), 5);
    EXPECT_EQ(g.GetPixel(99, 49), 6);

    g.SetFillStyle(FillStyle::Solid, 2);
    // Reaches beyond the viewport on all four sides, so each side of the resulting box comes from
    // clipping.
    g.Bar(-1000, -1000, 30000, 30000);
    const Box b = PixelsOf(Shown(g), 2);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.top, 50);
    EXPECT_EQ(b.right, 199);
    EXPECT_EQ(b.bottom, 99);
}

TEST(GraphicsViewport, WithoutClippingDrawingReachesTheScreenEdges) {
    Graphics g;
    g.SetViewPort(100, 50, 199, 99, false);
    g.PutPixel(150, 10, 7);
    // The offset still applies with clipping off: 100 + 150 = 250 and 50 + 10 = 60, which lies
    // right of the viewport's edge at 199.
    EXPECT_EQ(Shown(g).At(250, 60), 7);
    g.SetFillStyle(FillStyle::Solid, 2);
    g.Bar(-30000, -30000, 30000, 30000);
    EXPECT_EQ(PixelsOf(Shown(g), 2).count, screenWidth * screenHeight);
}

TEST(GraphicsViewport, ClearViewPortFillsOnlyTheViewportAndResetsThePosition) {
    Graphics g;
    g.SetFillStyle(FillStyle::Solid, 9);
    // Covers the page with 9 first, so that the pixels of colour 0 counted below can come only
    // from the clearing.
    g.Bar(0, 0, 639, 349);
    g.SetViewPort(10, 10, 19, 19, true);
    // Moves the position off the origin, or the test could not see that ClearViewPort puts it
    // back. From (5, 5) the line below would start at screen (15, 15) and miss (10, 10).
    g.MoveTo(5, 5);
    g.ClearViewPort();
    EXPECT_EQ(PixelsOf(Shown(g), 0).count, 100);
    g.SetColor(4);
    g.LineTo(3, 0);  // from the viewport's origin
    EXPECT_EQ(Shown(g).At(10, 10), 4);
    EXPECT_EQ(Shown(g).At(13, 10), 4);
}

TEST(GraphicsLine, MoveToAndLineToFollowTheCurrentPosition) {
    Graphics g;
    g.SetViewPort(20, 30, 639, 349, true);
    g.SetColor(3);
    g.MoveTo(0, 0);
    g.LineTo(10, 0);
    g.LineTo(10, 5);
    const Box b = PixelsOf(Shown(g), 3);
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.top, 30);
    EXPECT_EQ(b.right, 30);
    EXPECT_EQ(b.bottom, 35);
    // The first line has 11 pixels, x from 0 to 10. The second starts on the last of them, so its
    // 6 pixels add just 5 new ones.
    EXPECT_EQ(b.count, 11 + 5);
}

// A clipped line keeps exactly the pixels the whole line has inside the clip rectangle.
TEST(GraphicsLine, ClippingKeepsThePixelsOfTheWholeLine) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // The lines run along the screen's diagonal, from right to left, nearly flat, nearly upright
    // and exactly at 45 degrees. The last three have end points far outside the screen.
    const Case cases[] = {{0, 0, 639, 349},
                          {639, 3, 2, 340},
                          {-30000, 100, 30000, 250},
                          {300, -30000, 340, 30000},
                          {-30000, -30175, 30000, 29825}};
    for (const Case& c : cases) {
        Graphics whole, clipped;
        // This reference has the screen as its viewport and clipping off, so its coordinates equal
        // the screen's.
        whole.SetViewPort(0, 0, 639, 349, false);
        whole.Line(c.x1, c.y1, c.x2, c.y2);
        clipped.SetViewPort(150, 60, 420, 280, true);
        // Takes the viewport's origin off again, so that both objects draw the same line on the
        // screen. A clipper that shortened the line and restarted from the rounded cut point could
        // step at other columns, and the pixel comparison would show it.
        clipped.Line(c.x1 - 150, c.y1 - 60, c.x2 - 150, c.y2 - 60);
        int inside = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const bool in = x >= 150 && x <= 420 && y >= 60 && y <= 280;
                const int expected = in ? whole.Page(0).At(x, y) : 0;
                ASSERT_EQ(clipped.Page(0).At(x, y), expected)
                    << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << x << "," << y;
                // Counts the line's pixels within the rectangle. Without the check after the
                // loops, two blank pages would pass as equal.
                inside += in && expected;
            }
        EXPECT_GT(inside, 0) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
}

TEST(GraphicsLine, FarEndPointsStayOnTheTrueLine) {
    Graphics g;
    g.Line(320 - 30000, 175 - 15000, 320 + 30000, 175 + 15000);  // y = 175 + (x - 320) / 2
    const Box b = PixelsOf(Shown(g));
    // The loop below judges only pixels that are set, so a blank page has to fail here.
    ASSERT_FALSE(b.Empty());
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (g.Page(0).At(x, y)) {
                // Half a pixel is the rounding error allowed. At x = 321 the true height is 175.5,
                // so row 175 and row 176 both pass.
                EXPECT_LE(std::abs(y - (175 + (x - 320) / 2.0)), 0.5) << x << "," << y;
            }
}

TEST(GraphicsLine, StylesAndThickness) {
    Graphics g;
    g.SetColor(1);
    g.SetLineStyle(LineStyle::Dotted, 0, 1);
    g.Line(0, 10, 31, 10);
    // The line starts at x = 0, so the pattern position equals x. The check below expects x = 0 to
    // 3 drawn and 4 to 7 left blank, which fits a mask read from its highest bit.
    g.SetLineStyle(LineStyle::User, 0xF0F0, 1);
    g.Line(0, 20, 31, 20);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(g.Page(0).At(x, 10) != 0, (x & 3) < 2) << "dotted " << x;
        EXPECT_EQ(g.Page(0).At(x, 20) != 0, (x & 7) < 4) << "user " << x;
    }
    g.SetLineStyle(LineStyle::Solid, 0, 3);
    g.SetColor(2);
    g.Line(100, 100, 200, 110);  // mostly horizontal: neighbours above and below
    g.Line(300, 100, 305, 200);  // mostly vertical: neighbours left and right
    const Box flat = PixelsOf(g.Page(0), 2);
    // Both lines are in this count: 101 columns of 3 pixels and 101 rows of 3 pixels, 606 in all.
    // The extra pixels therefore lie across the main direction and do not overlap along a line.
    EXPECT_EQ(flat.count, 3 * 101 + 3 * 101);
    EXPECT_EQ(g.Page(0).At(100, 99), 2);
    EXPECT_EQ(g.Page(0).At(100, 101), 2);
    EXPECT_EQ(g.Page(0).At(299, 100), 2);
    EXPECT_EQ(g.Page(0).At(301, 100), 2);
}

TEST(GraphicsPolygon, FillsWithTheFillStyleAndOutlinesInTheDrawingColour) {
    Graphics g;
    g.SetFillStyle(FillStyle::Solid, 4);
    g.SetColor(14);
    const Point square[] = {{10, 10}, {50, 10}, {50, 40}, {10, 40}};
    // The four corners are given once, without repeating the first: FillPoly closes the outline
    // itself.
    g.FillPoly(4, square);
    const Box outline = PixelsOf(Shown(g), 14);
    const Box inside = PixelsOf(Shown(g), 4);
    EXPECT_EQ(outline.left, 10);
    EXPECT_EQ(outline.top, 10);
    EXPECT_EQ(outline.right, 50);
    EXPECT_EQ(outline.bottom, 40);
    // The top and bottom rows have 41 pixels each. The two sides add 29 each, as their end pixels
    // already belong to those rows. That makes 140.
    EXPECT_EQ(outline.count, 2 * 41 + 2 * 29);
    // Inside the outline remain 51 - 12 = 39 columns and 41 - 12 = 29 rows.
    EXPECT_EQ(inside.count, 39 * 29);

    // A dotted outline leaves the fill visible in its gaps: the boundary belongs to the fill.
    Graphics d;
    d.SetFillStyle(FillStyle::Solid, 4);
    d.SetColor(14);
    d.SetLineStyle(LineStyle::Dotted, 0, 1);
    d.FillPoly(4, square);
    // The whole square is 41 x 31 = 1271 pixels, the same as 140 + 1131 above. A gap in the dots
    // that showed the page's background would lower the sum.
    EXPECT_EQ(PixelsOf(Shown(d), 4).count + PixelsOf(Shown(d), 14).count, 41 * 31);
}

TEST(GraphicsPolygon, DrawPolyIsOpen) {
    Graphics g;
    const Point corners[] = {{10, 10}, {20, 10}, {20, 20}};
    g.DrawPoly(3, corners);
    // Two sides of 11 pixels share a corner, so 21. A closing side from (20, 20) back to (10, 10)
    // would run through (15, 15), the pixel checked next.
    EXPECT_EQ(PixelsOf(Shown(g)).count, 21);
    EXPECT_EQ(Shown(g).At(15, 15), 0);
}

// A triangle whose corners lie 30,000 pixels away: its long side crosses the screen on the
// diagonal y - 175 = x - 320, and only the part above it is filled.
TEST(GraphicsPolygon, FarCornersFillOnlyTheVisiblePart) {
    Graphics g;
    g.SetFillStyle(FillStyle::Solid, 9);
    // The outline gets the fill's colour, so a row of the triangle reads as one unbroken run.
    g.SetColor(9);
    const Point triangle[] = {
        {320 - 30000, 175 - 30000}, {320 + 30000, 175 + 30000}, {320 + 30000, 175 - 30000}};
    g.FillPoly(3, triangle);
    for (int y = 0; y < screenHeight; ++y) {
        int first = -1;
        // Stops at the first filled pixel of the row; first stays -1 if there is none.
        for (int x = 0; x < screenWidth && first < 0; ++x)
            if (g.Page(0).At(x, y) == 9) first = x;
        // On the diagonal x = y + 145, so row 0 fills from column 145 and row 349 from column 494.
        const int expected = std::max(0, y + 145);
        if (expected >= screenWidth) {
            EXPECT_EQ(first, -1) << "row " << y;
        } else {
            // One column of slack covers the rounding of the slanted edge. The check of the rest
            // of the row then starts at the pixel really found, not at the computed one.
            EXPECT_NEAR(first, expected, 1) << "row " << y;
            for (int x = first; x < screenWidth; ++x)
                ASSERT_EQ(g.Page(0).At(x, y), 9) << x << "," << y;
        }
    }
    // A polygon around the whole screen fills all of it.
    Graphics all;
    all.SetFillStyle(FillStyle::Solid, 3);
    const Point around[] = {{-30000, -30000}, {30000, -29000}, {29000, 30000}, {-30000, 29000}};
    // The four sides pass far outside the screen, so no outline pixel is visible and the count
    // comes from the fill alone.
    all.FillPoly(4, around);
    EXPECT_EQ(PixelsOf(Shown(all), 3).count, screenWidth * screenHeight);
}

// Patterns are anchored at the screen's (0, 0), whatever the viewport; clear bits take the
// background colour.
TEST(GraphicsFill, PatternsFollowTheirBitsFromTheScreenOrigin) {
    const std::uint8_t user[8] = {0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0xAA, 0x55};
    struct Case {
        FillStyle style;
        std::uint8_t rows[8];
    };
    const Case cases[] = {
        {FillStyle::Interleave, {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}},
        {FillStyle::WideDot, {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}},
        {FillStyle::CloseDot, {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
        {FillStyle::User, {0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0xAA, 0x55}},
    };
    for (const Case& c : cases) {
        Graphics g;
        // Neither 13 nor 7 is a multiple of 8. A pattern anchored at the viewport's corner would
        // be shifted against the expected one and fail.
        g.SetViewPort(13, 7, 639, 349, true);
        g.SetBkColor(2);
        // The user pattern brings its own bits and goes in through SetFillPattern, which takes the
        // colour as well; the built-in ones need just their style.
        if (c.style == FillStyle::User)
            g.SetFillPattern(user, 5);
        else
            g.SetFillStyle(c.style, 5);
        g.Bar(0, 0, 40, 30);
        // The bar from (0, 0) to (40, 30) lands on these screen columns and rows, both ends
        // included.
        for (int y = 7; y <= 37; ++y)
            for (int x = 13; x <= 53; ++x) {
                // The row comes from y modulo 8, and the highest bit is the leftmost column. The
                // pixel (13, 7) is decided by rows[7], bit 7 - 5 = 2.
                const bool set = (c.rows[y & 7] >> (7 - (x & 7))) & 1;
                ASSERT_EQ(g.Page(0).At(x, y), set ? 5 : 2)
                    << "style " << static_cast<int>(c.style) << " at " << x << "," << y;
            }
    }
}

TEST(GraphicsShapes, CircleAndPieSliceHeightsFollowTheAspectRatio) {
    int xa = 0, ya = 0;
    Graphics g;
    // Both numbers come back through the arguments. Their ratio of 0.775 is the factor between the
    // horizontal and the vertical radius.
    g.AspectRatio(xa, ya);
    EXPECT_EQ(xa, 7750);
    EXPECT_EQ(ya, 10000);

    struct Case {
        int radius, halfHeight;
    };
    // Half the height is the radius times 0.775, rounded to the nearest: 77.5 gives 78, 51.15
    // gives 51, and 0.775 gives 1. A radius of 0 leaves a single pixel.
    const Case cases[] = {{100, 78}, {66, 51}, {40, 31}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        Graphics circle;
        circle.SetColor(6);
        circle.Circle(320, 175, c.radius);
        const Box b = PixelsOf(Shown(circle), 6);
        EXPECT_EQ(b.Width(), 2 * c.radius + 1) << "circle " << c.radius;
        EXPECT_EQ(b.Height(), 2 * c.halfHeight + 1) << "circle " << c.radius;
        // A box centred on column 320 has sides that add up to 640, whatever its width; rows do
        // the same with 175 and 350.
        EXPECT_EQ(b.left + b.right, 640) << "circle " << c.radius;
        EXPECT_EQ(b.top + b.bottom, 350) << "circle " << c.radius;
        // With radius 0 the one pixel drawn is the centre itself, so an empty centre can be asked
        // for only from larger circles.
        if (c.radius > 1) {
            EXPECT_EQ(Shown(circle).At(320, 175), 0) << "circle " << c.radius;
        }

        Graphics pie;
        pie.SetFillStyle(FillStyle::Solid, 1);
        pie.SetColor(13);
        pie.PieSlice(320, 175, 0, 360, c.radius);
        const Box all = PixelsOf(Shown(pie));
        EXPECT_EQ(all.Width(), 2 * c.radius + 1) << "pie " << c.radius;
        EXPECT_EQ(all.Height(), 2 * c.halfHeight + 1) << "pie " << c.radius;
        // A full turn shows the fill at its centre, so no radius is drawn from there to the rim.
        // At radius 0 the outline's single pixel covers the fill.
        EXPECT_EQ(Shown(pie).At(320, 175), c.radius > 0 ? 1 : 13) << "pie " << c.radius;
    }
}

TEST(GraphicsShapes, PartialPieSliceCoversItsAnglesOnly) {
    Graphics g;
    g.SetFillStyle(FillStyle::Solid, 1);
    // Fill and outline share colour 1, so the box below spans the slice as a whole.
    g.SetColor(1);
    g.PieSlice(320, 175, 0, 90, 50);  // the upper right quarter
    const Box b = PixelsOf(Shown(g), 1);
    EXPECT_EQ(b.left, 320);
    EXPECT_EQ(b.right, 370);
    // Angles run counter-clockwise from the right, so 90 degrees points up. The height is 50 x
    // 0.775 = 38.75, rounded to 39.
    EXPECT_EQ(b.top, 175 - 39);
    EXPECT_EQ(b.bottom, 175);
    EXPECT_EQ(Shown(g).At(340, 160), 1);
}

TEST(GraphicsPages, DrawingOnTheHiddenPageLeavesTheShownOneAndItsCountAlone) {
    Graphics g;
    g.SetActivePage(1);
    // Taken after SetActivePage, so that only the drawing calls lie between the two readings.
    const std::uint64_t before = g.ChangeCount();
    g.SetFillStyle(FillStyle::Solid, 12);
    g.Bar(0, 0, 639, 349);
    g.Line(0, 0, 100, 100);
    g.OutTextXY(10, 10, "hidden");
    EXPECT_EQ(g.ChangeCount(), before);
    EXPECT_TRUE(PixelsOf(g.Page(0)).Empty());
    EXPECT_EQ(PixelsOf(g.Page(1), 12).count > 0, true);

    // Swapping the pages changes what is seen although no pixel was written, so the count has to
    // move.
    g.SetVisualPage(1);
    EXPECT_GT(g.ChangeCount(), before);
    const std::uint64_t shown = g.ChangeCount();
    // Page 1 is now both active and shown; the same kind of call that left the count alone before
    // must now raise it.
    g.PutPixel(5, 5, 3);
    EXPECT_GT(g.ChangeCount(), shown);
    const std::uint64_t drawn = g.ChangeCount();
    // Writes no pixel either, but recolours the shown ones, so a viewer that watches the count has
    // to learn of it.
    g.SetRgbPalette(3, 1, 2, 3);
    EXPECT_GT(g.ChangeCount(), drawn);
}

TEST(GraphicsPalette, ARegisterChangeRecoloursBothPages) {
    Graphics g;
    // PresentRgb fills a buffer the caller owns, one 0xRRGGBB value per pixel, row by row; it
    // needs room for the whole screen.
    std::vector<std::uint32_t> rgb(screenWidth * screenHeight);
    g.PresentRgb(rgb.data());
    EXPECT_EQ(rgb[0], 0x000000u);
    g.PutPixel(0, 0, 15);
    g.PutPixel(1, 0, 6);
    g.PresentRgb(rgb.data());
    EXPECT_EQ(rgb[0], 0xFFFFFFu);
    // Registers hold 6 bits per component, and 0 to 63 is stretched to 0 to 255: 42 becomes AA and
    // 21 becomes 55.
    EXPECT_EQ(rgb[1], 0xAA5500u);  // the default brown: 42, 21, 0

    g.SetActivePage(1);
    // One pixel of colour 5 goes on each page, at different columns, before the register changes.
    // Pages hold colour numbers, so both pixels must follow the register without being redrawn.
    g.PutPixel(0, 0, 5);
    g.SetActivePage(0);
    g.PutPixel(2, 0, 5);
    g.SetRgbPalette(5, 63, 0, 21);
    g.PresentRgb(rgb.data());
    // The new components 63, 0, 21 stretch to FF, 00, 55.
    EXPECT_EQ(rgb[2], 0xFF0055u);
    g.SetVisualPage(1);
    g.PresentRgb(rgb.data());
    EXPECT_EQ(rgb[0], 0xFF0055u);

    // An entry shows the register it is mapped to.
    g.SetPalette(5, 15);
    EXPECT_EQ(g.PaletteColour(5), (PaletteEntry{63, 63, 63}));
    g.PresentRgb(rgb.data());
    EXPECT_EQ(rgb[0], 0xFFFFFFu);
}

TEST(GraphicsReset, RestoresTheDefaults) {
    Graphics g;
    g.SetViewPort(10, 10, 20, 20, true);
    g.SetColor(3);
    g.SetRgbPalette(2, 1, 1, 1);
    g.SetActivePage(1);
    // Lands on the hidden page at screen (10, 10), so the later check shows that Reset wipes that
    // page too.
    g.PutPixel(0, 0, 4);
    g.SetTextStyle(Font::Small, TextDirection::Vertical, 4);
    g.Reset();
    EXPECT_EQ(g.Color(), 15);
    EXPECT_EQ(g.ActivePage(), 0);
    EXPECT_EQ(g.CurrentFont(), Font::Bitmap);
    EXPECT_EQ(g.CurrentTextSize(), 1);
    // Register 2 is back at its default green after the 1, 1, 1 set above.
    EXPECT_EQ(g.PaletteColour(2), (PaletteEntry{0, 42, 0}));
    EXPECT_TRUE(PixelsOf(g.Page(1)).Empty());
    // Under the old viewport with clipping this point would be (610, 310) on the screen and be cut
    // off.
    g.PutPixel(600, 300, 1);  // the viewport is the whole screen again
    EXPECT_EQ(g.Page(0).At(600, 300), 1);
}

// One reported text with the state it was drawn in. The text is an owned copy, because the
// observer receives just a view of characters that belong to the caller.
struct RecordedText {
    int x, y, colour, size, page;
    Font font;
    std::string text;
};
// Collects the library's reports in the order they arrive. Graphics gets its address, so the
// recorder has to exist as long as drawing goes on.
struct Recorder : Graphics::TextObserver {
    std::vector<RecordedText> texts;
    int cleared = 0;
    void TextDrawn(int x, int y, std::string_view text, int colour, Font font, int size,
                   int page) override {
        texts.push_back({x, y, colour, size, page, font, std::string(text)});
    }
    // Counts clearings without telling the pages apart.
    void PageCleared(int) override { ++cleared; }
};

TEST(GraphicsText, CentredTextIsCentredOnItsPoint) {
    struct Case {
        Font font;
        int size;
        TextDirection direction;
    };
    const Case cases[] = {{Font::Small, 4, TextDirection::Horizontal},
                          {Font::Small, 9, TextDirection::Horizontal},
                          {Font::Triplex, 6, TextDirection::Horizontal},
                          {Font::SansSerif, 4, TextDirection::Horizontal},
                          {Font::Gothic, 4, TextDirection::Horizontal},
                          {Font::Bitmap, 2, TextDirection::Horizontal},
                          {Font::Small, 4, TextDirection::Vertical}};
    for (const Case& c : cases) {
        Graphics g;
        g.SetTextStyle(c.font, c.direction, c.size);
        // With both justifications centred, the given point is the middle of the text's box, also
        // when the text is turned.
        g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
        g.OutTextXY(320, 175, "HEIMAT");
        const Box b = PixelsOf(Shown(g));
        const std::string name = "font " + std::to_string(static_cast<int>(c.font)) + " size " +
                                 std::to_string(c.size) + " dir " +
                                 std::to_string(static_cast<int>(c.direction));
        ASSERT_FALSE(b.Empty()) << name;
        // The ink need not fill its cells evenly, as blank columns and rows may differ from side
        // to side; 1.5 pixels allow for that.
        EXPECT_NEAR((b.left + b.right) / 2.0, 320, 1.5) << name;
        EXPECT_NEAR((b.top + b.bottom) / 2.0, 175, 1.5) << name;
        // TextWidth measures along the writing direction, so for vertical text it is compared with
        // the height of the ink.
        const int along = c.direction == TextDirection::Horizontal ? b.Width() : b.Height();
        EXPECT_NEAR(along, g.TextWidth("HEIMAT"), g.TextWidth("H") / 2 + 1) << name;
    }
}

TEST(GraphicsText, JustificationPlacesTheBoxOnThePoint) {
    struct Case {
        TextDirection direction;
        HorizontalJustify h;
        VerticalJustify v;
        int left, right, top, bottom;
    };
    // Bitmap font, size 1: "AB" is a box of 16 x 8 pixels, turned upwards one of 8 x 16.
    constexpr auto across = TextDirection::Horizontal, up = TextDirection::Vertical;
    // Left and Top start the box on the point itself. Right and Bottom end it one pixel before:
    // 100 - 16 = 84 to 99. Centre starts half a box earlier, 100 - 8 = 92. For turned text the
    // same rules apply to the box as it stands on the screen, 8 wide and 16 high.
    const Case cases[] = {
        {across, HorizontalJustify::Left, VerticalJustify::Top, 100, 115, 50, 57},
        {across, HorizontalJustify::Right, VerticalJustify::Bottom, 84, 99, 42, 49},
        {across, HorizontalJustify::Centre, VerticalJustify::Centre, 92, 107, 46, 53},
        {up, HorizontalJustify::Left, VerticalJustify::Top, 100, 107, 50, 65},
        {up, HorizontalJustify::Right, VerticalJustify::Bottom, 92, 99, 34, 49},
        {up, HorizontalJustify::Centre, VerticalJustify::Centre, 96, 103, 42, 57}};
    for (const Case& c : cases) {
        Graphics g;
        g.SetTextJustify(c.h, c.v);
        g.SetTextStyle(Font::Bitmap, c.direction, 0);
        g.SetFillStyle(FillStyle::Solid, 15);
        // These hold for the turned cases too: the measures stay 16 along the text and 8 across
        // it.
        EXPECT_EQ(g.TextWidth("AB"), 16);
        EXPECT_EQ(g.TextHeight("AB"), 8);
        // Two characters, as many as in "AB", so the ink's box equals the measured one.
        g.OutTextXY(100, 50, "\xDB\xDB");  // full blocks fill the cell
        const Box b = PixelsOf(Shown(g));
        const std::string name = std::to_string(static_cast<int>(c.direction)) + " " +
                                 std::to_string(static_cast<int>(c.h)) + " " +
                                 std::to_string(static_cast<int>(c.v));
        EXPECT_EQ(b.left, c.left) << name;
        EXPECT_EQ(b.right, c.right) << name;
        EXPECT_EQ(b.top, c.top) << name;
        EXPECT_EQ(b.bottom, c.bottom) << name;
    }
}

TEST(GraphicsText, SmallFontAtSizeFourFitsRowsEightPixelsApart) {
    Graphics g;
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    EXPECT_EQ(g.TextHeight("E"), 6);
    for (char c : std::string("AEHMNOU0123456789")) {
        const int w = g.TextWidth(std::string(1, c));
        // Narrow limits on the advance, so that columns laid out for this font neither collide nor
        // drift apart.
        EXPECT_GE(w, 4) << c;
        EXPECT_LE(w, 7) << c;
    }
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Centre);
    g.SetColor(1);
    g.OutTextXY(10, 100, "HEBEL");
    g.SetColor(2);
    g.OutTextXY(10, 108, "HEBEL");
    const Box upper = PixelsOf(Shown(g), 1), lower = PixelsOf(Shown(g), 2);
    EXPECT_EQ(upper.Height(), 6);   // capitals from their top to the baseline fill the cell
    // Half the height of 6 is taken off, giving 97, and capitals start one row below that, at 98.
    // The second text sits 8 rows lower, at 106 to 111, which leaves rows 104 and 105 free.
    EXPECT_EQ(upper.top, 100 - 2);  // centred: the rows 98 to 103
    EXPECT_LT(upper.bottom, lower.top);
    // Sizes scale linearly: size 8 is twice size 4.
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 8);
    EXPECT_EQ(g.TextHeight("E"), 12);
}

// Every character of the stroked faces, at the sizes the programs write them, stays in its
// cell. Under top justification at y a capital fills the rows y + 1 to y + height (its
// baseline), and no letter or digit rises above them; the ink of every character keeps off
// the first column of its cell and stays within its advance, so neighbours keep a free column
// between them (a cell of one column has room only for the ink).
TEST(GraphicsText, StrokedCharactersStayInTheirCells) {
    struct Case {
        Font font;
        int size;
    };
    const Case cases[] = {{Font::Small, 1},   {Font::Small, 2},   {Font::Small, 3},
                          {Font::Small, 4},   {Font::Small, 5},   {Font::Small, 6},
                          {Font::Small, 7},   {Font::Small, 8},   {Font::Small, 9},
                          {Font::Triplex, 4}, {Font::Triplex, 6}, {Font::SansSerif, 4},
                          {Font::Gothic, 4}};
    std::vector<std::uint8_t> characters;
    // The printable ASCII characters after the space, which has no ink and would fail the check
    // for an empty box.
    for (int c = 33; c < 127; ++c) characters.push_back(static_cast<std::uint8_t>(c));
    // Converts the UTF-8 literal to one CP437 byte per character, so each byte can be drawn and
    // named by itself.
    const auto marked = Cp437<16>("äöüÄÖÜß°");
    for (int i = 0; i < marked.Length(); ++i) characters.push_back(marked[i]);
    constexpr int x = 100, y = 100;
    // Looks at a window of 101 x 121 pixels instead of the whole page, since this runs for every
    // character at every size. Ink outside the window would go unnoticed.
    const auto inkOf = [](const Graphics& g) {  // the pixels near (x, y)
        Box b;
        for (int py = y - 60; py <= y + 60; ++py)
            for (int px = x - 20; px <= x + 80; ++px) {
                if (Shown(g).At(px, py) == 0) continue;
                b.left = std::min(b.left, px), b.right = std::max(b.right, px);
                b.top = std::min(b.top, py), b.bottom = std::max(b.bottom, py);
                ++b.count;
            }
        return b;
    };
    for (const Case& c : cases) {
        Graphics g;
        g.SetTextStyle(c.font, TextDirection::Horizontal, c.size);
        const int height = g.TextHeight("H");
        const std::string face =
            "font " + std::to_string(static_cast<int>(c.font)) + " size " + std::to_string(c.size);
        g.OutTextXY(x, y, "H");
        const Box capital = inkOf(g);
        // The capital sets the measure for its face: the row y stays free, and its last row is the
        // baseline at y + height.
        EXPECT_EQ(capital.top, y + 1) << face;
        EXPECT_EQ(capital.bottom, y + height) << face;
        for (std::uint8_t ch : characters) {
            const std::string text(1, static_cast<char>(ch));
            // Removes the previous character's ink, which would widen the next box. The text style
            // set before the loop stays in force.
            g.ClearDevice();
            g.OutTextXY(x, y, text);
            const Box b = inkOf(g);
            const int advance = g.TextWidth(text);
            const std::string name = face + " byte " + std::to_string(ch);
            ASSERT_FALSE(b.Empty()) << name;
            // In the default C locale this holds for ASCII letters and digits only, so umlauts,
            // whose marks may stand above the capitals, are left out. The byte is unsigned, as
            // isalnum requires for values above 127.
            if (std::isalnum(ch)) {
                EXPECT_GE(b.top, y + 1) << name;
            }
            EXPECT_GE(b.left, advance >= 2 ? x + 1 : x) << name;
            // The next character's cell begins at x + advance, so ink may reach the column before
            // it. An advance of 0 still allows column x.
            EXPECT_LE(b.right, x + std::max(advance - 1, 0)) << name;
        }
    }
}

TEST(GraphicsText, UmlautsAndSignsAreDrawnAndDifferFromTheirBase) {
    const Font fonts[] = {Font::Triplex, Font::Small, Font::SansSerif, Font::Gothic, Font::Bitmap};
    // Pairs of a marked letter and its plain form: even indexes hold the marked one, and the loop
    // moves on by two.
    const auto pairs = Cp437<16>("äaöoüuÄAÖOÜUßs");
    for (Font f : fonts) {
        for (int i = 0; i + 1 < pairs.Length(); i += 2) {
            Graphics marked, plain;
            for (Graphics* g : {&marked, &plain}) {
                g->SetTextStyle(f, TextDirection::Horizontal, f == Font::Bitmap ? 1 : 4);
                // Bottom justification puts both letters on the same baseline, so a difference at
                // the top comes from the marks.
                g->SetTextJustify(HorizontalJustify::Left, VerticalJustify::Bottom);
            }
            marked.OutTextXY(100, 100, std::string(1, static_cast<char>(pairs[i])));
            plain.OutTextXY(100, 100, std::string(1, static_cast<char>(pairs[i + 1])));
            const Box m = PixelsOf(Shown(marked)), p = PixelsOf(Shown(plain));
            const std::string name =
                "font " + std::to_string(static_cast<int>(f)) + " byte " + std::to_string(pairs[i]);
            ASSERT_FALSE(m.Empty()) << name;
            EXPECT_NE(marked.Page(0).pixels, plain.Page(0).pixels) << name;
            // The bitmap font is left out, and so is the sharp s, which has no mark above it. For
            // those pairs differing pixels are enough.
            if (f != Font::Bitmap && pairs[i + 1] != 's') {
                EXPECT_LT(m.top, p.top) << name;  // the marks stand above the letter
            }
        }
        for (const char* sign : {"\xF8", "\xFD"}) {  // degree, superscript two
            Graphics g;
            g.SetTextStyle(f, TextDirection::Horizontal, f == Font::Bitmap ? 1 : 4);
            g.OutTextXY(100, 100, sign);
            EXPECT_FALSE(PixelsOf(Shown(g)).Empty()) << static_cast<int>(f);
        }
    }
}

TEST(GraphicsText, DrawnTextsAreReportedAtTheirScreenPoint) {
    Graphics g;
    Recorder recorder;
    g.SetTextObserver(&recorder);
    g.SetViewPort(426, 172, 639, 349, true);
    g.SetActivePage(1);
    g.SetColor(13);
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.OutTextXY(10, 20, "Zeit:");
    // Must stop the test if nothing was reported, since the next line takes the first element.
    ASSERT_EQ(recorder.texts.size(), 1u);
    const RecordedText& t = recorder.texts[0];
    // The report gives the screen point, 426 + 10 = 436 and 172 + 20 = 192, not the viewport's. It
    // arrives although page 1 is hidden.
    EXPECT_EQ(t.x, 436);
    EXPECT_EQ(t.y, 192);
    EXPECT_EQ(t.text, "Zeit:");
    EXPECT_EQ(t.colour, 13);
    EXPECT_EQ(t.font, Font::Small);
    EXPECT_EQ(t.size, 4);
    EXPECT_EQ(t.page, 1);

    g.ClearDevice();
    EXPECT_EQ(recorder.cleared, 1);
}

TEST(GraphicsText, OutTextMovesOnOnlyWhenLeftJustifiedAndHorizontal) {
    Graphics g;
    Recorder recorder;
    g.SetTextObserver(&recorder);
    g.SetTextStyle(Font::Bitmap, TextDirection::Horizontal, 1);
    g.MoveTo(10, 10);
    g.OutText("abc");
    g.OutText("d");
    // From here on the position stays where the left-justified texts left it.
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    g.OutText("e");
    g.OutText("f");
    ASSERT_EQ(recorder.texts.size(), 4u);
    // Three characters of 8 pixels move the position from 10 to 34, and one more to 42. The
    // centred texts both report 42: the point they were given, not their left edge.
    EXPECT_EQ(recorder.texts[1].x, 34);
    EXPECT_EQ(recorder.texts[2].x, 42);
    EXPECT_EQ(recorder.texts[3].x, 42);
}

TEST(GraphicsText, TextIsClippedToTheViewport) {
    Graphics g;
    g.SetViewPort(100, 100, 140, 140, true);
    g.SetTextStyle(Font::Triplex, TextDirection::Horizontal, 10);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    // The centre is (120, 120) on the screen, the middle of the viewport.
    g.OutTextXY(20, 20, "WWWW");
    const Box b = PixelsOf(Shown(g));
    // An empty box would meet the limits below partly by its start values, so ink is required
    // first.
    ASSERT_FALSE(b.Empty());
    EXPECT_GE(b.left, 100);
    EXPECT_LE(b.right, 140);
    EXPECT_GE(b.top, 100);
    EXPECT_LE(b.bottom, 140);
}

}  // namespace
