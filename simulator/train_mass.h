// The train-mass check after the set-up, and the two decelerations of target-speed supervision.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/machine.h"

// Derives the train length from the wagon mass, takes wagons off until the train can start on
// every point up to the END station (or warns when it cannot), and sets the length class
// (1..4) and the start position (trainPosition and headPoint) at the start station. Writes its
// lines on the text screen; the warning stays until a key is pressed.
void DetermineTrainMass(Machine& machine, const Route& route, const Loco& loco, TrainData& train,
                        Motion& motion);

// The braking-curve and automatic-limiting decelerations (m/s^2) from the brake percentage.
void ComputeSupervisionDecelerations(double& brakeCurveDecel, double& autoBrakeDecel,
                                     int brakePercentage, bool tilting);
