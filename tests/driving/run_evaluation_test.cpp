// The run evaluation: its numbers, texts and colours from the drive's state, and the page as
// drawn on the headless backend.
#include "driving/run_evaluation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/drive_state.h"
#include "driving/planned_run.h"
#include "driving/train.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/drawn_checks.h"

namespace {

// One kilowatt-hour in joules: the energy fields hold joules, while the page prints whole kWh.
constexpr double kWh = 3600000;

// The drive's state the evaluation reads, with defaults of a clean, punctual drive that
// reached the END station (stop record 1053) in an RE of length class 1 at 12:00.
struct Finish {
    // Only this one route point is filled in, with a planned arrival of 43200 s, which is 12:00. A
    // rating that read a neighbouring record would find no station and no arrival time there.
    Finish() {
        route[end].station = true;
        route[end].stationKind = endStation;
        route[end].arrivalTime = 43200;
    }
    // The drive, the train and the plan as the program holds them.
    struct Records {
        Drive drive;
        TrainData train;
        PlannedRun plan;
    };
    // Builds new records from the current field values on each call, so a test may change any
    // field up to the moment it calls Evaluate or Show. The route is not copied here; both methods
    // pass it directly.
    Records Make() const {
        Records r;
        r.drive.tally.kmTallies = tallies;
        r.drive.punctuality.lateCount = lateCount;
        r.drive.protection.endReason = endReason;
        r.drive.motion.headPoint = headPoint;
        r.drive.clock.simTime = simTime;
        r.drive.motion.energyUsed = energyUsed;
        r.train.lengthClass = lengthClass;
        r.train.category = category;
        r.plan.energy = plannedEnergy;
        return r;
    }
    // The records live only for this call, so the result has to carry its own texts and numbers.
    RunEvaluation Evaluate() const {
        const Records r = Make();
        return EvaluateRun(route, r.drive, r.train, r.plan);
    }
    void Show(Machine& machine) const {
        const Records r = Make();
        ShowRunEvaluation(machine, route, r.drive, r.train, r.plan, true);
    }
    // Three points past the default headPoint of 1050. Changing one of the two without the other
    // moves the head away from the record being rated.
    static constexpr int end = 1053;
    Route route;
    KmTallies tallies{10, 10, 10};
    std::int16_t lateCount = 0;
    EndReason endReason = endDestination;
    std::int16_t headPoint = 1050, lengthClass = 1;
    // 43230 is 30 s after the planned arrival, which is still zero full minutes late. Equal used
    // and planned energy gives 250 - 150 = 100 for thrift.
    double simTime = 43230, energyUsed = 100 * kWh, plannedEnergy = 100 * kWh;
    std::uint8_t category = categoryRe;
};

std::string Utf8(const Text<40>& t) {
    return t.Utf8();
}

TEST(EvaluateRun, SafetyByCategoryWeight) {
    // Ten kilometres, one with a forced brake: overspeed score 9 - 4 = 5.
    struct Case {
        std::uint8_t category;
        int safety;
    };
    // Half of the kilometre score is lost (1 - 5 / 10), so the category's weight decides the rest:
    // RE 100 - 150 x 0.5 = 25, RB 100 - 100 x 0.5 = 50. For IC a weight of 200 or more is needed
    // to reach 0.
    for (const Case& c : {Case{categoryIc, 0}, Case{categoryRe, 25}, Case{categoryRb, 50}}) {
        Finish f;
        f.category = c.category;
        f.tallies = {10, 5, 10};
        const RunEvaluation e = f.Evaluate();
        EXPECT_EQ(e.safetyScore, c.safety) << int(c.category);
        // Quality reads the third tally, still 10 of 10, so the overspeed deduction must not leak
        // into it.
        EXPECT_EQ(e.qualityScore, 100) << int(c.category);
    }
}

TEST(EvaluateRun, PunctualityFromLateEventsAndMinutes) {
    Finish f;
    f.lateCount = 2;
    // 210 s late: the odd 30 s are dropped, not rounded up to a fourth minute.
    f.simTime = 43200 + 3 * 60 + 30;  // 3 minutes late
    const RunEvaluation e = f.Evaluate();
    EXPECT_EQ(e.minutesLate, 3);
    EXPECT_EQ(e.lateness, 8);
    EXPECT_DOUBLE_EQ(e.punctualityFactor, 3.6);
    // The product is 57.6 and is cut to 57 before the subtraction; rounding it would give 42.
    EXPECT_EQ(e.punctualityScore, 43);  // 100 - Trunc(2500 / 1250 * 8 * 3.6)
    EXPECT_EQ(Utf8(e.lines[1].text), "Sie sind 3 Minuten verspätet.");
    EXPECT_EQ(e.lines[1].colour, 1);
}

TEST(EvaluateRun, LatenessComparesAcrossMidnight) {
    struct Case {
        // A float holds every whole second of a day exactly, so these times lose nothing in the
        // conversion.
        float arrival;
        double simTime;
        int minutes;
    };
    // The difference has to be taken the short way round the day. 100 - 86340 = -86240 becomes 160
    // s after adding 86400, hence 2 minutes; 86390 - 20 = 86370 becomes -30 s, an early arrival,
    // which counts as 0 and not as 1439 minutes.
    const Case cases[] = {
        {86380, 30, 0},                              // planned 23:59:40, reached 00:00:30
        {20, 86390, 0},                              // planned after midnight, reached before it
        {86340, 100, 2},                             // 2 minutes 40 late across midnight
        {43200, 43200 + 119, 1}, {43200, 43100, 0},  // early
    };
    for (const Case& c : cases) {
        Finish f;
        f.route[Finish::end].arrivalTime = c.arrival;
        f.simTime = c.simTime;
        EXPECT_EQ(f.Evaluate().minutesLate, c.minutes) << c.arrival << " " << c.simTime;
    }
}

TEST(EvaluateRun, FreightIsRatedAgainstTheEndRecordItWasAcceptedAt) {
    for (int past : {0, 1, 2}) {
        Finish f;
        f.category = categoryHeavyFreight;
        // Heads 1050, 1051 and 1052 give k = 1053, 1054 and 1055, yet the rated record has to stay
        // 1053. The records behind it have no planned arrival, so using k itself would spoil the
        // minutes.
        f.headPoint = static_cast<std::int16_t>(1050 + past);  // k = END + past
        f.simTime = 43200 + 90;
        EXPECT_EQ(RatedStopRecord(f.route, f.headPoint, f.lengthClass), Finish::end) << past;
        const RunEvaluation e = f.Evaluate();
        EXPECT_EQ(e.minutesLate, 1) << past;
        // Exactly one minute takes the singular "Minute"; the plural is checked in the punctuality
        // test above.
        EXPECT_EQ(Utf8(e.lines[1].text), "Sie sind 1 Minute verspätet.") << past;
    }
}

TEST(EvaluateRun, ThriftAndTheColourOfTheEnergyUsed) {
    struct Case {
        double ist;  // kWh for 100 planned
        int thrift;
        int colour;
    };
    // Thrift is the whole part of 25000 / IST, less 150, held between 0 and 100: 107.9 gives
    // 231.7, so 81, and 167 gives 149, so 0. The colour changes between 107.9 and 108 and again
    // between 122 and 123. An IST of 0 must not be divided by and counts as full thrift.
    const Case cases[] = {{100, 100, 3}, {107.9, 81, 3}, {108, 81, 2}, {122, 54, 2},
                          {123, 53, 1},  {167, 0, 1},    {0, 100, 3}};
    for (const Case& c : cases) {
        Finish f;
        f.energyUsed = c.ist * kWh;
        const RunEvaluation e = f.Evaluate();
        EXPECT_EQ(e.thriftScore, c.thrift) << c.ist;
        // Index 3 is the IST line, following the arrival, punctuality and SOLL lines.
        EXPECT_EQ(e.lines[3].colour, c.colour) << c.ist;
    }
}

TEST(EvaluateRun, OverallRoundsHalvesToEven) {
    // Safety, quality and punctuality 100 or 0; the thrift sets the sum.
    struct Case {
        bool clean;
        // The quotient is cut to a whole number, so 152.5 yields thrift 2. The extra half keeps
        // small floating-point errors in the energy from tipping it to a neighbouring integer.
        double thriftQuotient;  // SOLL x 250 / IST
        int overall;
    };
    const Case cases[] = {{true, 152.5, 76},   // 302 / 4 = 75.5
                          {true, 156.5, 76},   // 306 / 4 = 76.5
                          {true, 157.5, 77},   // 307 / 4
                          {false, 152.5, 0},   // 2 / 4
                          {false, 156.5, 2}};  // 6 / 4
    for (const Case& c : cases) {
        Finish f;
        f.energyUsed = 100 * 250 / c.thriftQuotient * kWh;
        if (!c.clean) {
            // These values push the three scores below zero: safety alone would be 100 - 150 x 1.3
            // = -95. Each must be held at 0, or the sum would not be the bare thrift of 2 or 6.
            f.tallies = {10, -3, 0};
            f.lateCount = 1000;
        }
        const RunEvaluation e = f.Evaluate();
        EXPECT_EQ(e.overallScore, c.overall) << c.thriftQuotient << " " << c.clean;
    }
    Finish f;
    f.tallies = {10, -3, 0};
    f.lateCount = 1000;
    f.energyUsed = 100 * 250 / 152.5 * kWh;
    // An overall of 0 after reaching the destination has its own verdict. It stands at index 9
    // because the thrift line is present here.
    EXPECT_EQ(Utf8(f.Evaluate().lines[9].text), " - ohne Worte - ");
}

TEST(RunVerdict, AtEveryBoundary) {
    struct Case {
        int overall;
        std::int16_t reason;
        const char* text;
    };
    // Each band between 100 and 0 appears with its highest and lowest value, so moving a limit by
    // one fails a row. The end reason is varied only at 0, the overall that every end other than
    // the destination produces.
    const Case cases[] = {
        {100, 0, "Absolutes Topergebnis !"},
        {99, 0, "Hervorragendes Ergebnis !"},
        {96, 0, "Hervorragendes Ergebnis !"},
        {95, 0, "Sehr gutes Ergebnis !"},
        {90, 0, "Sehr gutes Ergebnis !"},
        {89, 0, "Gutes Ergebnis !"},
        {80, 0, "Gutes Ergebnis !"},
        {79, 0, "Akzeptabel."},
        {65, 0, "Akzeptabel."},
        {64, 0, "\"Bestanden.\""},
        {55, 0, "\"Bestanden.\""},
        {54, 0, "Das sollte besser sein."},
        {30, 0, "Das sollte besser sein."},
        {29, 0, "Das sollte VIEL besser sein!"},
        {1, 0, "Das sollte VIEL besser sein!"},
        {0, 0, " - ohne Worte - "},
        {0, 1, " katastrophal !"},
        {0, 5, " katastrophal !"},
        {0, 7, " katastrophal !"},
        {0, -1, " "},
        {0, 2, "Das war nicht so toll !"},
        {0, 3, "Das war nicht so toll !"},
        {0, 4, "Das war nicht so toll !"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(RunVerdict(c.overall, static_cast<EndReason>(c.reason))), c.text)
            << c.overall << "/" << c.reason;
}

TEST(EvaluateRun, EveryOtherEndScoresZero) {
    for (EndReason reason : {endAborted, endSignalPassed, endStopMissed, endEarlyDeparture,
                             endTooLate, endDerailed, endRolledBack}) {
        // Tallies, punctuality and energy keep their perfect defaults, so the zeros below can come
        // only from the end reason.
        Finish f;
        f.endReason = reason;
        const RunEvaluation e = f.Evaluate();
        EXPECT_EQ(e.safetyScore, 0) << reason;
        EXPECT_EQ(e.qualityScore, 0) << reason;
        EXPECT_EQ(e.punctualityScore, 0) << reason;
        EXPECT_EQ(e.thriftScore, 0) << reason;
        EXPECT_EQ(e.overallScore, 0) << reason;
        EXPECT_EQ(e.lineCount, 9) << "no thrift line for " << reason;
        // The verdict is the last line, at index 8 here and 9 after a normal arrival, so it is
        // found through lineCount.
        EXPECT_EQ(Utf8(e.lines[e.lineCount - 1].text), Utf8(RunVerdict(0, reason))) << reason;
        for (int i = 0; i < e.lineCount; ++i)
            EXPECT_EQ(e.lines[i].colour, reason == -1 ? 15 : 1) << reason << " line " << i;
    }
}

// The page of the three ends that matter most, text by text and colour by colour, as drawn.
TEST(ShowRunEvaluation, DrawsThePageOfEachEnd) {
    struct Case {
        std::int16_t reason;
        std::vector<test_support::ExpectedText> page;  // below the prompt drawn first
    };
    // The overall line stays at y = 160 even where the thrift line at 120 is absent, so positions
    // don't follow from the line index. In the first page (82 + 63 + 93 + 67) / 4 = 76.25 gives
    // 76. It also says "pünktlich" despite one late event, because that text goes by full minutes
    // while the score counts the event.
    const Case cases[] = {
        {0,
         {{"Sie haben den Zielbahnhof erreicht.", 320, 10, 13, Font::Bitmap},
          {"Sie sind pünktlich angekommen. Gut so!", 320, 20, 3, Font::Bitmap},
          {"SOLL Energieverbrauch (kWh) :   100", 320, 50, 13, Font::Bitmap},
          {" IST Energieverbrauch (kWh) :   115", 320, 60, 2, Font::Bitmap},
          {"Sicherheit Ihrer Fahrt:  82 %", 320, 90, 3, Font::Bitmap},
          {"Qualität   Ihrer Fahrt:  63 %", 320, 100, 2, Font::Bitmap},
          {"Ihre Pünktlichkeit    :  93 %", 320, 110, 3, Font::Bitmap},
          {"Ihre Sparsamkeit      :  67 %", 320, 120, 2, Font::Bitmap},
          {"===> Fahrtbewertung   :  76 %", 320, 160, 2, Font::Bitmap},
          {"Akzeptabel.", 320, 170, 2, Font::Bitmap},
          {"Weiter ==> [Taste]", 320, 200, 13, Font::Bitmap}}},
        {1,
         {{"Sie haben ein HALT-Signal überfahren !!", 320, 10, 1, Font::Bitmap},
          {"Das ist eine gefährliche Sache!!!", 320, 20, 1, Font::Bitmap},
          {"SOLL Energieverbrauch (kWh) :   100", 320, 50, 1, Font::Bitmap},
          {" IST Energieverbrauch (kWh) :   115", 320, 60, 1, Font::Bitmap},
          {"Sicherheit Ihrer Fahrt:   0 %", 320, 90, 1, Font::Bitmap},
          {"Qualität   Ihrer Fahrt:   0 %", 320, 100, 1, Font::Bitmap},
          {"Ihre Pünktlichkeit    :   0 %", 320, 110, 1, Font::Bitmap},
          {"===> Fahrtbewertung   :   0 %", 320, 160, 1, Font::Bitmap},
          {" katastrophal !", 320, 170, 1, Font::Bitmap},
          {"Weiter ==> [Taste]", 320, 200, 13, Font::Bitmap}}},
        {-1,
         {{"Sie haben Ihre Fahrt abgebrochen.", 320, 10, 15, Font::Bitmap},
          {" ", 320, 20, 15, Font::Bitmap},
          {"SOLL Energieverbrauch (kWh) :   100", 320, 50, 15, Font::Bitmap},
          {" IST Energieverbrauch (kWh) :   115", 320, 60, 15, Font::Bitmap},
          {"Sicherheit Ihrer Fahrt:   0 %", 320, 90, 15, Font::Bitmap},
          {"Qualität   Ihrer Fahrt:   0 %", 320, 100, 15, Font::Bitmap},
          {"Ihre Pünktlichkeit    :   0 %", 320, 110, 15, Font::Bitmap},
          {"===> Fahrtbewertung   :   0 %", 320, 160, 15, Font::Bitmap},
          {" ", 320, 170, 15, Font::Bitmap},
          {"Weiter ==> [Taste]", 320, 200, 13, Font::Bitmap}}},
    };
    for (const Case& c : cases) {
        HeadlessRig rig;
        rig.machine.OpenGraphics();
        rig.machine.graphics.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
        // Both key presses are queued before the page is shown, since Show reads them itself;
        // KeysLeft below then proves that it took both.
        rig.backend.Keys("  ");
        Finish f;
        f.endReason = static_cast<EndReason>(c.reason);
        f.tallies = {16, 14, 12};  // RE: 100 - Trunc(150 x 0.125), 100 - Trunc(150 x 0.25)
        f.lateCount = 1;           // 100 - Trunc(2500 / 1250 x 1 x 3.6)
        f.energyUsed = 115 * kWh;  // 25000 / 115 = 217 - 150 = 67
        f.Show(rig.machine);
        EXPECT_EQ(rig.backend.KeysLeft(), 0u);
        // Adds the end reason to failures reported inside the shared text check, which knows
        // nothing of the case.
        SCOPED_TRACE(c.reason);
        const auto& texts = rig.backend.texts;
        // Stops the test here if nothing was drawn, because texts[0] on an empty list would be
        // undefined behaviour.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, "Weiter ==> [Taste]");
        EXPECT_EQ(texts[0].colour, 13);
        test_support::ExpectTextsInOrder(rig.backend, c.page, 1);
        for (const DrawnText& drawn : texts) EXPECT_LE(drawn.text.size(), 41u) << drawn.text;
        // Two beeps before the first key.
        int beeps = 0;
        // Only 400 Hz tones count; the comparison adds 1 or 0, so other tones don't disturb the
        // total.
        for (const ToneEvent& tone : rig.backend.tones) beeps += tone.frequencyHz == 400;
        EXPECT_EQ(beeps, 2) << c.reason;
    }
}

TEST(EvaluateRun, KilometreCountAtLeastOne) {
    Finish f;
    // With no kilometre driven the count is raised to 1, which keeps the division defined. RB's
    // weight of 100 then brings safety to exactly 0, without relying on the lower limit.
    f.tallies = {0, 0, 0};
    f.category = categoryRb;
    const RunEvaluation e = f.Evaluate();
    EXPECT_EQ(e.kmCount, 1);
    EXPECT_EQ(e.safetyScore, 0);  // 100 - 100 x (1 - 0 / 1)
    EXPECT_EQ(e.qualityScore, 0);
}

}  // namespace
