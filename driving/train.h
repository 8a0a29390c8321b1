// The train: its category and the record the set-up fills.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "common/route.h"

inline constexpr double kmhPerMs = 3.6;  // km/h in one m/s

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

// One row of the category table. Wagon counts are minimum / default / maximum; ICE has none
// (its mass is fixed, and it gets no wagon dialogue). The train number is numberBase + a random
// integer below numberRange. stopRange and stopOffset are R and G of the random stop choice.
struct CategoryRow {
    std::uint8_t key;       // menu key
    std::int16_t menuVmax;  // km/h shown in the menu
    std::int16_t maxSpeed;  // km/h given to the train
    std::int16_t minWagons, defaultWagons, maxWagons;
    std::int16_t tonnesPerWagon;  // the mass of one wagon; none for ICE
    std::int16_t brakePercentage;
    double brakeRate;               // percent per second
    double magnetCheckTime;         // s
    std::int16_t magnetCheckSpeed;  // km/h
    std::int16_t redSignalSpeed;    // km/h
    std::int16_t numberBase, numberRange;
    std::int32_t stopRange, stopOffset;
    std::string_view shortLabel;  // CP437, as the train data, route book and cab panel show it
};

// Indexed by TrainCategory.
inline constexpr std::array<CategoryRow, 10> categoryTable{{
    {'1', 250, 250, 0, 0, 0, 0, 155, 18, 20, 95, 65, 500, 400, 100, 100, "ICE "},
    {'A', 200, 200, 2, 5, 8, 50, 155, 17, 20, 95, 65, 500, 300, 100, 80, "IC "},
    {'C', 200, 200, 6, 10, 14, 50, 155, 17, 20, 95, 65, 500, 300, 100, 70, "IC "},
    {'I', 200, 200, 4, 7, 10, 45, 155, 17, 20, 95, 65, 2000, 600, 100, 50, "IR "},
    {'R', 160, 160, 2, 6, 10, 45, 150, 17, 20, 95, 65, 3500, 100, 83, 25, "RE "},
    {'E', 140, 140, 2, 6, 10, 35, 120, 16, 20, 95, 65, 3000, 100, 20, 0, "SE "},
    {'B', 120, 120, 2, 6, 10, 35, 115, 15, 20, 95, 65, 5200, 1000, 2, -2, "RB "},
    {'S', 130, 120, 2, 4, 6, 35, 150, 17, 20, 95, 65, 4000, 600, 2, -2, "S "},
    {'G', 120, 120, 10, 15, 20, 80, 85, 8, 26, 75, 50, 21000, 2000, 100, 100, "Sg "},
    {'X', 90, 90, 12, 20, 28, 80, 65, 4.5, 34, 60, 40, 27000, 2000, 100, 100, "Gag "},
}};

// The category whose menu key this is (upper case); -1 for any other key.
inline int CategoryOfKey(std::uint8_t key) {
    for (int c = 0; c < static_cast<int>(categoryTable.size()); ++c)
        if (categoryTable[c].key == key) return c;
    return -1;
}

// The mass of an ICE train without its power cars, kg.
inline constexpr double iceTrainMass = 590000;

// The mass of one wagon of the category, kg: the wagon dialogue's tonnes; an ICE counts as
// wagons of 35 t where the running resistance needs a number of wagons.
inline double WagonMass(int category) {
    if (category == categoryIce) return 35000;
    return 1000.0 * categoryTable[std::clamp(category, 0, 9)].tonnesPerWagon;
}

// The number of route points a train of `length` m covers, at least 1 and at most the whole
// route (a locomotive file may give any length).
inline int TrainPoints(double length) {
    return std::clamp(PointAt(length), 0, routePoints - 1) + 1;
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
    std::int16_t lengthClass = 0;       // 1..4, from the length; 4 for freight
};
