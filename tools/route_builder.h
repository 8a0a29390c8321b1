// A small fluent builder of valid routes in memory, for the sample-route tool and the tests.
//
// The caller lays out what a route designer decides: stops, block signals, speeds, curves,
// gradients, structures, scenery and names. Build() then hands the route to the editor's route
// operations: the consistency pass derives the station and turnout signals, crossover marks,
// distant signals, turnout speeds per signal block, LZB on fast line, tunnel terrain,
// platforms, trackside boards, junction signals and signal types; block signals are set where
// the editor lets them stand; the fix-up completes the END area behind the END station.
//
// Points are route points 1..2040; a stop is given by its stop record k (its name board stands
// at k - 3). Calls outside the route are ignored point by point.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/route.h"
#include "common/route_names.h"
#include "routefiles/route_set.h"

// The turnout tracks of a station: entry and exit crossovers between the two main tracks,
// and the passing sidings on track C (left) and D (right), each behind its crossover.
struct StationTracks {
    bool crossovers = true;
    bool sidingC = false;
    bool sidingD = false;
    int turnoutSpeed = 40;      // km/h over the station's turnouts, 30..100
    bool platformLeft = false;  // side of the platform
};

class RouteBuilder {
public:
    // A fresh route: double track at 80 km/h everywhere, straight and level, no stops.
    RouteBuilder();
    ~RouteBuilder();

    // Route-wide values. Names are UTF-8 and converted to code page 437 (cut to capacity).
    RouteBuilder& Name(std::string_view utf8);
    RouteBuilder& Electrified(bool electrified);
    RouteBuilder& Signals(std::uint8_t signalSystem);
    RouteBuilder& StartCourse(double degrees);  // point 2040, 0..359.99
    RouteBuilder& LowestHeight(double metres);  // point 2040, 0..1999

    // Stops. The long and short names go into the section names of the stop's name point (and
    // of the neighbouring sections its boards fall in); an empty short name leaves the boards
    // their standard texts ("ZBf", "Hp", ...).
    // The start station at point 20, with crossovers and sidings on both sides.
    RouteBuilder& StartStation(std::string_view name, std::string_view shortName,
                               bool platformLeft = false);
    // An intermediate station (kind 2) or a passing station (kind 0, no platform).
    RouteBuilder& Station(int k, std::string_view name, std::string_view shortName,
                          StationTracks tracks = {});
    RouteBuilder& PassingStation(int k, std::string_view name, std::string_view shortName,
                                 StationTracks tracks = {});
    RouteBuilder& Halt(int k, std::string_view name, std::string_view shortName,
                       bool platformLeft = false);
    // The END station (kind 9, at most point 1990) with all its tracks; behind it the line runs
    // on as double track at 160 km/h with a main signal at point 1993.
    RouteBuilder& EndStation(int k, std::string_view name, std::string_view shortName,
                             StationTracks tracks = {true, true, true, 40, false});

    // A block signal on the open line (station and turnout signals are derived).
    RouteBuilder& MainSignal(int p);
    // Block signals on from..to, about `spacing` points apart, each on the first point from its
    // place on where a signal may stand: not within 9 points of another main signal, nor in the
    // windows of stations (other than their own entry and exit signals) and halts.
    RouteBuilder& BlockSignals(int from, int to, int spacing);
    // Single track on from..to (main track 2 removed), with crossovers merging it at both ends.
    RouteBuilder& SingleTrack(int from, int to);

    // Line profile.
    RouteBuilder& Speed(int from, int to, int kmh);
    // Curvature c (10000 / radius) on from..to, joined to the line before and after by ramps
    // that change by at most the step its strength allows per point.
    RouteBuilder& Curve(int from, int to, int curvature);
    // Gradient in per mille on from..to, joined by ramps of 2 per mille per point.
    RouteBuilder& Gradient(int from, int to, int perMille);
    RouteBuilder& Lzb(int from, int to);

    // Structures and scenery.
    RouteBuilder& Tunnel(int from, int to);  // portal at from, tunnel on from + 1 .. to
    RouteBuilder& Bridge(int from, int to);
    RouteBuilder& LevelCrossing(int p);
    RouteBuilder& Trees(int from, int to, Scenery trees);          // treeRight, treeLeft, treesBoth
    RouteBuilder& Terrain(int from, int to, int left, int right);  // levels 0..9
    RouteBuilder& Buildings(int from, int to, bool left, bool right);

    // A section name (and short name) for the section of point p (p div 10).
    RouteBuilder& SectionName(int p, std::string_view name, std::string_view shortName = "");

    // Derives everything dependent and returns the route set, which stays owned by the builder.
    // Build may be called again after further changes.
    RouteSet& Build();

    // The route set as laid so far (before Build: nothing derived yet).
    RouteSet& Set() { return *set; }

private:
    struct Stop {
        int k;
        int turnoutSpeed;  // km/h over its turnouts
        bool platformLeft;
    };
    RouteBuilder& AddStation(int k, std::uint8_t kind, std::string_view name,
                             std::string_view shortName, const StationTracks& tracks);
    void NameStop(int k, std::string_view name, std::string_view shortName);

    struct Tools;
    std::unique_ptr<RouteSet> set;
    std::unique_ptr<Tools> tools;
    std::vector<bool> blockSignals;  // [1..2040] main signals given by the caller
    std::vector<Stop> stops;
    struct BlockSignalRun {
        int from, to, spacing;
    };
    std::vector<BlockSignalRun> blockSignalRuns;
};
