// Small hand-made routes for the tests: a plain line and the stops, speeds, gradients and
// tracks laid on it, and a copy of a route's points.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/route.h"

namespace test_support {

// A plain line: straight and level, `speed` km/h as line speed on every point (and as speed in
// force with speedInForce), turnout speed 40 km/h. Main track 1 at +2 m and, unless
// singleTrack, main track 2 at -2 m; tracks C and D absent, their offsets -6 and +6 m.
// The route is reset first.
struct LineSpec {
    int speed = 80;
    bool singleTrack = false;
    bool speedInForce = false;
};
void PlainLine(Route& route, LineSpec spec = {});

// A double-track line with the speed in force, the start station at point 20 and the END
// station at stop record `end`, both stopped at ("AB", "XY"); for the timetable and its screens.
void TimetableLine(Route& route, int end, int speed = 100);
// A single-track line with the start station at point 20 and the END station at stop record
// `end`; for the set-up, the track choice and the mass check.
void SingleTrackLine(Route& route, int end = 1900, int speed = 80);

// A station of the kind (0 passing, 1 start, 2..8 intermediate, 9 END) on stop record k, a
// halt on stop record k: marked to stop at with stopHere, the short name (when given) on its
// name board at k - 3.
void AddStation(Route& route, int k, std::uint8_t kind, std::string_view shortName = {},
                bool stopHere = false);
void AddHalt(Route& route, int k, std::string_view shortName = {}, bool stopHere = false);
// Tracks C and D present at stop record k or not.
void StationTracks(Route& route, int k, bool withC, bool withD);

// On from..to: line speed and speed in force, gradient (per mille), LZB.
void SetSpeed(Route& route, int from, int to, int speed);
void SetGradient(Route& route, int from, int to, int perMille);
void SetLzb(Route& route, int from, int to);
// Track slot `slot` present on from..to at the offset.
void SetTrack(Route& route, int from, int to, int slot, int offset);
// A siding on slot `track` from `from` to `to`, meeting the main slot `joins` at both ends:
// present from..to, offset equal to the main track's at from and to.
void AddSiding(Route& route, int track, int from, int to, int joins = trackMain1);

// Every point of `from` into `to` (a route is never copied by the programs).
void CopyPoints(const Route& from, Route& to);

}  // namespace test_support
