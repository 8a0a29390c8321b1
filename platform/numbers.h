// Number helpers of the programs: rounding, the 6-byte real and the 4-byte single, and numbers
// written into fixed columns.
#pragma once

#include <array>
#include <cstdint>

#include "platform/text.h"

// Nearest whole number, a tie to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int32_t Round(double x);
// Cuts towards zero.
std::int32_t Trunc(double x);

// The 6-byte real: exponent byte (bias 129, 0 = zero), 39-bit fraction with hidden bit, sign in
// the top bit of the last byte. Encoding rounds to the nearest representable value.
using Real48Bytes = std::array<std::uint8_t, 6>;
Real48Bytes EncodeReal48(double x);
double DecodeReal48(const std::uint8_t* bytes);
// The value the 6-byte format holds nearest to x.
double RoundToReal48(double x);

// The 4-byte IEEE single, little-endian.
std::array<std::uint8_t, 4> EncodeSingle(double x);
double DecodeSingle(const std::uint8_t* bytes);
// The value a single holds nearest to x.
double RoundToSingle(double x);

// An integer right-aligned in `width` columns with blanks in front; a longer number in full.
TextExpr StrInt(std::int64_t value, int width = 0);
// A real with `decimals` decimals (rounded), right-aligned in `width` columns.
TextExpr StrReal(double value, int width, int decimals);
