// The signal step of the cab view: crossover signs, speed indicators and announcers, trackside
// boards and the signals of the three signal systems, beside the tracks of one depth row.
#pragma once

#include <cstdint>

#include "cabview/cab_geometry.h"
#include "common/route.h"
#include "platform/graphics.h"

// Draws what stands at route point j on depth row l (hs, vs its scales) at the row's four side
// points. Only the track the train uses at j shows the true aspect; `blink` is the blink phase,
// `system` the route's signal system (0 "H/V", 1 "KS", 2 "Hl").
void DrawSignalsAndBoards(Graphics& graphics, const Route& route,
                          const ViewRowGeometryTable& geometry, const ViewRowFactorTable& factors,
                          int j, int l, double hs, double vs, bool blink, std::uint8_t system);
