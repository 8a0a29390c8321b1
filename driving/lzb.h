// Continuous target-speed supervision: LZB on cab-signalled sections, and the same supervision
// with a short scan and without automatic limiting for a tilting train outside them.
//
// Words used here:
// - cycle: one scan of the window ahead, farthest point first, ten points per call; the
//   published values (Vsoll, Vziel, target distance) change only at its end;
// - tilting bonus: 30 % more speed, cut to whole tens, where the train is not on turnouts.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/loco.h"

// What the supervision reads of one pass.
struct LzbInputs {
    std::int16_t speedKmh = 0;
    std::int16_t headPoint = 0, tailPoint = 0;
    std::int16_t maxSpeed = 0;     // km/h, the train's
    std::int16_t lengthClass = 1;  // handed in, not used
    double acceleration = 0;       // m/s^2
    double brakeCurveDecel = 0;    // m/s^2
    double autoBrakeDecel = 0;     // m/s^2
    double brakeApplication = 0;   // percent, handed in, not used
    double trainPosition = 0;      // m
    bool tilting = false;          // called under tilting supervision
};

// The speed x at a point with the tilting bonus when it applies there (the point's speed in
// force above its turnout speed, and `applies`); `cycleStart` takes the form of a cycle start.
int TiltingBonus(int x, const RoutePoint& point, bool applies, bool cycleStart = false);

// One call of the supervision: ten points of the scan, the published values at the end of a
// cycle, and under LZB the automatic limiting of power and brake.
void LzbSupervision(const Route& route, const Loco& loco, LzbState& lzb, BrakeCommand& brakeCommand,
                    std::int16_t& powerSetting, LzbInputs in);

// Neither LZB nor tilting supervision in force: everything published to 0, and a new cycle at
// the next supervision call, its window cut at the route's end as every later one.
void ResetLzbState(LzbState& lzb, bool tiltSupervision, std::int16_t headPoint);
