// The random scenery bytes: 20 fill patterns of 8 x 8 pixels for the crowns of the cab view's
// trees, drawn anew every main cycle.
#pragma once

#include <array>
#include <cstdint>

#include "platform/random.h"

// Pattern i is bytes 8i..8i + 7, one byte per pixel row, most significant bit on the left;
// patterns 0..9 serve trees on the right, 10..19 trees on the left.
using SceneryBytes = std::array<std::uint8_t, 160>;

// Byte 8i + j := Random(256) for pattern i = 0..19 and row j = 0..7, in that order: 160 draws.
void MakeSceneryBytes(SceneryBytes& bytes, RandomSource& random);
