// Multiple traction: the choice page and the scaling of the record.
#include "simulator/multiple_traction.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/keys.h"
#include "platform/numbers.h"

void ApplyMultipleTraction(Loco& loco, int factor) {
    if (factor <= 1) return;
    // A count beyond the 16-bit range would turn negative; it stays at the largest count.
    loco.axleCount = static_cast<std::int16_t>(
        std::min<int>(loco.axleCount * factor, std::numeric_limits<std::int16_t>::max()));
    for (double* field : {&loco.unitCount, &loco.powerConstant, &loco.maxTractiveEffort,
                          &loco.locoMass, &loco.adhesiveMass, &loco.locoLength})
        *field = RoundToReal48(*field * factor);
}

void ChooseMultipleTraction(Machine& machine, Loco& loco) {
    Console& console = machine.console;
    console.ClrScr();
    console.WriteLn(
        Cp437<80>("Ausgewähltes TFZ der Baureihe kann in Mehrfachtraktion gefahren werden."));
    console.WriteLn();
    console.WriteLn(Cp437<30>("Taste [1] ... einfach"));
    console.WriteLn(Cp437<30>("Taste [2] ... doppelt"));
    console.WriteLn(Cp437<30>("Taste [3] ... dreifach"));
    const std::uint8_t key = ReadKeyFromSet(machine, KeySet("123"));
    ApplyMultipleTraction(loco, key - '0');
}
