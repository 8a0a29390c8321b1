// The random scenery bytes.
#include "cabview/scenery_bytes.h"

void MakeSceneryBytes(SceneryBytes& bytes, RandomSource& random) {
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random.Random(256));
}
