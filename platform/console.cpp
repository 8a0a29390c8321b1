// The 80 x 25 text console: writing, scrolling, windows, line input, and its picture.
#include "platform/console.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/fonts.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace {

// Keeps a text screen as cells of character and attribute and turns it into pixels. Output goes
// through Write, which interprets control characters and places the rest at the cursor; line input
// echoes through the same path and takes its keys from the machine. Cursor and writing positions
// count from 1 within the current window, while the text and picture exports cover the whole
// screen. Operations that alter cells or move the cursor also raise the change counter.
constexpr int glyphWidth = 8;
constexpr int glyphHeight = 14;
constexpr int pictureWidth = consoleColumns * glyphWidth;  // 640

// The standard text-mode colours 0..15 as 0xRRGGBB.
constexpr std::uint32_t textPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Control characters the console acts on when they are written.
constexpr std::uint8_t bell = 7, backspace = 8, lineFeed = 10, carriageReturn = 13;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The first blank-separated word of a line, and whether there was none.
std::string_view FirstWord(std::string_view line) {
    // The result points into the given line, so it is valid only as long as that line lives.
    std::size_t from = 0;
    while (from < line.size() && IsBlank(line[from])) ++from;
    std::size_t to = from;
    while (to < line.size() && !IsBlank(line[to])) ++to;
    return line.substr(from, to - from);
}

}  // namespace

// Clears the current window only, in the current attribute, so the blanks take on the current
// background colour.
void Console::ClrScr() {
    for (int y = 1; y <= WindowHeight(); ++y)
        for (int x = 1; x <= WindowWidth(); ++x) Put(x, y, ' ');
    cursorX = cursorY = 1;
    ++changes;
}

void Console::ClrEol() {
    for (int x = cursorX; x <= WindowWidth(); ++x) Put(x, cursorY, ' ');
    ++changes;
}

void Console::GotoXY(int x, int y) {
    // As on the console, a place outside the window is ignored.
    if (x < 1 || y < 1 || x > WindowWidth() || y > WindowHeight()) return;
    cursorX = x;
    cursorY = y;
    ++changes;
}

void Console::TextColor(int colour) {
    // Replaces the low four bits and bit 7 and keeps the background: 0x17 with colour 14 becomes
    // 0x1E.
    attribute = (attribute & 0x70) | (colour & 0x8F);
}

void Console::TextBackground(int colour) {
    // Keeps the foreground and bit 7: 0x1E with colour 4 becomes 0x4E.
    attribute = (attribute & 0x8F) | ((colour & 0x07) << 4);
}

void Console::Window(int x1, int y1, int x2, int y2) {
    // An impossible window is ignored as a whole, and the old one stays in force.
    if (x1 < 1 || y1 < 1 || x2 > consoleColumns || y2 > consoleRows || x1 > x2 || y1 > y2) return;
    windowX1 = x1;
    windowY1 = y1;
    windowX2 = x2;
    windowY2 = y2;
    // The cursor is relative to the window, so the old position would mean another place; the text
    // on the screen is left alone.
    cursorX = cursorY = 1;
    ++changes;
}

// Neither moves the cursor nor raises the change counter, which is left to the caller.
void Console::Put(int column, int row, std::uint8_t character) {
    ConsoleCell& cell = At(column, row);
    cell.character = character;
    cell.attribute = static_cast<std::uint8_t>(attribute);
}

void Console::ScrollUp() {
    // Runs from the top down so that each row is copied before it is overwritten.
    for (int y = 1; y < WindowHeight(); ++y)
        for (int x = 1; x <= WindowWidth(); ++x) At(x, y) = At(x, y + 1);
    for (int x = 1; x <= WindowWidth(); ++x) Put(x, WindowHeight(), ' ');
}

// Keeps the column; going back to the left edge takes a carriage return, which is why line ends
// are written as both characters.
void Console::Newline() {
    if (cursorY < WindowHeight())
        ++cursorY;
    else
        ScrollUp();
}

void Console::Write(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<std::uint8_t>(ch);
        switch (c) {
            case bell:
                // Writing a bell holds up the caller for the 100 ms of the tone.
                machine.Sound(800);
                machine.Delay(100);
                machine.NoSound();
                break;
            case backspace:
                // Only moves the cursor; it erases nothing and does not go back to the row above.
                if (cursorX > 1) --cursorX;
                break;
            case lineFeed: Newline(); break;
            case carriageReturn: cursorX = 1; break;
            default:
                Put(cursorX, cursorY, c);
                // Wraps as soon as the last column is filled, so a character in the bottom right
                // corner scrolls the window at once.
                if (++cursorX > WindowWidth()) {
                    cursorX = 1;
                    Newline();
                }
        }
    }
    ++changes;
}

void Console::WriteLn(std::string_view text) {
    Write(text);
    // A text that exactly fills the row has already wrapped, so this leaves an empty row after it.
    Write("\r\n");
}

std::string Console::ReadLn(int capacity) {
    std::string line;
    for (;;) {
        const std::uint8_t key = machine.ReadKey();
        if (key == 0) {
            // Must be taken here, or the next round would treat the scan code as a typed
            // character.
            machine.ReadKey();  // the scan code of an extended key
        } else if (key == key::enter) {
            Write("\r\n");
            return line;
        } else if (key == key::backspace) {
            if (line.empty()) continue;
            line.pop_back();
            // The input may have wrapped, so deleting at column 1 goes on at the end of the row
            // above.
            if (cursorX > 1) {
                --cursorX;
            } else if (cursorY > 1) {
                cursorX = WindowWidth();
                --cursorY;
            }
            // Put leaves the cursor on the blanked cell, ready for the next character; Write would
            // move it on.
            Put(cursorX, cursorY, ' ');
            ++changes;
        } else if (key >= 32 && static_cast<int>(line.size()) < capacity) {
            line += static_cast<char>(key);
            Write(static_cast<char>(key));
        }
    }
}

long Console::ReadNumber(bool& ok, int capacity) {
    const std::string line = ReadLn(capacity);
    // Copied because strtoll needs a terminated string, which a view into the line does not
    // provide.
    const std::string word(FirstWord(line));
    ok = true;
    // An empty line counts as a valid 0, so the caller cannot tell it from a typed 0.
    if (word.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    // The whole word must be a number within 32 bits, whatever the size of long: 12a, a lone minus
    // sign and 2147483648 are refused, but 12 34 gives 12 because only the first word is read.
    if (errno != 0 || *end != '\0' || value < -2147483648LL || value > 2147483647LL) {
        ok = false;
        return 0;
    }
    return static_cast<long>(value);
}

double Console::ReadReal(bool& ok, int capacity) {
    const std::string line = ReadLn(capacity);
    const std::string word(FirstWord(line));
    ok = true;
    if (word.empty()) return 0;
    // Only digits, a point, signs and an exponent: no hexadecimal, infinity or NaN.
    bool plain = true;
    for (char c : word)
        plain = plain && (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' ||
                          c == '-' || c == 'e' || c == 'E');
    char* end = nullptr;
    errno = 0;
    const double value = plain ? std::strtod(word.c_str(), &end) : 0;
    // The order matters: for a word that is not plain, strtod is not called and end is still null,
    // so it may not be followed.
    if (!plain || errno != 0 || *end != '\0') {
        ok = false;
        return 0;
    }
    return value;
}

std::string Console::RowText(int row) const {
    std::string bytes;
    // Reads the full screen row, whatever window is set.
    for (int x = 1; x <= consoleColumns; ++x) bytes += static_cast<char>(Cell(x, row).character);
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    // Converted after trimming; the result can hold more bytes than the row has columns.
    return cp437::ToUtf8(bytes);
}

std::string Console::ScreenText() const {
    std::string text;
    for (int y = 1; y <= consoleRows; ++y) text += RowText(y) + '\n';
    return text;
}

// The buffer must hold 640 x 350 pixels, row by row from the top.
void Console::PresentRgb(std::uint32_t* out, bool cursorOn) const {
    for (int row = 0; row < consoleRows; ++row) {
        for (int column = 0; column < consoleColumns; ++column) {
            const ConsoleCell& cell = cells[row * consoleColumns + column];
            const std::uint32_t fg = textPalette[cell.attribute & 0x0F];
            // Three bits only, so bit 7 of the attribute has no effect on the picture.
            const std::uint32_t bg = textPalette[(cell.attribute >> 4) & 0x07];
            const std::uint8_t* glyph = ConsoleGlyph(cell.character);
            // The top left pixel of the cell: row 1, column 2 gives 1 * 14 * 640 + 2 * 8 = 8976.
            std::uint32_t* pixel = out + row * glyphHeight * pictureWidth + column * glyphWidth;
            for (int gy = 0; gy < glyphHeight; ++gy, pixel += pictureWidth)
                for (int gx = 0; gx < glyphWidth; ++gx)
                    pixel[gx] = (glyph[gy] & (0x80 >> gx)) ? fg : bg;
        }
    }
    // Window origin and cursor both count from 1, so 2 is taken off their sum to get a cell index
    // from 0.
    if (!cursorOn) return;
    // The cursor: an underline in the colour of the cell it stands on.
    const int column = windowX1 + cursorX - 2, row = windowY1 + cursorY - 2;
    const std::uint32_t fg = textPalette[cells[row * consoleColumns + column].attribute & 0x0F];
    for (int gy = 11; gy <= 12; ++gy) {
        std::uint32_t* pixel = out + (row * glyphHeight + gy) * pictureWidth + column * glyphWidth;
        for (int gx = 0; gx < glyphWidth; ++gx) pixel[gx] = fg;
    }
}
