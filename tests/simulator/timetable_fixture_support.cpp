// Small hand-made routes, trains and locomotives for the timetable, its screens and the
// printed route book.
#include "timetable_fixture.h"

namespace timetable_fixture {

// The reset must come first, as it would wipe the points and stations set below it.
void PlainLine(Route& route, int end, int speed) {
    route.ResetAll();
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        // Setting trackSpeed as well gives a speed in force without AssignTracks having run.
        p.lineSpeed = p.trackSpeed = static_cast<std::uint8_t>(speed);
        p.turnoutSpeed = 40;
        p.trackPresent = {true, true, false, false};
        p.trackOffset = {2, -2, 0, 0};
    }
    AddStation(route, 20, startStation, true, "AB");
    // The end must differ from 20, or this call would overwrite the start station's kind and name.
    AddStation(route, end, endStation, true, "XY");
}

void AddStation(Route& route, int k, std::uint8_t kind, bool stopHere, std::string_view shortName) {
    route[k].station = true;
    route[k].stationKind = kind;
    route[k].stopHere = stopHere;
    // Only the text is written; the board flag keeps its value.
    route[k - 3].boardText = Text<3>(shortName);
}

void AddHalt(Route& route, int k, bool stopHere, std::string_view shortName) {
    route[k].halt = true;
    route[k].stopHere = stopHere;
    route[k - 3].boardText = Text<3>(shortName);
}

void SetSpeed(Route& route, int from, int to, int speed) {
    for (int i = from; i <= to; ++i)
        route[i].lineSpeed = route[i].trackSpeed = static_cast<std::uint8_t>(speed);
}

void SetGradient(Route& route, int from, int to, int perMille) {
    // Negative values run downhill; the cast holds -128 to 127.
    for (int i = from; i <= to; ++i) route[i].gradient = static_cast<std::int8_t>(perMille);
}

void SetLzb(Route& route, int from, int to) {
    for (int i = from; i <= to; ++i) route[i].lzb = true;
}

// Below 20 km/h the planned force is p * powerConstant / 20, so with 1000 and p = 750 it is 37500
// N, which gives a train of 100 t 0.375 m/s^2.
Loco IdealLoco(double powerConstant) {
    Loco loco;
    loco.seriesName = Text<20>("120");
    loco.maxSpeed = 250;
    loco.powerConstant = powerConstant;
    loco.maxTractiveEffort = 1e9;
    loco.locoMass = 100000;
    loco.adhesiveMass = 1e9;
    loco.locoLength = 100;
    loco.unitCount = 1;
    loco.multipleUnit = true;
    // Sets bits 0 to 9, as many as there are category numbers from 0 to 9.
    loco.categoryMask = 0x3FF;
    return loco;
}

// The mass is in kg. The lengthClass is not derived from the length, so a caller that needs a
// particular class sets it afterwards.
TrainData Train(std::uint8_t category, double mass, double length, std::int16_t maxSpeed) {
    TrainData train;
    train.category = category;
    train.mass = mass;
    train.length = length;
    train.maxSpeed = maxSpeed;
    train.trainNumber = 4711;
    return train;
}

}  // namespace timetable_fixture
