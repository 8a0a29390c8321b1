// The simulator program: the SDL machine and the simulator's main program over it.
#include <memory>

#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "simulator/simulator.h"

int main() {
    SdlBackend backend;
    Machine machine(backend);
    auto sim = std::make_unique<Simulator>(machine);
    return SimulatorMain(*sim);
}
