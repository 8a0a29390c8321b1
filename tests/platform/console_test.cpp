// The text console: what is written stays where it was written; line input and numbers.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"

namespace {

// Each test gets a fresh rig, so the cursor, colours and queued keys of one test do not reach the
// next. rig must stay declared before console, whose reference is bound into it.
struct ConsoleTest : ::testing::Test {
    HeadlessRig rig;
    Console& console = rig.machine.console;
};

TEST_F(ConsoleTest, WritesAtTheCursorAndWrapsAtTheRightEdge) {
    // Columns count from 1 to 80, so a, b and c fill 78 to 80 and d starts row 4.
    console.GotoXY(78, 3);
    console.Write("abcd");
    EXPECT_EQ(console.RowText(3), std::string(77, ' ') + "abc");
    EXPECT_EQ(console.RowText(4), "d");
    EXPECT_EQ(console.WhereX(), 2);
    EXPECT_EQ(console.WhereY(), 4);
    console.WriteLn(Cp437<8>("ÄÖü"));  // CP437 bytes, shown as their characters
    EXPECT_EQ(console.RowText(4), "dÄÖü");
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 5);
}

TEST_F(ConsoleTest, ControlsActAndOtherLowBytesAreGlyphs) {
    // Backspace only moves the cursor, so X replaces b; the carriage return lets Y replace a. The
    // line feed keeps the column, which puts Z in column 2 of the next row.
    console.Write("ab\bX\rY\nZ");
    EXPECT_EQ(console.RowText(1), "YX");
    EXPECT_EQ(console.RowText(2), " Z");
    console.GotoXY(1, 5);
    // The explicit length 3 keeps the zero byte, at which a plain C string would end.
    console.Write(std::string_view("\x01\x1B\x00", 3));
    EXPECT_EQ(console.Cell(1, 5).character, 1);
    EXPECT_EQ(console.Cell(2, 5).character, 27);
    EXPECT_EQ(console.Cell(3, 5).character, 0);
    console.Write("\a");  // the bell sounds and writes nothing
    EXPECT_EQ(console.WhereX(), 4);
    ASSERT_FALSE(rig.backend.tones.empty());
    EXPECT_EQ(rig.backend.Tone(), 0);
}

TEST_F(ConsoleTest, ScrollsUpPastTheLastRowWithTheBackgroundColour) {
    // The line end after "row 25" already scrolls once, which drops "row 1" and leaves the last
    // row blank with the cursor in it.
    for (int i = 1; i <= 25; ++i) console.WriteLn("row " + std::to_string(i));
    EXPECT_EQ(console.RowText(1), "row 2");
    EXPECT_EQ(console.RowText(24), "row 25");
    EXPECT_EQ(console.RowText(25), "");
    EXPECT_EQ(console.WhereY(), 25);
    console.TextBackground(1);
    console.WriteLn("x");
    EXPECT_EQ(console.RowText(1), "row 3");
    EXPECT_EQ(console.Cell(40, 25).attribute >> 4, 1);  // the new row, in the current colours
}

TEST_F(ConsoleTest, ClrEolAndClrScrUseTheCurrentAttribute) {
    console.Write("0123456789");
    console.GotoXY(4, 1);
    console.TextColor(14);
    console.TextBackground(4);
    console.ClrEol();
    EXPECT_EQ(console.RowText(1), "012");
    // The attribute holds the background in the high half and the text colour in the low one: 4 *
    // 16 + 14 = 0x4E. Cell 3, left of the cursor, keeps 0x07.
    EXPECT_EQ(console.Cell(80, 1).attribute, 0x4E);
    EXPECT_EQ(console.Cell(3, 1).attribute, 0x07);
    EXPECT_EQ(console.WhereX(), 4);  // the cursor stays
    console.ClrScr();
    EXPECT_EQ(console.Cell(1, 25).attribute, 0x4E);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 1);
}

TEST_F(ConsoleTest, ColoursKeepTheirParts) {
    // 15 + 128 sets the blink bit 0x80 along with colour 15. Background 9 is cut to its low three
    // bits, 1, and shows as 0x10. The later TextColor(2) removes the blink bit but leaves the
    // background, giving 0x12.
    console.TextColor(15 + 128);
    console.TextBackground(9);  // only 0..7 exist as backgrounds
    EXPECT_EQ(console.TextAttribute(), 0x80 | 0x10 | 0x0F);
    console.TextColor(2);
    EXPECT_EQ(console.TextAttribute(), 0x12);
}

TEST_F(ConsoleTest, WindowConfinesCursorWritingClearingAndScrolling) {
    console.Write("outside");
    // The window is 10 columns by 3 rows, and from here on cursor positions count from its top
    // left corner, while RowText still reads whole screen rows.
    console.Window(11, 5, 20, 7);
    EXPECT_EQ(console.WhereX(), 1);
    console.Write("0123456789AB");  // wraps inside the window
    EXPECT_EQ(console.RowText(5), std::string(10, ' ') + "0123456789");
    EXPECT_EQ(console.RowText(6), std::string(10, ' ') + "AB");
    console.GotoXY(11, 1);  // outside the window: ignored
    EXPECT_EQ(console.WhereX(), 3);
    console.WriteLn();
    // Written in the window's last row; its line end scrolls the window by one, so "AB" moves from
    // screen row 6 to 5 and "line3" from 7 to 6.
    console.WriteLn("line3");
    EXPECT_EQ(console.WhereY(), 3);  // scrolled within the window
    EXPECT_EQ(console.RowText(5), std::string(10, ' ') + "AB");
    EXPECT_EQ(console.RowText(6), std::string(10, ' ') + "line3");
    console.ClrScr();
    EXPECT_EQ(console.RowText(5), "");
    EXPECT_EQ(console.RowText(1), "outside");
    console.Window(30, 1, 20, 5);  // an impossible window is ignored
    // Position (10, 3) is the far corner of the earlier window, so reaching it shows that window
    // is still in force.
    console.GotoXY(10, 3);
    EXPECT_EQ(console.WhereX(), 10);
    console.ResetWindow();
    console.GotoXY(80, 25);
    EXPECT_EQ(console.WhereX(), 80);
}

TEST_F(ConsoleTest, ReadLnEditsWithinItsCapacity) {
    // Two backspaces leave "a", then x, y and z fill the line to its capacity of 4. The ü that
    // follows is dropped, and Enter still ends the input.
    rig.backend.Keys("abc\b\bxyz");
    rig.backend.ExtendedKey(scan::left);  // extended keys are ignored
    rig.backend.Keys("ü\r");
    console.Write("? ");
    EXPECT_EQ(console.ReadLn(4), Cp437<4>("axyz").View());
    EXPECT_EQ(console.RowText(1), "? axyz");
    EXPECT_EQ(console.WhereY(), 2);
    rig.backend.Keys("\b\bä1\r");  // backspace on an empty line does nothing
    EXPECT_EQ(console.ReadLn(10), Cp437<4>("ä1").View());
}

TEST_F(ConsoleTest, ReadLnBackspaceGoesBackOverAWrappedLine) {
    // a and b take columns 79 and 80 and c wraps to row 2. The two backspaces must therefore clear
    // c, return to row 1 and clear b there.
    console.GotoXY(79, 1);
    rig.backend.Keys("abc\b\b\r");
    EXPECT_EQ(console.ReadLn(10), "a");
    EXPECT_EQ(console.RowText(1), std::string(78, ' ') + "a");
    EXPECT_EQ(console.RowText(2), "");
}

TEST_F(ConsoleTest, NumbersFromALine) {
    struct Case {
        const char* typed;
        bool ok;
        double value;
    };
    // An empty line is a valid 0, and a blank ends the number, so "-17 rest" gives -17. Letters
    // attached to the digits or a value too large make it fail with 0.
    const Case wholes[] = {
        {"42\r", true, 42},  {"  -17 rest\r", true, -17}, {"\r", true, 0},  {"abc\r", false, 0},
        {"12x\r", false, 0}, {"99999999999\r", false, 0}, {"+5\r", true, 5}};
    for (const Case& c : wholes) {
        rig.backend.Keys(c.typed);
        // Starts as the opposite of what is expected, so a call that leaves ok untouched fails.
        bool ok = !c.ok;
        EXPECT_EQ(console.ReadNumber(ok, 20), static_cast<long>(c.value)) << c.typed;
        EXPECT_EQ(ok, c.ok) << c.typed;
    }
    // "inf" and "0x10" are refused although strtod would take them, while an exponent is accepted.
    // The decimal sign is the point, not the comma.
    const Case reals[] = {{"359.5\r", true, 359.5}, {"-5\r", true, -5},   {"\r", true, 0},
                          {"1e2\r", true, 100},     {"Nord\r", false, 0}, {"inf\r", false, 0},
                          {"0x10\r", false, 0},     {"3,5\r", false, 0}};
    for (const Case& c : reals) {
        rig.backend.Keys(c.typed);
        bool ok = !c.ok;
        EXPECT_EQ(console.ReadReal(ok), c.value) << c.typed;
        EXPECT_EQ(ok, c.ok) << c.typed;
    }
}

TEST_F(ConsoleTest, PictureShowsCellsInTheTextColours) {
    // 80 by 25 cells of 8 by 14 pixels. The odd starting colour would show up in any checked pixel
    // that PresentRgb leaves unpainted.
    std::vector<std::uint32_t> rgb(640 * 350, 0x123456);
    console.TextBackground(1);
    console.TextColor(14);
    console.GotoXY(1, 2);
    console.Write(std::string_view("\xDB ", 2));  // a full block, then a blank
    console.PresentRgb(rgb.data(), false);
    EXPECT_EQ(rgb[14 * 640 + 3], 0xFFFF55u);      // inside the block: yellow
    EXPECT_EQ(rgb[20 * 640 + 8 + 3], 0x0000AAu);  // the blank: blue background
    EXPECT_EQ(rgb[0], 0x000000u);                 // untouched cell: black
    console.PresentRgb(rgb.data(), true);  // the cursor underlines cell 3 of row 2 in its colour
    // The cursor stands in cell 3, from x = 16. The line takes the light grey of that untouched
    // cell, not the yellow now set for writing.
    EXPECT_EQ(rgb[(14 + 12) * 640 + 16], 0xAAAAAAu);
}

}  // namespace
