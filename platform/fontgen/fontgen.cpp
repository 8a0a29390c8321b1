// Build-time generator of the compiled-in fonts: reads the two VGA console fonts (PSF, already
// decompressed) and the four Hershey stroke fonts (.jhf) and writes a C++ source with the glyph
// tables indexed by CP437 byte, and the accessors declared in platform/fonts.h.
//
// Usage: fontgen console14.psf bitmap8.psf triplex.jhf small.jhf sansserif.jhf gothic.jhf out.cpp
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

// Code points of the pictures CP437 shows for bytes 0..31 and 127.
const char32_t lowPictures[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                  0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                  0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                  0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

char32_t CodePointOf(int c) {
    if (c < 32) return lowPictures[c];
    if (c == 127) return 0x2302;
    return cp437::ToUnicode(static_cast<std::uint8_t>(c));
}

[[noreturn]] void Fail(const std::string& what) {
    std::cerr << "fontgen: " << what << "\n";
    std::exit(1);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A PSF version 1 font with its Unicode table: 256 rows-of-bytes glyphs of one height.
struct BitmapFont {
    int height = 0;
    std::vector<std::uint8_t> glyphs;     // glyphCount * height
    std::map<char32_t, int> glyphOfCode;  // first glyph listed for a code point
};

BitmapFont ReadPsf(const std::string& path) {
    const std::vector<std::uint8_t> data = ReadFile(path);
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) Fail(path + ": not a PSF1 font");
    BitmapFont font;
    const int mode = data[2];
    font.height = data[3];
    const int count = (mode & 1) ? 512 : 256;
    const std::size_t glyphBytes = static_cast<std::size_t>(count) * font.height;
    if (data.size() < 4 + glyphBytes) Fail(path + ": truncated");
    font.glyphs.assign(data.begin() + 4, data.begin() + 4 + glyphBytes);
    if (!(mode & 2)) Fail(path + ": no Unicode table");
    std::size_t at = 4 + glyphBytes;
    for (int glyph = 0; glyph < count && at + 1 < data.size(); ++glyph) {
        bool inSequence = false;
        while (at + 1 < data.size()) {
            const char32_t u = data[at] | (data[at + 1] << 8);
            at += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) inSequence = true;
            if (!inSequence) font.glyphOfCode.emplace(u, glyph);
        }
    }
    return font;
}

// Rows of the glyph CP437 byte c shows; '?' when the font lacks it.
std::vector<std::uint8_t> Cp437Rows(const BitmapFont& font, int c) {
    auto it = font.glyphOfCode.find(CodePointOf(c));
    if (it == font.glyphOfCode.end()) it = font.glyphOfCode.find(U'?');
    if (it == font.glyphOfCode.end()) Fail("bitmap font without '?'");
    const auto first = font.glyphs.begin() + static_cast<std::ptrdiff_t>(it->second) * font.height;
    return std::vector<std::uint8_t>(first, first + font.height);
}

// A stroke glyph in font units: x from the glyph's left edge, y downwards from the baseline.
struct Pt {
    int x, y;
};
using Stroke = std::vector<Pt>;
struct Glyph {
    std::vector<Stroke> strokes;
    int advance = 0;
    bool present = false;
    bool fallback = false;  // shows the question mark's strokes
};

// How each stroked face is composed and scaled.
struct FaceStyle {
    int weight;      // strokes drawn side by side for accents and composed glyphs (1 or 2)
    int capsLift;    // units between a capital's top and the accent above it
    int lowerLift;   // units between the x-height and the accent above a small letter
    bool tinyForms;  // for a face drawn a few pixels high: the dots of i and j are single
                     // points at the capital height over a shortened stem, so that they stand
                     // clear of it; a is double-storeyed, e and s end without hooks that turn
                     // them into an o or an 8, A, V, % and the digits 2, 3, 5, 6, 8 and 9 are
                     // drawn on a grid of five columns and six rows, so that they keep their
                     // shapes in the few pixels of their cells
    int dotGap;      // least distance of each umlaut dot from the letter's centre
    int scaleNum;    // pixels per unit at size 4 = scaleNum / scaleDen
    int scaleDen;
};

// Hershey glyphs in .jhf form, in ASCII order from the blank on; the baseline is y = 9.
std::vector<Glyph> ReadHershey(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::vector<Glyph> glyphs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 10) continue;
        const int pairs = std::stoi(line.substr(5, 3));
        std::string body = line.substr(8);
        while (static_cast<int>(body.size()) < 2 * pairs) {
            std::string more;
            if (!std::getline(in, more)) Fail(path + ": glyph cut short");
            body += more;
        }
        Glyph g;
        g.present = true;
        const int left = body[0] - 'R', right = body[1] - 'R';
        g.advance = right - left;
        Stroke current;
        for (int i = 1; i < pairs; ++i) {
            const char cx = body[2 * i], cy = body[2 * i + 1];
            if (cx == ' ' && cy == 'R') {
                if (!current.empty()) g.strokes.push_back(current);
                current.clear();
                continue;
            }
            current.push_back({cx - 'R' - left, cy - 'R' - 9});
        }
        if (!current.empty()) g.strokes.push_back(current);
        glyphs.push_back(g);
    }
    // A glyph listed without width (the triplex J) gets its ink's width and equal bearings.
    for (Glyph& g : glyphs) {
        if (g.advance > 0 || g.strokes.empty()) continue;
        int minX = 1 << 20, maxX = -(1 << 20);
        for (const Stroke& s : g.strokes)
            for (const Pt& p : s) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        g.advance = std::max(1, maxX + minX);
    }
    if (glyphs.size() < 95) Fail(path + ": fewer than 95 glyphs");
    glyphs.resize(95);
    return glyphs;
}

struct Box {
    int minX = 1 << 20, maxX = -(1 << 20), minY = 1 << 20, maxY = -(1 << 20);
};
Box BoxOf(const std::vector<Stroke>& strokes) {
    Box b;
    for (const Stroke& s : strokes)
        for (const Pt& p : s) {
            b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
            b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
        }
    return b;
}

Stroke Shifted(const Stroke& s, int dx, int dy) {
    Stroke out = s;
    for (Pt& p : out) p.x += dx, p.y += dy;
    return out;
}

// Adds a stroke, doubled one unit to the right on heavier faces.
void AddStroke(Glyph& g, const Stroke& s, const FaceStyle& style) {
    g.strokes.push_back(s);
    for (int w = 1; w < style.weight; ++w) g.strokes.push_back(Shifted(s, w, 0));
}

enum class Accent { Diaeresis, Acute, Grave, Circumflex, Tilde, Ring, Cedilla };

class Composer {
public:
    Composer(std::vector<Glyph> ascii, FaceStyle style) : ascii(std::move(ascii)), style(style) {
        capTop = BoxOf(Of('H').strokes).minY;
        xTop = BoxOf(Of('x').strokes).minY;
        // The dot of the i: its strokes that lie wholly above the x-height.
        for (const Stroke& s : Of('i').strokes) {
            bool above = true;
            for (const Pt& p : s) above = above && p.y < xTop;
            (above ? dot : dotlessI).push_back(s);
        }
        if (dot.empty()) dot.push_back({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
        dotBox = BoxOf(dot);
        if (style.tinyForms) {  // one point, at the bottom of where the dot was
            dot = {{{(dotBox.minX + dotBox.maxX) / 2, dotBox.maxY}}};
            dotBox = BoxOf(dot);
        }
    }

    const Glyph& Of(char c) const { return ascii[static_cast<unsigned char>(c) - 32]; }

    // A letter as the face draws it, in its tiny forms on faces that have them.
    Glyph Letter(char c) const {
        Glyph g = Of(c);
        if (!style.tinyForms) return g;
        const int x = xTop, t = capTop;  // shapes drawn in units of the x- and capital heights
        if (c == 'a')
            g.strokes = {
                {{7, x}, {11, x}, {14, x * 11 / 14}, {14, 0}},
                {{14, x / 2}, {7, x / 2}, {4, x * 4 / 14}, {7, 0}, {11, 0}, {14, x * 3 / 14}}};
        if (c == 'A')
            g.strokes = {{{4, 0}, {4, t * 17 / 21}, {7, t}, {11, t}, {14, t * 17 / 21}, {14, 0}},
                         {{4, t / 3}, {14, t / 3}}};
        if (c == 'V') g.strokes = {{{4, t}, {4, x / 2}, {7, 0}, {11, 0}, {14, x / 2}, {14, t}}};
        if (c == '%')
            g.strokes = {{{18, t}, {4, 0}},
                         {{4, t}, {7, t}, {7, t * 17 / 21}, {4, t * 17 / 21}, {4, t}},
                         {{15, t / 7}, {18, t / 7}, {18, 0}, {15, 0}, {15, t / 7}}};
        if (c >= '0' && c <= '9' && TinyDigit(c)) g.strokes = TinyDigit(c).value();
        if ((c == 'e' || c == 's') && g.strokes.size() == 1 && g.strokes[0].size() > 3) {
            g.strokes[0].pop_back();
            if (c == 's') g.strokes[0].erase(g.strokes[0].begin());
        }
        if (c != 'i' && c != 'j') return g;
        std::vector<Stroke> strokes;
        int dotX = 0;
        bool hasDot = false;
        for (const Stroke& s : g.strokes) {
            bool above = true;
            for (const Pt& p : s) above = above && p.y < xTop;
            if (!above) {
                strokes.push_back(s);
                for (Pt& p : strokes.back())
                    if (p.y == xTop) p.y = xTop + 2;
                continue;
            }
            const Box b = BoxOf({s});
            dotX = (b.minX + b.maxX) / 2;
            hasDot = true;
        }
        if (hasDot) strokes.push_back({{dotX, capTop}});
        g.strokes = strokes;
        return g;
    }
    // The grid of the tiny digits: columns 1 to 5 of a digit's cell and rows 0 (the baseline)
    // up to 5 (the capital height), in design units.
    std::optional<std::vector<Stroke>> TinyDigit(char c) const {
        const auto p = [&](int column, int row) {
            const int xs[6] = {0, 4, 7, 11, 14, 17};
            const int ys[6] = {0, xTop * 4 / 14, xTop / 2, xTop * 11 / 14, xTop, capTop};
            return Pt{xs[column], ys[row]};
        };
        switch (c) {
            case '2':
                return std::vector<Stroke>{{p(1, 4), p(2, 5), p(4, 5), p(5, 4), p(1, 0), p(5, 0)}};
            case '3':
                return std::vector<Stroke>{{p(1, 5), p(5, 5), p(3, 3), p(4, 3), p(5, 2), p(5, 1),
                                            p(4, 0), p(2, 0), p(1, 1)}};
            case '5':
                return std::vector<Stroke>{{p(5, 5), p(1, 5), p(1, 3), p(4, 3), p(5, 2), p(5, 1),
                                            p(4, 0), p(2, 0), p(1, 1)}};
            case '6':
                return std::vector<Stroke>{{p(4, 5), p(2, 5), p(1, 4), p(1, 1), p(2, 0), p(4, 0),
                                            p(5, 1), p(5, 2), p(4, 3), p(1, 3)}};
            case '8':
                return std::vector<Stroke>{
                    {p(2, 5), p(4, 5), p(5, 4), p(4, 3), p(2, 3), p(1, 4), p(2, 5)},
                    {p(2, 3), p(1, 2), p(1, 1), p(2, 0), p(4, 0), p(5, 1), p(5, 2), p(4, 3)}};
            case '9':
                return std::vector<Stroke>{{p(5, 2), p(2, 2), p(1, 3), p(1, 4), p(2, 5), p(4, 5),
                                            p(5, 4), p(5, 1), p(4, 0), p(2, 0)}};
            default: return std::nullopt;
        }
    }
    int CapTop() const { return capTop; }
    int XTop() const { return xTop; }
    int Descent() const { return BoxOf(Of('g').strokes).maxY; }

    Glyph Compose(char base, Accent accent) const {
        Glyph g = Letter(base);
        if (base == 'i') g.strokes = dotlessI;
        const Box b = BoxOf(g.strokes);
        const int cx = (b.minX + b.maxX) / 2;
        const bool capital = base >= 'A' && base <= 'Z';
        const int ay = capital ? capTop - style.capsLift : xTop - style.lowerLift;  // accent bottom
        switch (accent) {
            case Accent::Diaeresis: {
                const int gap = std::max(style.dotGap, (b.maxX - b.minX) * 22 / 100);
                const int dcx = (dotBox.minX + dotBox.maxX) / 2;
                const int dy = ay - dotBox.maxY;
                for (int side : {-1, 1})
                    for (const Stroke& s : dot)
                        g.strokes.push_back(Shifted(s, cx + side * gap - dcx, dy));
                break;
            }
            case Accent::Acute: AddStroke(g, {{cx - 2, ay}, {cx + 2, ay - 4}}, style); break;
            case Accent::Grave: AddStroke(g, {{cx + 2, ay}, {cx - 2, ay - 4}}, style); break;
            case Accent::Circumflex:
                AddStroke(g, {{cx - 3, ay}, {cx, ay - 4}, {cx + 3, ay}}, style);
                break;
            case Accent::Tilde:
                AddStroke(g,
                          {{cx - 4, ay - 1}, {cx - 2, ay - 3}, {cx + 2, ay - 1}, {cx + 4, ay - 3}},
                          style);
                break;
            case Accent::Ring:
                AddStroke(g,
                          {{cx - 1, ay},
                           {cx - 2, ay - 1},
                           {cx - 2, ay - 3},
                           {cx - 1, ay - 4},
                           {cx + 1, ay - 4},
                           {cx + 2, ay - 3},
                           {cx + 2, ay - 1},
                           {cx + 1, ay},
                           {cx - 1, ay}},
                          style);
                break;
            case Accent::Cedilla:
                AddStroke(g, {{cx, 0}, {cx, 2}, {cx + 2, 3}, {cx + 1, 5}, {cx - 2, 5}}, style);
                break;
        }
        return g;
    }

    // The sharp s as strokes: a stem rising into an upper bowl that closes on a lower one.
    Glyph SharpS() const {
        Glyph g;
        g.present = true;
        g.advance = 20;
        const int t = capTop;                                        // ascender height
        const auto Y = [&](int tenths) { return t * tenths / 21; };  // scaled to the face's height
        AddStroke(g,
                  {{4, 0},
                   {4, Y(15)},
                   {5, Y(18)},
                   {7, Y(20)},
                   {9, Y(21)},
                   {11, Y(21)},
                   {13, Y(20)},
                   {14, Y(18)},
                   {14, Y(16)},
                   {13, Y(14)},
                   {10, Y(13)},
                   {13, Y(12)},
                   {15, Y(10)},
                   {16, Y(8)},
                   {16, Y(5)},
                   {15, Y(2)},
                   {13, 0},
                   {10, 0},
                   {8, Y(1)}},
                  style);
        return g;
    }

    // The degree sign: a small ring at the capital top; on a tiny face a diamond of four points.
    Glyph Degree() const {
        Glyph g;
        g.present = true;
        g.advance = 14;
        if (style.tinyForms) {
            const int mid = xTop, low = xTop * 11 / 14;
            g.strokes = {{{7, capTop}, {11, mid}, {7, low}, {4, mid}, {7, capTop}}};
            return g;
        }
        const int cy = capTop + 4;
        AddStroke(g,
                  {{5, cy - 4},
                   {3, cy - 3},
                   {2, cy - 1},
                   {2, cy + 1},
                   {3, cy + 3},
                   {5, cy + 4},
                   {7, cy + 4},
                   {9, cy + 3},
                   {10, cy + 1},
                   {10, cy - 1},
                   {9, cy - 3},
                   {7, cy - 4},
                   {5, cy - 4}},
                  style);
        return g;
    }

    // The middle dot: the face's full stop raised to half the x-height.
    Glyph MiddleDot() const {
        Glyph g = Of('.');
        const Box b = BoxOf(g.strokes);
        const int dy = xTop / 2 - (b.minY + b.maxY) / 2;
        for (Stroke& s : g.strokes) s = Shifted(s, 0, dy);
        return g;
    }

    // The square root sign: a short tick, down to the baseline, up to the capital top and a bar
    // over the place of the radicand.
    Glyph Radical() const {
        Glyph g;
        g.present = true;
        g.advance = 21;
        const int t = capTop;
        AddStroke(g, {{2, t * 9 / 21}, {4, t * 10 / 21}, {8, 0}, {13, t}, {19, t}}, style);
        return g;
    }

    // A superscript (two, small n): the face's own letter at a little over half size, its top
    // raised to the capital top.
    Glyph Superscript(char c) const {
        Glyph g;
        g.present = true;
        const Glyph& base = Of(c);
        const Box b = BoxOf(base.strokes);
        for (const Stroke& s : base.strokes) {
            Stroke out;
            for (const Pt& p : s)
                out.push_back({static_cast<int>(std::lround((p.x - b.minX) * 0.55)) + 2,
                               static_cast<int>(std::lround((p.y - b.minY) * 0.55)) + capTop});
            g.strokes.push_back(out);
        }
        g.advance = static_cast<int>(std::lround((b.maxX - b.minX) * 0.55)) + 5;
        return g;
    }

private:
    std::vector<Glyph> ascii;
    FaceStyle style;
    int capTop = -21, xTop = -14;
    std::vector<Stroke> dot, dotlessI;
    Box dotBox;
};

// The 256 CP437 glyphs of a face: ASCII from the font, letters with accents, the signs that
// texts and trackside boards use (sharp s, degree, bytes 250 to 253) composed, the rest '?'.
std::vector<Glyph> Cp437Face(const Composer& face) {
    std::vector<Glyph> out(256);
    for (int c = 32; c < 127; ++c) out[c] = face.Letter(static_cast<char>(c));
    struct Composed {
        int byte;
        char base;
        Accent accent;
    };
    const Composed composed[] = {{128, 'C', Accent::Cedilla},    {129, 'u', Accent::Diaeresis},
                                 {130, 'e', Accent::Acute},      {131, 'a', Accent::Circumflex},
                                 {132, 'a', Accent::Diaeresis},  {133, 'a', Accent::Grave},
                                 {134, 'a', Accent::Ring},       {135, 'c', Accent::Cedilla},
                                 {136, 'e', Accent::Circumflex}, {137, 'e', Accent::Diaeresis},
                                 {138, 'e', Accent::Grave},      {139, 'i', Accent::Diaeresis},
                                 {140, 'i', Accent::Circumflex}, {141, 'i', Accent::Grave},
                                 {142, 'A', Accent::Diaeresis},  {143, 'A', Accent::Ring},
                                 {144, 'E', Accent::Acute},      {147, 'o', Accent::Circumflex},
                                 {148, 'o', Accent::Diaeresis},  {149, 'o', Accent::Grave},
                                 {150, 'u', Accent::Circumflex}, {151, 'u', Accent::Grave},
                                 {152, 'y', Accent::Diaeresis},  {153, 'O', Accent::Diaeresis},
                                 {154, 'U', Accent::Diaeresis},  {160, 'a', Accent::Acute},
                                 {161, 'i', Accent::Acute},      {162, 'o', Accent::Acute},
                                 {163, 'u', Accent::Acute},      {164, 'n', Accent::Tilde},
                                 {165, 'N', Accent::Tilde}};
    for (const Composed& c : composed) out[c.byte] = face.Compose(c.base, c.accent);
    out[225] = face.SharpS();
    out[248] = face.Degree();
    out[250] = face.MiddleDot();
    out[251] = face.Radical();
    out[252] = face.Superscript('n');
    out[253] = face.Superscript('2');
    out[255] = face.Of(' ');  // no-break space
    for (Glyph& g : out)
        if (!g.present) {
            g = face.Of('?');
            g.fallback = true;
        }
    return out;
}

void WriteBitmapTable(std::ostream& out, const char* name, const BitmapFont& font) {
    out << "const std::uint8_t " << name << "[256][" << font.height << "] = {\n";
    for (int c = 0; c < 256; ++c) {
        out << "    {";
        for (std::uint8_t row : Cp437Rows(font, c)) out << static_cast<int>(row) << ",";
        out << "},\n";
    }
    out << "};\n";
}

void WriteFace(std::ostream& out, int index, const std::vector<Glyph>& glyphs) {
    std::vector<Pt> points;
    std::vector<int> starts;
    std::vector<int> firstStroke(256);
    for (int c = 0; c < 256; ++c) {
        firstStroke[c] = static_cast<int>(starts.size());
        if (glyphs[c].fallback) continue;
        for (const Stroke& s : glyphs[c].strokes) {
            starts.push_back(static_cast<int>(points.size()));
            points.insert(points.end(), s.begin(), s.end());
        }
        starts.push_back(static_cast<int>(points.size()));  // end of the glyph's last stroke
    }
    for (int c = 0; c < 256; ++c)
        if (glyphs[c].fallback) firstStroke[c] = firstStroke['?'];
    std::vector<Box> ink(256);
    for (int c = 0; c < 256; ++c) {
        ink[c] = BoxOf(glyphs[c].strokes);
        if (glyphs[c].strokes.empty()) ink[c].minX = ink[c].maxX = 0;
    }
    for (const Pt& p : points)
        if (p.x < -128 || p.x > 127 || p.y < -128 || p.y > 127) Fail("stroke point out of range");
    // Letters and digits stay below the capital height (the first glyph of the face is the
    // blank): the text's cell holds them at every size.
    const int capTop = BoxOf(glyphs['H'].strokes).minY;
    for (int c = 0; c < 256; ++c) {
        const bool letter =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (letter && BoxOf(glyphs[c].strokes).minY < capTop)
            Fail("face " + std::to_string(index) + ": '" + std::string(1, static_cast<char>(c)) +
                 "' rises above the capitals");
    }
    if (points.size() > 65535 || starts.size() > 65535) Fail("face too large");
    out << "const StrokePoint points" << index << "[] = {";
    for (std::size_t i = 0; i < points.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : "") << "{" << points[i].x << "," << points[i].y << "},";
    out << "\n};\nconst std::uint16_t starts" << index << "[] = {";
    for (std::size_t i = 0; i < starts.size(); ++i)
        out << (i % 20 == 0 ? "\n    " : "") << starts[i] << ",";
    out << "\n};\nconst StrokeGlyph glyphs" << index << "[256] = {\n";
    for (int c = 0; c < 256; ++c)
        out << "    {points" << index << ", starts" << index << " + " << firstStroke[c] << ", "
            << glyphs[c].strokes.size() << ", " << glyphs[c].advance << ", " << ink[c].minX << ", "
            << ink[c].maxX << "},\n";
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8)
        Fail("usage: fontgen console14.psf bitmap8.psf triplex small sans gothic out.cpp");
    const BitmapFont console = ReadPsf(argv[1]);
    const BitmapFont bitmap = ReadPsf(argv[2]);
    if (console.height != 14 || bitmap.height != 8) Fail("unexpected bitmap font heights");

    // Faces in the order of the font numbers 1..4. The small face is drawn at 2/7 of its design
    // units at size 4 (capitals 6 pixels high), its accents and dots set a pixel apart; the
    // others at one pixel per unit.
    const FaceStyle styles[4] = {{2, 4, 3, false, 3, 1, 1},
                                 {1, 7, 9, true, 6, 2, 7},
                                 {2, 4, 3, false, 3, 1, 1},
                                 {2, 4, 3, false, 3, 1, 1}};
    std::ostringstream out;
    out << "// Generated by fontgen from the system's console and Hershey fonts; do not edit.\n"
        << "#include \"platform/fonts.h\"\n\nnamespace {\n";
    WriteBitmapTable(out, "consoleGlyphs", console);
    WriteBitmapTable(out, "bitmapGlyphs", bitmap);
    int capHeight[4], xHeight[4], descent[4];
    for (int f = 0; f < 4; ++f) {
        const Composer face(ReadHershey(argv[3 + f]), styles[f]);
        capHeight[f] = -face.CapTop();
        xHeight[f] = -face.XTop();
        descent[f] = face.Descent();
        WriteFace(out, f + 1, Cp437Face(face));
    }
    out << "const StrokeGlyph* const faces[5] = {glyphs1, glyphs1, glyphs2, glyphs3, glyphs4};\n"
        << "const StrokeFontMetrics metrics[5] = {\n";
    for (int f = 0; f < 5; ++f) {
        const int k = f == 0 ? 0 : f - 1;
        out << "    {" << capHeight[k] << ", " << xHeight[k] << ", " << descent[k] << ", "
            << styles[k].scaleNum << ", " << styles[k].scaleDen << "},\n";
    }
    out << "};\n}  // namespace\n\n"
        << "const std::uint8_t* ConsoleGlyph(std::uint8_t c) { return consoleGlyphs[c]; }\n"
        << "const std::uint8_t* BitmapGlyph(std::uint8_t c) { return bitmapGlyphs[c]; }\n"
        << "const StrokeGlyph& StrokedGlyph(int font, std::uint8_t c) {\n"
        << "    return faces[font >= 1 && font <= 4 ? font : 1][c];\n}\n"
        << "StrokeFontMetrics StrokedFontMetrics(int font) {\n"
        << "    return metrics[font >= 1 && font <= 4 ? font : 1];\n}\n";

    std::ofstream file(argv[7], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
