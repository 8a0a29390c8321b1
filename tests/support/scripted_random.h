// A random source for tests: it returns queued values and records every draw, so a test can
// fix the draws a procedure gets and check the order in which it takes them.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/random.h"

class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    // Every draw gives `repeat`: Random() as it is, Random(n) the whole part of repeat * n.
    explicit ScriptedRandom(double repeat) : emptyReal(repeat), scaleWhenEmpty(true) {}
    // Queues values; each draw takes the next one, Random() as it is, Random(n) its integer part.
    ScriptedRandom& Queue(std::initializer_list<double> values);
    ScriptedRandom& Queue(double value, int times = 1);
    // What a draw gives once the queue is empty.
    void WhenEmpty(double real, std::int32_t integer) {
        emptyReal = real;
        emptyInteger = integer;
        scaleWhenEmpty = false;
    }

    double Random() override;
    std::int32_t Random(std::int32_t n) override;

    // "Random()" or "Random(n)" for each draw, in order.
    std::vector<std::string> calls;
    // The draws as one line: "Random(53) Random(53) Random(10)".
    std::string CallLine() const;
    std::size_t Left() const { return queue.size(); }
    std::size_t Draws() const { return calls.size(); }
    // Draws that found the queue empty, and queued integers outside 0 .. n - 1 (given as they
    // were, so the test sees them in its result).
    int emptyDraws = 0;
    int misfits = 0;

private:
    std::deque<double> queue;
    double emptyReal = 0;
    std::int32_t emptyInteger = 0;
    bool scaleWhenEmpty = false;  // Random(n) on an empty queue gives Trunc(emptyReal * n)
};
