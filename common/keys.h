// Keyboard helpers, the standard prompts, the printer check and the beep: every screen of both
// programs reads its keys through these.
//
// Keys are bytes as the keyboard gives them: a plain key is its CP437 character, an extended
// key is 0 followed by its scan code (two reads).
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

class Machine;

// A set of key characters, as a menu accepts them. Built from a byte string such as "JN" or
// "\r\x1b" (Enter and Esc); control keys are their characters (Enter 13, Esc 27, space 32).
class KeySet {
public:
    constexpr KeySet() = default;
    KeySet(std::string_view keys) {
        for (char c : keys) members.set(static_cast<std::uint8_t>(c));
    }
    KeySet(const char* keys) : KeySet(std::string_view(keys)) {}

    bool Contains(std::uint8_t key) const { return members.test(key); }
    KeySet& Add(std::uint8_t key) {
        members.set(key);
        return *this;
    }
    KeySet& Add(std::string_view keys) {
        for (char c : keys) members.set(static_cast<std::uint8_t>(c));
        return *this;
    }
    friend KeySet operator+(KeySet a, const KeySet& b) {
        a.members |= b.members;
        return a;
    }

private:
    std::bitset<256> members;
};

// Reads and discards every waiting key.
void FlushKeyboard(Machine& machine);
// Discards waiting keys, waits for one key and discards it (and whatever followed it).
void WaitForKey(Machine& machine);
// "Weiter ==> [Taste]" at the text cursor (no line end), then WaitForKey.
void PromptContinueText(Machine& machine);
// "Weiter ==> [Taste]" at (x, y) on the graphics page in the current colour, style and
// justification, then WaitForKey.
void PromptContinueAt(Machine& machine, int x, int y);
// Discards waiting keys, then waits for and returns one key.
std::uint8_t ReadKeyFlushed(Machine& machine);
// ReadKeyFlushed with a-z upper-cased (other characters as they are).
std::uint8_t ReadUpperKey(Machine& machine);
// ReadUpperKey until the key is in the set; every attempt discards pending keys first, so the
// second byte of an extended key never counts as a key of its own.
std::uint8_t ReadKeyFromSet(Machine& machine, const KeySet& keys);
// Non-blocking poll: when a key is waiting, key := it, and when that key is 0, ext := the scan
// code after it. Without a waiting key both keep the values the caller preset ("~" = no key).
void PollKey(Machine& machine, std::uint8_t& key, std::uint8_t& ext);

// Writes an empty line to the printer; true when the write succeeded.
bool PrinterReady(Machine& machine);
// Tests the printer; while it is not ready, shows the request on the text screen and lets the
// user retry ("W") or give up ("Q", returns the result of one last test).
bool WaitForPrinter(Machine& machine);
// " [J]/[N] " at the text cursor, waits for J or N, writes it after the prompt; true for J.
bool AskYesNo(Machine& machine);
// Waits until a key is waiting or `seconds` have passed on the seconds of the day (a wait that
// would end after midnight ends only with a key); the key is discarded.
void WaitKeyOrTimeout(Machine& machine, std::int32_t seconds);

// When beepOn: 400 Hz for 75 ms, then 300 Hz for 75 ms. The speaker is silenced in every case.
void Beep(Machine& machine, bool beepOn);
void EnableBeep(bool& beepOn);
void DisableBeep(bool& beepOn);
