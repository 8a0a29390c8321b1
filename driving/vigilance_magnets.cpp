// The vigilance magnets.
#include "driving/vigilance_magnets.h"

namespace {

// Turns the marks of the head point into a pending magnet, its acknowledgement and a timed speed
// check. A pass first decides whether the point carries a magnet, then runs both timers and only
// then accepts the acknowledgement, so a press in the pass in which the 3 s run out comes too
// late. MagnetState holds the progress between passes, and a forced brake, whatever set it, ends
// both phases.
constexpr double ackTime = 3.0;  // s to acknowledge a magnet

// An announced speed of 10 to 90 km/h, as its digit 1 to 9.
bool IsAnnouncedDigit(std::optional<int> n) {
    return n && *n >= 1 && *n <= 9;
}

}  // namespace

std::optional<int> NumberOfText(std::string_view text) {
    // At most nine digits keep n within the range of int.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

void VigilanceMagnetStep(RoutePoint& head, const RoutePoint& before, const RoutePoint& after,
                         TrainData& train, MagnetState& magnets, bool& ackPressed,
                         bool& forcedBrake, MagnetInputs in) {
    if (!magnets.magnetPending && !magnets.restrictiveWindow) train.supervisedSpeed = 0;

    head.magnetMark = false;
    if (head.distantDistance > 9 && head.signalState == 2) {
        head.magnetMark = true;
        train.supervisedSpeed = train.magnetCheckSpeed;
    }
    const std::optional<int> announced = NumberOfText(head.announcerText.View());
    if (IsAnnouncedDigit(announced) && (head.distantDistance > 9 || !head.distantSignal)) {
        head.magnetMark = true;
        // 70 to 90 km/h must be acknowledged but set no speed to check.
        if (*announced < 7) train.supervisedSpeed = train.magnetCheckSpeed;
    }
    if (head.boardText > Text<3>::Char(252) && head.trackUsed < 2 && !before.distantSignal &&
        !after.distantSignal && !in.tiltSupervision) {
        const std::optional<int> board = NumberOfText(head.boardText.View().substr(1, 2));
        if (IsAnnouncedDigit(board)) {
            head.magnetMark = true;
            if (*board < 7) train.supervisedSpeed = train.magnetCheckSpeed;
        }
    }

    // ackPressed stays set until the head leaves the mark, so an acknowledged magnet does not act
    // again while the train is still on its point.
    if (head.magnetMark && !ackPressed) magnets.magnetPending = true;

    if (magnets.magnetPending)
        magnets.ackTimer -= in.frameDt;
    else
        magnets.ackTimer = ackTime;
    if (magnets.magnetPending && magnets.ackTimer < 0) forcedBrake = true;

    if (magnets.restrictiveWindow)
        magnets.restrictiveTimer -= in.frameDt;
    else
        magnets.restrictiveTimer = train.magnetCheckTime;
    if (magnets.restrictiveWindow && magnets.restrictiveTimer < 0) {
        // The speed counts only as the window ends: with a check speed of 95, 95 km/h passes and
        // 96 brakes.
        if (in.speedKmh > train.magnetCheckSpeed && train.supervisedSpeed > 0) forcedBrake = true;
        magnets.restrictiveWindow = false;
    }

    if (magnets.magnetPending && ackPressed) {
        magnets.magnetPending = false;
        magnets.restrictiveWindow = true;
    }
    if (!head.magnetMark) ackPressed = false;
    if (forcedBrake) {
        magnets.magnetPending = false;
        magnets.restrictiveWindow = false;
    }
}
