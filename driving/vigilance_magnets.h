// The vigilance magnets: at a distant signal at caution, a speed announcer and a
// speed-announcement board a magnet acts on the train; the driver acknowledges it with Enter
// within 3 s, then a check window follows at whose end the train must be down to the check
// speed. A missed acknowledgement or too high a speed brakes the train.
//
// Words used here:
// - pending: a magnet has acted and waits for the acknowledgement (`ackTimer` runs);
// - check window: the time after the acknowledgement (`restrictiveTimer` runs).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/train.h"

// What the step reads of one pass.
struct MagnetInputs {
    double frameDt = 0;  // s
    std::int16_t speedKmh = 0;
    bool tiltSupervision = false;
};

// A text read as a whole decimal number; nothing when it is not entirely digits.
std::optional<int> NumberOfText(std::string_view text);

// One pass. `head` is the head point (its `magnetMark` is written), `before` and `after` the
// points on either side of it (read only).
void VigilanceMagnetStep(RoutePoint& head, const RoutePoint& before, const RoutePoint& after,
                         TrainData& train, MagnetState& magnets, bool& ackPressed,
                         bool& forcedBrake, MagnetInputs in);
