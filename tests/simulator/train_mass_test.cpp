// Tests of the train-mass check (wagons taken off, the warning, length classes and start
// positions) and of the supervision decelerations.
#include "simulator/train_mass.h"

#include <gtest/gtest.h>

#include <string>

#include "driving/train.h"
#include "platform/headless/headless_backend.h"
#include "platform/numbers.h"
#include "simulator/multiple_traction.h"
#include "tests/support/loco_fixture.h"
#include "tests/support/test_routes.h"

namespace {

using namespace test_support;

// Holds one mass check and everything it works on, built anew for each case so that no console
// row, key or mass carries over. The references are short names for fields of this object's own
// train and motion; a copy would still refer to the fields of the original.
struct MassCheck {
    HeadlessRig rig;
    Route route;
    Loco loco = EveryCategoryLoco();
    TrainData train;
    Motion motion;
    double& mass = train.mass;
    double& length = train.length;
    double& trainPosition = motion.trainPosition;
    std::int16_t& lengthClass = train.lengthClass;
    std::int16_t& headPoint = motion.headPoint;

    MassCheck() {
        SingleTrackLine(route);
        train.maxSpeed = 120;
        // No case expects -1 here, or 0 for the position and the head point, so a result the check
        // leaves unwritten shows as a failure.
        length = -1;
        trainPosition = 0;
        headPoint = 0;
    }
    // Route, locomotive and train.mass must be set before this call: the check starts from that
    // mass and lowers it wagon by wagon.
    void Run(std::uint8_t category) {
        train.category = category;
        DetermineTrainMass(rig.machine, route, loco, train, motion);
    }
};

TEST(DetermineTrainMass, TakesWagonsOffUntilTheTrainStarts) {
    // The plain locomotive starts with 190 kN against 2 kN of its own resistance. Ten IC
    // wagons (580 t) on 30 per mille: a0 = (190000 - 2000 - 9700 - 174000) / 580000 < 0.025;
    // with nine (530 t): (190000 - 2000 - 8734 - 159000) / 530000 = 0.038.
    struct Case {
        const char* name;
        std::uint8_t category;
        double mass, powerConstant;
        int gradient, curvature, from, to;
        double finalMass, length;
        bool warning;
    };
    // The curve row has the same result as 30 per mille: 11 per mille alone would leave (190000 -
    // 2000 - 9700 - 63800) / 580000 = 0.197, far above 0.025, so the curve must add the rest,
    // although its sign is negative. The two END rows split at point 1900: a slope from there on
    // costs no wagon, one on 1890 to 1899 does. With a tenth of the power constant even the bare
    // 80 t locomotive is too weak, so both 50 t wagons come off and the warning follows.
    const Case cases[] = {
        {"IC up 30", categoryIc, 580000, 4000, 30, 0, 500, 600, 530000, 256.6, false},
        {"IC in a curve", categoryIc, 580000, 4000, 11, -127, 500, 600, 530000, 256.6, false},
        {"IC flat", categoryIc, 580000, 4000, 0, 0, 500, 600, 580000, 283, false},
        {"steep after END", categoryIc, 580000, 4000, 30, 0, 1900, 2040, 580000, 283, false},
        {"steep before END", categoryIc, 580000, 4000, 30, 0, 1890, 1899, 530000, 256.6, false},
        {"ICE keeps its mass", categoryIce, 670000, 4000, 30, 0, 500, 600, 670000, 283, true},
        {"down to the loco", categoryIc, 180000, 400, 30, 0, 21, 21, 80000, 19, true},
        {"freight", categoryHeavyFreight, 1680000, 4000, 10, 0, 700, 710, 1280000, 349, false},
    };
    for (const Case& c : cases) {
        MassCheck m;
        m.loco.powerConstant = c.powerConstant;
        SetGradient(m.route, c.from, c.to, c.gradient);
        for (int i = c.from; i <= c.to; ++i)
            m.route[i].curvature = static_cast<std::int8_t>(c.curvature);
        m.mass = c.mass;
        // The warning waits for a key. One is queued only where a warning is expected, and
        // KeysLeft() below shows that it was used.
        if (c.warning) m.rig.backend.Keys(" ");
        m.Run(c.category);
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(m.mass, c.finalMass);
        EXPECT_NEAR(m.length, c.length, 1e-9);
        EXPECT_EQ(m.rig.backend.KeysLeft(), 0u);
        const Console& console = m.rig.machine.console;
        EXPECT_EQ(console.RowText(1),
                  "Bestimme Zugmasse... " + StrReal(c.finalMass / 1000, 5, 0).Utf8() + "t");
        // The empty row matters as much as the text: it proves that a train which lost wagons but
        // can then start gives no warning.
        EXPECT_EQ(console.RowText(2),
                  c.warning ? "Zug kann in Steigungsabschnitten liegenbleiben!" : "");
        if (c.warning) {
            EXPECT_EQ(console.RowText(3), "Weiter ==> [Taste]");
        }
    }
}

// A multiple unit has no wagons to give up, so its 80 t stay and only the warning is left. A
// single steep point is enough for it.
TEST(DetermineTrainMass, MultipleUnitTooWeakWarns) {
    MassCheck m;
    m.loco.multipleUnit = true;
    m.loco.powerConstant = 400;
    SetGradient(m.route, 300, 300, 40);
    m.mass = m.loco.locoMass;
    m.rig.backend.Keys("\r");
    m.Run(categoryRb);
    EXPECT_DOUBLE_EQ(m.mass, 80000);
    EXPECT_EQ(m.rig.machine.console.RowText(2), "Zug kann in Steigungsabschnitten liegenbleiben!");
}

// The heaviest locomotive a file may give, in triple traction and too weak for its train:
// every wagon still comes off, one at a time, and the check ends with the warning.
TEST(DetermineTrainMass, HeaviestLocomotiveAFileMayGiveEnds) {
    for (const bool multipleUnit : {false, true}) {
        MassCheck m;
        m.loco.locoMass = m.loco.adhesiveMass = maxLocoMass;
        m.loco.multipleUnit = multipleUnit;
        // Must come before the mass is worked out: it triples locoMass, and the train is built on
        // the tripled value. Forty wagons of 50 t then have to come off to leave exactly 3 *
        // maxLocoMass.
        ApplyMultipleTraction(m.loco, 3);
        m.mass = m.loco.locoMass + (multipleUnit ? 0 : 40 * 50000.0);
        m.rig.backend.Keys(" ");
        m.Run(categoryIc);
        EXPECT_DOUBLE_EQ(m.mass, 3 * maxLocoMass) << multipleUnit;
        EXPECT_EQ(m.rig.machine.console.RowText(2),
                  "Zug kann in Steigungsabschnitten liegenbleiben!")
            << multipleUnit;
    }
}

// The text is written out here, not built with StrReal as in the table above, so it also pins the
// padding: 590 in a field of five gives two blanks after the fixed one.
TEST(DetermineTrainMass, MassLineOfAnIce) {
    MassCheck m;
    m.mass = 590000;
    m.Run(categoryIce);
    EXPECT_EQ(m.rig.machine.console.RowText(1), "Bestimme Zugmasse...   590t");
}

TEST(DetermineTrainMass, LengthClassAndStartPosition) {
    struct Case {
        std::uint8_t category;
        double wagonMass, locoLength;
        double length;
        int lengthClass;
        double position;
        int head;
    };
    // Each class moves the start by one 50 m point: head = 16 + class and position = 50 * head +
    // 25, so class 3 gives 19 and 975. The lengths 99 and 100 lie on either side of a class limit.
    // Light freight gets class 4 even at 19 m, so there the category decides. Wagons add 26.4 m
    // each for IR: 315 t are seven of 45 t, and 19 + 7 * 26.4 = 203.8.
    const Case cases[] = {
        {categoryRb, 0, 99, 99, 1, 875, 17},  // a locomotive alone has its own length
        {categoryRb, 0, 100, 100, 2, 925, 18},
        {categoryRb, 1000, 250, 250, 3, 975, 19},  // 1000 kg of wagons count as none
        {categoryRb, 0, 350, 350, 4, 1025, 20},
        {categoryRb, 0, 450, 450, 4, 1025, 20},
        {categoryLightFreight, 0, 19, 19, 4, 1025, 20},
        {categoryIr, 315000, 19, 203.8, 3, 975, 19},
        {categorySe, 210000, 19, 177.4, 2, 925, 18},
        {categoryIce, 590000, 19, 283, 3, 975, 19},
        {categoryLightFreight, 1200000, 19, 349, 4, 1025, 20},
    };
    for (const Case& c : cases) {
        MassCheck m;
        m.loco.locoLength = c.locoLength;
        m.mass = m.loco.locoMass + c.wagonMass;
        m.Run(c.category);
        SCOPED_TRACE(std::to_string(c.category) + " " + std::to_string(c.length));
        EXPECT_NEAR(m.length, c.length, 1e-9);
        EXPECT_EQ(m.lengthClass, c.lengthClass);
        EXPECT_DOUBLE_EQ(m.trainPosition, c.position);
        EXPECT_EQ(m.headPoint, c.head);
    }
}

TEST(DetermineTrainMass, AnyLengthFromALocomotiveFileEnds) {
    // The check covers at most the whole route, however long the locomotive says it is.
    struct Case {
        double locoLength;
        int lengthClass;
        double position;
    };
    // 1e30 fits no built-in integer type, so converting the length to points before limiting it
    // would be undefined behaviour.
    const Case cases[] = {{-500, 1, 875}, {1e9, 4, 1025}, {1e30, 4, 1025}};
    for (const Case& c : cases) {
        MassCheck m;
        SingleTrackLine(m.route, 60);
        m.loco.locoLength = c.locoLength;
        m.mass = m.loco.locoMass;
        m.Run(categoryRb);
        // The length itself is passed on unchanged, even a negative one; only the class and the
        // start position are kept in range.
        EXPECT_EQ(m.length, c.locoLength);
        EXPECT_EQ(m.lengthClass, c.lengthClass) << c.locoLength;
        EXPECT_DOUBLE_EQ(m.trainPosition, c.position) << c.locoLength;
    }
}

TEST(ComputeSupervisionDecelerations, ByBrakePercentageAndTilting) {
    struct Case {
        int brakePercentage;
        bool tilting;
        double brakeCurve, autoBrake;
    };
    // Worked out by hand: 155 / 320 and 155 / 280, 155 / 190 and 155 / 160, 65 / 320 and
    // 65 / 280.
    const Case cases[] = {
        {155, false, 0.484375, 0.553571428571},
        {155, true, 0.815789473684, 0.96875},
        {65, false, 0.203125, 0.232142857143},
        {0, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 makes the row with brake percentage 0 meaningful, as its expected zeros
        // must really be written.
        double brakeCurve = -1, autoBrake = -1;
        ComputeSupervisionDecelerations(brakeCurve, autoBrake, c.brakePercentage, c.tilting);
        EXPECT_NEAR(brakeCurve, c.brakeCurve, 1e-11) << c.brakePercentage << " " << c.tilting;
        EXPECT_NEAR(autoBrake, c.autoBrake, 1e-11) << c.brakePercentage << " " << c.tilting;
    }
}

}  // namespace
