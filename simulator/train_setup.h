// The train categories and the train set-up: category menu, wagon dialogue and stop choice.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/route.h"
#include "common/route_names.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/machine.h"

// Makes the train: category, wagons and the train record from the category table and the
// locomotive; without sameTimetable also the stop marks and dwells (seconds in departureTime)
// of the route points. Returns only with a category the locomotive allows; with sameTimetable
// the caller guarantees that the recorded category is allowed.
void SetUpTrain(Machine& machine, Route& route, const SectionNames& sectionNames, const Loco& loco,
                TrainData& train, bool sameTimetable);

// Writes the category menu for the locomotive and returns the key read (upper case, one of
// "1ABCEGIRSX").
std::uint8_t ShowCategoryMenu(Machine& machine, const Loco& loco);

// The wagon dialogue: starts at the category's default and returns with Enter or Esc.
void ChooseTrainLength(Machine& machine, std::int16_t& wagons, std::uint8_t categoryKey);
