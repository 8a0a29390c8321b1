// The kilometre tallies of a drive: every kilometre of route (20 points) gets an overspeed mark
// and a comfort mark, turned into running scores when the head passes the kilometre mark.
#pragma once

#include <array>
#include <cstdint>

// v := n when v < n.
void RaiseTo(std::int16_t& v, std::int16_t n);

// kmTallies: kilometre count, overspeed score, comfort score. kmFlags: [0] 1 when the current
// kilometre mark has been tallied, [1] the overspeed mark (0, 2 overspeed, 4 forced brake),
// [2] the comfort mark (0, 2 uncomfortable).
//
// At a kilometre mark (point divisible by 20, also the closing call with point 0) the kilometre
// is tallied once: the count grows by 1, each score by 1 without its mark or falls by the
// mark's value. On the point after a mark the marks and the tallied state are cleared.
void TallyKilometre(std::array<std::int16_t, 3>& kmTallies, std::array<std::int16_t, 3>& kmFlags,
                    std::int16_t point);
