// Window key events become the DOS key codes the programs read.
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace {

TEST(SdlKeys, KeyPressesMapToDosCodes) {
    using namespace sdlkey;
    struct Case {
        int keycode, modifiers, character, scanCode;
    };
    // These are the bits of the left Shift, Ctrl and Alt keys alone, so a mapping that asked for
    // both keys of a pair would fail.
    constexpr int shift = sdlmod::shift & 1, ctrl = 0x40, alt = 0x100, num = sdlmod::numLock;
    // A key gives either a character with scan code 0 or character 0 with a scan code. Function
    // keys count up from a base for each modifier: F1 is 59 plain, 84 with Shift, 94 with Ctrl and
    // 104 with Alt, so F5 is 59 + 4 = 63. Without NumLock the keypad acts as the cursor block.
    const Case cases[] = {
        {enter, 0, 13, 0},      {keypadEnter, 0, 13, 0},  {escape, 0, 27, 0},
        {backspace, 0, 8, 0},   {tab, 0, 9, 0},           {tab, shift, 0, 15},
        {f1, 0, 0, 59},         {f10, 0, 0, 68},          {f1 + 4, 0, 0, 63},
        {f1, shift, 0, 84},     {f10, shift, 0, 93},      {f1, alt, 0, 104},
        {f10, alt, 0, 113},     {f1, ctrl, 0, 94},        {home, 0, 0, 71},
        {up, 0, 0, 72},         {pageUp, 0, 0, 73},       {left, 0, 0, 75},
        {right, 0, 0, 77},      {end, 0, 0, 79},          {down, 0, 0, 80},
        {pageDown, 0, 0, 81},   {insert, 0, 0, 82},       {del, 0, 0, 83},
        {left, ctrl, 0, 115},   {right, ctrl, 0, 116},    {pageDown, ctrl, 0, 118},
        {pageUp, ctrl, 0, 132}, {up, shift, 0, 72},       {Keypad(8), 0, 0, 72},
        {Keypad(3), 0, 0, 81},  {keypadPeriod, 0, 0, 83}, {Keypad(4), ctrl, 0, 115},
    };
    for (const Case& c : cases) {
        const std::optional<KeyEvent> key = DosKeyOfKeyDown(c.keycode, c.modifiers);
        // Stops the test here, since the lines below read the optional's value.
        ASSERT_TRUE(key) << c.keycode << " mod " << c.modifiers;
        EXPECT_EQ(key->character, c.character) << c.keycode << " mod " << c.modifiers;
        EXPECT_EQ(key->scanCode, c.scanCode) << c.keycode << " mod " << c.modifiers;
    }
    // Keys that arrive as text, keypad digits with NumLock, and keys the PC keyboard lacks.
    for (int keycode : {int{'a'}, int{'1'}, int{' '}, Keypad(8), Scan(68) /* F11 */, Scan(224)}) {
        // Keypad 8 gets NumLock because without it the same key is the up arrow of the table
        // above.
        EXPECT_FALSE(DosKeyOfKeyDown(keycode, keycode == Keypad(8) ? num : 0)) << keycode;
    }
}

TEST(SdlKeys, TypedTextBecomesCp437Characters) {
    // Ten characters go in and nine keys come out: the control character at the end is dropped,
    // while the euro sign keeps its place as '?'.
    const std::vector<KeyEvent> keys = DosKeysOfText("aZ äÖüß~€\x01");
    std::string bytes;
    for (const KeyEvent& k : keys) {
        // Character 0 would announce a scan code to a reading program, so text must not produce
        // it.
        EXPECT_NE(k.character, 0);
        bytes += static_cast<char>(k.character);
    }
    // The euro sign is not in the code page: '?'; control characters are no text.
    EXPECT_EQ(bytes, std::string_view("aZ \x84\x99\x81\xE1~?"));
}

}  // namespace
