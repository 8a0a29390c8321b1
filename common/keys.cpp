// Keyboard helpers, the standard prompts, the printer check and the beep.
#include "common/keys.h"

#include "platform/machine.h"

namespace {

// Turns raw key reads into the answers a screen waits for. The blocking reads first discard what
// is pending, so a key typed ahead cannot answer a prompt that has only just appeared.
// ReadKeyFromSet repeats ReadUpperKey, which rests on ReadKeyFlushed; AskYesNo and WaitForPrinter
// take their answers from it. PollKey stands apart, as it discards nothing and returns at once
// when no key is waiting.
constexpr auto continueText = Cp437<20>("Weiter ==> [Taste]");
constexpr auto yesNoText = Cp437<10>(" [J]/[N] ");
constexpr auto printerRequestText = Cp437<40>("Bitte Drucker druckbereit machen ! ");
constexpr auto printerChoiceText =
    Cp437<70>("Dann : [W]...Weiter  oder  [Q]...(Drucken) abbrechen (Quit)");

std::uint8_t UpperCase(std::uint8_t key) {
    return key >= 'a' && key <= 'z' ? static_cast<std::uint8_t>(key - 'a' + 'A') : key;
}

}  // namespace

void FlushKeyboard(Machine& machine) {
    while (machine.KeyPressed()) machine.ReadKey();
}

void WaitForKey(Machine& machine) {
    FlushKeyboard(machine);
    while (!machine.KeyPressed()) machine.Idle();
    FlushKeyboard(machine);
}

void PromptContinueText(Machine& machine) {
    machine.console.Write(continueText);
    WaitForKey(machine);
}

void PromptContinueAt(Machine& machine, int x, int y) {
    machine.graphics.OutTextXY(x, y, continueText);
    WaitForKey(machine);
}

std::uint8_t ReadKeyFlushed(Machine& machine) {
    FlushKeyboard(machine);
    return machine.ReadKey();
}

std::uint8_t ReadUpperKey(Machine& machine) {
    return UpperCase(ReadKeyFlushed(machine));
}

// Keys arrive here upper-cased, so the set must hold capital letters: with a set of only "j" the
// loop would never end.
std::uint8_t ReadKeyFromSet(Machine& machine, const KeySet& keys) {
    std::uint8_t key = ReadUpperKey(machine);
    while (!keys.Contains(key)) key = ReadUpperKey(machine);
    return key;
}

void PollKey(Machine& machine, std::uint8_t& key, std::uint8_t& ext) {
    if (!machine.KeyPressed()) return;
    key = machine.ReadKey();
    // The scan code is fetched in the same call; left waiting, it would pass for a plain key at
    // the next poll.
    if (key == 0) ext = machine.ReadKey();
}

bool PrinterReady(Machine& machine) {
    // The test really prints: each successful call sends a line end to the printer.
    return machine.PrinterWrite("\r\n");
}

bool WaitForPrinter(Machine& machine) {
    std::uint8_t key = ' ';
    for (;;) {
        const bool ok = PrinterReady(machine);
        // The printer is tested again before 'Q' counts, so giving up still returns true if it has
        // become ready meanwhile. The initial ' ' makes sure the request is shown at least once
        // before a failure is returned.
        if (ok || key == 'Q') return ok;
        machine.console.ClrScr();
        machine.console.WriteLn(printerRequestText);
        machine.console.WriteLn(printerChoiceText);
        key = ReadKeyFromSet(machine, KeySet("WQ"));
    }
}

bool AskYesNo(Machine& machine) {
    machine.console.Write(yesNoText);
    const int x = machine.console.WhereX(), y = machine.console.WhereY();
    const std::uint8_t key = ReadKeyFromSet(machine, KeySet("JN"));
    machine.console.GotoXY(x, y);
    machine.console.Write(static_cast<char>(key));
    return key == 'J';
}

void WaitKeyOrTimeout(Machine& machine, std::int32_t seconds) {
    const auto secondsOfDay = [&machine] {
        const TimeOfDay t = machine.GetTime();
        return static_cast<std::int64_t>(t.hours * 3600 + t.minutes * 60 + t.seconds);
    };
    // Only whole seconds are compared. With start 36000 and a wait of 5, the loop still runs at
    // 36005 and ends at 36006, so the wait is never cut short by a fraction.
    const std::int64_t start = secondsOfDay();
    FlushKeyboard(machine);
    while (!machine.KeyPressed() && secondsOfDay() - seconds <= start) machine.Idle();
    FlushKeyboard(machine);
}

void Beep(Machine& machine, bool beepOn) {
    if (beepOn) {
        machine.Sound(400);
        // Delay holds up the caller, so a full beep takes 150 ms.
        machine.Delay(75);
        machine.Sound(300);
        machine.Delay(75);
    }
    machine.NoSound();
}

void EnableBeep(bool& beepOn) {
    beepOn = true;
}

void DisableBeep(bool& beepOn) {
    beepOn = false;
}
