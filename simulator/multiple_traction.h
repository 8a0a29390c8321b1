// Multiple traction: running a locomotive as two or three coupled vehicles of its class.
#pragma once

#include "driving/loco.h"
#include "platform/machine.h"

// Asks on a text page for single, double or triple traction and scales the loaded record in
// memory accordingly. Called only for a record with `multiTraction` set.
void ChooseMultipleTraction(Machine& machine, Loco& loco);

// Scales the record for `factor` coupled vehicles (1 leaves it as it is): axles, traction
// units, power, tractive effort, masses and length; everything else stays.
void ApplyMultipleTraction(Loco& loco, int factor);
