// The clock step: the wait for the minimum pass time against the time of day, the time step
// and its limit, the simulated clock, speed and position, traction energy and the train's
// head and end points.
#pragma once

#include "driving/drive_state.h"

class Machine;

// Waits until more than 0.0302 s (in hundredth readings of the time of day) have passed since
// `wallClock`, idling between readings. `wallClock` becomes the last reading; returns the time
// passed, 0.0303 when the clock went back (midnight).
double WaitForPassTime(Machine& machine, double& wallClock);

// Advances the drive by the measured time: limits the step (`frameDt`) to the time the train
// needs for one route point but at least 1.01 s and at most the measured time, holds it at 0
// while `abortQuestion` is set, then moves the simulated clock, the speed, the position, the
// energy used and the head and end points by the motion's acceleration and tractive force.
void StepClockAndMotion(double measuredDt, Motion& motion, double& simTime, double& frameDt,
                        bool abortQuestion, double trainLength);

// One clock step of a pass: WaitForPassTime, then StepClockAndMotion.
void AdvanceClockAndMotion(Machine& machine, Motion& motion, DriveClock& clock, double& frameDt,
                           bool abortQuestion, double trainLength);
