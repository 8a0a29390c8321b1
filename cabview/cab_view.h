// The cab view: the driver's perspective picture of the line ahead, drawn row by row from the
// farthest depth row to the nearest with the row tables of the cab view geometry.
#pragma once

#include <cstdint>

#include "cabview/cab_geometry.h"
#include "cabview/scenery_bytes.h"
#include "common/route.h"
#include "platform/graphics.h"
#include "platform/random.h"

// Draws the view of the train with its head at route point `head` into the current viewport
// (x 0..510, y 0..145), which the caller has selected with clipping and cleared. `level` is the
// brightness level 0..9, `blink` the blink phase, `system` the signal system (0 "H/V", 1 "KS",
// 2 "Hl"), `weather` the weather factor (1.0 clear, 0.85 and 0.7 rain). Rain drops take their
// places from `random`. Changes nothing but the page, the graphics settings and `random`.
void DrawCabView(Graphics& graphics, const Route& route, const ViewRowGeometryTable& geometry,
                 const ViewRowFactorTable& factors, const SceneryBytes& scenery, int head,
                 int level, bool blink, bool electrified, std::uint8_t system, double weather,
                 RandomSource& random);
