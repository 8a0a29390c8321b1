// The graphics adapter the programs draw on: two pages of 640 x 350 palette indices and 16
// palette registers, with a drawing library of viewports, colours, fills, lines, shapes and
// stroked or bitmap text.
//
// Words used here:
// - page to draw (active page): the page that drawing calls change;
// - page to show (visual page): the page the window presents;
// - viewport: the rectangle drawing coordinates are relative to (corners inclusive), and to
//   which drawing is clipped when clipping is on; unrelated to the text console's window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 350;

// One page: a palette index 0..15 per pixel, row by row.
struct PageImage {
    std::array<std::uint8_t, screenWidth * screenHeight> pixels{};
    std::uint8_t At(int x, int y) const { return pixels[y * screenWidth + x]; }
};

// A palette register: 6-bit red, green and blue.
struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

struct Point {
    int x = 0, y = 0;
};

enum class Font { Bitmap = 0, Triplex = 1, Small = 2, SansSerif = 3, Gothic = 4 };
enum class TextDirection { Horizontal = 0, Vertical = 1 };
enum class HorizontalJustify { Left = 0, Centre = 1, Right = 2 };
enum class VerticalJustify { Bottom = 0, Centre = 1, Top = 2 };

// Fill styles by their library numbers: 0 empty (background), 1 solid, 2..11 patterns,
// 12 the user pattern. The programs use 1, 9 (interleave), 10 (wide dots), 11 (close dots), 12.
enum class FillStyle {
    Empty = 0,
    Solid = 1,
    Line = 2,
    LtSlash = 3,
    Slash = 4,
    BkSlash = 5,
    LtBkSlash = 6,
    Hatch = 7,
    XHatch = 8,
    Interleave = 9,
    WideDot = 10,
    CloseDot = 11,
    User = 12
};
enum class LineStyle { Solid = 0, Dotted = 1, Centre = 2, Dashed = 3, User = 4 };

// Result codes of the graphics start, with their error texts (ErrorText).
enum class GraphicsResult {
    Ok = 0,
    NoInitGraph = -1,
    NotDetected = -2,
    FileNotFound = -3,
    InvalidDriver = -4,
    NoLoadMem = -5,
    InvalidFont = -11,
    InvalidFontNum = -13
};

class Renderer;  // rasteriser below the drawing library, private to platform/

// The drawing library. Coordinates are pixels, y downwards, relative to the viewport; all
// arithmetic is 32-bit or wider and every primitive is clipped before it is rasterised, so
// coordinates far outside the page (+-30,000) are safe.
class Graphics {
public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Resets every setting to the defaults of a graphics start: viewport the whole screen with
    // clipping, colour 15, background 0, solid fill in colour 15, solid thin lines, bitmap font
    // size 1 horizontal, left/top justification, page 0 drawn and shown, current position 0, 0,
    // palette registers the adapter's default 16 colours. Page contents are cleared.
    void Reset();

    // Pages.
    void SetActivePage(int page);  // 0 or 1
    void SetVisualPage(int page);
    int ActivePage() const;
    int VisualPage() const;
    const PageImage& Page(int page) const;

    // Palette: register r (0..15) gets 6-bit red, green, blue; everything on both pages in
    // that colour changes at once. SetPalette maps palette entry `entry` to register `reg`.
    void SetRgbPalette(int reg, int red, int green, int blue);
    void SetPalette(int entry, int reg);
    PaletteEntry PaletteColour(int entry) const;  // the colour entry `entry` shows now

    // Viewport and clearing.
    void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
    void ClearViewPort();  // fills the viewport with the background colour, moves to 0, 0
    void ClearDevice();    // whole active page in background colour, viewport reset
    int MaxX() const { return screenWidth - 1; }
    int MaxY() const { return screenHeight - 1; }
    void AspectRatio(int& xAspect, int& yAspect) const;  // 7750, 10000

    // Colours and styles.
    void SetColor(int colour);
    int Color() const;
    void SetBkColor(int colour);
    void SetFillStyle(FillStyle style, int colour);
    void SetFillPattern(const std::uint8_t pattern[8], int colour);  // style User, MSB left
    void SetLineStyle(LineStyle style, std::uint16_t pattern, int thickness);  // 1 or 3

    // Shapes. A bar is filled with the fill style, corners inclusive, in either order, no
    // outline. Rectangle, Line, DrawPoly and Circle use the drawing colour and line style.
    // FillPoly fills with the fill style and outlines in the drawing colour.
    void Bar(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Line(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void PutPixel(int x, int y, int colour);
    int GetPixel(int x, int y) const;
    void DrawPoly(int count, const Point* points);  // open; close it by repeating the first
    void FillPoly(int count, const Point* points);
    // Circle and pie slice: the vertical radius is the horizontal one times the aspect ratio.
    void Circle(int x, int y, int radius);
    void PieSlice(int x, int y, int startAngle, int endAngle, int radius);  // degrees, ccw

    // Text. Stroked fonts scale linearly with size 1..10 (size 4 is the design size of the
    // small font: rows 8 pixels apart); the bitmap font is 8 x 8 pixels times the size (0 = 1).
    void SetTextStyle(Font font, TextDirection direction, int size);
    void SetTextJustify(HorizontalJustify h, VerticalJustify v);
    void OutTextXY(int x, int y, std::string_view text);  // CP437 bytes
    void OutText(std::string_view text);                  // at the current position
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;

    // Current settings, for the recorders.
    Font CurrentFont() const;
    int CurrentTextSize() const;

    // Observer of drawn texts (the headless recorder); null for none.
    struct TextObserver {
        virtual ~TextObserver() = default;
        virtual void TextDrawn(int screenX, int screenY, std::string_view text, int colour,
                               Font font, int size, int page) = 0;
        // A whole page was cleared (ClearDevice, Reset, a full-screen ClearViewPort).
        virtual void PageCleared(int /*page*/) {}
    };
    void SetTextObserver(TextObserver* observer);

    // Converts the shown page through the palette to 0xRRGGBB pixels (no allocation).
    void PresentRgb(std::uint32_t* out) const;
    // Increments whenever anything visible changed (drawing on the shown page, palette, pages).
    std::uint64_t ChangeCount() const;

private:
    std::unique_ptr<Renderer> renderer;
};

// The error text of a graphics result, as the start-up failure line shows it.
std::string_view ErrorText(GraphicsResult result);
