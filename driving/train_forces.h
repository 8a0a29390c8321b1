// Running resistances, gradient and curve force and tractive force of the train model, shared
// by the timetable calculation and the drive. Speeds in km/h, masses in kg, forces in N.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/route.h"
#include "driving/loco.h"

// Adhesion: the largest force the driven axles transmit is adhesionFactor N per kg of
// adhesive mass at standstill, falling as e^(-0.0015 v) with the speed.
inline constexpr double adhesionFactor = 2.77;
// The fall of adhesion with the speed: e^(-0.0015 v) at v km/h, 1 at standstill.
inline double AdhesionFade(double v) {
    return std::exp(-0.0015 * v);
}
// N of force per kN of maxTractiveEffort at which the force is limited: the train's limit
// (mass check and drive), and the timetable's power search, which allows a little more.
inline constexpr double tractiveEffortFactor = 1000;
inline constexpr double planTractiveEffortFactor = 1010;

// The adhesion limit of the locomotive at v km/h, N.
double AdhesionLimit(const Loco& loco, double v);

// Locomotive running resistance: unitCount * (A + B v + C (v + offset)^2).
double LocoResistance(const Loco& loco, double v);

// Wagon running resistance of the category's wagons of wagonMass kg; 0 for a multiple unit.
// Passenger wagons count as wagons of the category's WagonMass.
double WagonResistance(const Loco& loco, std::uint8_t category, double wagonMass, double v);

// Gradient and curve force of a train of `mass` kg over the points first..last, each carrying
// an equal share: sum of mass / n * 0.01 * (gradient + 0.15 * |curvature + 4 * dd|), dd the
// second difference of the lateral position on the track used. Uphill positive.
double GradientCurveForce(const Route& route, double mass, int first, int last);

// Tractive force of `power` tenths of a percent at v km/h: power * powerConstant / v above
// 20 km/h, else with 20 in the divisor.
double TractiveForce(double power, double powerConstant, double v);
