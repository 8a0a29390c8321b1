// What differs between a window and a test run: the only seam between the shared platform and
// its two backends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One key event as the keyboard delivers it: a CP437 character, or 0 and a scan code.
struct KeyEvent {
    std::uint8_t character = 0;
    std::uint8_t scanCode = 0;  // used when character is 0
};

struct Date {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;  // dayOfWeek 0 = Sunday
};

class Backend {
public:
    virtual ~Backend() = default;
    // Presents a 640 x 350 picture of 0xRRGGBB pixels; never fails.
    virtual void Present(const std::uint32_t* rgb) = 0;
    // Pumps window events; false when no key is waiting.
    virtual bool NextKeyEvent(KeyEvent& key) = 0;
    virtual void SetTone(int frequencyHz) = 0;  // 0 silences
    // Milliseconds since midnight, local time (may run past 86,400,000 in a test).
    virtual std::int64_t TimeOfDayMs() = 0;
    virtual Date Today() = 0;
    virtual void SleepMs(int ms) = 0;  // headless: advances its clock
    // One step of a wait loop while no key is waiting, after presenting: a sleep of a few ms
    // (5 in a test run). The headless backend releases scripted keys here and fails a wait its
    // script cannot end.
    virtual void Idle() { SleepMs(5); }
    // Ends the program now (window closed, fatal start-up failure).
    [[noreturn]] virtual void Exit(int code) = 0;
    // Whether graphics can be shown at all (false: no display).
    virtual bool CanOpenWindow() = 0;
    // The printer channel, never waiting: writes what the printer takes of `bytes` now and
    // returns that count (0 while it is busy); negative when it cannot be written.
    virtual std::ptrdiff_t PrinterWrite(std::string_view bytes) = 0;
    // A line for standard output (the fatal start-up line), UTF-8, without its line end.
    virtual void WriteStdout(std::string_view line) = 0;
};
