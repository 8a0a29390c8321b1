// Small hand-made routes for the tests.
#include "tests/support/test_routes.h"

namespace test_support {

// Builds routes by writing straight into the point records. PlainLine, which TimetableLine and
// SingleTrackLine also run, wipes the route and fills every point, so it has to come first. The
// other helpers change parts of what it laid down; where their ranges overlap, the later call
// wins. Ranges include both ends.
void PlainLine(Route& route, LineSpec spec) {
    route.ResetAll();
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        p.lineSpeed = static_cast<std::uint8_t>(spec.speed);
        if (spec.speedInForce) p.trackSpeed = p.lineSpeed;
        p.turnoutSpeed = 40;
        p.trackPresent = {true, !spec.singleTrack, false, false};
        // Set for absent tracks too, so StationTracks can switch C and D on without giving an
        // offset.
        p.trackOffset = {2, -2, -6, 6};
    }
}

void TimetableLine(Route& route, int end, int speed) {
    PlainLine(route, {speed, false, true});
    AddStation(route, startStationPoint, startStation, "AB", true);
    AddStation(route, end, endStation, "XY", true);
}

void SingleTrackLine(Route& route, int end, int speed) {
    PlainLine(route, {speed, true, false});
    AddStation(route, startStationPoint, startStation);
    AddStation(route, end, endStation);
}

namespace {

// The stop record k as a station (or a halt) of the kind, with its short name on its board.
void MarkStop(Route& route, int k, bool station, std::uint8_t kind, std::string_view shortName,
              bool stopHere) {
    RoutePoint& p = route[k];
    p.station = station;
    // Marking a station again as a halt clears the station flag, and the reverse.
    p.halt = !station;
    p.stationKind = kind;
    p.stopHere = stopHere;
    // Without a name, an earlier name board stays as it is.
    if (shortName.empty()) return;
    route[StopNamePoint(k)].board = true;
    route[StopNamePoint(k)].boardText = Text<3>(shortName);
}

}  // namespace

void AddStation(Route& route, int k, std::uint8_t kind, std::string_view shortName, bool stopHere) {
    MarkStop(route, k, true, kind, shortName, stopHere);
}

void AddHalt(Route& route, int k, std::string_view shortName, bool stopHere) {
    MarkStop(route, k, false, passingStation, shortName, stopHere);
}

void StationTracks(Route& route, int k, bool withC, bool withD) {
    route[k].trackPresent[trackC] = withC;
    route[k].trackPresent[trackD] = withD;
}

void SetSpeed(Route& route, int from, int to, int speed) {
    // The cast keeps 0 .. 255; a speed of 300 would be stored as 44.
    for (int i = from; i <= to; ++i)
        route[i].lineSpeed = route[i].trackSpeed = static_cast<std::uint8_t>(speed);
}

void SetGradient(Route& route, int from, int to, int perMille) {
    for (int i = from; i <= to; ++i) route[i].gradient = static_cast<std::int8_t>(perMille);
}

void SetLzb(Route& route, int from, int to) {
    for (int i = from; i <= to; ++i) route[i].lzb = true;
}

void SetTrack(Route& route, int from, int to, int slot, int offset) {
    for (int i = from; i <= to; ++i) {
        route[i].trackPresent[slot] = true;
        route[i].trackOffset[slot] = static_cast<std::int8_t>(offset);
    }
}

void AddSiding(Route& route, int track, int from, int to, int joins) {
    for (int i = from; i <= to; ++i) route[i].trackPresent[track] = true;
    // Only the ends move onto the joined track, at the offsets it has now, so lay that track
    // first. After PlainLine, track C from 500 to 520 lies at +2 on 500 and 520 and at -6 in
    // between.
    route[from].trackOffset[track] = route[from].trackOffset[joins];
    route[to].trackOffset[track] = route[to].trackOffset[joins];
}

void CopyPoints(const Route& from, Route& to) {
    for (int i = 1; i <= routePoints; ++i) to[i] = from[i];
}

}  // namespace test_support
