// Tests of the graphics start, the brightness levels and screen clearing.
#include "common/graphics_start.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"

namespace {

// A tone in the palette's six-bit range, each part from 0 to 63.
struct Rgb {
    int red, green, blue;
};

// Levels 5 and 6 are both listed because colour 8 flips between them from white (63) to black (0).
// The other changing colours rise evenly: colour 4 is 27 + 4 * level, giving 27, 47, 51 and, at
// level 9, exactly the maximum of 63.
TEST(Palette, ToneOfEveryColourAtLevelsZeroFiveSixNine) {
    const int levels[] = {0, 5, 6, 9};
    // expected[c][level index]
    const Rgb expected[16][4] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{63, 0, 0}, {63, 0, 0}, {63, 0, 0}, {63, 0, 0}},
        {{63, 53, 0}, {63, 53, 0}, {63, 53, 0}, {63, 53, 0}},
        {{0, 50, 35}, {0, 50, 35}, {0, 50, 35}, {0, 50, 35}},
        {{27, 27, 27}, {47, 47, 47}, {51, 51, 51}, {63, 63, 63}},
        {{0, 3, 0}, {10, 18, 5}, {12, 21, 6}, {18, 30, 9}},
        {{0, 0, 8}, {20, 20, 38}, {24, 24, 44}, {36, 36, 62}},
        {{30, 24, 0}, {45, 39, 0}, {48, 42, 0}, {57, 51, 0}},
        {{63, 63, 63}, {63, 63, 63}, {0, 0, 0}, {0, 0, 0}},
        {{5, 5, 5}, {25, 15, 15}, {29, 17, 17}, {41, 23, 23}},
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
        {{4, 3, 2}, {24, 18, 12}, {28, 21, 14}, {40, 30, 20}},
        {{4, 4, 4}, {24, 24, 24}, {28, 28, 28}, {40, 40, 40}},
        {{63, 63, 63}, {63, 63, 63}, {63, 63, 63}, {63, 63, 63}},
        {{6, 4, 4}, {21, 4, 4}, {24, 4, 4}, {33, 4, 4}},
        {{40, 40, 40}, {40, 40, 40}, {40, 40, 40}, {40, 40, 40}},
    };
    for (std::int16_t c = 0; c < 16; ++c)
        for (int l = 0; l < 4; ++l) {
            const std::int16_t b = static_cast<std::int16_t>(levels[l]);
            // The second index is the position in `levels`, not the level itself: level 9 is
            // column 3.
            const Rgb& e = expected[c][l];
            EXPECT_EQ(PaletteRed(c, b), e.red) << "colour " << c << " level " << b;
            EXPECT_EQ(PaletteGreen(c, b), e.green) << "colour " << c << " level " << b;
            EXPECT_EQ(PaletteBlue(c, b), e.blue) << "colour " << c << " level " << b;
        }
}

// The tones follow the same straight lines beyond levels 0 to 9 and are then cut to 0..63. For
// colour 14 at level -3, red is 6 + 3 * -3 = -3 and becomes 0, while green stays at its constant
// 4.
TEST(Palette, LevelsOutsideTheRangeAreClampedToSixBits) {
    struct Case {
        std::int16_t c, b;
        Rgb tone;
    };
    // The last case also fixes the width of the arithmetic. Red of colour 5 is 2 * level; 2 *
    // 32767 = 65534 is cut to 63, whereas in sixteen bits it would wrap to -2 and come out as 0.
    const Case cases[] = {
        {4, 20, {63, 63, 63}},  // 107 each
        {4, -10, {0, 0, 0}},    // -13 each
        {6, 10, {40, 40, 63}},  // blue 68
        {8, -1, {0, 0, 0}},     // compared unsigned: not a dark level
        {14, -3, {0, 4, 4}},   {5, 32767, {63, 63, 63}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(PaletteRed(k.c, k.b), k.tone.red) << k.c << "/" << k.b;
        EXPECT_EQ(PaletteGreen(k.c, k.b), k.tone.green) << k.c << "/" << k.b;
        EXPECT_EQ(PaletteBlue(k.c, k.b), k.tone.blue) << k.c << "/" << k.b;
    }
}

// A rig whose graphics are already started. `registered` is both read and written by
// StartGraphics, so it is kept here for tests that start a second time; the members are
// initialised before the constructor body hands them over.
struct Started {
    HeadlessRig rig;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    Started() { StartGraphics(rig.machine, registered, maxX, maxY, aspect); }
    Graphics& graphics() { return rig.machine.graphics; }
};

TEST(StartGraphics, RegistersOnceSetsDefaultsAndClears) {
    Started s;
    EXPECT_EQ(s.registered, 1);
    EXPECT_EQ(s.maxX, 639);
    EXPECT_EQ(s.maxY, 349);
    EXPECT_DOUBLE_EQ(s.aspect, 0.775);
    EXPECT_TRUE(s.rig.machine.InGraphicsMode());
    EXPECT_EQ(s.graphics().Color(), 15);
    EXPECT_EQ(s.graphics().CurrentFont(), Font::Small);
    EXPECT_EQ(s.graphics().CurrentTextSize(), 4);
    // Compared with the tone functions at level 9 instead of with numbers, since the tests above
    // already pin those functions.
    for (int c = 0; c < 16; ++c) {
        const auto tone = s.graphics().PaletteColour(c);
        EXPECT_EQ(tone, (PaletteEntry{static_cast<std::uint8_t>(PaletteRed(c, 9)),
                                      static_cast<std::uint8_t>(PaletteGreen(c, 9)),
                                      static_cast<std::uint8_t>(PaletteBlue(c, 9))}))
            << "colour " << c;
    }
    // Texts are placed by their centre point: a centred text reaches left of its x.
    s.graphics().SetColor(3);
    s.graphics().OutTextXY(320, 175, "MMMM");
    bool leftOfCentre = false;
    // The box covers 40 columns left of the anchor, x 280 to 319, around the text's row 175. A
    // left-aligned text would begin at x 320 and leave it empty.
    for (int x = 280; x < 320; ++x)
        for (int y = 160; y < 190; ++y) leftOfCentre |= s.graphics().GetPixel(x, y) == 3;
    EXPECT_TRUE(leftOfCentre);
}

// Background, page and palette are deliberately changed before leaving, so that the checks after
// the second start see restored defaults and not leftovers of the first.
TEST(StartGraphics, SecondStartOnlySwitchesTheModeAgain) {
    Started s;
    s.graphics().SetBkColor(4);
    s.graphics().Bar(0, 0, 639, 349);
    SetAllColourLevels(s.rig.machine, 0);
    LeaveGraphics(s.rig.machine);
    EXPECT_FALSE(s.rig.machine.InGraphicsMode());

    // `registered` goes in as 1 this time and has to stay 1.
    StartGraphics(s.rig.machine, s.registered, s.maxX, s.maxY, s.aspect);
    EXPECT_EQ(s.registered, 1);
    EXPECT_TRUE(s.rig.machine.InGraphicsMode());
    // Level 0 had turned colour 8 white, so black here can only come from a reset of the levels.
    EXPECT_EQ(s.graphics().PaletteColour(8), (PaletteEntry{0, 0, 0}));  // level 9 again
    EXPECT_EQ(s.graphics().Color(), 15);
    const PageImage& page = s.graphics().Page(s.graphics().ActivePage());
    // A sample of 225 pixels is enough for a cleared page. 997 shares no factor with the width of
    // 640, so the samples move across the columns instead of running down a few of them.
    for (int i = 0; i < screenWidth * screenHeight; i += 997) ASSERT_EQ(page.pixels[i], 0) << i;
}

TEST(StartGraphics, NoScreenEndsWithTheDriverFailureLine) {
    // Both a first start (0) and a later one (1) must fail in the same way. The loop variable is a
    // plain copy because StartGraphics needs something it can write to.
    for (std::int16_t registered : {0, 1}) {
        HeadlessRig rig;
        rig.backend.SetDisplayAvailable(false);
        std::int16_t maxX = 0, maxY = 0;
        double aspect = 0;
        try {
            StartGraphics(rig.machine, registered, maxX, maxY, aspect);
            // Reached only if StartGraphics returns; the expected way out is the ProgramExit
            // exception, which leaves the rig intact for the checks below.
            ADD_FAILURE() << "graphics started without a screen";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.code, 1);
        }
        // An assertion, not an expectation, because the next line indexes the first entry.
        ASSERT_EQ(rig.backend.stdoutLines.size(), 1u);
        EXPECT_EQ(rig.backend.stdoutLines[0],
                  "EGA/VGA: " + std::string(ErrorText(GraphicsResult::NotDetected)));
    }
}

TEST(GraphicsFatal, WritesNameAndErrorTextThenExitsWithOne) {
    HeadlessRig rig;
    rig.backend.SetDisplayAvailable(false);
    rig.machine.OpenGraphics();  // leaves a failure result behind
    try {
        GraphicsFatal(rig.machine, "Triplex");
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    ASSERT_EQ(rig.backend.stdoutLines.size(), 1u);
    // The stored result is read again after GraphicsFatal has run, so the line must carry the text
    // of the failure that is still recorded then.
    EXPECT_EQ(rig.backend.stdoutLines[0],
              "Triplex: " + std::string(ErrorText(rig.machine.LastGraphicsResult())));
}

TEST(SetAllColourLevels, LevelZeroKeepsTheFixedColoursAndLightsColourEight) {
    Started s;
    PaletteEntry before[16];
    for (int c = 0; c < 16; ++c) before[c] = s.graphics().PaletteColour(c);
    SetAllColourLevels(s.rig.machine, 0);
    // These are the colours whose rows in the tone table are the same at each listed level.
    for (int c : {0, 1, 2, 3, 10, 13, 15})
        EXPECT_EQ(s.graphics().PaletteColour(c), before[c]) << "colour " << c;
    // Colour 8 runs against the others: it gets lighter when the level drops, from black at 9 to
    // white at 0.
    EXPECT_EQ(s.graphics().PaletteColour(8), (PaletteEntry{63, 63, 63}));
    EXPECT_EQ(s.graphics().PaletteColour(4), (PaletteEntry{27, 27, 27}));
    EXPECT_EQ(s.graphics().PaletteColour(5), (PaletteEntry{0, 3, 0}));
}

TEST(SetColourLevel, ChangesOnlyItsColourAndIgnoresOthers) {
    Started s;
    // Colour 12 is 4 + 4 * level in each part, so it falls from 40 to 4, while its neighbour 11
    // keeps the level 9 tone from the start.
    SetColourLevel(s.rig.machine, 12, 0);
    EXPECT_EQ(s.graphics().PaletteColour(12), (PaletteEntry{4, 4, 4}));
    EXPECT_EQ(s.graphics().PaletteColour(11), (PaletteEntry{40, 30, 20}));
    SetColourLevel(s.rig.machine, 16, 0);  // no such colour
    SetColourLevel(s.rig.machine, -1, 0);
    EXPECT_EQ(s.graphics().PaletteColour(15), (PaletteEntry{40, 40, 40}));
}

TEST(LeaveGraphics, ClearsTheTextScreenInGreyOnBlack) {
    Started s;
    Console& console = s.rig.machine.console;
    console.TextBackground(1);
    console.TextColor(14);
    console.Write("alt");
    LeaveGraphics(s.rig.machine);
    EXPECT_FALSE(s.rig.machine.InGraphicsMode());
    // The low half of the attribute is the text colour and the high half the background: 7 on 0.
    // Before leaving it was 0x1E, 14 on 1.
    EXPECT_EQ(console.TextAttribute(), 0x07);
    EXPECT_EQ(console.RowText(1), "");
    // The cell is checked separately because the current attribute only affects later writes;
    // clearing must also have repainted what is already on the screen.
    EXPECT_EQ(console.Cell(1, 1).attribute, 0x07);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 1);
}

}  // namespace
