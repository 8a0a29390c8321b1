// The train: its category and the record the set-up fills.
#pragma once

#include <cstdint>

// 0 ICE, 1 IC-Airport, 2 IC, 3 IR, 4 RE, 5 SE, 6 RB, 7 S-Bahn, 8 light freight "Sg",
// 9 heavy freight "Gag".
enum TrainCategory : std::uint8_t {
    categoryIce = 0,
    categoryIcAirport = 1,
    categoryIc = 2,
    categoryIr = 3,
    categoryRe = 4,
    categorySe = 5,
    categoryRb = 6,
    categorySBahn = 7,
    categoryLightFreight = 8,
    categoryHeavyFreight = 9
};
inline bool IsFreight(int category) {
    return category >= categoryLightFreight;
}

struct TrainData {
    std::uint8_t category = 0;   // TrainCategory
    double mass = 0;             // kg, wagons and locomotive
    double brakeRate = 0;        // percent per second
    double length = 0;           // m
    double magnetCheckTime = 0;  // s
    std::int16_t trainNumber = 0;
    std::int16_t maxSpeed = 0;          // km/h
    std::int16_t magnetCheckSpeed = 0;  // km/h
    std::int16_t redSignalSpeed = 0;    // km/h
    std::int16_t brakePercentage = 0;   // percent
    std::int16_t supervisedSpeed = 0;   // km/h, 0 = none
};
