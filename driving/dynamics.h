// The train model of one pass: the driving key, the dead-man and forced brakes, brake and
// traction ramps, tractive force within adhesion, slip and slide, resistances and the
// acceleration. The clock step integrates it afterwards.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/driving_keys.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/random.h"

// One pass of driver input and dynamics, at the drive's head and end points, speed and
// `frameDt` of the previous clock step and its simulated time. Applies the key (levers,
// switches, protection flags, the cab mirror), then writes the brake, `slipFlag`, `sandOn`,
// `lastSifaTime` (forced brake), `tractiveForce`, `acceleration`, and `velocity` (0 when the
// standstill hold keeps the train); draws one random number, three on slip.
void DriverInputAndDynamics(DrivingKey key, const Route& route, const Loco& loco,
                            const TrainData& train, Drive& drive, RandomSource& random);
