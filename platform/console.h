// The 80 x 25 text console: character and attribute cells drawn with the 8 x 14 VGA font into
// the same 640 x 350 picture as the graphics pages.
//
// Coordinates are 1-based columns and rows, relative to the console window (which is the whole
// screen after ResetWindow). Texts are CP437 bytes; bytes below 32 are shown as their glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int consoleColumns = 80;
inline constexpr int consoleRows = 25;

struct ConsoleCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // background << 4 | foreground
};

class Machine;

class Console {
public:
    explicit Console(Machine& machine) : machine(machine) {}

    void ClrScr();  // window in the background colour, cursor to 1, 1
    void ClrEol();  // from the cursor to the end of its line in the window
    void GotoXY(int x, int y);
    int WhereX() const { return cursorX; }
    int WhereY() const { return cursorY; }
    void TextColor(int colour);       // 0..15 (plus 128 blink, shown as steady)
    void TextBackground(int colour);  // 0..7
    int TextAttribute() const { return attribute; }
    void Window(int x1, int y1, int x2, int y2);
    void ResetWindow() { Window(1, 1, consoleColumns, consoleRows); }
    void SetDirectVideo(bool on) { directVideo = on; }  // no effect on this machine

    // Writes at the cursor; a line end is carriage return and line feed, the window scrolls up
    // when the cursor passes its last row. Bytes 7 (bell), 8 (backspace), 10, 13 act as
    // controls in Write, as on the console; every other byte is shown as its glyph.
    void Write(std::string_view text);
    void Write(char c) { Write(std::string_view(&c, 1)); }
    void WriteLn(std::string_view text = {});

    // Line input with editing (printable keys, backspace, Enter): at most `capacity`
    // characters; the line end is written after Enter. Extended keys are ignored.
    std::string ReadLn(int capacity);
    // Read a line and take the number at its start; the rest of the line is dropped. An empty
    // entry reads as 0; one that is not a number reads as 0 with `ok` false.
    long ReadNumber(bool& ok, int capacity = 11);  // a whole number of 32 bits
    double ReadReal(bool& ok, int capacity = 20);

    // Snapshot access for tests and the presenter.
    const ConsoleCell& Cell(int column, int row) const {  // 1-based, screen coordinates
        return cells[(row - 1) * consoleColumns + (column - 1)];
    }
    std::string RowText(int row) const;  // the row's 80 characters as UTF-8, trailing blanks cut
    std::string ScreenText() const;      // all 25 rows, one per line
    bool CursorVisible() const { return true; }
    std::uint64_t ChangeCount() const { return changes; }
    // Draws the console into 0xRRGGBB pixels of 640 x 350 (no allocation).
    void PresentRgb(std::uint32_t* out, bool cursorOn) const;

private:
    void Newline();
    void ScrollUp();
    void Put(int column, int row, std::uint8_t character);  // window coordinates, no cursor move
    ConsoleCell& At(int column, int row) {                  // window coordinates
        return cells[(windowY1 + row - 2) * consoleColumns + (windowX1 + column - 2)];
    }
    int WindowWidth() const { return windowX2 - windowX1 + 1; }
    int WindowHeight() const { return windowY2 - windowY1 + 1; }
    Machine& machine;
    std::array<ConsoleCell, consoleColumns * consoleRows> cells{};
    int cursorX = 1, cursorY = 1;
    int windowX1 = 1, windowY1 = 1, windowX2 = consoleColumns, windowY2 = consoleRows;
    int attribute = 0x07;
    bool directVideo = true;
    std::uint64_t changes = 0;
};
