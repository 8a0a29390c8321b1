// Route points and the route: 2040 points 50 m apart, numbered from 1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/numbers.h"
#include "platform/text.h"

inline constexpr int routePoints = 2040;
inline constexpr int routePointBytes = 59;    // bytes of one point in the route-point file
inline constexpr int startStationPoint = 20;  // the start station's stop record

// The point at `metres` along the line: points lie 50 m apart, point i at 50 i m.
inline int PointAt(double metres) {
    return Trunc(metres * 0.02);
}

// Track slots of a point (the indices of trackPresent and trackOffset).
enum TrackSlot : int {
    trackMain1 = 0,  // main track 1, right
    trackMain2 = 1,  // main track 2, left
    trackC = 2,      // track C, left of a station
    trackD = 3       // track D, right of a station
};
inline constexpr int trackSlots = 4;

// Scenery codes of the feature byte's high nibble.
enum Scenery : std::uint8_t {
    sceneryNone = 0,
    treeRight = 1,
    treeLeft = 2,
    treesBoth = 3,
    levelCrossing = 4,
    bridge = 5,
    tunnelPortal = 6,
    tunnel = 7
};
// Station kinds of a stop record.
inline constexpr std::uint8_t passingStation = 0, startStation = 1, intermediateStation = 2,
                              endStation = 9;

// One point of the route. The fields are the 59 stored bytes (see EncodeRoutePoint), held as
// their own types; run-time fields are written by the simulator's set-up and drive.
struct RoutePoint {
    std::int8_t curvature = 0;      // 10000 / radius in m, positive right
    std::int8_t gradient = 0;       // per mille, uphill positive
    std::uint8_t stationKind = 0;   // 0..15, low nibble of the feature byte
    std::uint8_t scenery = 0;       // 0..15, high nibble of the feature byte
    std::uint8_t lineSpeed = 0;     // km/h, main tracks
    std::uint8_t turnoutSpeed = 0;  // km/h, over turnouts and on tracks C and D
    std::uint8_t trackUsed = 0;     // run-time: 0..3
    std::uint8_t trackSpeed = 0;    // run-time: km/h in force
    std::uint8_t terrain = 0;       // tens left level, units right level
    std::uint8_t platform = 0;      // 0..15, low nibble of byte 8
    bool linesideLeft = false;      // bit 4 of byte 8
    bool linesideRight = false;     // bit 5 of byte 8
    bool lzb = false;
    bool magnetMark = false;  // run-time
    bool stopHere = false;    // run-time
    bool station = false;
    bool crossoverMark = false;
    bool halt = false;
    bool platformSide = false;  // false right, true left
    float planTime = 0;         // run-time, s of day; point 2040: versionMark
    float signalClearTime = 0;  // run-time, s of day
    float arrivalTime = 0;      // run-time, s of day; point 2040: startCourse
    float departureTime = 0;    // run-time, s; point 2040: lowestHeight
    bool mainSignal = false;
    bool distantSignal = false;
    std::uint8_t distantDistance = 0;  // points to the main signal
    std::uint8_t signalState = 0;      // file: signal type; drive: aspect 1 stop 2 caution 3 clear
    bool speedAnnouncer = false;
    Text<3> announcerText = Text<3>(" ");
    bool speedIndicator = false;
    Text<3> indicatorText = Text<3>(" ");
    bool board = false;
    Text<3> boardText = Text<3>(" ");
    std::array<bool, 4> trackPresent{};        // main 1 (right), main 2 (left), C, D
    std::array<std::int8_t, 4> trackOffset{};  // m, positive right

    // Bytes 3 and 4 as an array indexed by track div 2.
    std::uint8_t SpeedOfTrack(int track) const { return track / 2 == 0 ? lineSpeed : turnoutSpeed; }
    bool IsStop() const { return station || halt; }

    friend bool operator==(const RoutePoint&, const RoutePoint&) = default;
};

// The 59 stored bytes of a point, field by field (little-endian, singles IEEE, a text as its
// length byte and 3 characters with the bytes behind the length written as 0).
void EncodeRoutePoint(const RoutePoint& point, std::uint8_t* bytes);
// Reads the 59 bytes; text lengths above 3 are clamped.
RoutePoint DecodeRoutePoint(const std::uint8_t* bytes);

// The 2040 points, numbered 1..2040, held by value. Access outside 1..2040 is safe: it reads a
// fresh point and writes go to a scratch point that is reset at the next such access.
class Route {
public:
    Route();
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;
    // Takes the other's points; the other is left with fresh points.
    Route(Route&& other);
    Route& operator=(Route&& other);

    RoutePoint& operator[](int i) { return Valid(i) ? (*points)[i - 1] : Fresh(); }
    const RoutePoint& operator[](int i) const { return Valid(i) ? (*points)[i - 1] : Fresh(); }
    static bool Valid(int i) { return i >= 1 && i <= routePoints; }

    // Point 2040's route-wide values.
    float VersionMark() const { return (*points)[routePoints - 1].planTime; }
    float StartCourse() const { return (*points)[routePoints - 1].arrivalTime; }
    float LowestHeight() const { return (*points)[routePoints - 1].departureTime; }

    // The first point with station kind 9 (END), searched from point 21 up to point 1990;
    // 0 when there is none.
    int EndStation() const;

    void ResetAll();  // every point as a new one

private:
    RoutePoint& Fresh() const;                                    // the scratch point, reset
    std::unique_ptr<std::array<RoutePoint, routePoints>> points;  // point i at [i - 1]
    mutable RoutePoint scratch;
};

// A stop on its stop record k: the point of its name board (short name), its section (long
// name), and the head point of a train of length class 1..4 that stops there.
constexpr int StopNamePoint(int k) {
    return k - 3;
}
constexpr int StopSection(int k) {
    return (k - 3) / 10;
}
constexpr int StopHeadPoint(int k, int lengthClass) {
    return k - 4 + lengthClass;
}

// Allocates the route: every point new.
void AllocateRoute(Route& route);
// Releases the route: every point back to its initial state.
void ReleaseRoute(Route& route);
