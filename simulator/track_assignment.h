// The choice of tracks through stations: which of the four tracks the train takes at every
// route point, and the speed in force there.
#pragma once

#include "common/route.h"
#include "driving/train.h"
#include "platform/machine.h"

// Writes trackUsed and trackSpeed of every route point. Sidings are taken at random, more
// often before a stop or the END station and less often when fast; the draws come from
// machine.random in route order. Reads only the category of the train and the stop marks of
// the set-up.
void AssignTracks(Machine& machine, Route& route, const TrainData& train);
