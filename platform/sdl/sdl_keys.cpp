// Window key events to DOS key codes: characters as CP437, other keys as 0 and a scan code.
#include "platform/sdl/sdl_keys.h"

#include "platform/key_codes.h"
#include "platform/text.h"

namespace {

KeyEvent Plain(int c) {
    return {static_cast<std::uint8_t>(c), 0};
}
// The zero in the first field marks a key without a character; scan codes above 127, such as 147,
// still fit the unsigned byte.
KeyEvent Extended(int scanCode) {
    return {0, static_cast<std::uint8_t>(scanCode)};
}

// A cursor-block key: its plain scan code and the one with Ctrl (0: none).
struct CursorKey {
    int keycode, keypadKeycode, plain, withCtrl;
};
constexpr CursorKey cursorKeys[] = {
    {sdlkey::home, sdlkey::Keypad(7), scan::home, 119},
    {sdlkey::up, sdlkey::Keypad(8), scan::up, 141},
    {sdlkey::pageUp, sdlkey::Keypad(9), scan::pageUp, scan::ctrlPageUp},
    {sdlkey::left, sdlkey::Keypad(4), scan::left, scan::ctrlLeft},
    {sdlkey::right, sdlkey::Keypad(6), scan::right, scan::ctrlRight},
    {sdlkey::end, sdlkey::Keypad(1), scan::end, 117},
    {sdlkey::down, sdlkey::Keypad(2), scan::down, 145},
    {sdlkey::pageDown, sdlkey::Keypad(3), scan::pageDown, scan::ctrlPageDown},
    {sdlkey::insert, sdlkey::Keypad(0), scan::insert, 146},
    {sdlkey::del, sdlkey::keypadPeriod, scan::del, 147},
};

}  // namespace

std::optional<KeyEvent> DosKeyOfKeyDown(int keycode, int modifiers) {
    const bool shift = modifiers & sdlmod::shift, ctrl = modifiers & sdlmod::ctrl,
               alt = modifiers & sdlmod::alt, numLock = modifiers & sdlmod::numLock;
    // These keys are settled before the tables, so Alt has no effect on them and Shift matters
    // only for Tab.
    switch (keycode) {
        case sdlkey::enter:
        case sdlkey::keypadEnter: return Plain(ctrl ? 10 : key::enter);
        case sdlkey::escape: return Plain(key::escape);
        case sdlkey::backspace: return Plain(ctrl ? 127 : key::backspace);
        case sdlkey::tab:
            if (shift) return Extended(15);
            return Plain(9);
        default: break;
    }
    // Relies on F1 to F10 having consecutive key codes. Alt wins over Ctrl and Ctrl over Shift:
    // Ctrl+F3 has n = 2 and gives 96.
    if (keycode >= sdlkey::f1 && keycode <= sdlkey::f10) {
        const int n = keycode - sdlkey::f1;  // 0 for F1
        if (alt) return Extended(scan::altF1 + n);
        if (ctrl) return Extended(94 + n);
        if (shift) return Extended(scan::shiftF1 + n);
        return Extended(scan::f1 + n);
    }
    for (const CursorKey& k : cursorKeys) {
        // With NumLock on, a keypad key matches no row and ends as nothing here; its digit comes
        // through DosKeysOfText instead. Shift is ignored, so Shift+Home equals Home.
        if (keycode != k.keycode && (keycode != k.keypadKeycode || numLock)) continue;
        if (alt) return std::nullopt;
        return Extended(ctrl ? k.withCtrl : k.plain);
    }
    // Letters and digits must end here: the event handler queues the results of both functions, so
    // a key answered here and also sent as text would be typed twice.
    return std::nullopt;
}

std::vector<KeyEvent> DosKeysOfText(std::string_view utf8) {
    std::vector<KeyEvent> keys;
    // The loop has no step of its own: DecodeUtf8 moves i on, by one byte when the sequence is
    // malformed, so it always ends.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t u = cp437::DecodeUtf8(utf8, i);
        if (u < 32 || u == 127 || u == 0xFFFFFFFF) continue;
        // A character the code page lacks is typed as '?', as the headless backend types it.
        const int c = cp437::FromUnicode(u);
        // For example, U+00E9 is entry 2 of the upper half and becomes 130.
        keys.push_back(Plain(c >= 0 ? c : '?'));
    }
    return keys;
}
