// Continuous target-speed supervision.
#include "driving/lzb.h"

#include <algorithm>
#include <cmath>

#include "driving/train.h"
#include "platform/numbers.h"

namespace {

// Scans the route ahead from far to near for the speed the train may run now, the speed to brake
// to and the distance to it. A cycle takes several calls, so LzbState keeps the scan position,
// target and working speeds between them. LzbSupervision publishes the results at offset 0 and,
// outside tilting supervision and if speed was above 25 km/h at the cycle's end, passes them to
// AutomaticLimiting to adjust power and brake.
constexpr int lastScanPoint = 2038;  // the scan never reads beyond it

// The window of a new cycle: 140 points above 200 km/h at the head, else 100, 25 under tilting
// supervision; never beyond the last point scanned.
int NextWindow(const Route& route, int h, bool tilting) {
    int w = route[h].trackSpeed > 200 ? 140 : 100;
    if (tilting) w = 25;
    // Keeps headPoint plus window at 2038 or below: at head point 2000 a window of 100 becomes 38,
    // and past 2038 it is 0.
    return std::clamp(w, 0, std::max(lastScanPoint - h, 0));
}

// The speed in force at a point as the supervision sees it: the bonus, at most 160 without
// LZB, at most the train's maximum speed.
int SupervisedSpeed(const RoutePoint& point, bool bonus, int maxSpeed) {
    int s = TiltingBonus(point.trackSpeed, point, bonus);
    if (!point.lzb) s = std::min(s, 160);
    return std::min(s, maxSpeed);
}

void AutomaticLimiting(const Loco& loco, const LzbState& lzb, BrakeCommand& brakeCommand,
                       std::int16_t& powerSetting, const LzbInputs& in) {
    const double v = in.speedKmh, a = in.acceleration;
    const double V = lzb.lzbPermittedSpeed, D = lzb.lzbTargetDistance;
    BrakeCommand command = brakeCommand;
    int power = powerSetting;

    double threshold;
    // The closer v is to the permitted speed, the less acceleration is let through before power
    // drops by 5: with V = 100, 0.15 m/s^2 at 95 km/h and none at 100.
    if (v > V - 1)
        threshold = 0;
    else if (v > V - 10)
        threshold = 0.15;
    else
        threshold = v < 15 ? 0.4 : 1.9;
    if (a > threshold) power -= 5;

    double demanded;
    if (v > V + 5)
        demanded = D > 0 ? v * v / (100 * D) : 1.0;
    else
        demanded = (in.brakeCurveDecel + in.autoBrakeDecel) / 2;
    double hold = in.autoBrakeDecel;
    if (v < 30) hold = std::min(hold, 0.6);
    if (v < 15) hold = std::min(hold, 0.45);
    // hold stays at least 0.05 above demanded, so applying and holding cannot both trigger in one
    // call; between the two the brake command stays as it was.
    hold = std::max(hold, demanded + 0.05);

    if (v > V && a > -demanded) {
        power = power > 0 ? 0 : power - 5;
        command = brakeApply;
    }
    if (a < -hold) command = brakeHold;

    brakeCommand = command;
    powerSetting = static_cast<std::int16_t>(std::clamp<int>(power, -loco.maxDynamicBrake, 100));
}

}  // namespace

int TiltingBonus(int x, const RoutePoint& point, bool applies, bool cycleStart) {
    if (!applies || point.trackSpeed <= point.turnoutSpeed) return x;
    // 125 km/h gives 162 at a cycle start and 160 otherwise.
    return cycleStart ? Trunc(x * 1.3) : Trunc(x * 0.13) * 10;
}

void LzbSupervision(const Route& route, const Loco& loco, LzbState& lzb, BrakeCommand& brakeCommand,
                    std::int16_t& powerSetting, LzbInputs in) {
    const int h = in.headPoint;
    const bool bonus = in.tilting || loco.tilting;
    int S = lzb.lzbScanLeft, T = lzb.lzbTargetIndex;
    int work = lzb.lzbTargetWork, candidate = lzb.lzbCandidate;

    if (S >= lzb.lzbWindow) {
        const RoutePoint& far = route[h + S];
        const int c = TiltingBonus(far.trackSpeed, far, bonus, true);
        work = candidate = c;
        T = S;
    }

    const RoutePoint& head = route[h];
    const RoutePoint& tail = route[in.tailPoint];
    // The speed the train may run under its whole length: each end's own speed with its own
    // bonus, so a tail still on a slower section keeps that section's allowance.
    int allowed = head.lzb ? 250 : 160;
    allowed = std::min(allowed, TiltingBonus(tail.trackSpeed, tail, bonus));
    allowed = std::min(allowed, TiltingBonus(head.trackSpeed, head, bonus));
    if (!head.lzb) allowed = std::min(allowed, 160);
    allowed = std::min<int>(allowed, in.maxSpeed);
    const double inPoint = in.trainPosition - 50.0 * h - 20;

    for (int step = 0; step < 10 && S > 0; ++step) {
        --S;
        // T and S are offsets from the head in points of 50 m: T = 40 and S = 30 leave 450 m for
        // braking.
        double d = 50.0 * (T - S - 1);
        if (lzb.lzbTargetDistance < 10) d -= inPoint;
        d = std::max(d, 0.0);

        candidate = allowed;
        work = std::min(work, candidate);
        const double u = 0.28 * work;
        // The speed from which braking at brakeCurveDecel over d still reaches work. Below, a
        // lower point speed or a signal in state 1 replaces both values and becomes the new
        // target.
        candidate =
            std::min(candidate, Round(kmhPerMs * std::sqrt(u * u + 2 * in.brakeCurveDecel * d)));

        const RoutePoint& p = route[h + S];
        const int s = SupervisedSpeed(p, bonus, in.maxSpeed);
        if (s < candidate) {
            work = candidate = s;
            T = S;
        }
        if (p.signalState == 1) {
            work = candidate = 0;
            T = S;
        }
    }

    if (S == 0) {
        lzb.lzbPermittedSpeed = static_cast<std::int16_t>(candidate);
        lzb.lzbTargetSpeed = static_cast<std::int16_t>(work);
        // Reads the old lzbWindow, so it must come before the next window is set; without a target
        // clearly below the permitted speed the distance is the whole window.
        lzb.lzbTargetDistance = lzb.lzbPermittedSpeed - 1 > lzb.lzbTargetSpeed
                                    ? static_cast<std::int16_t>(T - 1)
                                    : lzb.lzbWindow;
        if (lzb.lzbPermittedSpeed < 5) lzb.lzbTargetDistance = 0;
        lzb.lzbWindow = static_cast<std::int16_t>(NextWindow(route, h, in.tilting));
        S = lzb.lzbWindow;
        lzb.lzbAutoActive = in.speedKmh > 25;
    }
    lzb.lzbScanLeft = static_cast<std::int16_t>(S);
    lzb.lzbTargetIndex = static_cast<std::int16_t>(T);
    lzb.lzbTargetWork = static_cast<std::int16_t>(work);
    lzb.lzbCandidate = static_cast<std::int16_t>(candidate);

    if (lzb.lzbAutoActive && !in.tilting)
        AutomaticLimiting(loco, lzb, brakeCommand, powerSetting, in);
}

// Equal scan position and window make the next call begin a cycle, which overwrites target index,
// working speed and candidate, so these need no reset.
void ResetLzbState(LzbState& lzb, bool tiltSupervision, std::int16_t headPoint) {
    lzb.lzbScanLeft = tiltSupervision ? 25 : 100;
    lzb.lzbScanLeft = static_cast<std::int16_t>(
        std::clamp<int>(lzb.lzbScanLeft, 0, std::max(lastScanPoint - headPoint, 0)));
    lzb.lzbWindow = lzb.lzbScanLeft;
    lzb.lzbTargetDistance = 0;
    lzb.lzbPermittedSpeed = 0;
    lzb.lzbTargetSpeed = 0;
    lzb.lzbAutoActive = false;
}
