// Stops, platforms and tracks of a new route.
#include <cmath>

#include "generator/generator.h"

namespace {

// Builds the stop layout of a route and derives platforms and tracks from it. GenerateStations
// repeats whole random layouts until the END station fits, and leaves stop flags and kinds on the
// points. PlacePlatforms and GenerateTracks read these records, so they must run after it.
constexpr int lastStopPoint = 1990;  // the END station lies here at the latest
constexpr int stopSpacing = 32;      // stops lie at least this many points apart
// After this many failed draws a search takes a fixed place behind the previous stop, which keeps
// the loops from running on without end.
constexpr int searchTries = 25;

// Trunc of a real to a point number.
int TruncPoint(double x) {
    return static_cast<int>(std::trunc(x));
}

// One pass of the layout; false when the END station fell beyond point 1990.
bool LayOutStops(Route& route, int stationCount, RouteType routeType, double w,
                 RandomSource& random) {
    // Wipes whatever a failed pass left behind. Scenery goes too, so structures have to be
    // generated after the stops.
    for (int i = 1; i <= routePoints; ++i) {
        route[i].stationKind = 0;
        route[i].scenery = 0;
        route[i].station = false;
        route[i].halt = false;
    }
    route[20].stationKind = startStation;
    route[20].station = true;
    int prev = 20;

    // The slot is the planned number of the next stop; starting at 2 leaves out the first one.
    int slot = random.Random() < 0.5 ? 1 : 2;
    // Another intermediate stop needs room for itself and the END station behind it.
    while (slot < stationCount && prev + 2 * stopSpacing <= lastStopPoint) {
        int tries = 0, p = 0;
        do {
            ++tries;
            // The place varies over one whole spacing: with w = 100, slot 2 and a draw of 0.5 it
            // is point 125.
            p = TruncPoint(w * (slot - 1.25 + random.Random()));
            // This place always passes the test below, since the outer loop guarantees 64 points
            // up to the last stop point.
            if (tries > searchTries) p = prev + stopSpacing + random.Random(12);
        } while (!(p > prev + stopSpacing - 1 && p <= lastStopPoint));

        std::uint8_t kind = 0;
        // On an ordinary line the first test takes no draw. From slot 2 on, a stop becomes an
        // intermediate station with chance 0.6 there, and 0.3 * 0.6 = 0.18 on the other two route
        // types.
        if ((routeType == highSpeedLine || routeType == sBahnLine) && random.Random() < 0.7)
            kind = 0;
        else if (random.Random() < 0.4)
            kind = 0;
        else
            kind = slot < 2 ? 0 : intermediateStation;
        route[p].stationKind = kind;

        // Exactly one of the two flags is set. A high-speed line gets no halts, yet its draw is
        // still taken when the kind is 0.
        if (routeType != sBahnLine && kind != 0)
            route[p].station = true;
        else if (random.Random() < 0.7 && routeType != highSpeedLine)
            route[p].halt = true;
        else
            route[p].station = true;

        prev = p;
        // When the slot stays, the next stop is searched in the same range again, so the number of
        // stops can differ from stationCount. A forced place always moves on.
        if (random.Random() < 0.66 || tries > searchTries) ++slot;
    }

    int tries = 0, p = 0;
    do {
        ++tries;
        p = TruncPoint(w * (slot - 1.25 + 0.5 * random.Random()));
        if (p > lastStopPoint) p = lastStopPoint;
        // May lie beyond the last stop point, which ends the search and makes the pass fail:
        // behind a stop at 1970 it gives 2002, and the caller starts again.
        if (tries > searchTries) p = prev + stopSpacing;
    } while (!(p > prev + stopSpacing - 1));
    route[p].stationKind = endStation;
    route[p].station = true;
    return p <= lastStopPoint;
}

// Track slot `slot` present on `from` and the points after it with these offsets.
template <std::size_t N>
void LayTrack(Route& route, int from, int slot, const std::int8_t (&offsets)[N]) {
    // Only adds track; where two pieces overlap, the later call decides the offset.
    for (std::size_t k = 0; k < N; ++k) {
        RoutePoint& point = route[from + static_cast<int>(k)];
        point.trackPresent[slot] = true;
        point.trackOffset[slot] = offsets[k];
    }
}

// For a station at s the entry covers s - 15 to s - 12, the siding s - 12 to s + 7 and the exit s
// + 7 to s + 10. The pieces share their joining point, so their end offsets must agree.
constexpr std::int8_t entryC[] = {2, 1, -1, -2}, entryD[] = {-2, -1, 1, 2};
constexpr std::int8_t exitD[] = {2, 1, -1, -2}, exitC[] = {-2, -1, 1, 2};
constexpr std::int8_t sidingC[] = {-2,  -3,  -5,  -7,  -9,  -10, -10, -10, -10, -10,
                                   -10, -10, -10, -10, -10, -9,  -7,  -5,  -3,  -2};
constexpr std::int8_t sidingD[] = {2,  3,  5,  7,  9,  10, 10, 10, 10, 10,
                                   10, 10, 10, 10, 10, 9,  7,  5,  3,  2};

}  // namespace

bool GenerateStations(Route& route, std::int16_t routeLength, std::int16_t stationCount,
                      RouteType routeType, RandomSource& random) {
    // At least two stops also keeps the division below from dividing by zero.
    if (stationCount < 2 || routeLength < stopSpacing || routeLength > lastStopPoint - 20)
        return false;
    // The mean distance between stops: 600 points with 4 stops give 200.
    const double w = static_cast<double>(routeLength) / (stationCount - 1);
    while (!LayOutStops(route, stationCount, routeType, w, random)) {
    }
    return true;
}

void PlacePlatforms(Route& route, bool setSides, RandomSource& random) {
    for (int i = 7; i <= 2030; ++i) {
        route[i].platform = 0;
        // Drawn for every point, used or not, so the number of draws depends on neither the stops
        // nor setSides.
        const bool side = random.Random() < 0.5;
        // Marks only points already cleared by this ascending loop, so the marks survive.
        if (route[i].station && route[i].stationKind > 0)
            for (int k = i - 6; k <= i; ++k) route[k].platform = 1;
        if (route[i].halt)
            for (int k = i - 5; k <= i - 1; ++k) route[k].platform = 1;
        if (setSides) route[i].platformSide = side;
    }
    // Passes the side of the point before a platform along all of it: a platform on 14 to 20 takes
    // the side of 13. This needs ascending order.
    for (int i = 7; i <= 2030; ++i)
        if (route[i].platform != 0) route[i].platformSide = route[i - 1].platformSide;
}

void GenerateTracks(Route& route, RouteType routeType, RandomSource& random) {
    const double p = routeType == highSpeedLine ? 0.77 : 0.65;
    for (int i = 1; i <= 7; ++i) {
        RoutePoint& point = route[i];
        point.trackPresent = {true, true, true, true};
        point.trackOffset = {2, -2, -10, 10};
    }
    // Draws once when the point is a station; true when the draw or the kind lets the track in.
    const auto chosen = [&](int at) {
        // Halts take no draw and get no turnouts. Start and END stations take the draw but ignore
        // its result.
        const RoutePoint& s = route[at];
        if (!s.station) return false;
        const bool drawn = random.Random() < p;
        return drawn || s.stationKind == startStation || s.stationKind == endStation;
    };
    for (int i = 8; i <= 2020; ++i) {
        RoutePoint& point = route[i];
        point.trackPresent[0] = point.trackPresent[1] = true;
        point.trackOffset[0] = 2;
        point.trackOffset[1] = -2;
        if (chosen(i + 15)) LayTrack(route, i, trackC, entryC);
        if (chosen(i + 15)) LayTrack(route, i, trackD, entryD);
        // Needs the track on the point before, normally from the entry. For the start station at
        // 20 this is point 7, where the four fixed tracks take the place of an entry.
        if (chosen(i + 12) && route[i - 1].trackPresent[trackC])
            LayTrack(route, i, trackC, sidingC);
        if (chosen(i + 12) && route[i - 1].trackPresent[trackD])
            LayTrack(route, i, trackD, sidingD);
        // A siding that reaches this point always gets its exit; without one the exit is left to
        // the draw. The draw is taken in both cases.
        if (chosen(i - 7) || (route[i - 7].station && route[i - 1].trackPresent[trackD]))
            LayTrack(route, i, trackD, exitD);
        if (chosen(i - 7) || (route[i - 7].station && route[i - 1].trackPresent[trackC]))
            LayTrack(route, i, trackC, exitC);
    }
}
