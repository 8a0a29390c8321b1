// The kilometre tallies of a drive: every kilometre of route (20 points) gets an overspeed mark
// and a comfort mark, turned into running scores when the head passes the kilometre mark.
#pragma once

#include <cstdint>

#include "driving/drive_state.h"

// v := n when v < n.
void RaiseTo(std::int16_t& v, std::int16_t n);

// At a kilometre mark (point divisible by 20, also the closing call with point 0) the kilometre
// is tallied once: the count grows by 1, each score by 1 without its mark or falls by the
// mark's value. On the point after a mark the marks and the tallied state are cleared.
void TallyKilometre(KmTallies& kmTallies, KmFlags& kmFlags, std::int16_t point);
