// The timetable calculation: one planned run of the train over the route, point by point.
#pragma once

#include "common/route.h"
#include "driving/loco.h"
#include "driving/planned_run.h"
#include "driving/train.h"
#include "platform/machine.h"
#include "platform/text.h"

// Calculates the timetable of the train over the route and writes it into the route points
// (planTime, arrivalTime, departureTime, signalClearTime), the planned run and the first cab
// message. Expects an END station after point 20, the tracks assigned, the stops and dwells of
// the set-up and the final mass, length and length class of the train. Writes "Erstelle
// Fahrplan" with progress dots on the text screen and clears the screen at the end.
void BuildFahrplan(Machine& machine, Route& route, const Loco& loco, const TrainData& train,
                   PlannedRun& run, Text<40>& cabMessage);
