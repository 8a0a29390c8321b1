// Which train protection supervises a pass: LZB on its sections, tilting supervision for a
// tilting train outside them, the vigilance magnets wherever LZB is off.
#pragma once

#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "driving/train.h"

// The selection and the supervision of one pass after the signal aspects. LZB runs where the
// loco has it and the head point is an LZB point; there it clears the head point's magnet mark
// and the traction follows the lever at once. A tilting train beyond the start station is
// under tilting supervision outside LZB and meets the magnets as well; a train under neither
// has its LZB state reset and its permitted and target speed at 0. Decelerations in m/s^2.
void TrainProtection(Route& route, const Loco& loco, TrainData& train, Drive& drive,
                     double brakeCurveDecel, double autoBrakeDecel);
