// The drawing library over the rasteriser: pages, palette, viewport, styles, shapes and text.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "platform/renderer.h"

namespace {

// The adapter's 16 colours at start, as 6-bit red, green, blue.
constexpr PaletteEntry defaultRegisters[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// The fill patterns 2..11, rows top to bottom, most significant bit left.
constexpr std::uint8_t fillPatterns[12][8] = {
    {},                                                 // empty (not used: background)
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},   // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},   // line: horizontal bands
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},   // light slash: thin ///
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},   // slash: thick ///
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},   // back slash: thick \\\.
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},   // light back slash: thin \\\.
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},   // hatch: a square grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},   // cross hatch: a diagonal grid
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},   // interleave: 2 x 1 checks
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},   // wide dots: 1 in 32, staggered
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}};  // close dots: 1 in 8, staggered

// The line patterns of the styles dotted, centre (dash and dot) and dashed.
constexpr std::uint16_t dottedLine = 0xCCCC, centreLine = 0xFE38, dashedLine = 0xF8F8;

// As a ratio, 7750 / 10000 means one step across counts as 0.775 of a step down. VerticalRadius
// and AspectRatio both use this pair, so a change here alters circles, slices and what callers are
// told together.
constexpr int xAspect = 7750, yAspect = 10000;

// Rounds a / b to the nearest integer, halves upwards (b > 0).
std::int64_t RoundDiv(std::int64_t a, std::int64_t b) {
    // This takes the floor of (2a + b) / 2b. Integer division truncates towards zero, so a
    // negative n is negated, divided rounding up and negated again. RoundDiv(-3, 2) has n = -4 and
    // d = 4 and gives -1; RoundDiv(-7, 4) has n = -10 and d = 8 and gives -2.
    const std::int64_t n = 2 * a + b, d = 2 * b;
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// Graphics stores the text size exactly as the caller gave it, so the limit is applied here, when
// the text is measured or drawn.
int ClampedSize(int size) {
    return std::clamp(size, 1, 10);
}

// The vertical radius of a circle of horizontal radius r on this screen.
std::int64_t VerticalRadius(std::int64_t r) {
    // For r = 100 the quotient is 77.5, which rounds up to 78.
    return RoundDiv(r * xAspect, yAspect);
}

// Text metrics of one face and size: pixels = design units * num / den.
struct TextScale {
    bool bitmap;
    int font;
    // Stroked faces only; a bitmap scale carries 1 / 1, and its users test the bitmap flag before
    // they reach these.
    std::int64_t num, den;
    int cell;  // bitmap: pixels per glyph pixel
};

// The font metrics hold for size 4, hence the 4 in the denominator. A face with 2 / 7 at size 4
// gives 8 / 28, so 21 units become 6 pixels; at size 2 it gives 4 / 28 and 3 pixels.
TextScale ScaleOf(Font font, int size) {
    const int s = ClampedSize(size);
    if (font == Font::Bitmap) return {true, 0, 1, 1, s};
    const int f = static_cast<int>(font);
    const StrokeFontMetrics m = StrokedFontMetrics(f);
    return {false, f, static_cast<std::int64_t>(s) * m.scaleNum, 4 * m.scaleDen, 0};
}

int Advance(const TextScale& t, std::uint8_t c) {
    if (t.bitmap) return 8 * t.cell;
    return static_cast<int>(RoundDiv(StrokedGlyph(t.font, c).advance * t.num, t.den));
}

// Adds up advances already rounded per glyph, the same ones OutTextXY moves its pen by, so the
// measured width is exactly where the pen ends. Rounding the sum once instead could leave
// justified text a few pixels off.
int Width(const TextScale& t, std::string_view text) {
    int w = 0;
    for (char c : text) w += Advance(t, static_cast<std::uint8_t>(c));
    return w;
}

// Counts only from the baseline to the capital top, so the descenders of stroked faces hang below
// the box that justification uses.
int Height(const TextScale& t) {
    if (t.bitmap) return 8 * t.cell;
    return static_cast<int>(RoundDiv(StrokedFontMetrics(t.font).capHeight * t.num, t.den));
}

// Where the points of a stroked glyph land in its cell: pixels right of and below the pen,
// which stands on the baseline at the cell's bottom row. Small letters and descenders keep the
// face's scale; what lies between the small letters' height and the capitals' is fitted so
// that a capital fills the text's height from the baseline up, and texts stay within the rows
// their justification gives them; accents above keep the scale again. The ink lies from the
// cell's second column to its last, which keeps a free column between neighbours; a glyph too
// wide for that is narrowed to fit.
struct GlyphPlacement {
    std::int64_t xNum, xDen, xFrom, xShift;  // x: (x - xFrom) * xNum / xDen + xShift, rounded
    bool narrowed;                           // halves round down, else up
    std::int64_t num, den;                   // the face's scale
    int xHeight, capHeight;                  // design units
    std::int64_t xRow, capRow;               // pixels above the baseline

    std::int64_t X(int x) const {
        const std::int64_t a = (x - xFrom) * xNum;
        return (narrowed ? -RoundDiv(-a, xDen) : RoundDiv(a, xDen)) + xShift;
    }
    std::int64_t Y(int y) const {
        if (y >= -xHeight) return RoundDiv(y * num, den);
        if (y >= -capHeight)
            return -xRow + RoundDiv((y + xHeight) * (capRow - xRow), capHeight - xHeight);
        return -capRow + RoundDiv((y + capHeight) * num, den);
    }
};

// The placement a face's glyphs share at a scale: its rows, and x at the face's scale.
GlyphPlacement FacePlacement(const TextScale& t) {
    const StrokeFontMetrics m = StrokedFontMetrics(t.font);
    GlyphPlacement p{t.num, t.den, 0, 0, false, t.num, t.den, m.xHeight, m.capHeight, 0, 0};
    p.xRow = RoundDiv(m.xHeight * t.num, t.den);
    p.capRow = std::max<std::int64_t>(Height(t) - 1, p.xRow);
    return p;
}

// The face's placement fitted to one glyph's ink and its cell of `advance` pixels.
GlyphPlacement PlaceGlyph(GlyphPlacement p, const StrokeGlyph& g, int advance) {
    const std::int64_t first = advance >= 2 ? 1 : 0;
    const std::int64_t last = std::max<std::int64_t>(first, advance - 1);
    const std::int64_t left = p.X(g.inkLeft), right = p.X(g.inkRight);
    if (right - left <= last - first) {
        if (left < first) p.xShift = first - left;
        if (right + p.xShift > last) p.xShift = last - right;
    } else {
        p.xNum = last - first;
        p.xDen = g.inkRight - g.inkLeft;
        p.xFrom = g.inkLeft;
        p.xShift = first;
        p.narrowed = true;
    }
    return p;
}

}  // namespace

Graphics::Graphics() : renderer(std::make_unique<Renderer>()) {
    Reset();
}

// Defined here because deleting through a unique_ptr needs the complete Renderer type, which
// renderer.h supplies.
Graphics::~Graphics() = default;

namespace {

// Limits the viewport to the screen; with clipping off the ClipRect defaults stand. A viewport
// wholly off the screen gives left > right or top > bottom, a rectangle that no point passes in
// GetPixel.
ClipRect ClipOf(const Renderer& r) {
    ClipRect c;
    if (r.viewClip) {
        c.left = std::max(r.viewX1, 0);
        c.top = std::max(r.viewY1, 0);
        c.right = std::min(r.viewX2, screenWidth - 1);
        c.bottom = std::min(r.viewY2, screenHeight - 1);
    }
    return c;
}

// Built afresh for each drawing call, since the active page and the viewport may change between
// calls.
Raster ActiveRaster(Renderer& r) {
    return Raster(r.pages[r.activePage], ClipOf(r));
}

// Screen point of a viewport point.
Point64 ToScreen(const Renderer& r, std::int64_t x, std::int64_t y) {
    // The sums are made in 64 bits, so coordinates near the limits of int cannot overflow when the
    // viewport origin is added.
    return {x + r.viewX1, y + r.viewY1};
}

AreaPaint FillPaint(const Renderer& r) {
    AreaPaint p;
    p.colour = static_cast<std::uint8_t>(r.fillColour);
    p.background = static_cast<std::uint8_t>(r.background);
    // The table has rows 0 to 11 only, so the user style must be caught before the table is
    // indexed.
    const int style = static_cast<int>(r.fillStyle);
    if (r.fillStyle == FillStyle::User)
        p.pattern = r.userPattern;
    else
        std::copy(fillPatterns[style], fillPatterns[style] + 8, p.pattern.begin());
    return p;
}

LinePaint DrawPaint(const Renderer& r) {
    LinePaint p;
    p.colour = static_cast<std::uint8_t>(r.colour);
    p.thickness = r.thickness;
    switch (r.lineStyle) {
        case LineStyle::Solid: p.pattern = 0xFFFF; break;
        case LineStyle::Dotted: p.pattern = dottedLine; break;
        case LineStyle::Centre: p.pattern = centreLine; break;
        case LineStyle::Dashed: p.pattern = dashedLine; break;
        case LineStyle::User: p.pattern = r.userLinePattern; break;
    }
    return p;
}

// Drawing on the shown page is visible at once.
void Drawn(Renderer& r) {
    // Drawing on the hidden page is not counted here; SetVisualPage counts the change when that
    // page is brought up. The count goes up even if clipping left no pixel altered.
    if (r.activePage == r.visualPage) ++r.changes;
}

// Does not touch the change count, so callers that alter the shown page must do that themselves,
// as Reset and ClearDevice do.
void ClearPage(Renderer& r, int page) {
    r.pages[page].pixels.fill(static_cast<std::uint8_t>(r.background));
    if (r.observer) r.observer->PageCleared(page);
}

}  // namespace

// Puts back the whole drawing state except the observer, which stays registered and hears of both
// pages being cleared.
void Graphics::Reset() {
    Renderer& r = *renderer;
    r.activePage = r.visualPage = 0;
    // Colours go through two tables: a pixel holds an entry, the entry names a register, and the
    // register holds the colour. At the start entry i names register i.
    for (int i = 0; i < 16; ++i) {
        r.registers[i] = defaultRegisters[i];
        r.entryRegister[i] = static_cast<std::uint8_t>(i);
    }
    r.viewX1 = r.viewY1 = 0;
    r.viewX2 = screenWidth - 1;
    r.viewY2 = screenHeight - 1;
    r.viewClip = true;
    r.colour = 15;
    r.background = 0;
    r.fillStyle = FillStyle::Solid;
    r.fillColour = 15;
    r.userPattern.fill(0xFF);
    r.lineStyle = LineStyle::Solid;
    r.userLinePattern = 0xFFFF;
    r.thickness = 1;
    r.font = Font::Bitmap;
    r.direction = TextDirection::Horizontal;
    r.textSize = 1;
    r.horizontal = HorizontalJustify::Left;
    r.vertical = VerticalJustify::Top;
    r.currentX = r.currentY = 0;
    // The pages are filled with r.background, so this must come after the background has been set
    // to 0 above.
    ClearPage(r, 0);
    ClearPage(r, 1);
    // The count is raised rather than reset, so a caller comparing it with a remembered value
    // still sees a change.
    ++r.changes;
}

void Graphics::SetActivePage(int page) {
    // Other numbers are ignored, which keeps activePage a valid index for the drawing methods that
    // use it unchecked.
    if (page == 0 || page == 1) renderer->activePage = page;
}

void Graphics::SetVisualPage(int page) {
    if (page != 0 && page != 1) return;
    // Compared before the assignment, so selecting the page already shown counts as no change.
    if (renderer->visualPage != page) ++renderer->changes;
    renderer->visualPage = page;
}

int Graphics::ActivePage() const {
    return renderer->activePage;
}
int Graphics::VisualPage() const {
    return renderer->visualPage;
}
const PageImage& Graphics::Page(int page) const {
    // A reference must be returned for whatever number comes in, so only the lowest bit counts: 2
    // gives page 0 and 3 gives page 1.
    return renderer->pages[page & 1];
}

void Graphics::SetRgbPalette(int reg, int red, int green, int blue) {
    if (reg < 0 || reg > 15) return;
    // Values wrap rather than saturate: 63 stays 63, but 64 becomes 0. No pixel is rewritten; the
    // new colour appears when PresentRgb next builds its table.
    renderer->registers[reg] = {static_cast<std::uint8_t>(red & 63),
                                static_cast<std::uint8_t>(green & 63),
                                static_cast<std::uint8_t>(blue & 63)};
    ++renderer->changes;
}

void Graphics::SetPalette(int entry, int reg) {
    // Both numbers are checked because each later serves as an index, the entry here and the
    // register in PaletteColour and PresentRgb.
    if (entry < 0 || entry > 15 || reg < 0 || reg > 15) return;
    renderer->entryRegister[entry] = static_cast<std::uint8_t>(reg);
    ++renderer->changes;
}

PaletteEntry Graphics::PaletteColour(int entry) const {
    return renderer->registers[renderer->entryRegister[entry & 15]];
}

// A viewport with its corners in the wrong order is refused and changes nothing; one reaching
// beyond the screen keeps its origin and clips at the screen's edge.
void Graphics::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    // Equal corners are accepted and give a viewport one pixel wide or high.
    if (x1 > x2 || y1 > y2) return;
    Renderer& r = *renderer;
    r.viewX1 = x1;
    r.viewY1 = y1;
    r.viewX2 = x2;
    r.viewY2 = y2;
    r.viewClip = clip;
    // The current position is relative to the viewport, so it goes back to the new origin.
    r.currentX = r.currentY = 0;
}

// The viewport corners are already screen coordinates and are not passed through ToScreen. The bar
// takes the background colour and the default pattern of AreaPaint, so the current fill style
// plays no part.
void Graphics::ClearViewPort() {
    Renderer& r = *renderer;
    AreaPaint paint;
    paint.colour = static_cast<std::uint8_t>(r.background);
    Raster(r.pages[r.activePage], ClipRect{}).Bar(r.viewX1, r.viewY1, r.viewX2, r.viewY2, paint);
    r.currentX = r.currentY = 0;
    // The observer is told only when the viewport covers the whole screen, because its message
    // stands for a whole page.
    if (r.observer && r.viewX1 <= 0 && r.viewY1 <= 0 && r.viewX2 >= screenWidth - 1 &&
        r.viewY2 >= screenHeight - 1)
        r.observer->PageCleared(r.activePage);
    Drawn(r);
}

// Besides clearing the active page this drops the viewport back to the full, clipped screen.
// Colours, styles and text settings are kept.
void Graphics::ClearDevice() {
    Renderer& r = *renderer;
    r.viewX1 = r.viewY1 = 0;
    r.viewX2 = screenWidth - 1;
    r.viewY2 = screenHeight - 1;
    r.viewClip = true;
    r.currentX = r.currentY = 0;
    ClearPage(r, r.activePage);
    Drawn(r);
}

void Graphics::AspectRatio(int& x, int& y) const {
    x = xAspect;
    y = yAspect;
}

void Graphics::SetColor(int colour) {
    // Only the low four bits count, so 16 gives 0 and -1 gives 15.
    renderer->colour = colour & 15;
}
int Graphics::Color() const {
    return renderer->colour;
}
void Graphics::SetBkColor(int colour) {
    // Pixels already drawn keep their entry; the new background shows in later clears and fills.
    renderer->background = colour & 15;
}

void Graphics::SetFillStyle(FillStyle style, int colour) {
    const int s = static_cast<int>(style);
    // Selecting the user style here brings back the pattern last given to SetFillPattern, or all
    // ones after Reset.
    if (s < 0 || s > 12) return;
    renderer->fillStyle = style;
    renderer->fillColour = colour & 15;
}

void Graphics::SetFillPattern(const std::uint8_t pattern[8], int colour) {
    // Eight bytes are copied, so the caller's array need not outlive the call.
    std::copy(pattern, pattern + 8, renderer->userPattern.begin());
    renderer->fillStyle = FillStyle::User;
    renderer->fillColour = colour & 15;
}

// Thickness 3 is the thick line; any other value draws thin lines.
void Graphics::SetLineStyle(LineStyle style, std::uint16_t pattern, int thickness) {
    const int s = static_cast<int>(style);
    if (s < 0 || s > 4) return;
    renderer->lineStyle = style;
    // The pattern argument matters for the user style alone; other styles leave the stored pattern
    // as it was.
    if (style == LineStyle::User) renderer->userLinePattern = pattern;
    renderer->thickness = thickness == 3 ? 3 : 1;
}

void Graphics::Bar(int x1, int y1, int x2, int y2) {
    Renderer& r = *renderer;
    const Point64 a = ToScreen(r, x1, y1), b = ToScreen(r, x2, y2);
    ActiveRaster(r).Bar(a.x, a.y, b.x, b.y, FillPaint(r));
    Drawn(r);
}

void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
    Renderer& r = *renderer;
    Raster raster = ActiveRaster(r);
    const LinePaint paint = DrawPaint(r);
    const Point64 a = ToScreen(r, x1, y1), b = ToScreen(r, x2, y1), c = ToScreen(r, x2, y2),
                  d = ToScreen(r, x1, y2);
    // The sides run round the rectangle, each starting at the corner where the last one ended.
    raster.Line(a, b, paint);
    raster.Line(b, c, paint);
    raster.Line(c, d, paint);
    raster.Line(d, a, paint);
    Drawn(r);
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
    Renderer& r = *renderer;
    ActiveRaster(r).Line(ToScreen(r, x1, y1), ToScreen(r, x2, y2), DrawPaint(r));
    Drawn(r);
}

void Graphics::MoveTo(int x, int y) {
    renderer->currentX = x;
    renderer->currentY = y;
}

void Graphics::LineTo(int x, int y) {
    // Line leaves the current position alone, so it is moved separately afterwards.
    Line(renderer->currentX, renderer->currentY, x, y);
    MoveTo(x, y);
}

void Graphics::PutPixel(int x, int y, int colour) {
    Renderer& r = *renderer;
    const Point64 p = ToScreen(r, x, y);
    ActiveRaster(r).Pixel(p.x, p.y, static_cast<std::uint8_t>(colour & 15));
    Drawn(r);
}

int Graphics::GetPixel(int x, int y) const {
    const Renderer& r = *renderer;
    const Point64 p = ToScreen(r, x, y);
    const ClipRect c = ClipOf(r);
    // The test comes before the narrowing to int and the page access. A point outside the clip
    // reads as 0, which a caller cannot tell from a pixel of entry 0.
    if (p.x < c.left || p.x > c.right || p.y < c.top || p.y > c.bottom) return 0;
    return r.pages[r.activePage].At(static_cast<int>(p.x), static_cast<int>(p.y));
}

void Graphics::DrawPoly(int count, const Point* points) {
    if (count < 1 || points == nullptr) return;
    Renderer& r = *renderer;
    Raster raster = ActiveRaster(r);
    const LinePaint paint = DrawPaint(r);
    // With one point the loop below runs no times, so the point is drawn as a line to itself. The
    // polyline is not closed: four points give three lines, and a caller wanting a closed figure
    // repeats the first point.
    if (count == 1)
        raster.Line(ToScreen(r, points[0].x, points[0].y), ToScreen(r, points[0].x, points[0].y),
                    paint);
    for (int i = 0; i + 1 < count; ++i)
        raster.Line(ToScreen(r, points[i].x, points[i].y),
                    ToScreen(r, points[i + 1].x, points[i + 1].y), paint);
    Drawn(r);
}

void Graphics::FillPoly(int count, const Point* points) {
    if (count < 1 || points == nullptr) return;
    Renderer& r = *renderer;
    // The corner list lives in the renderer and is emptied at each call, so nothing in it may be
    // relied on between calls.
    r.corners.clear();
    for (int i = 0; i < count; ++i) r.corners.push_back(ToScreen(r, points[i].x, points[i].y));
    Raster raster = ActiveRaster(r);
    r.filler.Fill(raster, ClipOf(r), r.corners.data(), count, FillPaint(r));
    const LinePaint paint = DrawPaint(r);
    // Drawn after the fill so that the outline lies on top. The modulus closes the figure: with
    // four corners, the last line runs from corner 3 to corner 0.
    for (int i = 0; i < count; ++i) raster.Line(r.corners[i], r.corners[(i + 1) % count], paint);
    Drawn(r);
}

void Graphics::Circle(int x, int y, int radius) {
    if (radius < 0) return;
    Renderer& r = *renderer;
    Raster raster = ActiveRaster(r);
    const Point64 c = ToScreen(r, x, y);
    const std::int64_t r0 = radius;
    const auto colour = static_cast<std::uint8_t>(r.colour);
    if (r.thickness == 3) {
        // A thick circle is three outlines with neighbouring radii, each with its own vertical
        // radius: 100 gives 99 by 77, 100 by 78 and 101 by 78. For radius 0 the lower bound leaves
        // only 0 and 1.
        for (std::int64_t k = std::max<std::int64_t>(r0 - 1, 0); k <= r0 + 1; ++k)
            raster.EllipseOutline(c, k, VerticalRadius(k), colour);
    } else {
        raster.EllipseOutline(c, r0, VerticalRadius(r0), colour);
    }
    Drawn(r);
}

// A pie slice from startAngle counter-clockwise to endAngle; a span of 360 degrees or more is
// the whole ellipse, outlined without radii.
void Graphics::PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
    if (radius < 0) return;
    Renderer& r = *renderer;
    Raster raster = ActiveRaster(r);
    const Point64 c = ToScreen(r, x, y);
    const std::int64_t rx = radius, ry = VerticalRadius(radius);
    const auto colour = static_cast<std::uint8_t>(r.colour);
    // Widened before subtracting, so extreme angles cannot overflow int.
    const std::int64_t span = static_cast<std::int64_t>(endAngle) - startAngle;
    if (span >= 360 || span <= -360) {
        raster.EllipseFill(c, rx, ry, FillPaint(r));
        raster.EllipseOutline(c, rx, ry, colour);
        Drawn(r);
        return;
    }
    const double start = std::fmod(static_cast<double>(startAngle), 360.0);
    // A negative span means the slice passes 0 degrees: from 300 to 30 the span is -270, the width
    // 90, and the slice runs from 300 to 390.
    const double width = static_cast<double>(span < 0 ? span + 360 : span);
    // Equal angles give width 0: nothing is filled and no arc is drawn, but the loop below still
    // draws the radius.
    if (width > 0) {
        raster.SectorFill(c, rx, ry, start, width, FillPaint(r));
        raster.ArcOutline(c, rx, ry, start, width, colour);
    }
    LinePaint edge = DrawPaint(r);
    // The radii keep the current colour and thickness but are solid whatever the line style.
    edge.pattern = 0xFFFF;
    for (double a : {start, start + width}) {
        const double rad = a * (3.14159265358979323846 / 180.0);
        // Using rx and ry separately puts the end on the ellipse. The sine is subtracted because
        // angles run counter-clockwise while y grows downwards: at 90 degrees the end is ry above
        // the centre.
        const Point64 end{c.x + std::llround(static_cast<double>(rx) * std::cos(rad)),
                          c.y - std::llround(static_cast<double>(ry) * std::sin(rad))};
        raster.Line(c, end, edge);
    }
    Drawn(r);
}

void Graphics::SetTextStyle(Font font, TextDirection direction, int size) {
    const int f = static_cast<int>(font);
    // An unknown font refuses the whole call, so direction and size stay unchanged too.
    if (f < 0 || f > 4) return;
    renderer->font = font;
    renderer->direction =
        direction == TextDirection::Vertical ? TextDirection::Vertical : TextDirection::Horizontal;
    renderer->textSize = size;
}

void Graphics::SetTextJustify(HorizontalJustify h, VerticalJustify v) {
    // The two axes are checked apart, so an invalid value for one does not stop the other from
    // being set.
    if (static_cast<int>(h) >= 0 && static_cast<int>(h) <= 2) renderer->horizontal = h;
    if (static_cast<int>(v) >= 0 && static_cast<int>(v) <= 2) renderer->vertical = v;
}

// The text's box is its width by the height of a capital (the bitmap font: its 8 x 8 cell
// times the size). Justification places that box on (x, y) along the screen's axes, also for
// vertical text, which reads upwards with the tops of its letters to the left.
void Graphics::OutTextXY(int x, int y, std::string_view text) {
    Renderer& r = *renderer;
    const Point64 at = ToScreen(r, x, y);
    if (r.observer)
        r.observer->TextDrawn(static_cast<int>(at.x), static_cast<int>(at.y), text, r.colour,
                              r.font, r.textSize, r.activePage);
    const TextScale t = ScaleOf(r.font, r.textSize);
    const std::int64_t w = Width(t, text), h = Height(t);
    const bool vertical = r.direction == TextDirection::Vertical;
    const std::int64_t boxW = vertical ? h : w, boxH = vertical ? w : h;
    std::int64_t left = at.x,
                 bottom = at.y;  // screen box: left .. left + boxW, bottom - boxH .. bottom
    if (r.horizontal == HorizontalJustify::Centre) left -= boxW / 2;
    if (r.horizontal == HorizontalJustify::Right) left -= boxW;
    if (r.vertical == VerticalJustify::Centre) bottom += boxH / 2;
    if (r.vertical == VerticalJustify::Top) bottom += boxH;
    // The pen: horizontal text starts at the box's lower left and runs right; vertical text at
    // its lower right and runs up.
    Point64 pen = vertical ? Point64{left + boxW, bottom} : Point64{left, bottom};

    Raster raster = ActiveRaster(r);
    const auto colour = static_cast<std::uint8_t>(r.colour);
    // Screen point of glyph offset (gx right, gy down) from the pen.
    const auto place = [&](std::int64_t gx, std::int64_t gy) {
        return vertical ? Point64{pen.x + gy, pen.y - gx} : Point64{pen.x + gx, pen.y + gy};
    };
    LinePaint thin;
    thin.colour = colour;
    AreaPaint block;
    block.colour = colour;
    const GlyphPlacement face = t.bitmap ? GlyphPlacement{} : FacePlacement(t);
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        const int advance = Advance(t, c);
        if (t.bitmap) {
            const std::uint8_t* rows = BitmapGlyph(c);
            const int s = t.cell;
            // The glyph pixel covers [col, col + 1) x [row - 8, row - 7) cell units; turned
            // upwards, the area [gx, gx + 1) along the text is the pixel row pen.y - gx - 1.
            const int up = vertical ? 1 : 0;
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col) {
                    if (!((rows[row] >> (7 - col)) & 1)) continue;
                    const Point64 a = place(col * s + up, (row - 8) * s);
                    const Point64 b = place((col + 1) * s - 1 + up, (row - 7) * s - 1);
                    raster.Bar(a.x, a.y, b.x, b.y, block);
                }
        } else {
            const StrokeGlyph& g = StrokedGlyph(t.font, c);
            const GlyphPlacement at = PlaceGlyph(face, g, advance);
            for (int k = 0; k < g.strokeCount; ++k) {
                const int from = g.strokeStart[k], to = g.strokeStart[k + 1];
                Point64 prev{};
                for (int i = from; i < to; ++i) {
                    const Point64 p = place(at.X(g.points[i].x), at.Y(g.points[i].y));
                    if (i == from) {
                        if (to - from == 1) raster.Line(p, p, thin);
                    } else {
                        raster.Line(prev, p, thin);
                    }
                    prev = p;
                }
            }
        }
        if (vertical)
            pen.y -= advance;
        else
            pen.x += advance;
    }
    Drawn(r);
}

// Writes at the current position, which moves on by the text's width when the text runs
// horizontally from the left.
void Graphics::OutText(std::string_view text) {
    // The width is added only after drawing, since OutTextXY needs the old position. Centred,
    // right-justified and vertical text leave the position where it was.
    Renderer& r = *renderer;
    OutTextXY(r.currentX, r.currentY, text);
    if (r.direction == TextDirection::Horizontal && r.horizontal == HorizontalJustify::Left)
        r.currentX += TextWidth(text);
}

int Graphics::TextWidth(std::string_view text) const {
    // Measured along the direction of reading, so for vertical text this is the extent up the
    // screen.
    return Width(ScaleOf(renderer->font, renderer->textSize), text);
}

int Graphics::TextHeight(std::string_view) const {
    // Depends on font and size alone; the text passed in is not looked at, so an empty one has the
    // same height.
    return Height(ScaleOf(renderer->font, renderer->textSize));
}

Font Graphics::CurrentFont() const {
    return renderer->font;
}
int Graphics::CurrentTextSize() const {
    // Returns the size as it was set, which may lie outside the 1 to 10 used for drawing.
    return renderer->textSize;
}
void Graphics::SetTextObserver(TextObserver* observer) {
    // Only the pointer is kept, so the observer must stay alive until another, or null for none,
    // is set.
    renderer->observer = observer;
}

// The buffer must have room for screenWidth * screenHeight values, written row after row as
// 0x00RRGGBB. It shows the visual page, whichever page is active.
void Graphics::PresentRgb(std::uint32_t* out) const {
    const Renderer& r = *renderer;
    std::uint32_t lut[16];
    for (int i = 0; i < 16; ++i) {
        const PaletteEntry& e = r.registers[r.entryRegister[i]];
        // Stretches 6 bits to 8: 21 becomes 85, 42 becomes 170 and 63 becomes 255.
        lut[i] = (e.red * 255u / 63u) << 16 | (e.green * 255u / 63u) << 8 | (e.blue * 255u / 63u);
    }
    const std::uint8_t* p = r.pages[r.visualPage].pixels.data();
    for (int i = 0; i < screenWidth * screenHeight; ++i) out[i] = lut[p[i] & 15];
}

std::uint64_t Graphics::ChangeCount() const {
    // A caller can compare this with the value it last saw to learn whether the picture may need
    // presenting again.
    return renderer->changes;
}

std::string_view ErrorText(GraphicsResult result) {
    switch (result) {
        case GraphicsResult::Ok: return "No error";
        case GraphicsResult::NoInitGraph: return "Graphics not initialised";
        case GraphicsResult::NotDetected: return "Graphics hardware not detected";
        case GraphicsResult::FileNotFound: return "Device driver file not found";
        case GraphicsResult::InvalidDriver: return "Invalid device driver file";
        case GraphicsResult::NoLoadMem: return "Not enough memory to load driver";
        case GraphicsResult::InvalidFont: return "Invalid font file";
        case GraphicsResult::InvalidFontNum: return "Invalid font number";
    }
    return "Graphics error";
}
