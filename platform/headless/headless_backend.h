// The backend of the tests: no window, a scripted keyboard, a virtual clock, a fixed date, and
// recorders of tones, printed bytes, drawn texts and the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/machine.h"

// Thrown by Exit: the program ended with this code.
struct ProgramExit {
    int code;
};

// Thrown when the program waits for a key the script does not have; the message lists the
// texts on the screen.
class ScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DrawnText {
    int x = 0, y = 0;  // screen coordinates of the reference point
    std::string text;  // UTF-8
    int colour = 0;
    Font font = Font::Small;
    int size = 0;
    int page = 0;
};

struct ToneEvent {
    std::int64_t timeMs = 0;  // virtual time of day
    int frequencyHz = 0;      // 0 = silence
};

class HeadlessBackend : public Backend, private Graphics::TextObserver {
public:
    // The virtual clock starts at this time of day; the date is fixed.
    explicit HeadlessBackend(TimeOfDay start = {12, 0, 0, 0}, Date date = {2026, 6, 15, 1});

    // Key script, in order. Keys are released one at a time when the program waits for a key
    // (an idle step with no key waiting), or, for a key given a time, once the virtual clock
    // reaches it; keys behind a timed key wait for it.
    void Keys(std::string_view utf8);         // each character one key (Enter: "\r")
    void Key(std::uint8_t character);         // one plain key, CP437
    void ExtendedKey(std::uint8_t scanCode);  // 0 + scan code, queued together
    void KeyAt(std::int64_t timeOfDayMs, KeyEvent key);
    std::size_t KeysLeft() const;
    // After this much virtual time in idle steps since the last key, with nothing left to
    // release, a wait fails with ScriptExhausted. So does a loop that reads the keyboard or
    // the clock millions of times without ever waiting (it would never end).
    void SetMaxIdleMs(std::int64_t ms) { maxIdleMs = ms; }

    // Clock.
    std::int64_t NowMs() const { return nowMs; }
    void AdvanceMs(std::int64_t ms) { nowMs += ms; }

    // Display.
    void SetDisplayAvailable(bool available) { displayAvailable = available; }
    const std::vector<std::uint32_t>& LastFrame() const { return frame; }  // 0xRRGGBB
    int PresentCount() const { return presents; }
    // Writes the last presented picture as a PNG file.
    bool SavePng(const std::string& path) const;

    // Recorders. The texts, tones and console screens keep at most a limit of entries each
    // (100000 unless set): when one is full, its older half is dropped and counted, so a long
    // drive cannot fill the memory.
    void SetRecorderLimit(std::size_t entries) { recorderLimit = entries < 2 ? 2 : entries; }
    std::size_t droppedTexts = 0, droppedTones = 0, droppedScreens = 0;
    std::vector<ToneEvent> tones;
    std::string printed;          // bytes sent to the printer
    bool printerReady = true;     // false: every printer write fails
    bool printerStalled = false;  // true: the printer takes no byte (a pipe nobody empties)
    std::vector<std::string> stdoutLines;
    std::vector<DrawnText> texts;  // every text drawn, in order
    // The console's screen text (Console::ScreenText) at each wait for a key where it differs
    // from the one recorded before.
    std::vector<std::string> consoleScreens;

    // Connects the text recorder to a machine built over this backend.
    void Attach(Machine& machine);
    // The texts drawn on the shown page since it was last cleared, as "text@x,y" lines, and
    // the console rows; used in failure messages.
    std::string ScreenSummary() const;
    // The last tone set (0: silent).
    int Tone() const { return tones.empty() ? 0 : tones.back().frequencyHz; }

    // Backend.
    void Present(const std::uint32_t* rgb) override;
    bool NextKeyEvent(KeyEvent& key) override;
    void SetTone(int frequencyHz) override;
    std::int64_t TimeOfDayMs() override;
    Date Today() override { return date; }
    void SleepMs(int ms) override;
    void Idle() override;
    [[noreturn]] void Exit(int code) override;
    bool CanOpenWindow() override { return displayAvailable; }
    std::ptrdiff_t PrinterWrite(std::string_view bytes) override;
    void WriteStdout(std::string_view line) override;

private:
    void TextDrawn(int screenX, int screenY, std::string_view text, int colour, Font font, int size,
                   int page) override;
    void PageCleared(int page) override;
    void ReleaseDue();
    void CountPoll();
    struct Scripted {
        KeyEvent key;
        std::optional<std::int64_t> atMs;
    };
    std::deque<Scripted> script;
    std::deque<KeyEvent> released;
    std::int64_t nowMs;
    Date date;
    std::int64_t idledMs = 0;  // in idle steps since the last key
    std::int64_t maxIdleMs = 30 * 60 * 1000;
    std::int64_t pollsWithoutTime = 0;
    std::size_t recorderLimit = 100000;
    std::uint64_t recordedConsoleChange = ~0ull;
    std::size_t pageStart[2] = {0, 0};  // first entry of `texts` since each page was cleared
    bool displayAvailable = true;
    std::vector<std::uint32_t> frame;
    int presents = 0;
    Machine* machine = nullptr;
};

// A machine over a headless backend, connected, for tests.
struct HeadlessRig {
    explicit HeadlessRig(TimeOfDay start = {12, 0, 0, 0}) : backend(start), machine(backend) {
        backend.Attach(machine);
    }
    HeadlessBackend backend;
    Machine machine;
};
