// The cab view, row by row from far to near.
#include "cabview/cab_view.h"

#include <algorithm>
#include <array>

#include "cabview/cab_signals.h"
#include "cabview/polygon_clip.h"
#include "cabview/scene_painters.h"
#include "common/graphics_start.h"
#include "common/pages.h"
#include "driving/loco.h"

namespace {

// What the steps of one row read: the rows l (far edge) and l - 1 (near edge), their scales,
// and the route around J = head + l.
struct Band {
    // The row members refer into the caller's geometry table, so a Band must not outlive it.
    const Route& route;
    const ViewRowGeometry& far;
    const ViewRowGeometry& near;
    double hs, vs, hsNear, vsNear;
    int j;

    // n counts from the far row's point: At(0) belongs to the far row, At(-1) to the near one, and
    // positive n lies beyond the band.
    const RoutePoint& At(int n) const { return route[j + n]; }
    int SceneryAt(int n) const { return At(n).scenery; }
    bool Bridge(int n) const { return SceneryAt(n) == bridge; }
    bool Tunnel(int n) const { return SceneryAt(n) == tunnel; }
    bool Crossing(int n) const { return SceneryAt(n) == levelCrossing; }
    bool Platform(int n) const { return At(n).platform != 0; }
    bool Stop(int n) const { return At(n).IsStop(); }
    bool Station(int n) const { return At(n).station; }

    // Side point 0 stands for the rail level of the whole row.
    int YFar() const { return far.sides[0].y; }
    int YNear() const { return near.sides[0].y; }
    // The y h metres above rail level on the far and the near row.
    int AboveFar(double h) const { return ToScreen(YFar() - h * vs); }
    // Uses the near row's own scale, so a line from AboveFar(h) to AboveNear(h) follows one height
    // in perspective.
    int AboveNear(double h) const { return ToScreen(YNear() - h * vsNear); }
};

void Fill(Graphics& graphics, std::span<const Point> polygon) {
    graphics.FillPoly(static_cast<int>(polygon.size()), polygon.data());
}

// The sum is formed in 64 bits and halved towards zero: rails at 101 and 104 give 102.
int Centre(const ViewRowGeometry& row, int t) {
    return int((std::int64_t(row.rails[2 * t].x) + row.rails[2 * t + 1].x) / 2);
}

// The station building stands at rows whose points and neighbours have a platform, clear of
// level crossings, bridges and tunnels around its stop.
bool StationBuildingHere(const Band& b) {
    if (!b.Platform(-1) || !b.Platform(0) || !b.Platform(1)) return false;
    // Relies on the order of the scenery codes: level crossing and everything numbered above it
    // count as structures.
    const auto structure = [&](int n) { return b.SceneryAt(n) >= levelCrossing; };
    // Both tests cover the same three points before the stop. For a stop at point 40, the band at
    // 37 and the band at 38 each check 37, 38 and 39, so one structure suppresses the building in
    // both.
    if (b.Stop(3) && (structure(0) || structure(1) || structure(2))) return false;
    if (b.Stop(2) && (structure(-1) || structure(0) || structure(1))) return false;
    return true;
}

void DrawPortal(Graphics& graphics, const Band& b) {
    const ViewRowGeometry& row = b.far;
    const int top = row.mastTopY;
    const int yR = b.YFar();
    const int left = row.sides[2].x, right = row.sides[3].x;
    // The hill rises 12 m above the mast-top line if the tunnel is still there two points on, else
    // 3 m. With the line at y 50 and 4 pixels per metre, that is y 2 or 38.
    const int hillTop = std::max(0, ToScreen(top - (b.Tunnel(2) ? 12 : 3) * b.vs));
    SolidBar(graphics, 5, 0, hillTop, 640, std::max(0, top));
    const int lintelTop = ToScreen(top - 2 * b.vs);
    const int outerLeft = ToScreen(left - 5 * b.hs), outerRight = ToScreen(right + 5 * b.hs);
    // Ground colour fills the space outside the 5 m wide portal walls, needed only while a wall's
    // outer edge is still inside the drawing width.
    if (left - 5 * b.hs > 0) SolidBar(graphics, 5, outerLeft, lintelTop, 0, yR);
    if (right + 5 * b.hs < 640) SolidBar(graphics, 5, 640, lintelTop, outerRight, yR);
    graphics.SetFillStyle(FillStyle::Solid, 11);
    graphics.Bar(outerRight, top, right, yR);
    graphics.Bar(left, top, outerLeft, yR);
    graphics.Bar(outerLeft, lintelTop, outerRight, top);
    // The bevels take the wall colour 11 and are drawn over the opening's corners after the walls
    // and lintel.
    if (b.Tunnel(2) && !b.Platform(-1))
        DrawTunnelBevels(graphics, row.sides[2], row.sides[3], row.wireY, top, b.hs, b.vs, 11);
}

void DrawTunnelInterior(Graphics& graphics, const Band& b, int l) {
    const ViewRowGeometry &far = b.far, &near = b.near;
    // A platform at the near point turns the walls and floor from black to colour 15;
    // DrawTunnelCeiling chooses by the same test, so the two must agree.
    graphics.SetFillStyle(FillStyle::Solid, b.Platform(-1) ? 15 : 0);
    if (l > 1) {
        graphics.Bar(near.sides[3].x, near.mastTopY, far.sides[3].x, b.YNear());
        graphics.Bar(far.sides[2].x, near.mastTopY, near.sides[2].x, b.YNear());
    } else {
        // On the nearest band the walls run on to the edges of the drawing width instead of
        // stopping at row 0's side points, so no gap opens beside the train.
        graphics.Bar(640, near.mastTopY, far.sides[3].x, b.YNear());
        graphics.Bar(far.sides[2].x, near.mastTopY, 0, b.YNear());
    }
    graphics.Bar(near.sides[2].x, b.YNear(), far.sides[3].x, b.YFar());
    // Needs a tunnel at the near point as well, so the band just behind a portal gets no black
    // bevels.
    if (b.Tunnel(-1) && !b.Platform(-1))
        DrawTunnelBevels(graphics, far.sides[2], far.sides[3], far.wireY, far.mastTopY, b.hs, b.vs,
                         0);
}

// Banks rising at 45 degrees from the edges of the track bed at the far row.
void DrawEmbankmentsAtRow(Graphics& graphics, const Band& b) {
    graphics.SetColor(colourGrass);
    graphics.SetFillStyle(FillStyle::Solid, colourGrass);
    // The decimal digits of terrain hold the banks, units for the right and tens for the left, at
    // 2 m per step: 34 means 8 m on the right and 6 m on the left.
    const RoutePoint& point = b.At(0);
    const int yR = b.YFar();
    const Point right = b.far.sides[3], left = b.far.sides[2];
    if (const int h = 2 * (point.terrain % 10); h > 0) {
        // Run and rise are the same number of metres, h, each with its own scale, which gives the
        // 45 degrees.
        std::array<Point, 3> bank = {
            {right, {ToScreen(right.x + h * b.hs), ToScreen(yR - h * b.vs)}, {0, yR}}};
        bank[2].x = bank[1].x;
        // A crest beyond x 514, just outside the view, is clipped back; a nearer one is continued
        // as a level bar to that edge, so the hill does not end in mid-view.
        if (bank[1].x > 514)
            ClipEdgeToRight(bank);
        else
            graphics.Bar(bank[1].x, bank[1].y, 514, yR);
        // Once the edge of the track bed has left the view, the slope cannot be seen and is
        // skipped.
        if (right.x < cabViewWidth) Fill(graphics, bank);
    }
    if (const int h = 2 * (point.terrain / 10 % 10); h > 0) {
        std::array<Point, 3> bank = {
            {left, {ToScreen(left.x - h * b.hs), ToScreen(yR - h * b.vs)}, {0, yR}}};
        bank[2].x = bank[1].x;
        // Mirror image of the right bank, with -4 as the outer limit.
        if (bank[1].x < -4)
            ClipEdgeToLeft(bank);
        else
            graphics.Bar(-4, bank[1].y, bank[1].x, yR);
        if (left.x > 0) Fill(graphics, bank);
    }
}

void DrawMastsAndCatenary(Graphics& graphics, const Band& b, int l, bool electrified) {
    const RoutePoint& point = b.At(0);
    const ViewRowGeometry& row = b.far;
    const auto& present = point.trackPresent;
    const int top = row.mastTopY, yR = b.YFar(), wire = row.wireY;
    // A post reaches 0.11 m left and 0.09 m right of its side point; at 20 pixels per metre both
    // round to 2 pixels.
    const int a = -ToScreen(0.11 * b.hs), c = ToScreen(0.09 * b.hs);
    const bool signal = point.signalState != 0;
    // Without electrification, masts still stand where they have to carry something: a speed sign,
    // a crossover sign or a signal beside main track 1.
    const bool masts =
        electrified ||
        ((point.speedIndicator || point.speedAnnouncer) && (!signal || present[0])) ||
        point.crossoverMark || (signal && present[0]);
    graphics.SetColor(colourBlack);
    graphics.SetFillStyle(FillStyle::Solid, 0);
    const auto post = [&](int x) { graphics.Bar(AddScreen(x, a), top, AddScreen(x, c), yR); };
    // Boards and signals get posts of their own at the inner side points, even if no masts follow.
    if (point.board || signal) {
        if (present[0]) post(row.sides[0].x);
        if (present[1]) post(row.sides[1].x);
    }
    if (!masts) return;
    if (present[1] || present[2] || present[3]) post(row.sides[2].x);
    if (present[0] || present[2] || present[3] || signal) post(row.sides[3].x);
    // Wires are drawn on the four nearest bands alone; a crossover sign brings the cross-span even
    // on a line without electrification.
    if (!(electrified || point.crossoverMark) || l >= 5) return;
    graphics.SetColor(b.Tunnel(1) ? 10 : 0);
    const int left = row.sides[2].x, right = row.sides[3].x;
    if (present[2] || present[3]) {
        // A cross-span over all tracks.
        const int x1 = present[0] ? row.rails[0].x : row.rails[6].x;
        const int x2 = present[1] ? row.rails[3].x : row.rails[5].x;
        graphics.Line(right, top, x1, wire);
        graphics.Line(x1, wire, left, wire);
        graphics.Line(left, top, x2, wire);
        graphics.Line(x2, wire, right, wire);
    } else if (electrified) {
        // Cantilevers from the masts over each main track.
        if (present[0]) {
            const int s0 = row.sides[0].x;
            // Three strokes make a cantilever: along the top to the track centre, slanting back to
            // the mast at wire height, then out to the far rail.
            graphics.Line(s0, top, Centre(row, 0), top);
            graphics.Line(Centre(row, 0), top, s0, wire);
            graphics.Line(s0, wire, row.rails[0].x, wire);
        }
        if (present[1]) {
            graphics.Line(left, top, Centre(row, 1), top);
            graphics.Line(Centre(row, 1), top, left, wire);
            graphics.Line(left, wire, row.rails[3].x, wire);
        }
    }
    graphics.SetColor(colourBlack);
}

void DrawBridgeEnds(Graphics& graphics, const Band& b) {
    const ViewRowGeometry &far = b.far, &near = b.near;
    graphics.SetColor(11);
    if (b.Bridge(1) && !b.Bridge(0)) {
        // The opening under the bridge beyond this row, and its abutment wings.
        const int deep = ToScreen(b.YFar() + 6.9 * b.vs);
        SolidBar(graphics, 0, far.sides[3].x, b.YFar(), far.sides[2].x, deep);
        graphics.SetFillStyle(FillStyle::Solid, 11);
        for (int s : {2, 3}) {
            const std::array<Point, 3> wing = {
                {{far.sides[s].x, b.YFar()}, {far.sides[s].x, deep}, {near.sides[s].x, b.YNear()}}};
            Fill(graphics, wing);
        }
    }
    // The other end of the bridge, with the near point on it and the far one off it: the wings now
    // hang from the near row and taper to the far row.
    if (b.Bridge(-1) && !b.Bridge(0)) {
        const int deep = ToScreen(b.YNear() + 6.9 * b.vsNear);
        graphics.SetFillStyle(FillStyle::Solid, 11);
        for (int s : {2, 3}) {
            const std::array<Point, 3> wing = {{{near.sides[s].x, b.YNear()},
                                                {near.sides[s].x, deep},
                                                {far.sides[s].x, b.YFar()}}};
            Fill(graphics, wing);
        }
        SolidBar(graphics, 0, near.sides[3].x, b.YNear(), near.sides[2].x, deep);
    }
}

void DrawTrackBed(Graphics& graphics, const Band& b, int l) {
    graphics.SetColor(9);
    graphics.SetFillStyle(FillStyle::Solid, 9);
    std::array<Point, 4> bed = {{{b.far.sides[3].x, b.YFar()},
                                 {b.near.sides[3].x, b.YNear()},
                                 {b.near.sides[2].x, b.YNear()},
                                 {b.far.sides[2].x, b.YFar()}}};
    // The near edge of the first band is row 0, at the train's head, and can fall far below the
    // view; the quad is clipped before it is filled.
    if (l == 1) ClipQuadToBottom(bed);
    // y 145 is the last line of the view, so a bed starting lower is invisible.
    if (b.YFar() < 146) Fill(graphics, bed);
}

void DrawTunnelCeiling(Graphics& graphics, const Band& b) {
    const ViewRowGeometry &far = b.far, &near = b.near;
    const bool lit = b.Platform(-1);
    graphics.SetColor(lit ? 15 : 0);
    // The ceiling is the strip between the two rows' mast-top lines, at the height where the walls
    // of DrawTunnelInterior begin.
    SolidBar(graphics, lit ? 15 : 0, near.sides[2].x, near.mastTopY, far.sides[3].x, far.mastTopY);
    // A dark tunnel needs no outlines; a lit one gets black lines where the walls meet floor and
    // ceiling.
    if (!lit) return;
    graphics.SetColor(colourBlack);
    for (int s : {3, 2}) {
        graphics.Line(near.sides[s].x, b.YNear(), far.sides[s].x, b.YFar());
        graphics.Line(near.sides[s].x, near.mastTopY, far.sides[s].x, far.mastTopY);
    }
}

// Four lines along both outer edges at 0.3, 0.6, 0.9 and 1.2 m, coloured by `colourOf`(k).
template <class ColourOf>
void DrawEdgeStripes(Graphics& graphics, const Band& b, ColourOf colourOf) {
    for (int s : {2, 3}) {
        for (int k = 1; k <= 4; ++k) {
            graphics.SetColor(colourOf(k));
            graphics.Line(b.far.sides[s].x, b.AboveFar(0.3 * k), b.near.sides[s].x,
                          b.AboveNear(0.3 * k));
        }
    }
}

void DrawRailsAndWires(Graphics& graphics, const Band& b, int l, bool electrified) {
    graphics.SetColor(b.Tunnel(0) ? 10 : 0);
    const RoutePoint &point = b.At(0), &before = b.At(-1);
    for (int t = 0; t < 4; ++t) {
        // The track must be present at both ends, because an absent track's rails keep coordinates
        // from an earlier pass and would send the line to a stale place.
        if (!point.trackPresent[t] || !before.trackPresent[t]) continue;
        for (int r = 2 * t; r <= 2 * t + 1; ++r)
            graphics.Line(b.far.rails[r].x, b.far.rails[r].y, b.near.rails[r].x, b.near.rails[r].y);
        if (l < 5 && electrified)
            graphics.Line(Centre(b.far, t), b.far.wireY, Centre(b.near, t), b.near.wireY);
    }
}

void DrawRailings(Graphics& graphics, const Band& b) {
    // The rails of the railing are the four stripes; the loop below adds end posts from 1.2 m, the
    // top stripe, down to rail level.
    DrawEdgeStripes(graphics, b, [](int) { return 10; });
    for (int s : {2, 3}) {
        graphics.Line(b.far.sides[s].x, b.AboveFar(0.3 * 4), b.far.sides[s].x, b.YFar());
        graphics.Line(b.near.sides[s].x, b.AboveNear(0.3 * 4), b.near.sides[s].x, b.YNear());
    }
}

// Banks between the far and the near row.
void DrawEmbankmentsBetweenRows(Graphics& graphics, const Band& b) {
    graphics.SetColor(colourGrass);
    graphics.SetFillStyle(FillStyle::Solid, colourGrass);
    const int yFar = b.YFar(), yNear = b.YNear();
    for (int side : {3, 2}) {
        const bool right = side == 3;
        const auto digit = [&](int n) {
            const int terrain = b.At(n).terrain;
            return 2 * (right ? terrain % 10 : terrain / 10 % 10);
        };
        const int h = digit(0), hNear = digit(-1);
        // If only one end has a bank, the quad is still drawn and tapers to nothing at the other
        // end.
        if (h <= 0 && hNear <= 0) continue;
        const double s = right ? 1 : -1;
        const int x1 = ToScreen(b.far.sides[side].x + s * h * b.hs);
        const int x3 = ToScreen(b.near.sides[side].x + s * hNear * b.hsNear);
        // The face stands upright along the foot line x1 to x3, as far out as the bank is high: an
        // edge at 300 with h = 4 and 5 pixels per metre gives x1 = 320. It joins the crest drawn
        // by DrawEmbankmentsAtRow.
        std::array<Point, 4> bank = {{{x1, yFar},
                                      {x1, ToScreen(yFar - h * b.vs)},
                                      {x3, ToScreen(yNear - hNear * b.vsNear)},
                                      {x3, yNear}}};
        if (right) {
            if (bank[2].x > 514) ClipQuadToRight(bank);
            if (bank[0].x < cabViewWidth) Fill(graphics, bank);
        } else {
            if (bank[2].x < -4) ClipQuadToLeft(bank);
            if (bank[0].x > 0) Fill(graphics, bank);
        }
    }
}

void DrawRain(Graphics& graphics, const Band& b, int l, RandomSource& random) {
    // Drops spread from 5 m above the mast tops to 5 m below the rails, cut to y 0..150.
    const int top = std::max(0, ToScreen(b.far.mastTopY - 5 * b.vs));
    const int bottom = std::min(150, ToScreen(b.YFar() + 5 * b.vs));
    if (bottom <= top) return;  // no room for drops on this row
    // Farther bands get slightly more drops, 91 for l = 1 and 114 for l = 24. Two numbers are
    // drawn per drop, x before y, so changing the count or order alters what later users of the
    // same source receive.
    for (int n = 0; n < l + 90; ++n) {
        const int x = random.Random(cabViewWidth);
        const int y = top + random.Random(bottom - top);
        graphics.PutPixel(x, y, 12);
    }
}

}  // namespace

// Paints far to near, so that nearer things cover farther ones without any depth test. Pass l
// draws the band between rows l and l - 1, and the steps inside a pass depend on their order in
// the same way. Geometry and factors must have been computed for this head.
void DrawCabView(Graphics& graphics, const Route& route, const ViewRowGeometryTable& geometry,
                 const ViewRowFactorTable& factors, const SceneryBytes& scenery, int head,
                 int level, bool blink, bool electrified, std::uint8_t system, double weather,
                 RandomSource& random) {
    // Row 25 joins once the next point is less than 30 m away: at 42 m the view starts with row
    // 24, at 12 m with row 25.
    const int rows = factors[1].distance >= 30 ? 24 : 25;
    const int horizon = AddScreen(geometry[24].wireY, 1);
    // Light rain (0.85) and heavy rain (0.7) both give sky colour 12; clear weather gives 6.
    SolidBar(graphics, weather <= 0.9 ? 12 : 6, 0, 0, 639, horizon);
    SolidBar(graphics, 5, 0, horizon, 639, 150);

    for (int l = rows; l >= 1; --l) {
        const Band b{route,
                     geometry[l],
                     geometry[l - 1],
                     factors[l].horizontalScale,
                     factors[l].verticalScale,
                     factors[l - 1].horizontalScale,
                     factors[l - 1].verticalScale,
                     head + l};
        const RoutePoint& point = b.At(0);
        const int j = b.j;

        // Ground band: covers what farther rows drew below the nearer row's rail level.
        const int underBridge = b.Bridge(-1) ? ToScreen(6.9 * b.vsNear) : 0;
        if (l > 2 && !b.Bridge(0) && !b.Bridge(1))
            SolidBar(graphics, 5, 0, b.YFar(), 639, AddScreen(b.YNear(), underBridge));

        const bool building = StationBuildingHere(b);
        // Nothing farther has been painted behind the first band, so a tunnel or bridge running on
        // past the view needs its background filled in here.
        if (l == rows) {
            const auto inTunnel = [&](int n) {
                return b.SceneryAt(n) == tunnelPortal || b.Tunnel(n);
            };
            if (inTunnel(0) && inTunnel(1))
                SolidBar(graphics, 0, b.far.sides[2].x, b.far.mastTopY, b.far.sides[3].x, b.YFar());
            if (b.Bridge(0) && b.Bridge(1) && b.At(1).gradient == 0)
                SolidBar(graphics, 6, 0, b.YFar(), 640, ToScreen(b.YFar() + 6.9 * b.vs));
        }
        // On the nearest band the portal disappears once its point is within 5 m of the train's
        // head.
        if (point.scenery == tunnelPortal && (l > 1 || factors[1].distance > 5.0))
            DrawPortal(graphics, b);
        if (b.Tunnel(0)) DrawTunnelInterior(graphics, b, l);
        DrawTreesAndBuildings(graphics, route, geometry, scenery, j, l, j % 10, level, b.hs, b.vs);
        if (building && (b.Stop(2) || b.Stop(3)))
            DrawStationStructureFace(graphics, geometry, point.platformSide, l, b.hs, b.hsNear,
                                     b.vs, b.vsNear);
        if (!b.Crossing(0) && !b.Bridge(0) && !b.Tunnel(0) && !b.Crossing(1) && !b.Bridge(1))
            DrawEmbankmentsAtRow(graphics, b);
        // Posts come before the signals and boards, whose screens are then painted over them.
        DrawMastsAndCatenary(graphics, b, l, electrified);
        DrawPlatformLamps(graphics, route, geometry, j, l, b.hs, b.vs);

        // Standing trains need a siding and a platform. For a station at point 50 the front is
        // drawn at point 46 and the sides at 47 to 49; 46 is the nearest and so comes last.
        const bool sidings = point.trackPresent[2] || point.trackPresent[3];
        if (b.Station(4) && sidings && b.Platform(0))
            DrawStandingTrainFront(graphics, route, geometry, b.At(4).stationKind == endStation,
                                   TrackUsed(point), j, l, b.hs, b.vs);
        DrawSignalsAndBoards(graphics, route, geometry, factors, j, l, b.hs, b.vs, blink, system);

        // On a level bridge the strip 6.9 m below the rails takes the clear-sky colour 6.
        if (point.gradient == 0 && (b.Bridge(0) || (b.Bridge(-1) && b.Bridge(1))))
            SolidBar(graphics, 6, 0, ToScreen(b.YFar() + 6.9 * b.vs), 640,
                     ToScreen(b.YNear() + 6.9 * b.vsNear));
        if (l > 2) DrawBridgeEnds(graphics, b);
        if (b.Bridge(1) && !b.Bridge(0) && !b.Bridge(-1))
            SolidBar(graphics, 5, 0, ToScreen(b.YFar() + 7 * b.vs), 640, b.YNear());
        // In a tunnel the floor was already painted by DrawTunnelInterior, so the ceiling takes
        // the place of the track bed.
        if (!b.Tunnel(0))
            DrawTrackBed(graphics, b, l);
        else
            DrawTunnelCeiling(graphics, b);
        // The road covers the track bed just drawn, and the rails follow later so that they stay
        // visible across it.
        if (b.Crossing(0)) {
            SolidBar(graphics, 12, 0, b.YFar(), 640, b.YNear());
            DrawEdgeStripes(graphics, b, [](int k) { return k % 2 == 1 ? 14 : 4; });
        }
        if (building && b.Stop(2))
            DrawStationStructureSpan(graphics, geometry, point.platformSide, l, b.hs, b.hsNear,
                                     b.vs, b.vsNear);
        DrawRailsAndWires(graphics, b, l, electrified);
        // Railings reach one band past the bridge at either end.
        if (b.Bridge(0) || b.Bridge(-1) || b.Bridge(1)) {
            graphics.SetColor(10);
            DrawRailings(graphics, b);
        }
        const auto crossingOrBridge = [&](int n) { return b.Crossing(n) || b.Bridge(n); };
        // Beside crossings, bridges and tunnels the side faces are left out, as they are two
        // points before a stop, where the station building may stand.
        if (!crossingOrBridge(0) && !b.Tunnel(0) && !b.Stop(2) && !crossingOrBridge(-1) &&
            !crossingOrBridge(1))
            DrawEmbankmentsBetweenRows(graphics, b);

        const bool trainsBeside =
            (b.Station(1) || b.Station(2) || b.Station(3)) && sidings && b.Platform(0);
        const bool allTracks = b.At(1).stationKind == endStation ||
                               b.At(2).stationKind == endStation ||
                               b.At(3).stationKind == endStation;
        // Pass 1 comes before the platform slabs, which may cover it; passes 2 and 3 follow and
        // lie over the slabs.
        if (trainsBeside)
            DrawStandingTrainSides(graphics, route, geometry, allTracks, TrackUsed(point), j, l, 1,
                                   b.hs, b.hsNear, b.vs, b.vsNear);
        if (b.Platform(-1))
            DrawPlatformSlabs(graphics, route, geometry, j, l, b.hs, b.hsNear, b.vs, b.vsNear);
        if (trainsBeside) {
            for (int pass = 2; pass <= 3; ++pass)
                DrawStandingTrainSides(graphics, route, geometry, allTracks, TrackUsed(point), j, l,
                                       pass, b.hs, b.hsNear, b.vs, b.vsNear);
        }
        // Rain ends the pass, so its drops lie over this band while nearer bands can still paint
        // over them. Portals and tunnels stay dry.
        if (weather < 0.8 && point.scenery != tunnelPortal && !b.Tunnel(0))
            DrawRain(graphics, b, l, random);
    }
}
