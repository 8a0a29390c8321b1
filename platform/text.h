// CP437 texts of fixed capacity, and the conversion of UTF-8 source literals into them.
//
// A Text<N> is what the programs call a string of capacity N: a length byte and up to N
// characters in code page 437. Assigning a longer text cuts it to the capacity, as the
// programs expect. Comparison is byte by byte, unsigned.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// The Unicode code point of each CP437 byte 128..255.
inline constexpr char32_t upperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The Unicode code point shown for a CP437 byte (bytes below 128 are ASCII).
constexpr char32_t ToUnicode(std::uint8_t c) {
    return c < 128 ? c : upperHalf[c - 128];
}

// The CP437 byte of a code point, or -1 when CP437 has none.
constexpr int FromUnicode(char32_t u) {
    if (u < 128) return static_cast<int>(u);
    for (int i = 0; i < 128; ++i)
        if (upperHalf[i] == u) return 128 + i;
    return -1;
}

// Decodes one UTF-8 sequence at s[i], advancing i; returns 0xFFFFFFFF on a malformed one.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t c = b(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFFFFFF;
    }
    char32_t u = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFFFFFF;
        }
        u = (u << 6) | (b(i + k) & 0x3F);
    }
    i += extra + 1;
    return u;
}

// The text's bytes as UTF-8 (for test messages and the window title).
std::string ToUtf8(std::string_view bytes);
// UTF-8 to CP437 at run time; characters CP437 lacks become '?'.
std::string FromUtf8(std::string_view utf8);

}  // namespace cp437

// A string of capacity N (1..255): length byte plus characters, CP437.
template <int N>
class Text {
    static_assert(N >= 1 && N <= 255);

public:
    constexpr Text() = default;
    // From CP437 bytes, cut to the capacity.
    constexpr Text(std::string_view bytes) { Assign(bytes); }
    template <int M>
    constexpr Text(const Text<M>& other) {
        Assign(other.View());
    }
    // A single character, as the programs assign one to a string.
    static constexpr Text Char(std::uint8_t c) {
        Text t;
        t.bytes[0] = c;
        t.length = 1;
        return t;
    }

    constexpr void Assign(std::string_view s) {
        length = static_cast<std::uint8_t>(std::min<std::size_t>(s.size(), N));
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(s[i]);
        for (std::size_t i = length; i < N; ++i) bytes[i] = 0;
    }
    // Sets the length as read from a file: clamped to the capacity; bytes behind it stay.
    constexpr void SetLength(int n) { length = static_cast<std::uint8_t>(std::clamp(n, 0, N)); }

    constexpr int Length() const { return length; }
    static constexpr int Capacity() { return N; }
    constexpr bool Empty() const { return length == 0; }
    constexpr std::uint8_t operator[](int i) const { return bytes[i]; }  // 0-based
    constexpr std::uint8_t& operator[](int i) { return bytes[i]; }
    constexpr std::string_view View() const {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), length);
    }
    constexpr operator std::string_view() const { return View(); }
    std::string Utf8() const { return cp437::ToUtf8(View()); }
    const std::uint8_t* Data() const { return bytes.data(); }
    std::uint8_t* Data() { return bytes.data(); }

    // Appends, cut at the capacity.
    constexpr Text& operator+=(std::string_view s) {
        const int n = std::min<int>(static_cast<int>(s.size()), N - length);
        for (int i = 0; i < n; ++i) bytes[length + i] = static_cast<std::uint8_t>(s[i]);
        length = static_cast<std::uint8_t>(length + n);
        return *this;
    }
    constexpr Text& operator+=(char c) { return *this += std::string_view(&c, 1); }

    // Characters from 0-based position `from`, at most `count` of them.
    constexpr Text Sub(int from, int count) const {
        Text t;
        if (from < length) t.Assign(View().substr(from, std::max(count, 0)));
        return t;
    }

    friend constexpr bool operator==(const Text& a, const Text& b) { return a.View() == b.View(); }
    friend constexpr bool operator==(const Text& a, std::string_view b) { return a.View() == b; }
    friend constexpr auto operator<=>(const Text& a, const Text& b) {
        return std::lexicographical_compare_three_way(a.bytes.begin(), a.bytes.begin() + a.length,
                                                      b.bytes.begin(), b.bytes.begin() + b.length);
    }

private:
    std::uint8_t length = 0;
    std::array<std::uint8_t, N> bytes{};
};

// A string expression: concatenation is cut at 255 characters.
using TextExpr = Text<255>;

template <int A, int B>
constexpr TextExpr operator+(const Text<A>& a, const Text<B>& b) {
    TextExpr t(a);
    t += b.View();
    return t;
}
template <int A>
constexpr TextExpr operator+(const Text<A>& a, std::string_view b) {
    TextExpr t(a);
    t += b;
    return t;
}
template <int A>
constexpr TextExpr operator+(std::string_view a, const Text<A>& b) {
    TextExpr t(a);
    t += b.View();
    return t;
}

namespace cp437 {
// A UTF-8 literal held for compile-time conversion.
template <std::size_t M>
struct Literal {
    char utf8[M]{};
    consteval Literal(const char (&s)[M]) { std::copy(s, s + M, utf8); }
    constexpr std::string_view View() const { return std::string_view(utf8, M - 1); }
};

// Converts a literal; a character CP437 lacks stops compilation.
consteval int LiteralLength(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t u = DecodeUtf8(s, i);
        if (u == 0xFFFFFFFF || FromUnicode(u) < 0) throw "character not in code page 437";
        ++n;
    }
    return n;
}
}  // namespace cp437

// A program text from a UTF-8 source literal, as a Text of capacity N; a literal longer than N
// or with a character CP437 lacks fails to compile.
template <int N, std::size_t M>
consteval Text<N> Cp437(const char (&utf8)[M]) {
    const std::string_view s(utf8, M - 1);
    if (cp437::LiteralLength(s) > N) throw "text longer than its capacity";
    Text<N> t;
    for (std::size_t i = 0; i < s.size();)
        t += static_cast<char>(cp437::FromUnicode(cp437::DecodeUtf8(s, i)));
    return t;
}

// "text"_cp: a literal as a Text whose capacity is its own length (at least 1).
template <cp437::Literal L>
consteval auto operator""_cp() {
    constexpr int n = cp437::LiteralLength(L.View());
    Text<(n < 1 ? 1 : n)> t;
    const std::string_view s = L.View();
    for (std::size_t i = 0; i < s.size();)
        t += static_cast<char>(cp437::FromUnicode(cp437::DecodeUtf8(s, i)));
    return t;
}
