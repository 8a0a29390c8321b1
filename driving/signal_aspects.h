// The signals ahead of the train during a drive: main signals clear by the timetable and the
// delay, distant signals follow their main signal, the signal behind the END station stays at
// stop, and the speed indicators and announcers get their texts.
//
// Words used here:
// - aspect: a point's `signalState` during a drive: 1 stop, 2 caution, 3 clear, 0 no signal;
// - quarter: one of the four parts of the look-ahead handled by one pass.
#pragma once

#include <cstdint>

#include "common/route.h"

inline constexpr std::uint8_t aspectStop = 1, aspectCaution = 2, aspectClear = 3;
inline constexpr int lastSignalPoint = 2020;  // points after it are never handled

// What the step reads of one pass.
struct SignalInputs {
    bool blinkPhase = false;
    std::int16_t headPoint = 0;
    std::int16_t drawPage = 0;  // 0 or 1
    double simTime = 0;         // s of day
    double currentDelay = 0;    // s
};

// One pass: the quarter of the look-ahead chosen by the blink phase and the page drawn.
void UpdateSignalAspects(Route& route, SignalInputs in);

// The run-time texts of the speed indicators and announcers, one blank at every point, so that
// what a route file holds there is never shown or taken for an announcement. Run once before
// the first drive of a route.
void ResetRunTimeTexts(Route& route);
