// Hand-made lines and locomotives for the set-up, track and mass tests.
#include "train_fixture.h"

namespace train_fixture {

// Clears the whole route first, so stations, sidings and gradients have to be added after this
// call.
void PlainLine(Route& route, int end, int speed) {
    route.ResetAll();
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        p.lineSpeed = static_cast<std::uint8_t>(speed);
        p.turnoutSpeed = 40;
        p.trackPresent = {true, false, false, false};
        p.trackOffset = {2, -2, -6, 6};
    }
    AddStation(route, 20, startStation);
    AddStation(route, end, endStation);
}

// Overwrites the C and D flags at k, so a siding laid across k earlier gets a gap there unless
// withC or withD is set.
void AddStation(Route& route, int k, std::uint8_t kind, bool withC, bool withD) {
    RoutePoint& p = route[k];
    p.station = true;
    p.halt = false;
    p.stationKind = kind;
    p.trackPresent[trackC] = withC;
    p.trackPresent[trackD] = withD;
}

// Leaves the track flags alone, so a station turned into a halt keeps its C and D tracks.
void AddHalt(Route& route, int k) {
    RoutePoint& p = route[k];
    p.halt = true;
    p.station = false;
    p.stationKind = passingStation;
}

// Only the end points take the joined track's offset: on a fresh plain line, C from 100 to 200
// lies at +2 m there and at -6 m from 101 to 199.
void AddSiding(Route& route, int track, int from, int to, int joins) {
    for (int i = from; i <= to; ++i) route[i].trackPresent[track] = true;
    route[from].trackOffset[track] = route[from].trackOffset[joins];
    route[to].trackOffset[track] = route[to].trackOffset[joins];
}

// The value is stored in a signed byte, so perMille has to lie between -128 and 127.
void SetGradient(Route& route, int from, int to, int perMille) {
    for (int i = from; i <= to; ++i) route[i].gradient = static_cast<std::int8_t>(perMille);
}

Loco PlainLoco() {
    Loco loco;
    loco.seriesName = Text<20>("T 101");
    loco.maxSpeed = 250;
    loco.axleCount = 4;
    loco.maxDynamicBrake = 60;
    loco.powerConstant = 4000;
    loco.maxTractiveEffort = 300;
    loco.locoMass = 80000;
    loco.adhesiveMass = 80000;
    loco.locoLength = 19;
    loco.unitCount = 1;
    loco.resistA = 2000;
    loco.categoryMask = 0x3FF;
    return loco;
}

}  // namespace train_fixture
