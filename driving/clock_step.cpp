// The clock step of a pass.
#include "driving/clock_step.h"

#include <algorithm>
#include <cmath>

#include "common/route.h"
#include "driving/train.h"
#include "platform/machine.h"
#include "platform/numbers.h"

double WaitForPassTime(Machine& machine, double& wallClock) {
    const double previous = wallClock;
    for (;;) {
        wallClock = machine.SecondsOfDay();
        double passed = wallClock - previous;
        // From 86399.99 to 0.01 the difference is about -86399.98. `previous` stays fixed in the
        // loop, so without this replacement the wait would last almost a day; 0.0303 just passes
        // the next test.
        if (passed < 0) passed = 0.0303;
        if (passed > 0.0302) return passed;
        machine.Idle();
    }
}

void StepClockAndMotion(double measuredDt, Motion& motion, double& simTime, double& frameDt,
                        bool abortQuestion, double trainLength) {
    const double acceleration = motion.acceleration, tractiveForce = motion.tractiveForce;
    // At 40 m/s the limit is 50 / 40 = 1.25 s. At 25 m/s or less, rolling back included, it is 2
    // s.
    frameDt = std::min(measuredDt, std::max(1.01, 50 / std::max(motion.velocity, 25.0)));
    // A zero step, not an early return: clock, speed and position stand still while the derived
    // values below are still refreshed.
    if (abortQuestion) frameDt = 0;
    simTime += frameDt;
    // Subtracting a day, not setting 0, keeps the part of the step after midnight.
    if (simTime > 86400) simTime -= 86400;
    motion.velocity += acceleration * frameDt;
    motion.speedKmh = static_cast<std::int16_t>(Trunc(motion.velocity * kmhPerMs));
    // The train moves by its whole km/h: below 1 km/h it stands.
    const double distance = frameDt * motion.speedKmh / kmhPerMs;
    motion.trainPosition += distance;
    // Rolling back under traction also uses energy; a braking force, being negative, adds none.
    if (tractiveForce > 0) motion.energyUsed += tractiveForce * std::abs(distance);
    motion.headPoint = static_cast<std::int16_t>(PointAt(motion.trainPosition));
    motion.tailPoint = static_cast<std::int16_t>(PointAt(motion.trainPosition - trainLength));
}

void AdvanceClockAndMotion(Machine& machine, Motion& motion, DriveClock& clock, double& frameDt,
                           bool abortQuestion, double trainLength) {
    const double measured = WaitForPassTime(machine, clock.wallClock);
    StepClockAndMotion(measured, motion, clock.simTime, frameDt, abortQuestion, trainLength);
}
