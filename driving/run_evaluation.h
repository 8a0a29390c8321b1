// The run evaluation: the page after a drive that rates energy, safety, quality, punctuality
// and thrift with a verdict. EvaluateRun computes every number, text and colour of the page;
// DrawRunEvaluation draws them; ShowRunEvaluation is the whole page with its key waits.
#pragma once

#include <array>
#include <cstdint>

#include "common/route.h"
#include "driving/drive_state.h"
#include "platform/text.h"

class Machine;
struct Drive;
struct PlannedRun;
struct TrainData;

// One centred text of the page.
struct EvaluationLine {
    std::int16_t x = 320, y = 0;
    std::uint8_t colour = 0;
    Text<40> text;
};

struct RunEvaluation {
    std::int32_t minutesLate = 0;
    std::int32_t lateness = 0;        // 0..1000
    std::int32_t categoryWeight = 0;  // K
    double punctualityFactor = 0;     // P
    std::int16_t kmCount = 0;         // at least 1
    std::int32_t safetyScore = 0;     // percent, 0..100
    std::int32_t qualityScore = 0;
    std::int32_t punctualityScore = 0;
    std::int32_t thriftScore = 0;
    std::int32_t overallScore = 0;
    std::array<EvaluationLine, 10> lines{};  // in drawing order
    int lineCount = 0;
};

// The stop record a drive that reached its destination is rated against: the first of
// k = headPoint + 4 - lengthClass, k - 1, k - 2 that is the END station (a freight train is
// accepted with the END record up to two points behind its stopping place); k when none is.
int RatedStopRecord(const Route& route, std::int16_t headPoint, std::int16_t lengthClass);

// The verdict of an overall rating (percent); a rating of 0 is worded by the end reason.
Text<40> RunVerdict(int overall, EndReason endReason);

// The evaluation of a finished drive after its closing tally (kilometre count, overspeed and
// comfort scores), its late events, end, last head point, time and energy, against the
// train's category and length class and the planned energy.
RunEvaluation EvaluateRun(const Route& route, const Drive& drive, const TrainData& train,
                          const PlannedRun& plan);

// Clears the screen and draws the evaluation's lines in the 8 x 8 bitmap font, centred.
void DrawRunEvaluation(Machine& machine, const RunEvaluation& evaluation);

// The whole page on the drawn and shown page 0: "Weiter ==> [Taste]" on the picture still on
// the screen with two beeps and a key, then the evaluation and a key.
void ShowRunEvaluation(Machine& machine, const Route& route, const Drive& drive,
                       const TrainData& train, const PlannedRun& plan, bool beepOn);
