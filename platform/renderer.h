// The rasteriser below the drawing library: spans, lines, polygons, ellipses and glyphs on one
// page of palette indices, each clipped to a rectangle before any pixel is set.
//
// Coordinates here are screen pixels held in 64 bits, so callers may pass anything an int
// holds; all interpolation is exact integer arithmetic (128-bit where products could
// overflow). Nothing here allocates except FillPolygon for polygons beyond its preallocated
// capacity.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"

// A clip rectangle, corners inclusive, in screen pixels; empty when left > right or top > bottom.
struct ClipRect {
    int left = 0, top = 0, right = screenWidth - 1, bottom = screenHeight - 1;
};

// How areas are painted: an 8 x 8 pattern anchored at the screen's (0, 0), one byte per row,
// most significant bit left; a set bit takes `colour`, a clear bit `background`.
struct AreaPaint {
    std::array<std::uint8_t, 8> pattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::uint8_t colour = 15;
    std::uint8_t background = 0;
};

// How lines are drawn: a 16-pixel on/off pattern (most significant bit first, restarting at
// each line's first pixel) and a thickness of 1 or 3 pixels.
struct LinePaint {
    std::uint8_t colour = 15;
    std::uint16_t pattern = 0xFFFF;
    int thickness = 1;
};

struct Point64 {
    std::int64_t x = 0, y = 0;
};

// Drawing on one page through one clip rectangle.
class Raster {
public:
    Raster(PageImage& page, ClipRect clip) : pixels(page.pixels.data()), clip(clip) {}

    void Pixel(std::int64_t x, std::int64_t y, std::uint8_t colour);
    // Row y from x1 to x2 inclusive (either order).
    void Span(std::int64_t y, std::int64_t x1, std::int64_t x2, const AreaPaint& paint);
    void Bar(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
             const AreaPaint& paint);
    // A straight line with its end points, in the line paint (thickness 3: the line and its two
    // neighbours across the major axis).
    void Line(Point64 a, Point64 b, const LinePaint& paint);
    // A thin line whose pixels take the area paint (the boundary of a filled polygon).
    void AreaLine(Point64 a, Point64 b, const AreaPaint& paint);
    // The outline of the ellipse with radii rx, ry about c, and its filling.
    void EllipseOutline(Point64 c, std::int64_t rx, std::int64_t ry, std::uint8_t colour);
    void EllipseFill(Point64 c, std::int64_t rx, std::int64_t ry, const AreaPaint& paint);
    // The same restricted to the angles from startDeg counter-clockwise to endDeg (screen y
    // pointing down, 0 degrees at 3 o'clock); the span is 0 < span < 360.
    void ArcOutline(Point64 c, std::int64_t rx, std::int64_t ry, double startDeg, double spanDeg,
                    std::uint8_t colour);
    void SectorFill(Point64 c, std::int64_t rx, std::int64_t ry, double startDeg, double spanDeg,
                    const AreaPaint& paint);

private:
    template <typename Plot>
    void Walk(Point64 a, Point64 b, std::uint16_t pattern, Plot plot);
    std::uint8_t* pixels;
    ClipRect clip;
};

// Fills a polygon by the even-odd rule at pixel centres, with its boundary pixels included.
// Keeps its edge table between calls, so filling does not allocate.
class PolygonFiller {
public:
    PolygonFiller();
    void Fill(Raster& raster, const ClipRect& clip, const Point64* points, int count,
              const AreaPaint& paint);

private:
    struct Edge {
        std::int64_t yTop, yEnd;  // rows yTop .. yEnd - 1 cross this edge
        std::int64_t xTop;        // x at the top corner
        std::int64_t dx, dy;      // extent, dy > 0
        std::int64_t q, rem;      // running offset from xTop and remainder (of 2 dy)
        std::int64_t stepQ, stepR;
    };
    std::vector<Edge> edges;
    std::vector<std::int64_t> crossings;
};

// Everything the drawing library keeps: the pages, the palette and the current settings.
class Renderer {
public:
    Renderer();

    std::array<PageImage, 2> pages;
    int activePage = 0, visualPage = 0;
    std::array<PaletteEntry, 16> registers{};
    std::array<std::uint8_t, 16> entryRegister{};

    int viewX1 = 0, viewY1 = 0, viewX2 = screenWidth - 1, viewY2 = screenHeight - 1;
    bool viewClip = true;
    int colour = 15, background = 0;
    FillStyle fillStyle = FillStyle::Solid;
    int fillColour = 15;
    std::array<std::uint8_t, 8> userPattern{};
    LineStyle lineStyle = LineStyle::Solid;
    std::uint16_t userLinePattern = 0xFFFF;
    int thickness = 1;
    Font font = Font::Bitmap;
    TextDirection direction = TextDirection::Horizontal;
    int textSize = 1;
    HorizontalJustify horizontal = HorizontalJustify::Left;
    VerticalJustify vertical = VerticalJustify::Top;
    int currentX = 0, currentY = 0;  // viewport-relative

    Graphics::TextObserver* observer = nullptr;
    std::uint64_t changes = 0;
    PolygonFiller filler;
    std::vector<Point64> corners;  // a polygon's corners moved to the screen, kept for reuse
};
