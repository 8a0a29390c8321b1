// PNG encoding (palette, deflate with fixed codes and back references) and golden comparison.
#include "tests/support/png_golden.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Turns a screen area into PNG bytes and compares them with a stored file. EncodePagePng collects
// palette indices row by row, Deflate packs them through BitWriter, and Chunk frames each part
// with its length and checksum. CompareWithGoldenIn compares whole files byte for byte, so a
// change to the match search or the bit packing makes existing golden files differ even when the
// pixels stay the same. BitWriter appends to a string it does not own, and Finish has to run
// before anything else is appended to that string.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out(out) {}
    void Bits(std::uint32_t value, int count) {  // least significant bit first
        for (int i = 0; i < count; ++i) {
            accumulator |= ((value >> i) & 1u) << used;
            if (++used == 8) Flush();
        }
    }
    void Code(std::uint32_t code, int length) {  // Huffman codes go most significant bit first
        for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }
    void Finish() {
        if (used > 0) Flush();
    }

private:
    void Flush() {
        out += static_cast<char>(accumulator);
        accumulator = 0;
        used = 0;
    }
    std::string& out;
    std::uint32_t accumulator = 0;
    int used = 0;
};

// A literal or length symbol in the fixed code.
void Symbol(BitWriter& w, int symbol) {
    // The four ranges follow the fixed Huffman table of deflate, with codes of 8, 9, 7 and 8 bits.
    // Symbol 65 becomes 0x71 in 8 bits, and symbol 256, the end of the block, becomes seven zero
    // bits.
    if (symbol < 144)
        w.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        w.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        w.Code(symbol - 256, 7);
    else
        w.Code(0xC0 + symbol - 280, 8);
}

constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};

// Needs a length of 3 to 258 and a distance of 1 to 32768; smaller values would run the searches
// below index 0. Length 20 uses base 19, so symbol 269 and the value 1 in 2 extra bits; distance
// 100 uses base 97, so code 13 and the value 3 in 5 extra bits.
void Match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (lengthBase[l] > length) --l;
    Symbol(w, 257 + l);
    w.Bits(length - lengthBase[l], lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance) --d;
    w.Code(d, 5);
    w.Bits(distance - distanceBase[d], d < 4 ? 0 : d / 2 - 1);
}

std::string Deflate(const std::string& data) {
    std::string out = "\x78\x01";
    BitWriter w(out);
    w.Bits(1, 1);  // final block
    w.Bits(1, 2);  // fixed codes
    constexpr int window = 32768, hashSize = 1 << 15;
    std::vector<int> head(hashSize, -1);
    const auto hash = [&](std::size_t i) {
        // Reads three bytes, which is why callers first check i + 3 against the size. Different
        // triples may share a slot; that costs only compression, since the match loop compares the
        // real bytes.
        return ((std::uint8_t(data[i]) << 10) ^ (std::uint8_t(data[i + 1]) << 5) ^
                std::uint8_t(data[i + 2])) &
               (hashSize - 1);
    };
    std::size_t i = 0;
    while (i < data.size()) {
        int bestLength = 0, bestDistance = 0;
        if (i + 3 <= data.size()) {
            // Try the last place with the same three bytes, and a run of the previous byte.
            for (int candidate : {head[hash(i)], i > 0 ? int(i) - 1 : -1}) {
                if (candidate < 0 || int(i) - candidate > window) continue;
                int length = 0;
                // The source may run into the bytes being matched, since a decoder copies one byte
                // at a time. A run of equal bytes is thus coded as one literal followed by matches
                // at distance 1.
                while (length < 258 && i + length < data.size() &&
                       data[candidate + length] == data[i + length])
                    ++length;
                // On equal lengths the first candidate wins, which keeps the output fixed for a
                // given input.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = int(i) - candidate;
                }
            }
        }
        if (bestLength >= 3) {
            Match(w, bestLength, bestDistance);
            // Positions inside the match enter the table too, so later matches can start in the
            // middle of this one.
            for (int k = 0; k < bestLength; ++k, ++i)
                if (i + 3 <= data.size()) head[hash(i)] = int(i);
        } else {
            Symbol(w, std::uint8_t(data[i]));
            if (i + 3 <= data.size()) head[hash(i)] = int(i);
            ++i;
        }
    }
    Symbol(w, 256);
    // Pads the last byte with zero bits, because the Adler-32 checksum that follows starts on a
    // byte boundary.
    w.Finish();
    std::uint32_t a = 1, b = 0;
    for (char c : data) {
        a = (a + std::uint8_t(c)) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = (b << 16) | a;
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>(adler >> s);
    return out;
}

std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= std::uint8_t(c);
        // The subtraction gives a mask of all ones when the lowest bit is set and zero otherwise,
        // so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void BigEndian(std::string& out, std::uint32_t value) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>(value >> s);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
    BigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data, while the length written before counts the data
    // alone.
    const std::string body = std::string(type, 4) + data;
    png += body;
    BigEndian(png, Crc(body));
}

}  // namespace

std::string EncodePagePng(const Graphics& graphics, int page, int x1, int y1, int x2, int y2,
                          int scale) {
    const int width = (x2 - x1 + 1) * scale, height = (y2 - y1 + 1) * scale;
    const PageImage& image = graphics.Page(page);
    std::string raw;
    raw.reserve(std::size_t(height) * (width + 1));
    for (int y = 0; y < height; ++y) {
        // Each row starts with filter type 0, so the indices follow unchanged.
        raw += '\0';
        for (int x = 0; x < width; ++x)
            raw += static_cast<char>(image.At(x1 + x / scale, y1 + y / scale));
    }
    std::string header;
    BigEndian(header, width);
    BigEndian(header, height);
    // The explicit length 5 is needed because the text contains zero bytes, at which the
    // conversion would otherwise stop.
    header += std::string("\x08\x03\x00\x00\x00", 5);
    std::string palette;
    for (int c = 0; c < 16; ++c) {
        const PaletteEntry e = graphics.PaletteColour(c);
        // Scales palette values from 0 .. 63 to 0 .. 255: 21 becomes 85, 42 becomes 170 and 63
        // becomes 255.
        for (int v : {e.red, e.green, e.blue}) palette += static_cast<char>(v * 255 / 63);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "PLTE", palette);
    Chunk(png, "IDAT", Deflate(raw));
    Chunk(png, "IEND", "");
    return png;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return bool(file);
}

std::string CompareWithGoldenIn(const std::string& folder, const std::string& picture,
                                const std::string& name) {
    const std::string golden = folder + "/" + name + ".png";
    if (std::getenv("KOLUMAR_UPDATE_GOLDENS")) {
        WriteFile(golden, picture);
        return {};
    }
    std::ifstream file(golden, std::ios::binary);
    std::stringstream expected;
    expected << file.rdbuf();
    // A golden that cannot be opened counts as a difference, so a new picture fails until its
    // golden has been written.
    if (file && expected.str() == picture) return {};
    const std::string actual =
        (std::filesystem::temp_directory_path() / (name + "-actual.png")).string();
    WriteFile(actual, picture);
    return "picture differs from " + golden + "; drawn: " + actual;
}
