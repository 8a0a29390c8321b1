// The backend of the programs: an SDL window that keeps the 4:3 picture, SDL keyboard events
// mapped to DOS key codes, the speaker through SDL audio, the real clock, and the printer file.
#pragma once

#include <memory>

#include "platform/backend.h"

class SdlBackend : public Backend {
public:
    // Opens the window (when a display is there) with this title; CanOpenWindow tells.
    explicit SdlBackend(const char* title = "KOLUMAR");
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Present(const std::uint32_t* rgb) override;
    bool NextKeyEvent(KeyEvent& key) override;
    void SetTone(int frequencyHz) override;
    std::int64_t TimeOfDayMs() override;
    Date Today() override;
    void SleepMs(int ms) override;
    void Idle() override;
    [[noreturn]] void Exit(int code) override;
    bool CanOpenWindow() override;
    std::ptrdiff_t PrinterWrite(std::string_view bytes) override;
    void WriteStdout(std::string_view line) override;

private:
    struct State;
    std::unique_ptr<State> state;
};
