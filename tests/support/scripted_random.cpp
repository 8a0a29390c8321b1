// The scripted random source of the tests.
#include "tests/support/scripted_random.h"

// Replays queued numbers as random draws: both Queue forms append to one queue and both Random
// forms take from its front, so values must be queued in the order the tested code draws them.
ScriptedRandom& ScriptedRandom::Queue(std::initializer_list<double> values) {
    queue.insert(queue.end(), values.begin(), values.end());
    return *this;
}

ScriptedRandom& ScriptedRandom::Queue(double value, int times) {
    for (int i = 0; i < times; ++i) queue.push_back(value);
    return *this;
}

double ScriptedRandom::Random() {
    calls.push_back("Random()");
    if (queue.empty()) {
        ++emptyDraws;
        return emptyReal;
    }
    const double value = queue.front();
    queue.pop_front();
    return value;
}

std::int32_t ScriptedRandom::Random(std::int32_t n) {
    calls.push_back("Random(" + std::to_string(n) + ")");
    std::int32_t value = emptyInteger;
    if (queue.empty()) {
        ++emptyDraws;
        // With emptyReal 0.5, Random(53) gives 26; returning here skips the misfit count below.
        if (scaleWhenEmpty) return n <= 0 ? 0 : static_cast<std::int32_t>(emptyReal * n);
    } else {
        value = static_cast<std::int32_t>(queue.front());
        queue.pop_front();
    }
    // An emptyInteger out of range counts as a misfit too.
    if (value < 0 || value >= n) ++misfits;
    return value;
}

std::string ScriptedRandom::CallLine() const {
    std::string line;
    for (const std::string& call : calls) {
        if (!line.empty()) line += ' ';
        line += call;
    }
    return line;
}
