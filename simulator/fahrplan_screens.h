// The train-data and timetable screens shown after the timetable calculation (text mode).
#pragma once

#include "common/route.h"
#include "driving/train.h"
#include "platform/machine.h"
#include "platform/text.h"

// The short category label followed by the train number in its columns ("ICE " + 3,
// "IC " + 3, "IR " ... "S " + 4, "Sg ", "Gag " + 5), as the screen and the route book show it.
TextExpr TrainLabel(const TrainData& train);

// Clears the text screen and writes the train data.
void ShowTrainData(Machine& machine, const TrainData& train);

// Writes the table of the train's stations below what is on the screen, pausing with
// "Weiter ==> [Taste]" when the screen is full.
void ShowFahrplan(Machine& machine, const Route& route);
