// Conversion of CP437 texts to and from UTF-8 at run time.
#include "platform/text.h"

namespace cp437 {

namespace {

// Converts between CP437 bytes and UTF-8 one character at a time, with the Unicode code point as
// the middle step. Three output bytes are enough here because the CP437 table has no code point
// above 0xFFFF.
void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // A malformed sequence decodes to 0xFFFFFFFF, which the table lacks, so it also becomes
        // '?'.
        const int c = FromUnicode(DecodeUtf8(utf8, i));
        out += c < 0 ? '?' : static_cast<char>(c);
    }
    return out;
}

}  // namespace cp437
