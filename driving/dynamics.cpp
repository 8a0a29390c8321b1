// The train model of one pass.
#include "driving/dynamics.h"

#include <cmath>
#include <cstdlib>

#include "driving/elapsed.h"
#include "driving/train_forces.h"

namespace {

// Brake build-up at the train's brake rate (percent per second); the light brake stops by
// itself at the first pass at or above 20 %.
void BuildUpBrake(DriverControls& c, double brakeRate, double frameDt) {
    if (c.brakeCommand == brakeLight) {
        if (c.brakeApplication < 20)
            c.brakeApplication += frameDt * brakeRate;
        else
            c.brakeCommand = brakeHold;
    } else {
        c.brakeApplication += static_cast<int>(c.brakeCommand) * frameDt * brakeRate;
    }
    if (c.brakeApplication > 100) {
        c.brakeApplication = 100;
        c.brakeCommand = brakeHold;
    } else if (c.brakeApplication < 0) {
        c.brakeApplication = 0;
        c.brakeCommand = brakeHold;
    }
}

// Traction follows ten times the lever: fast (200 tenths/s) outside a band of 10 % around the
// target, slowly (25 tenths/s) inside it; towards lever 0 it stops exactly at 0.
void RampTraction(double& traction, std::int16_t power, double frameDt) {
    // With the lever at 50 the target is 500: below 450 both steps add up to 200 per second, from
    // there on only the 25 remains. The margin of 0.01 keeps rounding from starting a correction.
    if (traction < 10.0 * power - 0.01) {
        if (traction < 9.0 * power) traction += 175 * frameDt;
        traction += 25 * frameDt;
        if (power == 0 && traction > 0) traction = 0;
    }
    if (traction > 10.0 * power + 0.01) {
        if (traction > 11.0 * power) traction -= 175 * frameDt;
        traction -= 25 * frameDt;
        if (power == 0 && traction < 0) traction = 0;
    }
}

}  // namespace

void DriverInputAndDynamics(DrivingKey key, const Route& route, const Loco& loco,
                            const TrainData& train, Drive& drive, RandomSource& random) {
    DriverControls& controls = drive.controls;
    Protection& protection = drive.protection;
    CarriedState& carried = drive.carried;
    Motion& motion = drive.motion;
    // What the previous clock step left; nothing in this pass changes it.
    const std::int16_t headPoint = motion.headPoint, tailPoint = motion.tailPoint;
    const std::int16_t speedKmh = motion.speedKmh;
    const double simTime = drive.clock.simTime, frameDt = carried.frameDt;
    ApplyDrivingKey(key, controls, protection, carried, drive.cab, loco, simTime);
    std::int16_t& power = controls.powerSetting;

    // Dead-man brake after 30 s without acknowledgement.
    if (Elapsed(simTime, protection.lastSifaTime) > 30) {
        controls.brakeCommand = brakeApply;
        if (power > 0) power = 0;
    }
    // Overspeed power cut.
    if (speedKmh > 1.05 * loco.maxSpeed && power > 0) power -= 5;

    double adhesion = controls.weatherFactor * controls.weatherFactor - 0.05 * random.Random();
    if (controls.sandOn) adhesion += 0.4;
    if (adhesion > 1.04) adhesion = 1.04;

    if (protection.forcedBrake) {
        protection.lastSifaTime = simTime;
        if (controls.brakeApplication < 70) controls.brakeCommand = brakeApply;
        if (power > 0) power = 0;
        controls.sandOn = true;
    }

    BuildUpBrake(controls, train.brakeRate, frameDt);
    double& traction = controls.tractionActual;
    RampTraction(traction, power, frameDt);

    const double v = speedKmh;
    // The dynamic brake fades out below 20 km/h.
    if (speedKmh < 20 && power < 0 && traction < power * v / 2) traction = power * v / 2;

    double force = TractiveForce(traction, loco.powerConstant, v);
    bool slip = false;
    const double effort = loco.maxTractiveEffort;
    const double fade = AdhesionFade(v);
    if (force < -500 * effort) force = -500 * effort;
    if (force > 1070 * effort * adhesion && !loco.antiSlip) slip = true;
    if (force > tractiveEffortFactor * effort) force = tractiveEffortFactor * effort;
    const double dynamicLimit = -1.7 * loco.adhesiveMass * adhesion * fade;
    if (force < dynamicLimit) force = dynamicLimit;
    const double tractionLimit = 3.3 * loco.adhesiveMass * adhesion * fade;
    if (force > tractionLimit) {
        if (loco.antiSlip)
            force = tractionLimit;
        else
            slip = true;
    }

    const double locoResistance = LocoResistance(loco, v);
    const double wagonResistance =
        WagonResistance(loco, train.category, train.mass - loco.locoMass, v);
    const double gradientForce = GradientCurveForce(route, train.mass, tailPoint, headPoint);

    // The loco's electrically braked share leaves the pneumatic brake above 50 km/h and
    // returns to it linearly towards standstill.
    const double electricShare = speedKmh > 50 ? 0.004 : v / 12500;
    double brakeForce = controls.brakeApplication *
                        (train.mass - electricShare * loco.maxDynamicBrake * loco.locoMass) *
                        train.brakePercentage / 10000;
    const double slideLimit = (train.mass - 0.004 * loco.maxDynamicBrake * loco.adhesiveMass) *
                              0.01 * train.brakePercentage * adhesion;
    if (brakeForce > slideLimit) {
        if (loco.antiSlip && !IsFreight(train.category))
            brakeForce = slideLimit;
        else
            slip = true;
    }
    if (brakeForce < 0) brakeForce = 0;

    if (speedKmh == 0) slip = slip && force > brakeForce;
    if (slip) {
        force *= 0.05 + 0.1 * random.Random();
        brakeForce *= 0.1 + 0.2 * random.Random();
    }
    carried.slipFlag = slip;

    const double direction = motion.velocity < 0 ? -1 : 1;
    // The dynamic-brake lever springs back towards zero as the train slows.
    if (power < -1 - std::abs(5 * speedKmh)) power += 5;

    motion.tractiveForce = force;
    motion.acceleration =
        (force - gradientForce - direction * (locoResistance + wagonResistance + brakeForce)) /
        train.mass;

    if (speedKmh == 0) {
        if (power == 0) controls.sandOn = false;
        if (std::abs(gradientForce) < std::abs(brakeForce + wagonResistance + locoResistance) &&
            std::abs(force) < std::abs(gradientForce + locoResistance + wagonResistance)) {
            motion.velocity = 0;
            motion.acceleration = 0;
        }
    }
}
