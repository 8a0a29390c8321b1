// The machine and tools of the route operations in tests, benchmarks and the route builder.
#include "tools/edit_rig.h"

EditRig::EditRig(bool beepOn, std::uint32_t seed) : beepOn(beepOn) {
    FillNameParts(prefixes, suffixes);
    random.Seed(seed);
}

int EditRig::Beeps() const {
    int beeps = 0;
    for (const ToneEvent& tone : rig.backend.tones) beeps += tone.frequencyHz == 400 ? 1 : 0;
    return beeps;
}
