// The programs' one random generator.
//
// Algorithm: a 32-bit linear congruential generator, state = state * 134775813 + 1 (mod 2^32).
// Random() = state / 2^32 taken after the step; Random(n) = (state * n) >> 32 (unsigned 64-bit
// product) after the step. Both take exactly one step per draw, so draws can be replayed.
#pragma once

#include <cstdint>

class RandomGenerator {
public:
    void Seed(std::uint32_t seed) { state = seed; }
    std::uint32_t State() const { return state; }
    // A real r with 0 <= r < 1.
    double Random();
    // An integer 0 .. n-1; 0 when n <= 0.
    std::int32_t Random(std::int32_t n);

private:
    std::uint32_t state = 0;
};
