// A random source for the tests of the drive: draws come from a list (then the last one
// repeats), and every draw is counted.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/random.h"

class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> draws = {0.5}) : draws(std::move(draws)) {}
    double Random() override { return Next(); }
    std::int32_t Random(std::int32_t n) override {
        const double r = Next();
        return n <= 0 ? 0 : static_cast<std::int32_t>(r * n);
    }
    int count = 0;

private:
    double Next() {
        const double r = draws[std::min<std::size_t>(count, draws.size() - 1)];
        ++count;
        return r;
    }
    std::vector<double> draws;
};
