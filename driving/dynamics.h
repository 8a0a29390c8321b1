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

// One pass of driver input and dynamics. `headPoint`, `tailPoint`, `speedKmh` and `frameDt`
// are those of the previous clock step. Writes the levers and brake, `slipFlag`, the loco's
// `sandOn`, `lastSifaTime` (forced brake), `tractiveForce`, `acceleration`, and `velocity`
// (0 when the standstill hold keeps the train); draws one random number, three on slip.
void DriverInputAndDynamics(DrivingKey key, const Route& route, Loco& loco, const TrainData& train,
                            DriverControls& controls, Protection& protection, CarriedState& carried,
                            Motion& motion, std::int16_t headPoint, std::int16_t tailPoint,
                            std::int16_t speedKmh, double simTime, double frameDt,
                            RandomSource& random);
