// The train categories and the train set-up: category menu, wagon dialogue and stop choice.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/route.h"
#include "platform/machine.h"
#include "common/route_names.h"
#include "driving/loco.h"
#include "driving/train.h"

// One row of the category table. Wagon counts are minimum / default / maximum; ICE has none
// (its mass is fixed, and it gets no wagon dialogue). The train number is numberBase + a random
// integer below numberRange. stopRange and stopOffset are R and G of the random stop choice.
struct CategoryRow {
    std::uint8_t key;       // menu key
    std::int16_t menuVmax;  // km/h shown in the menu
    std::int16_t maxSpeed;  // km/h given to the train
    std::int16_t minWagons, defaultWagons, maxWagons;
    std::int16_t tonnesPerWagon;  // shown in the wagon dialogue
    double kgPerWagon;            // for the mass; ICE: the whole train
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
    {'1', 250, 250, 0, 0, 0, 0, 590000, 155, 18, 20, 95, 65, 500, 400, 100, 100, "ICE "},
    {'A', 200, 200, 2, 5, 8, 50, 50000, 155, 17, 20, 95, 65, 500, 300, 100, 80, "IC "},
    {'C', 200, 200, 6, 10, 14, 50, 50000, 155, 17, 20, 95, 65, 500, 300, 100, 70, "IC "},
    {'I', 200, 200, 4, 7, 10, 45, 45000, 155, 17, 20, 95, 65, 2000, 600, 100, 50, "IR "},
    {'R', 160, 160, 2, 6, 10, 45, 45000, 150, 17, 20, 95, 65, 3500, 100, 83, 25, "RE "},
    {'E', 140, 140, 2, 6, 10, 35, 35000, 120, 16, 20, 95, 65, 3000, 100, 20, 0, "SE "},
    {'B', 120, 120, 2, 6, 10, 35, 35000, 115, 15, 20, 95, 65, 5200, 1000, 2, -2, "RB "},
    {'S', 130, 120, 2, 4, 6, 35, 35000, 150, 17, 20, 95, 65, 4000, 600, 2, -2, "S "},
    {'G', 120, 120, 10, 15, 20, 80, 80000, 85, 8, 26, 75, 50, 21000, 2000, 100, 100, "Sg "},
    {'X', 90, 90, 12, 20, 28, 80, 80000, 65, 4.5, 34, 60, 40, 27000, 2000, 100, 100, "Gag "},
}};

// The category whose menu key this is (upper case); -1 for any other key.
int CategoryOfKey(std::uint8_t key);

// Makes the train: category, wagons and the train record from the category table and the
// locomotive; without sameTimetable also the stop marks and dwells (seconds in departureTime)
// of the route points. Returns only with a category the locomotive allows; with sameTimetable
// the caller guarantees that the recorded category is allowed. `electrified` is not used.
void SetUpTrain(Machine& machine, Route& route, const SectionNames& sectionNames, const Loco& loco,
                TrainData& train, bool electrified, bool sameTimetable);

// Writes the category menu for the locomotive and returns the key read (upper case, one of
// "1ABCEGIRSX").
std::uint8_t ShowCategoryMenu(Machine& machine, const Loco& loco);

// The wagon dialogue: starts at the category's default and returns with Enter or Esc.
void ChooseTrainLength(Machine& machine, std::int16_t& wagons, std::uint8_t categoryKey);
