// Tests of the compiled-in fonts: CP437 bytes reach the right console and bitmap glyphs, and
// the stroked faces have their letters, composed umlauts and the '?' fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/fonts.h"

namespace {

std::vector<std::uint8_t> Rows(const std::uint8_t* glyph, int height) {
    return std::vector<std::uint8_t>(glyph, glyph + height);
}

bool Blank(const std::vector<std::uint8_t>& rows) {
    return std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; });
}

TEST(BitmapFonts, Cp437BytesShowTheirGlyphs) {
    struct Font {
        const char* name;
        const std::uint8_t* (*glyph)(std::uint8_t);
        int height;
    };
    const Font fonts[] = {{"console", ConsoleGlyph, 14}, {"bitmap", BitmapGlyph, 8}};
    for (const Font& f : fonts) {
        const auto question = Rows(f.glyph('?'), f.height);
        EXPECT_TRUE(Blank(Rows(f.glyph(' '), f.height))) << f.name;
        EXPECT_TRUE(Blank(Rows(f.glyph(0), f.height))) << f.name;
        EXPECT_FALSE(Blank(Rows(f.glyph('A'), f.height))) << f.name;
        // Umlauts, sharp s, degree, the board signs and box drawing come through their code
        // points.
        for (std::uint8_t c : {0x81, 0x84, 0x94, 0x8E, 0x99, 0x9A, 0xE1, 0xF8, 0xFA, 0xFB, 0xFC,
                               0xFD, 0xC4, 0xB3, 0xDA}) {
            const auto rows = Rows(f.glyph(c), f.height);
            EXPECT_FALSE(Blank(rows)) << f.name << " " << int(c);
            EXPECT_NE(rows, question) << f.name << " " << int(c);
        }
        EXPECT_NE(Rows(f.glyph(0x81), f.height), Rows(f.glyph('u'), f.height)) << f.name;
        // The horizontal box line has a full row; the vertical one the same bits in every row.
        const auto horizontal = Rows(f.glyph(0xC4), f.height);
        EXPECT_NE(std::find(horizontal.begin(), horizontal.end(), 0xFF), horizontal.end())
            << f.name;
        const auto vertical = Rows(f.glyph(0xB3), f.height);
        EXPECT_TRUE(std::all_of(vertical.begin(), vertical.end(), [&](std::uint8_t r) {
            return r == vertical[0] && r != 0;
        })) << f.name;
        // A character the font lacks (alpha) shows the question mark.
        EXPECT_EQ(Rows(f.glyph(0xE0), f.height), question) << f.name;
    }
    // Bytes below 32 are the CP437 pictures (the console font has the arrows).
    EXPECT_NE(Rows(ConsoleGlyph(24), 14), Rows(ConsoleGlyph('?'), 14));
    EXPECT_FALSE(Blank(Rows(ConsoleGlyph(24), 14)));
}

TEST(StrokedFonts, FacesHaveLettersComposedMarksAndAFallback) {
    for (int font = 1; font <= 4; ++font) {
        const StrokeFontMetrics m = StrokedFontMetrics(font);
        EXPECT_GT(m.capHeight, 0) << font;
        EXPECT_GT(m.scaleNum, 0) << font;
        for (std::uint8_t c = 'A'; c <= 'z'; ++c) {
            if (c > 'Z' && c < 'a') continue;
            EXPECT_GT(StrokedGlyph(font, c).strokeCount, 0) << font << " " << c;
            EXPECT_GT(StrokedGlyph(font, c).advance, 0) << font << " " << c;
        }
        EXPECT_EQ(StrokedGlyph(font, ' ').strokeCount, 0) << font;
        // Umlauts add strokes to their base letter; the sharp s has its own.
        const std::pair<std::uint8_t, char> marked[] = {{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'},
                                                        {0x8E, 'A'}, {0x99, 'O'}, {0x9A, 'U'}};
        for (auto [umlaut, base] : marked)
            EXPECT_GT(StrokedGlyph(font, umlaut).strokeCount,
                      StrokedGlyph(font, static_cast<std::uint8_t>(base)).strokeCount)
                << font << " " << int(umlaut);
        // The sharp s, the degree sign and the signs of trackside boards (250 to 253) are
        // drawn, not shown as the question mark.
        for (std::uint8_t c : {0xE1, 0xF8, 0xFA, 0xFB, 0xFC, 0xFD}) {
            EXPECT_GT(StrokedGlyph(font, c).strokeCount, 0) << font << " " << int(c);
            EXPECT_NE(StrokedGlyph(font, c).strokeStart, StrokedGlyph(font, '?').strokeStart)
                << font << " " << int(c);
        }
        // Box drawing has no stroked form: it falls back to the question mark.
        EXPECT_EQ(StrokedGlyph(font, 0xC4).strokeStart, StrokedGlyph(font, '?').strokeStart)
            << font;
    }
    // The faces differ from each other.
    EXPECT_NE(StrokedGlyph(1, 'A').strokeCount, StrokedGlyph(2, 'A').strokeCount);
}

}  // namespace
