// The machine over one backend: graphics and text mode, keyboard, speaker, clock, printer.
#include "platform/machine.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

constexpr std::int64_t msPerDay = 24 * 60 * 60 * 1000;
constexpr int idleStepMs = 5;
constexpr int printerStepMs = 10;       // between attempts while the printer takes nothing
constexpr int printerTimeoutMs = 3000;  // no byte taken for this long: not ready

}  // namespace

// The backend reference is declared first in the class, so it is already bound when the console
// member is constructed with *this.
Machine::Machine(Backend& backend) : backend(backend) {}

// The name is ignored and graphicsResult is left alone, so LastGraphicsResult still reports the
// last OpenGraphics.
GraphicsResult Machine::RegisterDriver(std::string_view) {
    return GraphicsResult::Ok;
}

GraphicsResult Machine::RegisterFont(std::string_view) {
    return GraphicsResult::Ok;
}

GraphicsResult Machine::OpenGraphics() {
    if (!backend.CanOpenWindow()) {
        // A failed open leaves the current mode and the graphics state as they were.
        graphicsResult = GraphicsResult::NotDetected;
        return graphicsResult;
    }
    graphics.Reset();
    graphicsMode = true;
    graphicsResult = GraphicsResult::Ok;
    return graphicsResult;
}

void Machine::CloseGraphics() {
    // Only the mode flips; the next Present sees the difference and draws the console.
    graphicsMode = false;
}

void Machine::PumpKeys() {
    KeyEvent key;
    while (backend.NextKeyEvent(key)) {
        keyBytes.push_back(key.character);
        // Both bytes of an extended key are queued together, so after ReadKey returns 0 the next
        // call gets the scan code without waiting: F1 reads as 0, then 59.
        if (key.character == 0) keyBytes.push_back(key.scanCode);
    }
}

bool Machine::KeyPressed() {
    PumpKeys();
    return !keyBytes.empty();
}

std::uint8_t Machine::ReadKey() {
    PumpKeys();
    while (keyBytes.empty()) {
        Idle();
        PumpKeys();
    }
    const std::uint8_t key = keyBytes.front();
    keyBytes.pop_front();
    return key;
}

void Machine::Sound(int frequencyHz) {
    backend.SetTone(frequencyHz);
}

void Machine::NoSound() {
    backend.SetTone(0);
}

TimeOfDay Machine::GetTime() {
    std::int64_t ms = backend.TimeOfDayMs() % msPerDay;
    // The remainder keeps the sign of a negative clock value: -10 ms becomes 86399990, which
    // splits into 23:59:59.99.
    if (ms < 0) ms += msPerDay;
    const int hundredths = static_cast<int>(ms / 10);
    return {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
}

double Machine::SecondsOfDay() {
    const TimeOfDay t = GetTime();
    return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + t.hundredths / 100.0;
}

Date Machine::GetDate() {
    return backend.Today();
}

void Machine::Delay(int ms) {
    PumpKeys();
    Present();
    if (ms > 0) backend.SleepMs(ms);
    PumpKeys();
}

void Machine::Idle() {
    PumpKeys();
    Present();
    // Unread bytes select a fixed short sleep, so a WaitUntil loop that never reads the keyboard
    // still pauses on each pass.
    if (keyBytes.empty())
        backend.Idle();
    else
        backend.SleepMs(idleStepMs);
}

void Machine::Present() {
    const std::uint64_t change = graphicsMode ? graphics.ChangeCount() : console.ChangeCount();
    // The two sources count their changes separately, so equal counts prove nothing across a mode
    // switch; the mode must match too.
    if (presented && presentedGraphics == graphicsMode && presentedChange == change) return;
    // The text cursor stands still: a blinking one would redraw the window while nothing else
    // changes.
    if (graphicsMode)
        graphics.PresentRgb(frame.get());
    else
        console.PresentRgb(frame.get(), true);
    backend.Present(frame.get());
    presented = true;
    presentedGraphics = graphicsMode;
    presentedChange = change;
}

bool Machine::PrinterWrite(std::string_view bytes) {
    int waitedMs = 0;
    for (;;) {
        const std::ptrdiff_t taken = backend.PrinterWrite(bytes);
        if (taken < 0) return false;
        // The count is capped because remove_prefix past the end is undefined.
        bytes.remove_prefix(std::min(static_cast<std::size_t>(taken), bytes.size()));
        if (bytes.empty()) return true;
        // Any progress restarts the timeout. It adds up nominal delays, not clock time: a printer
        // that takes nothing from the start fails on the 301st attempt, after 300 delays of 10 ms.
        if (taken > 0)
            waitedMs = 0;
        else if (waitedMs >= printerTimeoutMs)
            return false;
        Delay(printerStepMs);
        waitedMs += printerStepMs;
    }
}

void Machine::Randomize() {
    // The seed packs the time of day as the clock reports it: hours, minutes, seconds,
    // hundredths, one byte each.
    const TimeOfDay t = GetTime();
    // 13:45:30.25 gives 0x0D2D1E19.
    random.Seed(
        static_cast<std::uint32_t>(t.hours) << 24 | static_cast<std::uint32_t>(t.minutes) << 16 |
        static_cast<std::uint32_t>(t.seconds) << 8 | static_cast<std::uint32_t>(t.hundredths));
}

void Machine::WriteStdout(std::string_view line) {
    backend.WriteStdout(cp437::ToUtf8(line));
}

void Machine::Exit(int code) {
    backend.Exit(code);
    std::abort();  // a backend's Exit does not return
}
