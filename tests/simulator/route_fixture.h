// Test helpers of the route pages and the route facts: a rig that keeps the text screen of
// every wait for a key, and small hand-made routes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/route.h"
#include "platform/headless/headless_backend.h"
#include "common/route_names.h"

namespace route_fixture {

// A headless backend that, whenever the program waits for a key on a text screen it has not
// kept yet, keeps that screen (one entry per wait).
class ScreenRecorder : public HeadlessBackend {
public:
    void Idle() override;
    void Watch(Machine& watched) { machine = &watched; }
    std::vector<std::string> screens;  // Console::ScreenText at each wait

private:
    Machine* machine = nullptr;
};

struct Rig {
    Rig() : machine(backend) {
        backend.Attach(machine);
        backend.Watch(machine);
    }
    ScreenRecorder backend;
    Machine machine;
};

// The rows of a recorded screen, trailing empty rows dropped.
std::vector<std::string> Lines(const std::string& screen);

// A double-track line at `speed` km/h, straight and level, without stops.
void PlainLine(Route& route, int speed = 80);
// A stop record k (station of the kind, or halt) with its short name on its name point k - 3.
void AddStation(Route& route, int k, std::uint8_t kind, std::string_view shortName);
void AddHalt(Route& route, int k, std::string_view shortName);
void SetSpeed(Route& route, int from, int to, int speed);
// Track C (slot 2) or D (slot 3) present on from..to at the offset.
void SetTrack(Route& route, int from, int to, int slot, int offset);

// The palette index at (x, y) of the page shown.
int PixelAt(const Machine& machine, int x, int y);
// The drawn texts equal to `text`.
std::vector<DrawnText> TextsNamed(const HeadlessBackend& backend, std::string_view text);

}  // namespace route_fixture
