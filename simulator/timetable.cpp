// The timetable calculation: one planned run of the train over the route, point by point.
#include "simulator/timetable.h"

#include <algorithm>
#include <cmath>

#include "driving/station_stops.h"
#include "driving/train.h"
#include "driving/train_forces.h"
#include "platform/numbers.h"

namespace {

constexpr double dayLength = 86400;

// A time of day past midnight, wrapped once (exactly 86400 stays).
double Wrap(double t) {
    return t > dayLength ? t - dayLength : t;
}

// Round to the whole minute.
double WholeMinute(double t) {
    return Round(t / 60) * 60.0;
}

// Deceleration of the braking curves and bound of the planned acceleration, m/s^2.
double PlanRate(std::uint8_t category) {
    switch (category) {
        case categoryHeavyFreight: return 0.2;
        case categoryLightFreight: return 0.3;
        case categorySBahn: return 0.5;
        default: return 0.4;
    }
}

// Standard dwell at a stop, seconds.
double StandardDwell(std::uint8_t category) {
    switch (category) {
        case categoryRb:
        case categorySBahn: return 30;
        case categoryHeavyFreight: return 240;
        default: return 60;
    }
}

// The look-ahead sees the route only up to its last point: positions beyond it carry no stop
// and the speed and LZB state of the last point; positions before the first point those of it.
const RoutePoint& Ahead(const Route& route, int j) {
    return route[std::clamp(j, 1, routePoints)];
}
bool StopAt(const Route& route, int j) {
    return Route::Valid(j) && route[j].stopHere;
}

// The planning model's view of the train and the line.
struct Plan {
    const Route& route;
    const Loco& loco;
    double mass;
    std::int16_t maxSpeed;
    std::int16_t lengthClass;
    std::uint8_t category;
    int trainPoints;
    double planRate;
};

double TiltFactor(const Plan& plan, int i) {
    if (!plan.loco.tilting) return 1.0;
    for (int j = i - 5; j <= i + 5; ++j) {
        const std::uint8_t track = Ahead(plan.route, j).trackUsed;
        if (track == trackC || track == trackD) return 1.0;
    }
    return 1.25;
}

// The speed limit at point i from the speeds in force, the stops and braking curves ahead.
double SpeedLimit(const Plan& plan, int i, double tilt) {
    const Route& route = plan.route;
    double limit = route[i].lzb ? 250 : 160;
    for (int j = i; j <= i + 100; ++j) {
        const double braking = 100 * plan.planRate * (j - i);
        if (StopAt(route, j + 4 - plan.lengthClass))
            limit = std::min(limit, kmhPerMs * std::sqrt(braking));
        if (j <= i + plan.trainPoints)
            limit = std::min(limit, tilt * Ahead(route, j - plan.trainPoints).trackSpeed);
        const double speed = Ahead(route, j).trackSpeed;
        if (speed < Ahead(route, j - 1).trackSpeed) {
            const double target = tilt * 0.27 * speed;
            limit = std::min(limit, kmhPerMs * std::sqrt(target * target + braking));
        }
        if (!Ahead(route, j).lzb)
            limit = std::min(limit, kmhPerMs * std::sqrt(43.2 * 43.2 + braking));
    }
    limit = std::min(limit, static_cast<double>(plan.maxSpeed));
    return std::max(limit, 10.0);
}

// The freight hold on steep downgrades; it never takes the speed below 10 km/h.
double FreightHold(const Plan& plan, int i, double v) {
    if (!IsFreight(plan.category)) return v;
    if (v > plan.maxSpeed + 2.5 * (plan.route[i].gradient + 12))
        v = std::max(v - 2, std::min(v, 10.0));
    return v;
}

struct Traction {
    double force;         // N, never negative
    double acceleration;  // m/s^2
};

// The power the train uses at entry speed v under the limit: the highest setting within the
// acceleration bound and the adhesion, then held or coasting near the limit. A setting at or
// below 0 gives no force after coasting, so both searches end there at the latest.
Traction PlanTraction(const Plan& plan, int i, double v, double limit, double tilt) {
    const Loco& loco = plan.loco;
    const double resistance =
        LocoResistance(loco, v) +
        WagonResistance(loco, plan.category, plan.mass - loco.locoMass, v) +
        GradientCurveForce(plan.route, plan.mass, i - plan.trainPoints + 1, i);
    const double adhesionLimit = AdhesionLimit(loco, v);
    double p = 1000;
    double force = 0;
    for (;;) {
        p -= 50;
        force = TractiveForce(p, loco.powerConstant, v);
        const double a = (force - resistance) / plan.mass;
        if ((a < plan.planRate && force < adhesionLimit &&
             force < planTractiveEffortFactor * loco.maxTractiveEffort) ||
            p <= 0)
            break;
    }
    const bool hold = v > 0.97 * limit || v > tilt * Ahead(plan.route, i + 15).trackSpeed;
    for (;;) {
        force = TractiveForce(p, loco.powerConstant, v);
        double needed = hold ? resistance : force;
        if (needed < 0 || v > 0.98 * limit) needed = 0;
        if (force < needed + 10 || p <= 0) break;
        p -= 50;
    }
    force = std::max(force, 0.0);
    return {force, (force - resistance) / plan.mass};
}

// The integrated speed after 50 m; at 0.01 m/s or less the speed is kept.
double Integrate(double v, double a) {
    double u = v / kmhPerMs;
    if (u * u + 100 * a > 0.0001) u = std::sqrt(u * u + 100 * a);
    return kmhPerMs * u;
}

// Arrival, dwell and departure at the stop record k for a head at point i.
void RecordStop(const Plan& plan, Route& route, int i, int k) {
    RoutePoint& stop = route[k];
    RoutePoint& head = route[i];
    const bool station = stop.station;
    if (!stop.stopHere) {
        stop.departureTime = static_cast<float>(WholeMinute(head.planTime));
        return;
    }
    if (stop.stationKind == endStation && plan.category != categorySBahn)
        head.planTime = static_cast<float>(Wrap(head.planTime + 30.0));
    stop.arrivalTime = static_cast<float>(station ? WholeMinute(head.planTime) : head.planTime);
    const double dwell = stop.departureTime < 1 ? StandardDwell(plan.category) : stop.departureTime;
    head.planTime = static_cast<float>(Wrap(head.planTime + dwell));
    stop.departureTime = static_cast<float>(station ? WholeMinute(head.planTime) : head.planTime);
}

// Seconds each main signal clears before the planned passing time, drawn at random.
void DrawSignalClearTimes(Machine& machine, Route& route, const PlannedSpeeds& planned, int end) {
    for (int i = 25; i <= end; ++i) {
        if (!route[i].mainSignal) continue;
        const double v = planned[i];
        double x = machine.random.Random() * 99.9 + 0.35 * v - 28;
        if (route[i - 3].station) x = machine.random.Random() * 99 + 0.23 * v - 35;
        if (Route::Valid(i + 17) && route[i + 17].station)
            x = machine.random.Random() * 99 + 0.19 * v - 35;
        route[i].signalClearTime = static_cast<float>(Wrap(route[i].planTime - x));
    }
}

}  // namespace

void BuildFahrplan(Machine& machine, Route& route, const Loco& loco, const TrainData& train,
                   PlannedRun& run, Text<40>& cabMessage) {
    Console& console = machine.console;
    console.WriteLn();
    console.Write("Erstelle Fahrplan"_cp);

    const std::uint8_t category = train.category;
    const Plan plan{route,
                    loco,
                    train.mass,
                    train.maxSpeed,
                    train.lengthClass,
                    category,
                    TrainPoints(train.length),
                    PlanRate(category)};
    PlannedSpeeds& plannedSpeedAtPoint = run.speedAtPoint;
    // Without an END station the run goes to the route's last point.
    const int endStationPoint = route.EndStation();
    const int end = endStationPoint > 0 ? endStationPoint : routePoints;

    const TimeOfDay now = machine.GetTime();
    const double start = Wrap(3600.0 * now.hours + 60.0 * (now.minutes + 1));
    route[startStationPoint].departureTime = static_cast<float>(start);
    run.departureOrderTime = start - 1;
    route[21].planTime = static_cast<float>(start + 30 > dayLength ? 30 : start + 30);
    route[23].signalClearTime = static_cast<float>(start - 5);

    run.energy = 0;
    double v = 5;
    int previous = 21;
    for (int i = 22; i <= end; ++i) {
        const double tilt = TiltFactor(plan, i);
        const double limit = SpeedLimit(plan, i, tilt);
        const Traction traction = PlanTraction(plan, i, v, limit, tilt);

        v = std::min(FreightHold(plan, i, v), limit);
        v = Integrate(v, traction.acceleration);
        v = std::min(FreightHold(plan, i, v), limit);

        plannedSpeedAtPoint[i] = static_cast<std::int16_t>(Round(v));
        run.energy += 50 * traction.force;
        if (i % 40 == 0) console.Write(v > 10 ? '.' : ':');

        route[i].planTime = static_cast<float>(Wrap(route[previous].planTime + 180 / v));
        const int k = i + 4 - plan.lengthClass;
        if (Route::Valid(k) && route[k].IsStop()) RecordStop(plan, route, i, k);
        previous = i;
    }
    for (int after = end + 1; after <= std::min(end + 2, routePoints); ++after) {
        route[after].planTime = route[end].planTime;
        route[after].departureTime = route[end].departureTime;
    }

    DrawSignalClearTimes(machine, route, plannedSpeedAtPoint, end);
    cabMessage = IsFreight(category) ? blankMessageText : waitForOrderText;
    console.ClrScr();
}
