// The train-mass check after the set-up, and the two decelerations of target-speed supervision.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "platform/machine.h"
#include "driving/loco.h"

// Derives the train length from the wagon mass, takes wagons off until the train can start on
// every point up to the END station (or warns when it cannot), and sets the length class
// (1..4) and the start position at the start station. Writes its lines on the text screen;
// the warning stays until a key is pressed. maxSpeed is handed in and not used.
void DetermineTrainMass(Machine& machine, const Route& route, const Loco& loco, double& mass,
                        double& length, double& trainPosition, std::int16_t maxSpeed,
                        std::int16_t& lengthClass, std::int16_t& headPoint, std::uint8_t category);

// The braking-curve and automatic-limiting decelerations (m/s^2) from the brake percentage.
void ComputeSupervisionDecelerations(double& brakeCurveDecel, double& autoBrakeDecel,
                                     int brakePercentage, bool tilting);
