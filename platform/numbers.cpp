// Rounding, the 6-byte real, the 4-byte single, and numbers written into fixed columns.
#include "platform/numbers.h"

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Turns doubles into 32-bit whole numbers, two byte formats and padded text. Round and Trunc share
// one clamp, and StrInt and StrReal share one aligner. RoundToReal48 and RoundToSingle encode and
// decode in turn, so the result is exactly what the stored bytes would give back.
constexpr int real48Bias = 129;
// One past the largest 39-bit fraction; less 1 it serves as the all-ones fraction and as the mask
// that removes the sign bit.
constexpr std::uint64_t real48FractionOne = std::uint64_t{1} << 39;

// A whole number kept inside 32 bits; NaN becomes 0.
std::int32_t ClampToInt32(double x) {
    if (std::isnan(x)) return 0;
    // The limits are tested before the cast, since converting an out-of-range double to an integer
    // is undefined.
    if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// Right-aligns `digits` in `width` columns; a longer text stays whole (cut at 255).
TextExpr RightAligned(std::string_view digits, int width) {
    TextExpr t;
    for (int i = static_cast<int>(digits.size()); i < width; ++i) t += ' ';
    t += digits;
    return t;
}

}  // namespace

std::int32_t Round(double x) {
    return ClampToInt32(std::nearbyint(x));
}

std::int32_t Trunc(double x) {
    return ClampToInt32(std::trunc(x));
}

Real48Bytes EncodeReal48(double x) {
    Real48Bytes out{};
    // Zero and NaN both become six zero bytes, so a negative zero loses its sign.
    if (x == 0 || std::isnan(x)) return out;
    const bool negative = std::signbit(x);
    const double magnitude = std::fabs(x);
    int exponent = 0;
    std::uint64_t fraction = 0;
    if (std::isinf(magnitude)) {
        exponent = 255;
        fraction = real48FractionOne - 1;
    } else {
        int e = 0;
        const double m = std::frexp(magnitude, &e);  // magnitude = m * 2^e, 0.5 <= m < 1
        exponent = e - 1 + real48Bias;
        // Doubling m and taking away 1 drops the hidden bit: 1.5 has m = 0.75 and e = 1, so the
        // exponent byte is 129 and the fraction 2^38.
        fraction = static_cast<std::uint64_t>(std::nearbyint((2 * m - 1) * real48FractionOne));
        // Rounding can carry into the next power of two. This must precede the range tests, as it
        // can lift the exponent from 0 to 1 or from 255 to 256.
        if (fraction == real48FractionOne) {
            fraction = 0;
            ++exponent;
        }
        if (exponent < 1) return out;  // below the smallest value: zero
        if (exponent > 255) {          // beyond the largest value: the largest
            exponent = 255;
            fraction = real48FractionOne - 1;
        }
    }
    out[0] = static_cast<std::uint8_t>(exponent);
    // Low byte first. The 39 bits leave the top bit of out[5] free for the sign: 1.5 ends in 0x40,
    // -1.5 in 0xC0.
    for (int i = 1; i <= 5; ++i) out[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    if (negative) out[5] |= 0x80;
    return out;
}

double DecodeReal48(const std::uint8_t* bytes) {
    // The exponent byte alone decides zero; the other five are ignored.
    if (bytes[0] == 0) return 0;
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    fraction &= real48FractionOne - 1;
    const double value =
        std::ldexp(1.0 + static_cast<double>(fraction) / real48FractionOne, bytes[0] - real48Bias);
    return (bytes[5] & 0x80) ? -value : value;
}

double RoundToReal48(double x) {
    return DecodeReal48(EncodeReal48(x).data());
}

std::array<std::uint8_t, 4> EncodeSingle(double x) {
    float f;
    if (std::isnan(x))
        f = std::numeric_limits<float>::quiet_NaN();
    else if (std::fabs(x) > FLT_MAX)
        // Beyond the largest single: rounds to the largest unless past its last half step.
        f = std::fabs(x) < std::ldexp(2.0 - std::ldexp(1.0, -24), 127)
                ? std::copysign(FLT_MAX, x)
                : std::copysign(std::numeric_limits<float>::infinity(), x);
    else
        f = static_cast<float>(x);
    const std::uint32_t u = std::bit_cast<std::uint32_t>(f);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

double DecodeSingle(const std::uint8_t* bytes) {
    // Assembled by shifts, so the result does not depend on the host's byte order.
    const std::uint32_t u = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                            std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return std::bit_cast<float>(u);
}

double RoundToSingle(double x) {
    return DecodeSingle(EncodeSingle(x).data());
}

TextExpr StrInt(std::int64_t value, int width) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%" PRId64, value);
    return RightAligned(digits, width);
}

TextExpr StrReal(double value, int width, int decimals) {
    // A negative precision would make snprintf fall back to six decimals.
    decimals = std::clamp(decimals, 0, 30);
    // The first call only measures, as a large value can need hundreds of digits; the extra byte
    // holds the terminating zero, which pop_back removes.
    const int needed = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string digits(static_cast<std::size_t>(std::max(needed, 0)) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%.*f", decimals, value);
    digits.pop_back();
    return RightAligned(digits, width);
}
