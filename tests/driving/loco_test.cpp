// Tests of the locomotive record: the 388-byte codec, the check value and refused records.
#include "driving/loco.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cabview/cab_frame.h"
#include "platform/numbers.h"
#include "tests/support/loco_fixture.h"
#include "tools/loco_text.h"

using namespace test_support;

namespace {

// Each byte holds the low eight bits of its own offset, so a decoded value tells where it was read
// from. Byte 21 is 0x15 and byte 22 is 0x16, which gives 0x1615 for a little-endian word at 21.
// From 256 on the pattern starts again: byte 386 holds 0x82.
LocoRecordBytes CountingBytes() {
    LocoRecordBytes bytes{};
    for (int i = 0; i < locoRecordBytes; ++i) bytes[i] = static_cast<std::uint8_t>(i & 0xFF);
    return bytes;
}

// There is no bounds check: at + count must stay within the 388 bytes of the record.
std::vector<std::uint8_t> Slice(const LocoRecordBytes& bytes, int at, int count) {
    return std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + count);
}

// The six bytes in which a real is stored, so that the table of stored bytes can be written with
// decimal numbers.
std::vector<std::uint8_t> RealBytes(double x) {
    const Real48Bytes real = EncodeReal48(x);
    return std::vector<std::uint8_t>(real.begin(), real.end());
}

// Runs the whole path of a locomotive file: the text is parsed, written as a record, read back as
// a structure, compared with the raw bytes on disk and encoded again. An error in one codec
// direction that the other direction cancels would still show up in the raw bytes.
TEST(LocoRecord, ToolWrittenFileReadsBackFieldByField) {
    LocoDescription description;
    std::string error;
    ASSERT_TRUE(ParseLocoText(fullDescription, description, error)) << error;
    WorkDir dir;
    const std::string path = dir.Loks() + "/" + std::string(description.fileName.View());
    ASSERT_TRUE(WriteLocoFile(path, description.loco));
    const std::string file = ReadText(path);
    const auto record = ReadLocoFile(path);
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->authentic);
    const Loco& loco = record->loco;
    EXPECT_EQ(loco.seriesName, Cp437<20>("Prüf 1"));
    EXPECT_EQ(loco.maxSpeed, 151);
    EXPECT_EQ(loco.axleCount, 6);
    EXPECT_EQ(loco.maxDynamicBrake, 45);
    EXPECT_EQ(loco.cabViewX, 64);
    const struct {
        const char* name;
        double value, written;
    } reals[] = {{"powerConstant", loco.powerConstant, 12345.6},
                 {"maxTractiveEffort", loco.maxTractiveEffort, 271.3},
                 {"locoMass", loco.locoMass, 84500},
                 {"adhesiveMass", loco.adhesiveMass, 84000.5},
                 {"locoLength", loco.locoLength, 19.5},
                 {"speedoScale", loco.speedoScale, 1.1},
                 {"unitCount", loco.unitCount, 1},
                 {"resistA", loco.resistA, 1234.5},
                 {"resistB", loco.resistB, 11.25},
                 {"resistC", loco.resistC, 0.573},
                 {"resistSpeedOffset", loco.resistSpeedOffset, -14.5},
                 {"eyeHeight", loco.eyeHeight, 3.45},
                 {"eyeLateral", loco.eyeLateral, -0.61}};
    // A six-byte real has fewer mantissa bits than a double, so 12345.6 does not come back as the
    // same double. The exact comparison is therefore made with the rounded value. The second check
    // bounds the rounding itself: the tolerance is relative above 1 and a flat 1e-9 for small
    // values such as 0.573 and -0.61.
    for (const auto& r : reals) {
        EXPECT_EQ(r.value, RoundToReal48(r.written)) << r.name;
        EXPECT_NEAR(r.value, r.written, 1e-9 * std::max(1.0, std::fabs(r.written))) << r.name;
    }
    EXPECT_TRUE(loco.hasLzb);
    EXPECT_FALSE(loco.antiSlip);
    EXPECT_TRUE(loco.storedSandOn);
    EXPECT_FALSE(loco.multipleUnit);
    EXPECT_TRUE(loco.tractionSound);
    EXPECT_TRUE(loco.multiTraction);
    EXPECT_FALSE(loco.tilting);
    // Bits 1, 4 and 9 make 0x0212, which is the pair 0x12, 0x02 expected at offset 114 further
    // down.
    EXPECT_EQ(loco.categoryMask, (1 << 1) | (1 << 4) | (1 << 9));
    // A shape is its kind, its colour, four x values and four y values. The structure keeps x and
    // y apart, while the record interleaves them as x0, y0, x1, y1 and so on.
    EXPECT_EQ(loco.cabShapes[0], (CabShape{'4', 12, {0, 52, 96, -3}, {0, 0, 145, 146}}));
    EXPECT_EQ(loco.cabShapes[1], (CabShape{'3', 11, {1, 3, 5, 0}, {2, 4, 6, 0}}));
    EXPECT_EQ(loco.cabShapes[2], (CabShape{'B', 10, {7, 9, 0, 0}, {8, 10, 0, 0}}));
    EXPECT_EQ(loco.cabShapes[3], (CabShape{'L', 0, {11, 13, 0, 0}, {12, 14, 0, 0}}));
    // The last point uses both ends of the 16-bit range, so a lost sign or a swapped byte cannot
    // go unnoticed.
    EXPECT_EQ(loco.cabShapes[4], (CabShape{'Z', 15, {15, 17, 19, -32768}, {16, 18, 20, 32767}}));
    // Shapes that the text does not describe must be equal to a default one, with nothing left
    // over in them.
    for (int s = 5; s < cabShapeCount; ++s) EXPECT_EQ(loco.cabShapes[s], CabShape{}) << s;

    // The stored bytes at their offsets, and the file unchanged by decoding and encoding.
    ASSERT_EQ(file.size(), static_cast<std::size_t>(locoRecordBytes));
    // The array has a fixed size, so the copy depends on the size assertion just above: a longer
    // file would be written past its end.
    LocoRecordBytes bytes{};
    std::copy(file.begin(), file.end(), bytes.begin());
    // The name starts with its length, 6, and has ü as the code page 437 byte 0x81. A shape takes
    // 2 + 4 x 4 = 18 bytes, so 116 + 4 * 18 + 14 is the last x, y pair of the fifth shape: -32768
    // is stored as 00 80 and 32767 as FF 7F. The check word closes the record at 386, low byte
    // first.
    const struct {
        int at;
        std::vector<std::uint8_t> expected;
    } stored[] = {{0, {6, 'P', 'r', 0x81, 'f', ' ', '1', 0, 0}},
                  {21, {151, 0, 6, 0, 45, 0, 64, 0}},
                  {29, RealBytes(12345.6)},
                  {89, RealBytes(-14.5)},
                  {101, RealBytes(-0.61)},
                  {107, {1, 0, 1, 0, 1, 1, 0}},
                  {114, {0x12, 0x02}},
                  {116, {'4', 12, 0, 0, 0, 0, 52, 0, 0, 0, 96, 0, 145, 0, 0xFD, 0xFF, 146, 0}},
                  {116 + 4 * 18 + 14, {0x00, 0x80, 0xFF, 0x7F}},
                  {386,
                   {static_cast<std::uint8_t>(LocoCheckWord(bytes.data()) & 0xFF),
                    static_cast<std::uint8_t>(LocoCheckWord(bytes.data()) >> 8)}}};
    for (const auto& s : stored)
        EXPECT_EQ(Slice(bytes, s.at, static_cast<int>(s.expected.size())), s.expected)
            << "at offset " << s.at;
    // Compares all 388 bytes, including those that the table above does not list.
    EXPECT_EQ(EncodeLoco(loco), bytes);
}

// Works on DecodeLoco directly, because the counting pattern is not a sensible locomotive. The
// length byte is 0, so the name is empty, yet its 20 characters must still come back when the
// record is encoded.
TEST(LocoRecord, DecodesEveryFieldFromItsOffset) {
    const LocoRecordBytes bytes = CountingBytes();
    const Loco loco = DecodeLoco(bytes.data());
    EXPECT_EQ(loco.seriesName.Length(), 0);
    EXPECT_EQ(loco.maxSpeed, 0x1615);
    EXPECT_EQ(loco.axleCount, 0x1817);
    EXPECT_EQ(loco.maxDynamicBrake, 0x1A19);
    EXPECT_EQ(loco.cabViewX, 0x1C1B);
    EXPECT_EQ(loco.powerConstant, DecodeReal48(&bytes[29]));
    EXPECT_EQ(loco.eyeLateral, DecodeReal48(&bytes[101]));
    // Bytes 107 to 113 hold 0x6B to 0x71: any of these non-zero values counts as true, not just 1.
    EXPECT_TRUE(loco.hasLzb && loco.antiSlip && loco.storedSandOn && loco.multipleUnit &&
                loco.tractionSound && loco.multiTraction && loco.tilting);
    EXPECT_EQ(loco.categoryMask, 0x7372);
    // Words from 0x8000 up do not fit a signed 16-bit field, and brace initialisation rejects the
    // narrowing without a cast. 0x8382 becomes -31870.
    const auto word = [](int w) { return static_cast<std::int16_t>(w); };
    EXPECT_EQ(loco.cabShapes[0],
              (CabShape{0x74,
                        0x75,
                        {word(0x7776), word(0x7B7A), word(0x7F7E), word(0x8382)},
                        {word(0x7978), word(0x7D7C), word(0x8180), word(0x8584)}}));
    // The last of the 15 shapes starts at 116 + 14 * 18 = 368, which is 0x170, so its kind byte is
    // 0x70.
    EXPECT_EQ(loco.cabShapes[14].kind, 0x70);
    // The stored word is kept as read. Encoding must write it back unchanged and not compute a new
    // one, which for this pattern would be 0x84E4.
    EXPECT_EQ(loco.checkWord, 0x8382);

    // Every byte comes back as it was, except the booleans, which are written as 1.
    const LocoRecordBytes again = EncodeLoco(loco);
    for (int i = 0; i < locoRecordBytes; ++i)
        EXPECT_EQ(again[i], i >= 107 && i <= 113 ? 1 : bytes[i]) << "byte " << i;
}

// The first byte is the exponent and the top bit of the last one is the sign. The patterns include
// the smallest positive value, the largest of both signs, and one with just the lowest mantissa
// bit set, -(1 + 2^-39). A double has room for all the mantissa bits, so nothing may be lost on
// the way.
TEST(LocoRecord, RealsSurviveDecodingByteForByte) {
    const Real48Bytes patterns[] = {{0x01, 0, 0, 0, 0, 0},
                                    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                                    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                    {0x81, 0x01, 0, 0, 0, 0x80},
                                    {0x90, 0x12, 0x34, 0x56, 0x78, 0x1A},
                                    {0x60, 0xAB, 0xCD, 0xEF, 0x01, 0xA3}};
    for (const Real48Bytes& real : patterns) {
        LocoRecordBytes bytes = SealLocoRecord(PlainLoco());
        // Five of the thirteen reals are replaced, the first at 29 and the last at 101. DecodeLoco
        // is used for these records because ReadLocoRecord refuses a power that is not positive.
        for (int at : {29, 59, 65, 83, 101}) std::copy(real.begin(), real.end(), &bytes[at]);
        EXPECT_EQ(EncodeLoco(DecodeLoco(bytes.data())), bytes)
            << int(real[0]) << "/" << int(real[5]);
    }
}

// The name has room for 20 characters, at offsets 1 to 20. A length of 200 taken at its word would
// run on into maxSpeed at 21 and the fields behind it.
TEST(LocoRecord, NameLengthAboveCapacityIsClamped) {
    LocoRecordBytes bytes = SealLocoRecord(PlainLoco());
    bytes[0] = 200;
    for (int i = 1; i <= 20; ++i) bytes[i] = static_cast<std::uint8_t>('A' + i - 1);
    const auto record = ReadLocoRecord(bytes.data(), bytes.size());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->loco.seriesName, Text<20>("ABCDEFGHIJKLMNOPQRST"));
}

// These values fix the algorithm: a change to it would make the check words in existing files
// disagree. A record of zeros does not give zero.
TEST(LocoCheckWord, KnownValues) {
    const LocoRecordBytes zeros{};
    EXPECT_EQ(LocoCheckWord(zeros.data()), 0x0D46);
    EXPECT_EQ(LocoCheckWord(CountingBytes().data()), 0x84E4);
}

// The bytes left out are the name (0 to 20), the real at 59, the boolean at 109 and the check word
// itself (386 and 387). A changed name therefore leaves the check value as it was.
TEST(LocoCheckWord, CoversExactlyTheNumericFieldsAndShapes) {
    const LocoRecordBytes base = SealLocoRecord(PlainLoco());
    const std::uint16_t check = LocoCheckWord(base.data());
    for (int i = 0; i < locoRecordBytes; ++i) {
        LocoRecordBytes changed = base;
        // Flipping a bit makes the byte differ from the base whatever it held, which writing a
        // fixed value would not guarantee.
        changed[i] ^= 0x04;
        const bool covered =
            (i >= 21 && i <= 58) || (i >= 65 && i <= 108) || (i >= 110 && i <= 385);
        EXPECT_EQ(LocoCheckWord(changed.data()) != check, covered) << "byte " << i;
    }
}

TEST(LocoRecord, ImpossibleRecordsAreRefused) {
    using Change = std::function<void(Loco&)>;
    // The usable cases mark the limits of the refusal. A mass of exactly 1e7 kg passes and one
    // kilogram more does not. 0xFC00 sets just bits 10 to 15, so no usable category remains, while
    // bit 9 alone is enough.
    const struct {
        const char* what;
        Change change;
        bool usable;
    } cases[] = {
        {"as made", [](Loco&) {}, true},
        {"no axle", [](Loco& l) { l.axleCount = 0; }, false},
        {"negative axles", [](Loco& l) { l.axleCount = -4; }, false},
        {"maxSpeed 0", [](Loco& l) { l.maxSpeed = 0; }, false},
        {"maxSpeed negative", [](Loco& l) { l.maxSpeed = -160; }, false},
        {"no power", [](Loco& l) { l.powerConstant = 0; }, false},
        {"negative power", [](Loco& l) { l.powerConstant = -100; }, false},
        {"no tractive effort", [](Loco& l) { l.maxTractiveEffort = 0; }, false},
        {"no mass", [](Loco& l) { l.locoMass = 0; }, false},
        {"mass of 10000 t", [](Loco& l) { l.locoMass = l.adhesiveMass = 1e7; }, true},
        {"mass just above 10000 t", [](Loco& l) { l.locoMass = 1e7 + 1; }, false},
        {"mass of 1e21 kg", [](Loco& l) { l.locoMass = 1e21; }, false},
        {"no adhesive mass", [](Loco& l) { l.adhesiveMass = 0; }, true},
        {"adhesive mass above mass", [](Loco& l) { l.adhesiveMass = l.locoMass + 1; }, true},
        {"adhesive mass equal to mass", [](Loco& l) { l.adhesiveMass = l.locoMass; }, true},
        {"no category", [](Loco& l) { l.categoryMask = 0; }, false},
        {"only unused category bits", [](Loco& l) { l.categoryMask = 0xFC00; }, false},
        {"only heavy freight", [](Loco& l) { l.categoryMask = 1 << 9; }, true},
        {"cabViewX -1", [](Loco& l) { l.cabViewX = -1; }, true},
        {"cabViewX 130", [](Loco& l) { l.cabViewX = 130; }, true},
        {"cabViewX 0", [](Loco& l) { l.cabViewX = 0; }, true},
        {"cabViewX 129", [](Loco& l) { l.cabViewX = 129; }, true},
        {"drawn shape colour 16",
         [](Loco& l) {
             l.cabShapes[14] = {'L', 16, {}, {}};
         },
         true},
        {"bar colour 255",
         [](Loco& l) {
             l.cabShapes[0] = {'B', 255, {}, {}};
         },
         true},
        {"drawn shape colour 15",
         [](Loco& l) {
             l.cabShapes[3] = {'Z', 15, {}, {}};
         },
         true},
        {"undrawn shape colour 200",
         [](Loco& l) {
             l.cabShapes[2] = {'X', 200, {}, {}};
         },
         true},
    };
    for (const auto& c : cases) {
        Loco loco = PlainLoco();
        c.change(loco);
        // The record is sealed after the change, so the altered values and not an outdated check
        // word decide the result.
        const LocoRecordBytes bytes = SealLocoRecord(loco);
        EXPECT_EQ(ReadLocoRecord(bytes.data(), bytes.size()).has_value(), c.usable) << c.what;
        // The structure and its encoded bytes must get the same verdict, since LocoRecordFault can
        // be asked before a file exists.
        EXPECT_EQ(LocoRecordFault(loco).empty(), c.usable) << c.what;
    }
}

// Odd values load and work; only the tool that makes locomotive files refuses them.
TEST(LocoRecord, OddRecordsLoadButAreNamedOdd) {
    using Change = std::function<void(Loco&)>;
    const struct {
        const char* what;
        Change change;
    } cases[] = {
        {"no adhesive mass", [](Loco& l) { l.adhesiveMass = 0; }},
        {"adhesive mass above mass", [](Loco& l) { l.adhesiveMass = l.locoMass + 1; }},
        {"cabViewX -1", [](Loco& l) { l.cabViewX = -1; }},
        {"cabViewX 130", [](Loco& l) { l.cabViewX = 130; }},
        {"drawn shape colour 16",
         [](Loco& l) {
             // The last shape of the list is used, so a search for odd colours has to reach its
             // end.
             l.cabShapes[14] = {'L', 16, {}, {}};
         }},
    };
    // The unchanged locomotive has no oddity, so what is reported below comes from the one change
    // made.
    EXPECT_TRUE(LocoRecordOddity(PlainLoco()).empty());
    for (const auto& c : cases) {
        Loco loco = PlainLoco();
        c.change(loco);
        const LocoRecordBytes bytes = SealLocoRecord(loco);
        EXPECT_TRUE(ReadLocoRecord(bytes.data(), bytes.size()).has_value()) << c.what;
        EXPECT_FALSE(LocoRecordOddity(loco).empty()) << c.what;
    }
}

// The cab view's viewport keeps its origin at cabViewX; its right edge stops at the screen's.
TEST(CabViewportOf, ClippedToTheScreen) {
    // x2 is cabViewX + 510, limited to 639 but not below x1. 129 gives exactly 639, 130 would give
    // 640 and is cut, and 900 lies beyond the screen and stays at 900. On the left nothing is cut:
    // -20 gives 490.
    struct Case {
        int cabViewX, x2;
    };
    for (const Case c : {Case{0, 510}, Case{129, 639}, Case{130, 639}, Case{400, 639},
                         Case{639, 639}, Case{900, 900}, Case{-20, 490}}) {
        Loco loco = PlainLoco();
        loco.cabViewX = static_cast<std::int16_t>(c.cabViewX);
        const CabViewport view = CabViewportOf(loco);
        EXPECT_EQ(view.x1, c.cabViewX) << c.cabViewX;
        EXPECT_EQ(view.y1, 0) << c.cabViewX;
        EXPECT_EQ(view.x2, c.x2) << c.cabViewX;
        EXPECT_EQ(view.y2, 145) << c.cabViewX;
    }
}

// A frame of a cab view that starts at x 200 draws up to the right edge of the screen.
TEST(CabViewportOf, FrameBeyondTheScreenIsDrawnUpToItsEdge) {
    Loco loco = PlainLoco();
    loco.cabViewX = 200;
    // The bar runs from (0, 10) to (510, 20) in the view's own coordinates. With the origin at 200
    // its right end would fall on 710, so it is cut at 639. Row 15 lies inside it.
    loco.cabShapes[0] = {'B', 9, {0, 510, 0, 0}, {10, 20, 0, 0}};
    const LocoRecordBytes bytes = SealLocoRecord(loco);
    const auto record = ReadLocoRecord(bytes.data(), bytes.size());
    ASSERT_TRUE(record.has_value());
    Graphics graphics;
    graphics.Reset();
    const CabViewport view = CabViewportOf(record->loco);
    graphics.SetViewPort(view.x1, view.y1, view.x2, view.y2, true);
    DrawCabFrame(graphics, CabLayoutOf(record->loco), false);
    const PageImage& page = graphics.Page(graphics.ActivePage());
    EXPECT_EQ(page.At(199, 15), 0);
    EXPECT_EQ(page.At(200, 15), 9);
    EXPECT_EQ(page.At(639, 15), 9);
}

TEST(LocoRecord, ShortOrMissingFilesAreRefused) {
    WorkDir dir;
    const LocoRecordBytes bytes = SealLocoRecord(PlainLoco());
    // The buffer is complete here; the size passed in alone must lead to the refusal.
    EXPECT_FALSE(ReadLocoRecord(bytes.data(), locoRecordBytes - 1).has_value());
    EXPECT_FALSE(ReadLocoRecord(bytes.data(), 0).has_value());
    dir.PutBytes("SHORT.V29", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
    dir.PutBytes("EMPTY.V29", {});
    // A file longer than a record is accepted: the first 388 bytes are used and the 0xEE bytes
    // behind them must not affect the check.
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.resize(1000, 0xEE);
    dir.PutBytes("LONGER.V29", longer);
    EXPECT_FALSE(ReadLocoFile("LOKS/SHORT.V29").has_value());
    EXPECT_FALSE(ReadLocoFile("LOKS/EMPTY.V29").has_value());
    EXPECT_FALSE(ReadLocoFile("LOKS/NONE.V29").has_value());
    // The path of a folder must be refused like a missing file.
    EXPECT_FALSE(ReadLocoFile("LOKS").has_value());
    // The lower-case path must find LONGER.V29 too. Its success also shows that the folder is
    // reachable, so the refusals above are not due to a wrong path.
    const auto first = ReadLocoFile("loks/longer.v29");
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->authentic);
    EXPECT_EQ(first->loco.seriesName, Text<20>("Test 1"));
}

}  // namespace
