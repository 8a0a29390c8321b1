// The fonts compiled into the platform: the 8 x 14 console font, the 8 x 8 bitmap font of the
// graphics pages, and the four stroked fonts, all indexed by CP437 byte. A character a font
// lacks shows its question mark.
#pragma once

#include <cstdint>

// 14 rows of 8 pixels (most significant bit left) of CP437 character c, for the text console.
const std::uint8_t* ConsoleGlyph(std::uint8_t c);

// 8 rows of 8 pixels (most significant bit left) of CP437 character c, for bitmap text.
const std::uint8_t* BitmapGlyph(std::uint8_t c);

// A stroked glyph in design units: x to the right from the glyph's left edge, y downwards
// from the baseline (negative above it). Strokes are polylines: stroke i runs through
// points[strokeStart[i]] up to, not including, points[strokeStart[i + 1]].
struct StrokePoint {
    std::int8_t x, y;
};
struct StrokeGlyph {
    const StrokePoint* points;
    const std::uint16_t* strokeStart;
    std::uint16_t strokeCount;
    std::uint8_t advance;           // design units to the next glyph
    std::int8_t inkLeft, inkRight;  // the leftmost and rightmost x of its points
};

// The stroked fonts, numbered as in graphics.h: 1 triplex, 2 small, 3 sans-serif, 4 gothic
// (any other number gives triplex). Their letters with accents, the sharp s, the degree sign
// and the board signs 250 to 253 (middle dot, root, superscript n and two) are composed from
// strokes. Letters lie between the baseline and the capital height; only accents rise above.
struct StrokeFontMetrics {
    int capHeight;  // design units from the baseline to the top of a capital
    int xHeight;    // design units from the baseline to the top of a small letter
    int descent;    // design units below the baseline
    int scaleNum;   // pixels per design unit at size 4: scaleNum / scaleDen
    int scaleDen;
};
const StrokeGlyph& StrokedGlyph(int font, std::uint8_t c);
StrokeFontMetrics StrokedFontMetrics(int font);
