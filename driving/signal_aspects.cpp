// The signals ahead of the train during a drive.
#include "driving/signal_aspects.h"

#include "driving/elapsed.h"
#include "platform/numbers.h"

namespace {

constexpr Text<3> blankText(" ");
constexpr Text<3> sixteenText("16");
constexpr Text<3> twoBlanksText("  ");

// A stop aspect at a point; none beyond the route's ends.
bool AtStop(const Route& route, int i) {
    return route[i].signalState == aspectStop;
}

// The announcement of the speed indicator d points ahead, when the speed drops there or the
// train leaves its track within 20 points after it. Beyond the route's ends nothing is
// announced.
bool Announces(const Route& route, int i, int d) {
    const int target = i + d;
    if (!Route::Valid(target)) return false;
    if (route[target].trackSpeed < route[target - 1].trackSpeed) return true;
    return Route::Valid(target + 20) && route[target + 20].trackUsed != route[target].trackUsed;
}

void UpdatePoint(Route& route, int i, const SignalInputs& in) {
    RoutePoint& point = route[i];
    int d = point.distantDistance;

    if (point.signalState == aspectStop &&
        (Elapsed(in.simTime, point.signalClearTime + in.currentDelay) > 0 || in.simTime < 15))
        point.signalState = d > 0 && AtStop(route, i + d) ? aspectCaution : aspectClear;

    if (route[i - 3].stationKind == endStation) point.signalState = aspectStop;

    if (point.signalState == aspectCaution && point.distantSignal && !AtStop(route, i + d))
        point.signalState = aspectClear;

    if (point.speedIndicator && point.signalState != aspectStop &&
        point.indicatorText == blankText && point.trackSpeed == point.turnoutSpeed)
        point.indicatorText = Text<3>(StrInt(point.trackSpeed / 10).View());

    if (!point.distantSignal) d = 20;
    if (point.speedAnnouncer && point.announcerText == blankText && Announces(route, i, d)) {
        point.announcerText = route[i + d].indicatorText;
        if (point.signalState == aspectStop) point.announcerText = blankText;
        if (point.announcerText == sixteenText) point.announcerText = twoBlanksText;
    }
}

}  // namespace

void UpdateSignalAspects(Route& route, SignalInputs in) {
    const int w = route[in.headPoint].trackSpeed > 200 ? 40 : 30;
    const int q = 2 * (in.blinkPhase ? 0 : 1) + in.drawPage;
    const int first = in.headPoint + q * w + 1;
    const int last = in.headPoint + (q + 1) * w;
    for (int i = first; i <= last && i <= lastSignalPoint; ++i)
        if (Route::Valid(i)) UpdatePoint(route, i, in);
}

void ResetRunTimeTexts(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        route[i].indicatorText = blankText;
        route[i].announcerText = blankText;
    }
}
