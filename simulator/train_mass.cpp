// The train-mass check: wagons taken off until the train starts on every point, the length
// class and the start position; and the decelerations of target-speed supervision.
#include "simulator/train_mass.h"

#include <algorithm>
#include <cmath>

#include "common/keys.h"
#include "driving/train_forces.h"
#include "platform/numbers.h"

namespace {

// The metres of train per wagon; ICE has a fixed length and loses no wagon.
double MetresPerWagon(int category) {
    return IsFreight(category) ? 22.0 : 26.4;
}

// Wagon resistance at standstill (N) of mw kg of wagons.
double WagonResistanceAtRest(const Loco& loco, int category, double mw) {
    if (loco.multipleUnit) return 0;
    if (IsFreight(category)) return 0.0205 * mw;
    return 0.019 * mw + 0.07 * (mw / WagonMass(category) + 2.7) * 225;
}

// The largest starting force below the adhesion and the tractive-effort limit, searched in
// steps of 5 % of the power from 95 % down.
double StartingForce(const Loco& loco) {
    const double adhesion = AdhesionLimit(loco, 0);
    double p = 1000;
    double force;
    do {
        p -= 50;
        force = p * loco.powerConstant / 20;
    } while (!(force < adhesion && force < tractiveEffortFactor * loco.maxTractiveEffort) &&
             p > -1000);
    return force;
}

}  // namespace

void DetermineTrainMass(Machine& machine, const Route& route, const Loco& loco, TrainData& train,
                        Motion& motion) {
    Console& console = machine.console;
    const int category = train.category;
    double& mass = train.mass;
    double& length = train.length;
    const int endPoint = route.EndStation();
    const double wagonMass = WagonMass(category);
    bool givesUp = false;
    for (bool again = true; again;) {
        again = false;
        console.ClrScr();
        console.WriteLn("Bestimme Zugmasse... " + StrReal(mass / 1000, 5, 0) + "t");

        const double mw = mass - loco.locoMass;
        const double resistance =
            LocoResistance(loco, 0) + WagonResistanceAtRest(loco, category, mw);
        length = 0;
        if (mw > 1000)
            length = category == categoryIce ? 264 : mw / wagonMass * MetresPerWagon(category);
        length += loco.locoLength;
        // At least one point, at most the whole route (a locomotive file may give any length).
        const int trainPoints = TrainPoints(length);
        const double startingForce = StartingForce(loco);

        for (int i = 21; i < endPoint; ++i) {
            const double gradientForce = GradientCurveForce(route, mass, i - trainPoints + 1, i);
            const double a0 = (startingForce - resistance - gradientForce) / mass;
            if (a0 >= 0.025) continue;
            if (category == categoryIce || mass - wagonMass < loco.locoMass) {
                givesUp = true;
            } else {
                mass -= wagonMass;
                again = true;
            }
            break;
        }
    }
    if (givesUp) {
        console.WriteLn("Zug kann in Steigungsabschnitten liegenbleiben!");
        PromptContinueText(machine);
    }

    train.lengthClass = IsFreight(category)
                            ? 4
                            : static_cast<std::int16_t>(std::clamp(Trunc(length / 100), 0, 3) + 1);
    motion.trainPosition = train.lengthClass * 50 + 825;
    motion.headPoint = static_cast<std::int16_t>(PointAt(motion.trainPosition));
}

void ComputeSupervisionDecelerations(double& brakeCurveDecel, double& autoBrakeDecel,
                                     int brakePercentage, bool tilting) {
    brakeCurveDecel = brakePercentage / (tilting ? 190.0 : 320.0);
    autoBrakeDecel = brakePercentage / (tilting ? 160.0 : 280.0);
}
