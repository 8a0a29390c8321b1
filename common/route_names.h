// The route-wide names and attributes kept beside the route points.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

inline constexpr int sectionCount = 205;  // one per ten points, index (point div 10)

using SectionNames = std::array<Text<20>, sectionCount>;
using SectionShortNames = std::array<Text<3>, sectionCount>;
using RouteName = Text<79>;

// 0 "H/V", 1 "KS", 2 "Hl".
enum SignalSystem : std::uint8_t { signalsHV = 0, signalsKS = 1, signalsHl = 2 };

// The name of a signal system ("H/V", "KS", "Hl"); empty for any other value.
constexpr std::string_view SignalSystemName(std::uint8_t signalSystem) {
    constexpr std::string_view names[] = {"H/V", "KS", "Hl"};
    return signalSystem < 3 ? names[signalSystem] : std::string_view();
}

struct RouteAttributes {
    bool electrified = false;
    std::uint8_t signalSystem = signalsHV;
};
