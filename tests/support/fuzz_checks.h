// What the whole-program fuzz targets check on every input: a condition that must hold, no use
// of a point outside 1 .. 2040, and a key script that runs out only where the program waits.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/route.h"
#include "platform/headless/headless_backend.h"

namespace test_support {

// Ends the run with `what` when `condition` fails.
inline void FuzzCheck(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Any access outside points 1 .. 2040 resets the route's scratch point; a mark on it shows none
// did.
class OutsideMark {
public:
    explicit OutsideMark(Route& route) : scratch(route[0]) { scratch.lineSpeed = 77; }
    void Check(const char* when) const {
        if (scratch.lineSpeed == 77) return;
        std::fprintf(stderr, "a point outside 1 .. 2040 was used %s\n", when);
        std::abort();
    }

private:
    RoutePoint& scratch;
};

// A wait for a key the input did not give ends the run; a loop that never waits is a hang.
// KOLUMAR_FUZZ_TRACE shows where an input ended, for making seeds.
inline void EndOfInput(const ScriptExhausted& exhausted) {
    if (std::string_view(exhausted.what()).starts_with("the program waits for a key")) {
        if (std::getenv("KOLUMAR_FUZZ_TRACE")) std::fprintf(stderr, "%s\n", exhausted.what());
        return;
    }
    std::fprintf(stderr, "%s\n", exhausted.what());
    std::abort();
}

}  // namespace test_support
