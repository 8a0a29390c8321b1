// The shared fixture of the route-operation tests.
#include <sstream>

#include "tests/editor/edit_fixture.h"

// Route points count from 1 and the vector from 0, so route point p lands in points[p - 1]. The
// snapshot holds copies, so later edits of the fixture leave it as it was.
RouteSnapshot Snapshot(const EditFixture& f) {
    RouteSnapshot s;
    for (int i = 1; i <= routePoints; ++i) s.points.push_back(f.route[i]);
    s.names = f.names;
    s.shortNames = f.shortNames;
    return s;
}

std::string Difference(const RouteSnapshot& a, const RouteSnapshot& b) {
    std::ostringstream out;
    int shown = 0;
    // At most eight differing points are listed, so that a change along the whole route still
    // gives a readable message. Equal snapshots give an empty string.
    for (std::size_t i = 0; i < a.points.size() && i < b.points.size() && shown < 8; ++i)
        if (!(a.points[i] == b.points[i])) {
            // Turns the vector index back into the route's own numbering: index 299 is reported as
            // point 300.
            out << " point " << i + 1;
            ++shown;
        }
    if (a.names != b.names) out << " section names";
    if (a.shortNames != b.shortNames) out << " short names";
    return out.str();
}

void LayEmptyRoute(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        p.lineSpeed = i <= 22 ? 80 : 160;
        p.trackPresent[0] = p.trackPresent[1] = true;
        p.trackOffset[0] = 2;
        p.trackOffset[1] = -2;
    }
    route[1993].mainSignal = true;
}

void LayOwnRoute(EditFixture& f, int end) {
    LayEmptyRoute(f.route);
    LayStationTracks(f.route, 20, startStation);
    // The END station goes in after the line and the start station's tracks, and the pass runs
    // last so that it sees the finished layout.
    PlaceStation(f.tools, f.route, f.names, f.shortNames, end, endStation);
    f.Normalize();
}

void GenerateRoute(EditFixture& f, int routeType, int length, int stations) {
    Route& route = f.route;
    RandomSource& random = f.random;
    const auto type = static_cast<RouteType>(routeType);
    GenerateStations(route, static_cast<std::int16_t>(length), static_cast<std::int16_t>(stations),
                     type, random);
    PlacePlatforms(route, true, random);
    GenerateTracks(route, type, random);
    // One random number is drawn at each of the 1921 points, whether or not a single track is
    // tried there. About 630 points fall below 0.33. All steps share one generator, so adding,
    // dropping or moving a draw changes everything generated after it.
    for (int i = 30; i <= 1950; ++i)
        if (random.Random() < 0.33) MakeSingleTrack(f.tools, route, f.shortNames, i, true);
    GenerateSignals(route, type, random);
    GenerateLineProfile(route, type, random);
    GenerateBridges(route, random);
    GenerateTunnels(route, random);
    GenerateTreesAndCrossings(route, random);
    NameAllStations(route, f.names, f.shortNames, f.prefixes, f.suffixes, random);
    f.Normalize();
    ScatterTerrain(random, route);
    ScatterLinesideObjects(random, route, 10, 2030, true, true, true);
    route[routePoints].arrivalTime = static_cast<float>(random.Random(360));
    route[routePoints].departureTime = static_cast<float>(random.Random(500));
    PlaceSignalRepeaters(route);
    MarkJunctionSignals(route);
    PlaceBoards(route, f.shortNames);
    SetSignalTypes(route);
    FinishRouteSetup(f.tools, route, f.shortNames, 'N');
}
