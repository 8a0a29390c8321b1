// The run evaluation page.
#include "driving/run_evaluation.h"

#include <algorithm>
#include <string_view>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "driving/drive_state.h"
#include "driving/elapsed.h"
#include "driving/planned_run.h"
#include "driving/train.h"
#include "platform/machine.h"
#include "platform/numbers.h"

namespace {

using Line = Text<40>;

// The double prompt pause of ShowRunEvaluation starts with this text; it is shown over the picture
// still on the screen, before the evaluation is drawn.
constexpr auto continueText = Cp437<20>("Weiter ==> [Taste]");

// An end reason without a case gives an empty line, so the page still gets its line at y 10.
constexpr Line ReasonText(EndReason reason) {
    switch (reason) {
        case endDestination: return Cp437<40>("Sie haben den Zielbahnhof erreicht.");
        case endSignalPassed: return Cp437<40>("Sie haben ein HALT-Signal überfahren !!");
        case endStopMissed: return Cp437<40>("Sie haben an diesem Bf. nicht gehalten.");
        case endEarlyDeparture: return Cp437<40>("Sie sind vor ABFAHRAUFTRAG abgefahren.");
        case endTooLate: return Cp437<40>("Sie halten den ganzen Betrieb auf.");
        case endDerailed: return Cp437<40>("!!! Ihr Zug ist entgleist !!!");
        case endRolledBack: return Cp437<40>("Wo wollen Sie denn nur hin ?");
        case endAborted: return Cp437<40>("Sie haben Ihre Fahrt abgebrochen.");
        default: return Line();
    }
}

// The comment of a drive that did not reach its destination.
constexpr Line FaultComment(EndReason reason) {
    switch (reason) {
        case endSignalPassed: return Cp437<40>("Das ist eine gefährliche Sache!!!");
        case endStopMissed: return Cp437<40>("Beachten Sie Fahrplan und Zielbremsung!");
        case endEarlyDeparture: return Cp437<40>("Bitte nicht ungeduldig werden!");
        case endTooLate: return Cp437<40>("Sie sind mehr als 30 Minuten verspätet!");
        case endDerailed: return Cp437<40>("Sie waren deutlich zu schnell!");
        case endRolledBack: return Cp437<40>("Rückwärtsrollen ist nicht erlaubt!");
        case endAborted: return Line(" ");
        default: return Line();
    }
}

// Colour of a result: 3 good, 2 middling, 1 bad.
std::uint8_t ScoreColour(int percent) {
    // Both bounds are inclusive: 80 is good, 79 middling, 55 middling, 54 bad. RunVerdict changes
    // its wording at the same two values, so the colour and the verdict of the overall rating
    // agree.
    return percent >= 80 ? 3 : percent >= 55 ? 2 : 1;
}

// The tests rely on the numeric order of the category constants. The weight scales the loss in
// KilometreScore: with 18 of 20 kilometres credited, a weight of 200 costs about 20 percent and a
// weight of 100 about 10.
int CategoryWeight(std::uint8_t category) {
    return category <= categoryIc ? 200 : category <= categoryRe ? 150 : 100;
}

// Multiplies the delay loss in EvaluateRun, so the same lateness costs a freight train half of
// what it costs a category up to categoryIc. The freight test comes after the two range tests, and
// 3.2 is left for the remaining categories.
double PunctualityFactor(std::uint8_t category) {
    if (category <= categoryIc) return 4.0;
    if (category <= categoryRe) return 3.6;
    if (IsFreight(category)) return 2.0;
    return 3.2;
}

// 100 - (K (1 - score / count), at most 100, truncated).
int KilometreScore(int weight, int score, int count) {
    // count must not be 0; EvaluateRun raises it to at least 1. With weight 150 and 17 of 20
    // credited the loss is 150 * 0.15 = 22.5, truncated to 22, which gives 78. The cap on the loss
    // keeps the result from falling below 0.
    const double loss = weight * (1.0 - static_cast<double>(score) / count);
    return 100 - Trunc(std::min(loss, 100.0));
}

}  // namespace

// The bounds are tested from the top down, so each test needs only its lower end.
Text<40> RunVerdict(int overall, EndReason reason) {
    if (overall >= 100) return Cp437<40>("Absolutes Topergebnis !");
    if (overall >= 96) return Cp437<40>("Hervorragendes Ergebnis !");
    if (overall >= 90) return Cp437<40>("Sehr gutes Ergebnis !");
    if (overall >= 80) return Cp437<40>("Gutes Ergebnis !");
    if (overall >= 65) return Cp437<40>("Akzeptabel.");
    if (overall >= 55) return Cp437<40>("\"Bestanden.\"");
    if (overall >= 30) return Cp437<40>("Das sollte besser sein.");
    if (overall >= 1) return Cp437<40>("Das sollte VIEL besser sein!");
    // EvaluateRun rates every drive that missed its destination 0, so the end reason picks the
    // words here. A drive that arrived can also come this far when its four scores are close to 0.
    switch (reason) {
        case endDestination: return Cp437<40>(" - ohne Worte - ");
        case endSignalPassed:
        case endDerailed:
        case endRolledBack: return Cp437<40>(" katastrophal !");
        case endAborted: return Text<40>(" ");
        default: return Cp437<40>("Das war nicht so toll !");
    }
}

int RatedStopRecord(const Route& route, std::int16_t headPoint, std::int16_t lengthClass) {
    // The same offset as in UpdateStationMessage, and the loop covers the same three points as the
    // END test of FreightStep. The two must stay in step, or the arrival would be read from
    // another record. With headPoint 1000 and lengthClass 2 the points are 1002, 1001 and 1000.
    const int k = headPoint + 4 - lengthClass;
    for (int r = k; r >= k - 2; --r)
        if (route[r].stationKind == endStation) return r;
    return k;
}

RunEvaluation EvaluateRun(const Route& route, const Drive& drive, const TrainData& train,
                          const PlannedRun& plan) {
    const KmTallies& kmTallies = drive.tally.kmTallies;
    const std::int16_t lateCount = drive.punctuality.lateCount;
    const EndReason endReason = drive.protection.endReason;
    const std::int16_t headPoint = drive.motion.headPoint;
    const std::int16_t lengthClass = train.lengthClass;
    const double simTime = drive.clock.simTime, energyUsed = drive.motion.energyUsed;
    const double plannedEnergy = plan.energy;
    const std::uint8_t category = train.category;
    RunEvaluation e;
    const bool arrived = endReason == endDestination;
    const std::uint8_t reasonColour = arrived ? 13 : endReason == endAborted ? 15 : 1;
    // Appends one line without a bounds check. A drive that arrived adds ten lines, which fills
    // the array exactly; one more line needs a larger array. Without arrival the colour passed in
    // is ignored and the whole page takes the colour of the end reason.
    const auto add = [&](std::int16_t y, std::uint8_t colour, std::string_view text) {
        e.lines[e.lineCount++] =
            EvaluationLine{320, y, arrived ? colour : reasonColour, Line(text)};
    };
    add(10, reasonColour, ReasonText(endReason));

    if (arrived) {
        const double arrival = route[RatedStopRecord(route, headPoint, lengthClass)].arrivalTime;
        // Whole minutes only: 59 s late counts as 0 and 119 s as 1. An early arrival gives a
        // negative time and is raised to 0.
        e.minutesLate = std::max(0, Trunc(Elapsed(simTime, arrival) / 60));
        if (e.minutesLate == 0)
            add(20, 3, Cp437<40>("Sie sind pünktlich angekommen. Gut so!"));
        else if (e.minutesLate == 1)
            add(20, 2, Cp437<40>("Sie sind 1 Minute verspätet."));
        else
            add(20, 1, "Sie sind "_cp + StrInt(e.minutesLate) + Cp437<20>(" Minuten verspätet."));
    } else {
        add(20, reasonColour, FaultComment(endReason));
    }

    int overspeedScore = std::max<int>(kmTallies.overspeedScore, 0);
    int comfortScore = std::max<int>(kmTallies.comfortScore, 0);
    // Each minute late at the destination weighs as much as two late events: 3 events and 4
    // minutes give 11.
    e.lateness = std::clamp(lateCount + 2 * e.minutesLate, 0, 1000);
    // Zero tallies and the largest lateness bring safety, quality and punctuality to 0, and thrift
    // keeps its initial 0. The overall rating is then 0, which leads RunVerdict to the wording by
    // end reason.
    if (!arrived) {
        overspeedScore = comfortScore = 0;
        e.lateness = 1000;
    }

    // From joules to kilowatt hours.
    const double ist = energyUsed / 3600000, soll = plannedEnergy / 3600000;
    add(50, 13, "SOLL Energieverbrauch (kWh) : "_cp + StrReal(soll, 5, 0));
    // With 500 kWh planned, less than 540 is good, more than 610 is bad, and anything between is
    // middling.
    add(60,
        ist < 1.08 * soll   ? 3
        : ist > 1.22 * soll ? 1
                            : 2,
        " IST Energieverbrauch (kWh) : "_cp + StrReal(ist, 5, 0));

    e.categoryWeight = CategoryWeight(category);
    // Keeps the divisor of both kilometre scores above 0 when no kilometre was tallied.
    e.kmCount = std::max<std::int16_t>(kmTallies.kmCount, 1);
    e.safetyScore = KilometreScore(e.categoryWeight, overspeedScore, e.kmCount);
    add(90, ScoreColour(e.safetyScore),
        "Sicherheit Ihrer Fahrt: "_cp + StrInt(e.safetyScore, 3) + " %");
    e.qualityScore = KilometreScore(e.categoryWeight, comfortScore, e.kmCount);
    add(100, ScoreColour(e.qualityScore),
        Cp437<30>("Qualität   Ihrer Fahrt: ") + StrInt(e.qualityScore, 3) + " %");

    e.punctualityFactor = PunctualityFactor(category);
    // The further the head point, the less each unit of lateness costs. At headPoint 1050 the
    // quotient is 2; with lateness 5 and factor 4.0 the loss is 40 and the score 60.
    const double delayLoss = 2500.0 / (headPoint + 200) * e.lateness * e.punctualityFactor;
    e.punctualityScore = std::max(0, 100 - Trunc(std::min(delayLoss, 100.0)));
    add(110, ScoreColour(e.punctualityScore),
        Cp437<30>("Ihre Pünktlichkeit    : ") + StrInt(e.punctualityScore, 3) + " %");

    if (arrived) {
        e.thriftScore = 100;
        // Using exactly the planned energy gives 250 - 150 = 100, and 1.25 times the plan gives
        // 200 - 150 = 50. Saving more than planned earns nothing extra. No energy used keeps the
        // 100 and avoids the division; the limit of 1000 keeps a tiny consumption from exceeding
        // the integer range in Trunc.
        if (ist > 0)
            e.thriftScore = std::clamp(Trunc(std::min(soll * 250 / ist, 1000.0)) - 150, 0, 100);
        add(120, ScoreColour(e.thriftScore),
            "Ihre Sparsamkeit      : "_cp + StrInt(e.thriftScore, 3) + " %");
    }

    // The four scores count equally: 90, 80, 100 and 70 give 85.
    const double sum = e.qualityScore + e.safetyScore + e.punctualityScore + e.thriftScore;
    e.overallScore = std::clamp(Round(sum / 4), 0, 100);
    const std::uint8_t overallColour = ScoreColour(e.overallScore);
    add(160, overallColour, "===> Fahrtbewertung   : "_cp + StrInt(e.overallScore, 3) + " %");
    add(170, overallColour, RunVerdict(e.overallScore, endReason));
    return e;
}

void DrawRunEvaluation(Machine& machine, const RunEvaluation& evaluation) {
    Graphics& g = machine.graphics;
    // The line coordinates are meant for the whole screen, so any smaller view port is replaced
    // first.
    g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
    ClearGraphicsScreen(machine);
    // Sets only the colour per line; the text style comes from the caller, as ShowRunEvaluation
    // does before its first prompt.
    for (int i = 0; i < evaluation.lineCount; ++i) {
        const EvaluationLine& line = evaluation.lines[i];
        g.SetColor(line.colour);
        g.OutTextXY(line.x, line.y, line.text);
    }
}

void ShowRunEvaluation(Machine& machine, const Route& route, const Drive& drive,
                       const TrainData& train, const PlannedRun& plan, bool beepOn) {
    Graphics& g = machine.graphics;
    // Keys left over from the drive must not answer the wait below, or the last picture would
    // vanish at once.
    FlushKeyboard(machine);
    g.SetColor(colourWhite);
    g.SetTextStyle(Font::Bitmap, TextDirection::Horizontal, 0);
    g.OutTextXY(320, 10, continueText);
    Beep(machine, beepOn);
    Beep(machine, beepOn);
    WaitForKey(machine);

    DrawRunEvaluation(machine, EvaluateRun(route, drive, train, plan));
    g.SetColor(colourWhite);
    PromptContinueAt(machine, 320, 200);
}
