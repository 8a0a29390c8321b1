// The machine and tools of the route operations in tests, benchmarks and the route builder.
#include "tools/edit_rig.h"

EditRig::EditRig(bool beepOn, std::uint32_t seed) : beepOn(beepOn) {
    FillNameParts(prefixes, suffixes);
    random.Seed(seed);
}
