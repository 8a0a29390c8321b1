// Running resistances, gradient and curve force and tractive force of the train model.
#include "driving/train_forces.h"

#include <algorithm>
#include <cmath>

#include "driving/train.h"

namespace {

// Lateral position of a point on the track it uses, metres.
int LateralOffset(const RoutePoint& point) {
    // A trackUsed beyond the slots counts as the centre line, 0, so that trackOffset is not
    // indexed past its end.
    return point.trackUsed < trackSlots ? point.trackOffset[point.trackUsed] : 0;
}

// The passenger-wagon formula with the category's mass per wagon.
double PassengerWagons(double wagonMass, double v, double massPerWagon) {
    // The quotient is the number of wagons: 500000 kg at 50000 kg a wagon gives 10, and the speed
    // term is then multiplied by 12.7.
    return 0.01 * wagonMass * (1.9 + 0.0025 * v) +
           0.07 * (wagonMass / massPerWagon + 2.7) * (v + 15) * (v + 15);
}

}  // namespace

double AdhesionLimit(const Loco& loco, double v) {
    return loco.adhesiveMass * adhesionFactor * AdhesionFade(v);
}

double LocoResistance(const Loco& loco, double v) {
    const double offset = v + loco.resistSpeedOffset;
    return loco.unitCount * (loco.resistA + loco.resistB * v + loco.resistC * offset * offset);
}

double WagonResistance(const Loco& loco, std::uint8_t category, double wagonMass, double v) {
    if (loco.multipleUnit) return 0;
    if (IsFreight(category)) return 0.01 * wagonMass * (2 + 0.00047 * v * v);
    return PassengerWagons(wagonMass, v, WagonMass(category));
}

double GradientCurveForce(const Route& route, double mass, int first, int last) {
    // For an empty range the divisor becomes 1 and the loop does not run, so the result is 0.
    const double share = mass / std::max(last - first + 1, 1);
    double force = 0;
    for (int k = first; k <= last; ++k) {
        const int before = LateralOffset(route[k - 1]);
        const int here = LateralOffset(route[k]);
        const int after = LateralOffset(route[k + 1]);
        // Offsets 0, 1, 2 give 0 because a steady slant is no curve; 0, 0, 1 give 1, which counts
        // like 4 units of curvature.
        const int dd = (after - here) - (here - before);
        force += share * 0.01 * (route[k].gradient + 0.15 * std::abs(route[k].curvature + 4 * dd));
    }
    return force;
}

double TractiveForce(double power, double powerConstant, double v) {
    // Both branches agree at 20 km/h, and the fixed divisor keeps the force finite at standstill.
    return v > 20 ? power * powerConstant / v : power * powerConstant / 20;
}
