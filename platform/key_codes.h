// The key codes the programs read: a plain key is its CP437 character; an extended key is 0
// followed by its scan code.
#pragma once

#include <cstdint>

// Plain keys that are control characters.
namespace key {
inline constexpr std::uint8_t backspace = 8, enter = 13, escape = 27;
}

// Scan codes of the extended keys (the byte after 0).
namespace scan {
inline constexpr std::uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65,
                              f8 = 66, f9 = 67, f10 = 68;
inline constexpr std::uint8_t shiftF1 = 84, shiftF2 = 85, shiftF3 = 86, shiftF4 = 87, shiftF5 = 88,
                              shiftF6 = 89, shiftF7 = 90, shiftF8 = 91, shiftF9 = 92, shiftF10 = 93;
inline constexpr std::uint8_t altF1 = 104, altF2 = 105, altF3 = 106, altF4 = 107, altF5 = 108,
                              altF6 = 109, altF7 = 110, altF8 = 111, altF9 = 112, altF10 = 113;
inline constexpr std::uint8_t home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79,
                              down = 80, pageDown = 81, insert = 82, del = 83;
inline constexpr std::uint8_t ctrlLeft = 115, ctrlRight = 116, ctrlPageDown = 118, ctrlPageUp = 132;
}  // namespace scan
