// The simulator program: the SDL machine and the simulator's main program over it.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "simulator/simulator.h"

int main() {
    SdlBackend backend;
    Machine machine(backend);
    auto sim = std::make_unique<Simulator>(machine);
    const int exitCode = SimulatorMain(*sim);
    // The window closes with the program; what the text screen last said (the farewell) stays
    // in the terminal, as it stayed on the screen when the program ended.
    std::string text = machine.console.ScreenText();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::printf("%s\n", text.c_str());
    return exitCode;
}
