// The stops and the timetable of the drive.
#include "driving/station_stops.h"

#include <limits>

#include "driving/elapsed.h"
#include "driving/train.h"
#include "platform/numbers.h"

namespace {

constexpr auto downgradeText = Cp437<12>("Gefälle max ");

// A late event; the count stays at its largest value instead of wrapping round.
void CountLate(std::int16_t& lateCount) {
    if (lateCount < std::numeric_limits<std::int16_t>::max()) ++lateCount;
}

bool AtStop(const Route& route, int point) {
    return route[point].signalState == 1;
}

// Freight trains: no departure order, the END test at the head's stop record or up to two
// points behind it, and the downgrade limit on every pass.
void FreightStep(Route& route, bool& endFlag, EndReason& endReason, Text<40>& cabMessage,
                 const StationInputs& in, int k) {
    if (in.speedKmh < 1 &&
        (route[k].stationKind == endStation || route[k - 1].stationKind == endStation ||
         route[k - 2].stationKind == endStation)) {
        endReason = endDestination;
        endFlag = true;
    }
    if (in.headPoint == startStationPoint) route[startStationPoint].stopHere = false;
    const int limit = Round(in.maxSpeed + 2.5 * (route[in.headPoint].gradient + 12));
    cabMessage = in.speedKmh > limit ? DowngradeText(limit) : blankMessageText;
}

// Passenger trains: the stop sequence carried by the cab message.
void PassengerStep(Route& route, bool& endFlag, EndReason& endReason, Punctuality& punctuality,
                   double& departureOrderTime, const StationInputs& in, int k) {
    Text<40>& message = punctuality.cabMessage;
    if (message == waitForOrderText) {
        if (route[k].stationKind == endStation) {
            endReason = endDestination;
            endFlag = true;
        }
        if (in.speedKmh > 3) {
            endFlag = true;
            endReason = endEarlyDeparture;
        }
        // Compared across midnight, so an order time just before it is seen just after it.
        if (Elapsed(in.simTime, departureOrderTime) > 0 && !AtStop(route, k + 1) &&
            !AtStop(route, k + 2) && !AtStop(route, k + 3)) {
            message = departText;
            route[k].stopHere = false;
            departureOrderTime = in.simTime;
        }
    }
    if (message == departText) {
        if (in.speedKmh > 0 || Elapsed(in.simTime, departureOrderTime) > 2)
            message = blankMessageText;
    }
    if (message == stopAheadText) {
        if (route[k - 1].stopHere && endReason != endSignalPassed) {
            endFlag = true;
            endReason = endStopMissed;
        }
        if (route[k].stopHere && in.speedKmh < 1) {
            if (Elapsed(in.simTime, route[k].arrivalTime) > 60) CountLate(punctuality.lateCount);
            message = waitForOrderText;
            const bool shortDwell = in.category == categoryRb || in.category == categorySBahn;
            departureOrderTime = in.simTime + (shortDwell ? 20 : 40);
            const double planned = route[k].departureTime;
            if (Elapsed(planned, departureOrderTime) > 0) departureOrderTime = planned;
        }
    }
    if (route[k + 5].stopHere) message = stopAheadText;
}

// All categories: the late tests at a main signal and the current delay.
void MainSignalStep(const Route& route, bool& endFlag, EndReason& endReason,
                    Punctuality& punctuality, const StationInputs& in) {
    Text<40>& message = punctuality.cabMessage;
    const int h = in.headPoint;
    if (route[h - 1].mainSignal && message == runFasterText) message = blankMessageText;
    if (!route[h].mainSignal || !(message == blankMessageText) || in.simTime >= 86000) return;

    const double extra = in.category == categoryHeavyFreight ? 120 : 0;
    const double late = Elapsed(in.simTime, route[h].planTime);
    if (late > 1860 + extra) {
        endFlag = true;
        endReason = endTooLate;
    }
    if (late > 186 + extra) {
        // One event per signal, also for a train that stays on its point for many passes.
        if (punctuality.lateSignalPoint != h) CountLate(punctuality.lateCount);
        punctuality.lateSignalPoint = static_cast<std::int16_t>(h);
        message = runFasterText;
    }
    double delay = late;
    if (delay > 0 && delay < 90) delay = 0;
    if (delay > 89.9) delay -= 30;
    if (delay < -300) delay = -300;
    punctuality.currentDelay = delay;
}

}  // namespace

Text<40> DowngradeText(int limit) {
    Text<40> text(downgradeText);
    text += StrInt(limit, 3).View();
    text += " km/h";
    return text;
}

void UpdateStationMessage(Route& route, bool& endFlag, EndReason& endReason,
                          Punctuality& punctuality, double& departureOrderTime, StationInputs in) {
    const int k = in.headPoint + 4 - in.lengthClass;
    if (IsFreight(in.category))
        FreightStep(route, endFlag, endReason, punctuality.cabMessage, in, k);
    else
        PassengerStep(route, endFlag, endReason, punctuality, departureOrderTime, in, k);
    MainSignalStep(route, endFlag, endReason, punctuality, in);
}
