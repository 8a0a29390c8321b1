// Tests of multiple traction: the choice page and the scaled record.
#include "simulator/multiple_traction.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/numbers.h"
#include "tests/support/loco_fixture.h"

using namespace test_support;

namespace {

// PlainLoco with a shape, resistances and flags, so that "unchanged" has something to keep.
Loco Sample() {
    Loco loco = PlainLoco();
    loco.resistB = 12.5;
    loco.resistC = 0.55;
    loco.resistSpeedOffset = 15;
    // 19.7 has no exact binary form, so it is rounded to the precision of the record first.
    // Otherwise the exact comparisons of the length could fail on the last digits.
    loco.locoLength = RoundToReal48(19.7);
    loco.multiTraction = true;
    loco.hasLzb = true;
    loco.cabShapes[0] = {'4', 12, {0, 52, 96, 0}, {0, 0, 145, 145}};
    loco.checkWord = 0xBEEF;
    return loco;
}

// In the second case x, 0, a and 4 must be passed over before 2 decides. Its length is rounded
// twice, once as loaded and once after doubling, to match the result exactly. KeysLeft shows that
// the choice was read and nothing was left waiting.
TEST(MultipleTraction, KeysScaleTheRecord) {
    const struct {
        const char* keys;  // ignored keys first, then the choice
        int factor;
        std::int16_t axles;
        double units, power, effort, mass, adhesive, length;
    } cases[] = {
        {"1", 1, 4, 1, 18000, 300, 84000, 84000, RoundToReal48(19.7)},
        {"x0a42", 2, 8, 2, 36000, 600, 168000, 168000, RoundToReal48(2 * RoundToReal48(19.7))},
        {"3", 3, 12, 3, 54000, 900, 252000, 252000, RoundToReal48(3 * RoundToReal48(19.7))},
    };
    for (const auto& c : cases) {
        HeadlessRig rig;
        rig.backend.SetMaxIdleMs(500);
        rig.backend.Keys(c.keys);
        Loco loco = Sample();
        ChooseMultipleTraction(rig.machine, loco);
        EXPECT_EQ(rig.backend.KeysLeft(), 0u) << c.keys;
        EXPECT_EQ(rig.machine.console.RowText(1),
                  "Ausgewähltes TFZ der Baureihe kann in Mehrfachtraktion gefahren werden.");
        EXPECT_EQ(rig.machine.console.RowText(2), "");
        EXPECT_EQ(rig.machine.console.RowText(3), "Taste [1] ... einfach");
        EXPECT_EQ(rig.machine.console.RowText(4), "Taste [2] ... doppelt");
        EXPECT_EQ(rig.machine.console.RowText(5), "Taste [3] ... dreifach");

        EXPECT_EQ(loco.axleCount, c.axles) << c.keys;
        EXPECT_EQ(loco.unitCount, c.units) << c.keys;
        EXPECT_EQ(loco.powerConstant, c.power) << c.keys;
        EXPECT_EQ(loco.maxTractiveEffort, c.effort) << c.keys;
        EXPECT_EQ(loco.locoMass, c.mass) << c.keys;
        EXPECT_EQ(loco.adhesiveMass, c.adhesive) << c.keys;
        EXPECT_EQ(loco.locoLength, c.length) << c.keys;

        // Everything else is as loaded.
        Loco expected = Sample();
        // The seven scaled fields are taken over from the result, so any difference left between
        // the encoded records is in a field that scaling should not touch. A new field that scales
        // with the units has to be added here and to the cases.
        expected.axleCount = loco.axleCount;
        expected.unitCount = loco.unitCount;
        expected.powerConstant = loco.powerConstant;
        expected.maxTractiveEffort = loco.maxTractiveEffort;
        expected.locoMass = loco.locoMass;
        expected.adhesiveMass = loco.adhesiveMass;
        expected.locoLength = loco.locoLength;
        EXPECT_EQ(EncodeLoco(loco), EncodeLoco(expected)) << c.keys;
        // Single traction must leave even the scaled fields byte for byte as they were.
        if (c.factor == 1) {
            EXPECT_EQ(EncodeLoco(loco), EncodeLoco(Sample()));
        }
    }
}

TEST(MultipleTraction, TripleOfTheWorkedExample) {
    Loco loco = PlainLoco();
    loco.axleCount = 4;
    loco.unitCount = 1;
    // 19.5 and 58.5 are both exact in binary, so the length can be compared with a plain number
    // here, without rounding.
    loco.locoLength = 19.5;
    ApplyMultipleTraction(loco, 3);
    EXPECT_EQ(loco.axleCount, 12);
    EXPECT_EQ(loco.unitCount, 3.0);
    EXPECT_EQ(loco.locoLength, 58.5);
    EXPECT_EQ(loco.maxSpeed, 160);
}

TEST(MultipleTraction, AxleCountStaysPositive) {
    Loco loco = PlainLoco();
    // Doubling gives 40000, more than a 16-bit signed count can hold; wrapped round it would be
    // -25536. The result stops at 32767 instead, so the axle count never falls through scaling.
    loco.axleCount = 20000;
    ApplyMultipleTraction(loco, 2);
    EXPECT_EQ(loco.axleCount, 32767);
}

}  // namespace
