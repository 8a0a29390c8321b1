// The printed route-book timetable (BUCHFAHRPLAN): its bytes and the printout.
#pragma once

#include <cstdint>
#include <string>

#include "common/route.h"
#include "common/route_names.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/machine.h"
#include "routefiles/route_set.h"

// Appends the character n times to the printed bytes; nothing when n <= 0.
void PrintChars(std::string& out, std::uint8_t character, std::int16_t n);

// The exact bytes of the route book (code page 437, lines ended by CR LF, a form feed after
// each page), everything after the printer check.
std::string BuchfahrplanBytes(const RouteSet& set, const Loco& loco, const TrainData& train);

// Waits for the printer (the user may give up: then nothing is printed) and prints the route
// book. A write that fails during the printout ends it quietly.
void PrintBuchfahrplan(Machine& machine, const RouteSet& set, const Loco& loco,
                       const TrainData& train);
