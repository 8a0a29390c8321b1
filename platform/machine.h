// The machine the programs believe they run on: graphics adapter, text console, keyboard,
// speaker, clock, printer and random generator, over one backend.
//
// The screen is in one of two modes: graphics (the window shows the page to show) or text (the
// window shows the console). Opening graphics switches to graphics; CloseGraphics to text.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/random.h"
#include "platform/text.h"

struct TimeOfDay {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

class Machine {
public:
    explicit Machine(Backend& backend);

    Backend& backend;
    Graphics graphics;
    Console console{*this};
    RandomGenerator random;

    // Graphics mode. OpenGraphics resets the adapter (Graphics::Reset) and shows it; it fails
    // with NotDetected when no window can be opened. RegisterDriver/RegisterFont report whether
    // the built-in driver or font by that name is present (always Ok here).
    GraphicsResult RegisterDriver(std::string_view name);
    GraphicsResult RegisterFont(std::string_view name);
    GraphicsResult OpenGraphics();
    void CloseGraphics();
    bool InGraphicsMode() const { return graphicsMode; }
    GraphicsResult LastGraphicsResult() const { return graphicsResult; }

    // Keyboard, as the BIOS gives it: an extended key is two reads, 0 then its scan code.
    bool KeyPressed();
    std::uint8_t ReadKey();  // waits (through Idle) until a key is there

    // Speaker: a square tone until silenced.
    void Sound(int frequencyHz);
    void NoSound();

    // Clock.
    TimeOfDay GetTime();
    double SecondsOfDay();  // hours*3600 + minutes*60 + seconds + hundredths/100
    Date GetDate();
    void Delay(int ms);  // presents, then sleeps; scripted keys are not released meanwhile
    // One step of every wait loop: pumps events, presents the screen when it changed, sleeps
    // briefly (a few ms; 5 in a test run). Never spins. A scripted key may be released here.
    void Idle();
    // Idle steps until `done()` holds, at least one: a loop whose every pass ends here waits
    // between its passes even when its time is already up, and never spins.
    template <class Done>
    void WaitUntil(Done done) {
        do Idle();
        while (!done());
    }
    // Presents now if the screen changed since the last present.
    void Present();

    // Printer on the first parallel port: the bytes, exactly as printed. False when not ready:
    // it cannot be written, or it takes no byte for 3 seconds (waited in delay steps, so the
    // window stays alive).
    bool PrinterWrite(std::string_view bytes);

    // Seeds the random generator from the time of day.
    void Randomize();

    // Writes one line to standard output (the fatal start-up line).
    void WriteStdout(std::string_view line);
    // Ends the program now with this exit code.
    [[noreturn]] void Exit(int code);

private:
    void PumpKeys();
    std::deque<std::uint8_t> keyBytes;
    bool graphicsMode = false;
    GraphicsResult graphicsResult = GraphicsResult::Ok;
    // What the last present showed: the mode and the change count of its source.
    bool presented = false, presentedGraphics = false;
    std::uint64_t presentedChange = 0;
    // The picture presented, 0xRRGGBB per pixel (on the heap: it is large).
    std::unique_ptr<std::uint32_t[]> frame =
        std::make_unique<std::uint32_t[]>(screenWidth * screenHeight);
};
