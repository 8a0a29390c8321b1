// The mapping of window key events to DOS key codes, kept free of SDL so that tests can check
// it: it takes SDL2's key codes and modifier bits as plain numbers (their values are checked
// against SDL's own where SDL is compiled).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace sdlkey {
constexpr int scancodeMask = 1 << 30;
constexpr int Scan(int scancode) {
    return scancode | scancodeMask;
}
inline constexpr int enter = '\r', escape = 27, backspace = '\b', tab = '\t', del = 127;
inline constexpr int f1 = Scan(58), f10 = Scan(67), insert = Scan(73), home = Scan(74),
                     pageUp = Scan(75), end = Scan(77), pageDown = Scan(78), right = Scan(79),
                     left = Scan(80), down = Scan(81), up = Scan(82), keypadEnter = Scan(88),
                     keypadPeriod = Scan(99);
// The keypad digit keys.
constexpr int Keypad(int digit) {
    return digit == 0 ? Scan(98) : Scan(88 + digit);
}
}  // namespace sdlkey

namespace sdlmod {
inline constexpr int shift = 0x0003, ctrl = 0x00C0, alt = 0x0300, numLock = 0x1000;
}

// The DOS key of a key press that gives no text (Enter, Esc, Backspace, Tab, function and
// cursor keys, the keypad without NumLock); nothing for keys that arrive as text or that the
// keyboard of the programs does not have.
std::optional<KeyEvent> DosKeyOfKeyDown(int keycode, int modifiers);

// The DOS keys of typed text (UTF-8): one CP437 character each; characters CP437 lacks and
// control characters are dropped.
std::vector<KeyEvent> DosKeysOfText(std::string_view utf8);
