// The programs' one random generator (algorithm in random.h).
#include "platform/random.h"

namespace {
// Both draws advance the shared state once, then scale it into their range.
constexpr std::uint32_t multiplier = 134775813u;
}

double RandomGenerator::Random() {
    state = state * multiplier + 1u;
    return state / 4294967296.0;
}

std::int32_t RandomGenerator::Random(std::int32_t n) {
    state = state * multiplier + 1u;
    // Tested after the step, so an empty range still uses up one draw.
    if (n <= 0) return 0;
    return static_cast<std::int32_t>(
        (static_cast<std::uint64_t>(state) * static_cast<std::uint64_t>(n)) >> 32);
}
