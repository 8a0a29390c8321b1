// Rounding, the 6-byte real, the single, and numbers in fixed columns.
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes upper-case hex pairs with a blank before all but the first. Blank, two digits and the
// terminator fill the buffer of 4 exactly.
std::string Hex(const std::uint8_t* bytes, int n) {
    std::string s;
    char buffer[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buffer, sizeof buffer, i ? " %02X" : "%02X", bytes[i]);
        s += buffer;
    }
    return s;
}

TEST(Round, TiesGoToEvenAndTruncCutsTowardsZero) {
    struct Case {
        double in;
        int round, trunc;
    };
    // The last three rows fix what happens outside the range of int: too large or too small a
    // value goes to the nearest limit, and NaN gives 0. The smallest int is written as -2147483647
    // - 1 because 2147483648 does not fit an int.
    const Case cases[] = {{0.5, 0, 0},
                          {1.5, 2, 1},
                          {2.5, 2, 2},
                          {-2.5, -2, -2},
                          {3.5, 4, 3},
                          {2.4, 2, 2},
                          {-0.5, 0, 0},
                          {-1.7, -2, -1},
                          {1e12, 2147483647, 2147483647},
                          {-1e12, -2147483647 - 1, -2147483647 - 1},
                          {NAN, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Round(c.in), c.round) << "Round(" << c.in << ")";
        EXPECT_EQ(Trunc(c.in), c.trunc) << "Trunc(" << c.in << ")";
    }
}

TEST(Real48, KnownEncodings) {
    struct Case {
        double value;
        const char* bytes;
    };
    // The first byte is the exponent, 0x81 for values from 1 to below 2. The last byte holds the
    // sign in its top bit and the highest 7 fraction bits below it. 100 is 1.5625 * 2^6, so the
    // exponent is 0x81 + 6 = 0x87, and 0.5625 * 128 = 72 = 0x48.
    const Case cases[] = {{1.0, "81 00 00 00 00 00"},  {-1.0, "81 00 00 00 00 80"},
                          {0.6, "80 9A 99 99 99 19"},  {0.0, "00 00 00 00 00 00"},
                          {2.0, "82 00 00 00 00 00"},  {-0.5, "80 00 00 00 00 80"},
                          {100.0, "87 00 00 00 00 48"}};
    for (const Case& c : cases) {
        const Real48Bytes bytes = EncodeReal48(c.value);
        EXPECT_EQ(Hex(bytes.data(), 6), c.bytes) << c.value;
        // Rounding must equal encoding and decoding again, or a value in memory would differ from
        // the same value read back from a file.
        EXPECT_EQ(DecodeReal48(bytes.data()), RoundToReal48(c.value)) << c.value;
    }
    const std::uint8_t sixTenths[] = {0x80, 0x9A, 0x99, 0x99, 0x99, 0x19};
    EXPECT_NEAR(DecodeReal48(sixTenths), 0.6, 1e-12);
}

// Neighbours just above 1 are 2^-39 apart, so 2^-40 is half a step and 3 * 2^-41 is three quarters
// of one.
TEST(Real48, RoundsToThirtyNineFractionBitsAndSaturates) {
    // 1 + 2^-40 lies halfway below the next value: it rounds to 1 (even); 1 + 3*2^-41 rounds up.
    EXPECT_EQ(RoundToReal48(1 + std::ldexp(1.0, -40)), 1.0);
    EXPECT_EQ(RoundToReal48(1 + 3 * std::ldexp(1.0, -41)), 1 + std::ldexp(1.0, -39));
    // A value just below 2 rounds up into the next exponent.
    EXPECT_EQ(Hex(EncodeReal48(2 - std::ldexp(1.0, -45)).data(), 6), "82 00 00 00 00 00");
    EXPECT_EQ(RoundToReal48(1e-60), 0.0);  // below the smallest: zero
    // Beyond the largest: the largest.
    EXPECT_EQ(RoundToReal48(1e60), std::ldexp(2 - std::ldexp(1.0, -39), 126));
    // Rounding works on the magnitude and keeps the sign, so it is symmetric around zero.
    EXPECT_EQ(RoundToReal48(-1234.5678), -RoundToReal48(1234.5678));
}

TEST(Single, KnownEncodingAndRounding) {
    const auto bytes = EncodeSingle(2.6201);
    // The lowest byte comes first: these four are 0x4027AFB8.
    EXPECT_EQ(Hex(bytes.data(), 4), "B8 AF 27 40");
    EXPECT_EQ(DecodeSingle(bytes.data()), static_cast<double>(2.6201f));
    EXPECT_EQ(RoundToSingle(0.1), static_cast<double>(0.1f));
    // A single overflows to infinity, unlike the 6-byte real, which stops at its largest value.
    EXPECT_EQ(RoundToSingle(1e300), INFINITY);
    EXPECT_EQ(RoundToSingle(-1e300), -INFINITY);
}

TEST(StrNumbers, RightAlignedInWidthOrInFull) {
    struct Case {
        TextExpr text;
        const char* expected;
    };
    // The width is a minimum: shorter numbers get blanks in front, longer ones stay whole, as
    // 123456 does in width 3. Rounding comes before the padding, so 99.96 grows to the five
    // characters of 100.0.
    const Case cases[] = {
        {StrInt(42, 5), "   42"},
        {StrInt(-42, 5), "  -42"},
        {StrInt(123456, 3), "123456"},
        {StrInt(0), "0"},
        {StrReal(3.14159, 7, 2), "   3.14"},
        {StrReal(2.7, 0, 0), "3"},
        {StrReal(-0.16, 6, 1), "  -0.2"},
        {StrReal(1234.5, 3, 1), "1234.5"},
        {StrReal(99.96, 5, 1), "100.0"},
        {StrReal(7, 4, 0), "   7"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(c.text.View()), c.expected);
    // In full this would be 301 digits, a point and 2 decimals, 304 characters.
    EXPECT_EQ(StrReal(1e300, 0, 2).Length(), 255);  // cut at the capacity of a text
}

}  // namespace
