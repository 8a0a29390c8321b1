// The locomotive record: one 388-byte record of a locomotive data file, held in memory.
#pragma once

#include <array>
#include <cstdint>

#include "platform/text.h"

inline constexpr int locoRecordBytes = 388;
inline constexpr int cabShapeCount = 15;

// One shape of the cab frame: kind '4' quadrilateral, '3' triangle, 'B' bar, 'L' line,
// 'Z' open polyline; any other kind draws nothing. Points are pixels of the cab view.
struct CabShape {
    std::uint8_t kind = 0;
    std::uint8_t colour = 0;
    std::array<std::int16_t, 4> x{}, y{};
    friend bool operator==(const CabShape&, const CabShape&) = default;
};

// The fields of the record; reals are held as the values their 6-byte reals decode to.
struct Loco {
    Text<20> seriesName;
    std::int16_t maxSpeed = 0;         // km/h
    std::int16_t axleCount = 0;
    std::int16_t maxDynamicBrake = 0;  // percent
    std::int16_t cabViewX = 0;         // x of the cab view's left edge on the driving screen
    double powerConstant = 0;          // kN * km/h
    double maxTractiveEffort = 0;      // kN
    double locoMass = 0;               // kg
    double adhesiveMass = 0;           // kg
    double locoLength = 0;             // m
    double speedoScale = 0;            // needle degrees per km/h
    double unitCount = 0;              // traction units
    double resistA = 0, resistB = 0, resistC = 0, resistSpeedOffset = 0;
    double eyeHeight = 0;              // m above the rails
    double eyeLateral = 0;             // m, positive right
    bool hasLzb = false;
    bool antiSlip = false;
    bool sandOn = false;
    bool multipleUnit = false;
    bool tractionSound = false;
    bool multiTraction = false;
    bool tilting = false;
    std::uint16_t categoryMask = 0;    // bit n: TrainCategory n allowed
    std::array<CabShape, cabShapeCount> cabShapes{};
    std::uint16_t checkWord = 0;

    bool AllowsCategory(int category) const { return (categoryMask >> category) & 1; }
};

using LocoRecordBytes = std::array<std::uint8_t, locoRecordBytes>;
LocoRecordBytes EncodeLoco(const Loco& loco);
Loco DecodeLoco(const std::uint8_t* bytes);
// The loco-data check value of a record's bytes (CRC-16/CCITT-FALSE over bytes 21..58,
// 65..108 and 110..385).
std::uint16_t LocoCheckWord(const std::uint8_t* bytes);
