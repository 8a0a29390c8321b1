// The programs' one random generator.
//
// Algorithm: a 32-bit linear congruential generator, state = state * 134775813 + 1 (mod 2^32).
// Random() = state / 2^32 taken after the step; Random(n) = (state * n) >> 32 (unsigned 64-bit
// product) after the step. Both take exactly one step per draw, so draws can be replayed.
#pragma once

#include <cstdint>

// What draws random numbers: the machine's generator, or a scripted one in a test.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A real r with 0 <= r < 1.
    virtual double Random() = 0;
    // An integer 0 .. n-1; 0 when n <= 0.
    virtual std::int32_t Random(std::int32_t n) = 0;
};

class RandomGenerator final : public RandomSource {
public:
    void Seed(std::uint32_t seed) { state = seed; }
    std::uint32_t State() const { return state; }
    // A real r with 0 <= r < 1.
    double Random() override;
    // An integer 0 .. n-1; 0 when n <= 0.
    std::int32_t Random(std::int32_t n) override;

private:
    std::uint32_t state = 0;
};
