// A headless machine with what the editor's route operations work with: a seeded random
// generator, the beep switch and the name parts of new station names.
#pragma once

#include <cstdint>

#include "editor/route_operations.h"
#include "platform/headless/headless_backend.h"
#include "platform/random.h"

struct EditRig {
    explicit EditRig(bool beepOn = true, std::uint32_t seed = 12345);
    EditRig(const EditRig&) = delete;
    EditRig& operator=(const EditRig&) = delete;

    // Beeps sounded so far (each starts with its 400 Hz tone).
    int Beeps() const;

    HeadlessRig rig;
    RandomGenerator random;
    bool beepOn;
    NameParts prefixes{}, suffixes{};
    EditTools tools{rig.machine, random, beepOn, prefixes, suffixes};
};
