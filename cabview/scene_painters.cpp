// The scene painters of the cab view.
#include "cabview/scene_painters.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "cabview/polygon_clip.h"
#include "driving/loco.h"

namespace {

// The polygon takes the fill style and drawing colour in force, so each painter sets both before
// its first call.
void Fill(Graphics& graphics, std::span<const Point> polygon) {
    graphics.FillPoly(static_cast<int>(polygon.size()), polygon.data());
}

// A quadrilateral that reaches outwards from the track: its far corners are clipped onto the
// line beside the view, and it is filled only when its first corner lies inside.
void FillOutwardQuad(Graphics& graphics, std::array<Point, 4>& quad, bool onLeft) {
    if (onLeft) {
        // Callers put the inner corners at 0 and 1 and the outer ones at 2 and 3. Corners 2 and 3
        // share one x in the quads built here, so testing corner 2 decides for both. A corner at
        // -4 stays, while one at -5 or beyond is put on -5, so clipping never lengthens an edge.
        if (quad[2].x < -4) ClipQuadToLeft(quad);
        if (quad[0].x > 0) Fill(graphics, quad);
    } else {
        if (quad[2].x > 514) ClipQuadToRight(quad);
        if (quad[0].x < cabViewWidth) Fill(graphics, quad);
    }
}

// The same for a triangle whose second corner may lie beyond the line.
void FillOutwardTriangle(Graphics& graphics, std::array<Point, 3>& triangle, bool onLeft) {
    if (onLeft) {
        // Corner 2 keeps its place. In the triangles built here it has the same x as corner 1, so
        // it too lies beyond the line. Both edges leaving corner 0 keep their direction, and the
        // part inside the view looks the same as before clipping.
        if (triangle[1].x < -4) ClipEdgeToLeft(triangle);
        if (triangle[0].x > 0) Fill(graphics, triangle);
    } else {
        if (triangle[1].x > 514) ClipEdgeToRight(triangle);
        if (triangle[0].x < cabViewWidth) Fill(graphics, triangle);
    }
}

int RailLevel(const ViewRowGeometry& row) {
    // One y serves as the ground line of the whole row for buildings, trees and platforms;
    // standing trains use the y of their own rails instead.
    return row.sides[0].y;
}

// One layer of a standing train: half-width beyond the rails, lower and upper height (m), and
// its fill colour.
struct TrainLayer {
    double a, b, c;
    int colour;
};
// The layers run from bottom to top and meet at 0.5 m and 3.7 m, so no gap shows between them.
// DrawStandingTrainFront counts its passes from 0 and DrawStandingTrainSides from 1, so the body
// is pass 1 in the former and pass 2 in the latter.
constexpr std::array<TrainLayer, 3> trainLayers = {
    {{0.4, 0.0, 0.5, 0}, {0.7, 0.5, 3.7, 14}, {0.4, 3.7, 4.1, 14}}};

// Whether a standing train is drawn on track t at point k.
bool TrainOnTrack(const RoutePoint& point, int t, int ownTrack) {
    // Only the presence of the track is asked here; whether trains stand at this point at all is
    // for the caller to decide.
    return t != ownTrack && point.trackPresent[t];
}

}  // namespace

void DrawStationStructureFace(Graphics& graphics, const ViewRowGeometryTable& geometry, bool onLeft,
                              int m, double hs, double /*hsNear*/, double vs, double /*vsNear*/) {
    const ViewRowGeometry& row = geometry[m];
    // The sign makes `out` measure away from the track on either side: with hs = 4, out(3.75) is
    // 185 from an edge at 200 on the left and 315 from an edge at 300 on the right.
    const double s = onLeft ? -1 : 1;
    const int x0 = onLeft ? row.sides[2].x : row.sides[3].x;
    const auto out = [&](double metres) { return ToScreen(x0 + s * metres * hs); };
    const int y66 = row.mastTopY;
    // Screen y grows downwards, so the ridge 4 m above the top line is a subtraction. It stands at
    // 3.75 m, midway between the eaves at 0.25 m and 7.25 m.
    const int ridgeY = ToScreen(y66 - 4 * vs);

    graphics.SetFillStyle(FillStyle::Solid, 11);
    graphics.SetColor(11);
    // The outer half of the gable is a quad whose tip is one pixel high, not a triangle. That
    // gives FillOutwardQuad two edges running outwards, the roof slope and the base line, and it
    // can shorten both.
    std::array<Point, 4> outer = {
        {{out(3.75), y66}, {out(3.75), ridgeY}, {out(7.25), y66 - 1}, {out(7.25), y66}}};
    FillOutwardQuad(graphics, outer, onLeft);
    std::array<Point, 3> inner = {{{out(0.25), y66}, {out(3.75), ridgeY}, {out(3.75), y66}}};
    FillOutwardTriangle(graphics, inner, onLeft);

    graphics.SetFillStyle(FillStyle::Interleave, 12);
    // The wall stands half a metre inside each eave, from 0.75 m to 6.75 m. If its inner edge is
    // in view, its outer edge is limited to the border: on the left, edges at 40 and -20 give a
    // bar from 0 to 40.
    const int innerX = out(0.75);
    if (onLeft) {
        if (innerX > 0) graphics.Bar(std::max(0, out(6.75)), y66, innerX, RailLevel(row));
    } else {
        if (innerX < cabViewWidth)
            graphics.Bar(std::min(cabViewWidth, out(6.75)), y66, innerX, RailLevel(row));
    }
}

void DrawStationStructureSpan(Graphics& graphics, const ViewRowGeometryTable& geometry, bool onLeft,
                              int m, double hs, double hsNear, double vs, double vsNear) {
    // Row m - 1 is read as the near end, so row 0 cannot be the far one.
    assert(m >= 1 && m < cabRows);
    const ViewRowGeometry& far = geometry[m];
    const ViewRowGeometry& near = geometry[m - 1];
    const double s = onLeft ? -1 : 1;
    const int x0Far = onLeft ? far.sides[2].x : far.sides[3].x;
    const int x0Near = onLeft ? near.sides[2].x : near.sides[3].x;
    const auto outFar = [&](double metres) { return ToScreen(x0Far + s * metres * hs); };
    const auto outNear = [&](double metres) { return ToScreen(x0Near + s * metres * hsNear); };

    graphics.SetFillStyle(FillStyle::Solid, 11);
    graphics.SetColor(11);
    // The roof side is an upright strip under the ridge line, 4 m high at both ends. The near
    // corners come last because they are the ones FillOutwardQuad clips; each end uses the scales
    // of its own row.
    std::array<Point, 4> roof = {{{outFar(3.75), far.mastTopY},
                                  {outFar(3.75), ToScreen(far.mastTopY - 4 * vs)},
                                  {outNear(3.75), ToScreen(near.mastTopY - 4 * vsNear)},
                                  {outNear(3.75), near.mastTopY}}};
    FillOutwardQuad(graphics, roof, onLeft);

    graphics.SetFillStyle(FillStyle::Interleave, 12);
    graphics.SetColor(12);
    std::array<Point, 4> wall = {{{outFar(0.75), RailLevel(far)},
                                  {outFar(0.75), far.mastTopY},
                                  {outNear(0.75), near.mastTopY},
                                  {outNear(0.75), RailLevel(near)}}};
    FillOutwardQuad(graphics, wall, onLeft);
}

void DrawStandingTrainFront(Graphics& graphics, const Route& route,
                            const ViewRowGeometryTable& geometry, bool allTracks, int ownTrack,
                            int k, int m, double hs, double vs) {
    const RoutePoint& point = route[k];
    const ViewRowGeometry& row = geometry[m];
    const int tracks = allTracks ? 4 : 2;
    // The layer loop is the outer one, so all underframes are painted before any body and all
    // bodies before any roof. Where trains overlap on the screen, the higher layer wins.
    for (int pass = 0; pass < 3; ++pass) {
        const TrainLayer& layer = trainLayers[pass];
        for (int t = 0; t < tracks; ++t) {
            if (!TrainOnTrack(point, t, ownTrack)) continue;
            // Each track owns two neighbouring rails, left then right: track 2 has rails 4 and 5.
            const Point left = row.rails[2 * t], right = row.rails[2 * t + 1];
            const auto leftX = [&](double metres) { return ToScreen(left.x + metres * hs); };
            const auto rightX = [&](double metres) { return ToScreen(right.x + metres * hs); };
            const auto leftY = [&](double metres) { return ToScreen(left.y - metres * vs); };
            const auto rightY = [&](double metres) { return ToScreen(right.y - metres * vs); };
            // Negative metres at the left rail and positive ones at the right both widen the bar.
            // For the body with hs = 20 and rails at 200 and 230 it spans 186 to 244.
            const int x1 = leftX(-layer.a), y1 = leftY(layer.c);
            const int x2 = rightX(layer.a), y2 = rightY(layer.b);
            // Skipping the body here also skips its windows and lamps, which all lie within its
            // outline.
            if (x1 >= cabViewWidth || y1 >= 146 || x2 <= 0 || y2 <= 0) continue;
            graphics.SetFillStyle(FillStyle::Solid, layer.colour);
            graphics.Bar(x1, y1, x2, y2);
            if (pass != 1) continue;
            // Windows, the two lower lamps (white when facing, red at the rear) and the top lamp.
            graphics.SetFillStyle(FillStyle::Solid, 0);
            graphics.Bar(leftX(-0.4), leftY(3.6), rightX(0.4), rightY(2.9));
            // Tracks 1 and 2 show the front of their trains, tracks 0 and 3 the rear. At the rear
            // the top lamp gets the window colour 0 and so looks unlit.
            const bool facing = t == 1 || t == 2;
            graphics.SetFillStyle(FillStyle::Solid, facing ? 8 : 1);
            graphics.Bar(leftX(-0.4), leftY(1.6), leftX(-0.2), leftY(1.4));
            graphics.Bar(rightX(0.2), rightY(1.6), rightX(0.4), rightY(1.4));
            graphics.SetFillStyle(FillStyle::Solid, facing ? 8 : 0);
            graphics.Bar(leftX(0.62), leftY(2.6), leftX(0.82), leftY(2.4));
        }
    }
}

void DrawStandingTrainSides(Graphics& graphics, const Route& route,
                            const ViewRowGeometryTable& geometry, bool allTracks, int ownTrack,
                            int k, int m, int pass, double hs, double hsNear, double vs,
                            double vsNear) {
    assert(m >= 1 && m < cabRows && pass >= 1 && pass <= 3);
    const RoutePoint& point = route[k];
    const ViewRowGeometry& far = geometry[m];
    const ViewRowGeometry& near = geometry[m - 1];
    const TrainLayer& layer = trainLayers[pass - 1];
    graphics.SetFillStyle(FillStyle::Solid, layer.colour);
    // The outline merges with the fill on underframe and body, but the roof, filled with 14, is
    // edged in 0 and so stands out from the body below it.
    graphics.SetColor(pass == 2 ? 14 : 0);
    const int tracks = allTracks ? 4 : 2;
    for (int t = 0; t < tracks; ++t) {
        if (!TrainOnTrack(point, t, ownTrack)) continue;
        for (int r = 0; r < 2; ++r) {
            // r picks the left or right wall of the train, and the sign moves it outwards from its
            // rail. Track 3 with r = 1 uses rail 7.
            const double a = r == 0 ? -layer.a : layer.a;
            const Point railFar = far.rails[2 * t + r], railNear = near.rails[2 * t + r];
            const int xFar = ToScreen(railFar.x + a * hs);
            const int xNear = ToScreen(railNear.x + a * hsNear);
            std::array<Point, 4> side = {{{xFar, ToScreen(railFar.y - layer.b * vs)},
                                          {xFar, ToScreen(railFar.y - layer.c * vs)},
                                          {xNear, ToScreen(railNear.y - layer.c * vsNear)},
                                          {xNear, ToScreen(railNear.y - layer.b * vsNear)}}};
            // A wall may run off either edge of the view, depending on where its track lies, so
            // both are tested. Unlike FillOutwardQuad, the fill then requires the far end to lie
            // strictly inside on both sides.
            if (side[2].x < -4)
                ClipQuadToLeft(side);
            else if (side[2].x > 514)
                ClipQuadToRight(side);
            if (side[0].x > 0 && side[0].x < cabViewWidth) Fill(graphics, side);
        }
    }
}

void DrawTunnelBevels(Graphics& graphics, Point left, Point right, int /*y56*/, int y66, double hs,
                      double vs, int colour) {
    graphics.SetFillStyle(FillStyle::Solid, colour);
    graphics.SetColor(colour);
    const auto x = [&](int base, double metres) { return ToScreen(base + metres * hs); };
    // Here positive metres go down the screen, the reverse of the height helpers for trains and
    // trees. So 1.8 lies below the top line and -1.8 above rail level: with y66 = 20 and vs = 10,
    // the upper triangles reach down to 38.
    const auto y = [&](int base, double metres) { return ToScreen(base + metres * vs); };
    // In each of the four triangles the first corner points towards the middle of the tunnel and
    // the other two lie on the outer edge, the order FillOutwardTriangle expects. The upper ones
    // are 1.8 m wide, the lower ones 1 m.
    std::array<Point, 3> topRight = {
        {{x(right.x, -1.8), y66}, {right.x, y66}, {right.x, y(y66, 1.8)}}};
    FillOutwardTriangle(graphics, topRight, false);
    std::array<Point, 3> bottomRight = {
        {{x(right.x, -1.0), right.y}, {right.x, right.y}, {right.x, y(right.y, -1.8)}}};
    FillOutwardTriangle(graphics, bottomRight, false);
    std::array<Point, 3> topLeft = {{{x(left.x, 1.8), y66}, {left.x, y66}, {left.x, y(y66, 1.8)}}};
    FillOutwardTriangle(graphics, topLeft, true);
    std::array<Point, 3> bottomLeft = {
        {{x(left.x, 1.0), left.y}, {left.x, left.y}, {left.x, y(left.y, -1.8)}}};
    FillOutwardTriangle(graphics, bottomLeft, true);
}

void DrawPlatformSlabs(Graphics& graphics, const Route& route, const ViewRowGeometryTable& geometry,
                       int k, int m, double hs, double hsNear, double vs, double vsNear) {
    assert(m >= 1 && m < cabRows);
    const RoutePoint& point = route[k];
    const ViewRowGeometry& far = geometry[m];
    const ViewRowGeometry& near = geometry[m - 1];
    const int colour = point.scenery == tunnel ? 13 : 4;
    graphics.SetFillStyle(FillStyle::Solid, colour);
    graphics.SetColor(colour);
    const int yFar = RailLevel(far), yNear = RailLevel(near);
    // The platform surface lies half a metre above rail level, scaled separately at each end.
    const int topFar = ToScreen(yFar - 0.5 * vs), topNear = ToScreen(yNear - 0.5 * vsNear);
    // One slab from its near edge (beside the own rails) to its far edge, both x at row m
    // (edge of row m - 1 below), d m outwards.
    const auto slab = [&](int nearFarX, int nearNearX, double nearD, int farFarX, int farNearX,
                          double farD) {
        const Point p1{ToScreen(nearFarX + nearD * hs), topFar};
        Point p2{ToScreen(nearNearX + nearD * hsNear), topNear};
        Point p3{ToScreen(farNearX + farD * hsNear), topNear};
        const Point p4{ToScreen(farFarX + farD * hs), topFar};
        // These six lines outline the upright faces below both long edges; the surface's own
        // outline closes them at the top. They use the unclipped corners, since the clipper below
        // works on a copy.
        graphics.Line(p2.x, p2.y, p2.x, yNear);
        graphics.Line(p2.x, yNear, p1.x, yFar);
        graphics.Line(p1.x, yFar, p1.x, p1.y);
        graphics.Line(p3.x, p3.y, p3.x, yNear);
        graphics.Line(p3.x, yNear, p4.x, yFar);
        graphics.Line(p4.x, yFar, p4.x, p4.y);
        std::array<Point, 4> surface = {{p1, p2, p3, p4}};
        // Only row 0 as the near end is brought onto the bottom line. The order p1 to p4 puts the
        // near corners at 1 and 2, where ClipQuadToBottom moves them.
        if (m == 1) ClipQuadToBottom(surface);
        if (p1.y < 146) Fill(graphics, surface);
    };
    // Positive distances go right. The island runs between the facing rails, 0.75 m clear of each:
    // with rails at 300 and 340 and hs = 4 it spans 303 to 337. Without track 3 it ends 0.75 m
    // beyond the edge of the track bed.
    if (point.trackPresent[0]) {
        if (point.trackPresent[3])  // an island platform between main track 1 and track D
            slab(far.rails[1].x, near.rails[1].x, 0.75, far.rails[6].x, near.rails[6].x, -0.75);
        else
            slab(far.rails[1].x, near.rails[1].x, 0.75, far.sides[0].x, near.sides[0].x, 0.75);
    }
    // This mirrors the case above to the left, so the signs are reversed: rail 2 is the left rail
    // of track 1 and rail 5 the right rail of track 2.
    if (point.trackPresent[1]) {
        if (point.trackPresent[2])
            slab(far.rails[2].x, near.rails[2].x, -0.75, far.rails[5].x, near.rails[5].x, 0.75);
        else
            slab(far.rails[2].x, near.rails[2].x, -0.75, far.sides[1].x, near.sides[1].x, -0.75);
    }
}

void DrawPlatformLamps(Graphics& graphics, const Route& route, const ViewRowGeometryTable& geometry,
                       int k, int m, double hs, double vs) {
    const RoutePoint& point = route[k];
    // The point before counts as well, so the lamps run one point past the platform: a platform on
    // points 10 to 12 has lamps at 10 to 13.
    if (point.platform == 0 && route[k - 1].platform == 0) return;
    const ViewRowGeometry& row = geometry[m];
    graphics.SetFillStyle(FillStyle::Solid, point.scenery == tunnel ? 13 : 8);
    // The lamp is 0.24 m high and hangs below the top line; its bar reaches one metre to either
    // side of the track bed's edge.
    const int bottom = ToScreen(row.mastTopY + 0.24 * vs);
    for (int t = 0; t < 2; ++t) {
        if (!point.trackPresent[t]) continue;
        const int x = row.sides[t].x;
        graphics.Bar(ToScreen(x - hs), bottom, ToScreen(x + hs), row.mastTopY);
    }
}

void DrawTreesAndBuildings(Graphics& graphics, const Route& route,
                           const ViewRowGeometryTable& geometry, const SceneryBytes& scenery, int k,
                           int m, int p, int level, double hs, double vs) {
    const RoutePoint& point = route[k];
    const ViewRowGeometry& row = geometry[m];
    const int yRail = RailLevel(row);
    const int left = row.sides[2].x, right = row.sides[3].x;
    const auto yAt = [&](double metres) { return ToScreen(yRail - metres * vs); };
    // The remainder of a negative number is negative in C++, so ten is added before the second
    // remainder: p = -3 gives 7. This keeps the pattern index within the 20 patterns of the
    // scenery bytes.
    const int pattern = (p % 10 + 10) % 10;
    const bool stopAhead = route[k + 3].IsStop();

    // A tree: trunk and two crown bars, d metres out from the edge of the track bed on side s.
    const auto tree = [&](int edge, double s, int terrainDigit, int patternIndex) {
        // The terrain digit lifts the crown, by 3 m at most, and the trunk grows to match. Terrain
        // 25 gives the right tree digit 5, cut to 3, and the left tree digit 2; the right trunk is
        // then 5.5 m high and its crown ends at 13 m.
        const int h = std::min(3, terrainDigit);
        const auto x = [&](double metres) { return ToScreen(edge + s * metres * hs); };
        graphics.SetFillStyle(FillStyle::Solid, 11);
        graphics.Bar(x(4.5), yAt(h + 2.5), x(5), yRail);
        graphics.SetFillPattern(scenery.data() + 8 * patternIndex, 5);
        graphics.Bar(x(2.5), yAt(h + 10), x(7), yAt(h + 2.5));
        // The second crown bar is wider but shorter than the first, which notches the corners of
        // the crown.
        graphics.Bar(x(1.5), yAt(h + 9), x(8), yAt(h + 3.5));
    };
    if ((point.scenery == treeRight || point.scenery == treesBoth) && !stopAhead)
        tree(right, 1, point.terrain % 10, pattern);
    if ((point.scenery == treeLeft || point.scenery == treesBoth) && !stopAhead)
        tree(left, -1, point.terrain / 10 % 10, 10 + pattern);

    // Buildings need a lineside flag, on either side, ten points back: if the flags start at point
    // 100, the first building stands at 110. The scenery comparisons depend on the order of the
    // scenery values.
    const RoutePoint& before = route[k - 10];
    if (route[k + 1].scenery > treesBoth || point.scenery > levelCrossing ||
        !(before.linesideLeft || before.linesideRight))
        return;
    // Distance, width and height of each side's building follow the point number.
    struct Size {
        int d, w, e;
    };
    // Sizes come from k alone, so a building keeps its shape while it moves from row to row. For k
    // = 100, v is 1: the right side takes b = {5, 2, 0}, which is 24.5 m out, 11.4 m wide and 12 m
    // high, and the left takes a = {0, 9, 0}. When v is 2, both sides take c.
    const Size a{k % 20, k % 13, k % 5}, b{k % 19, k % 14, k % 4}, c{k % 17, k % 16, k % 7};
    const int v = k % 3;
    const Size rightSize = v == 0 ? a : v == 1 ? b : c;
    const Size leftSize = v == 0 ? b : v == 1 ? a : c;
    const int colour = level < 6 ? 8 : 11;
    const auto top = [&](const Size& size) {
        return std::max(0, AddScreen(yRail, -ToScreen(vs * (3 * size.e + 12))));
    };
    const auto gap = [&](const Size& size) { return ToScreen(hs * (0.9 * size.d + 20)); };
    const auto width = [&](const Size& size) { return ToScreen(hs * (0.7 * size.w + 10)); };
    if (point.linesideRight) {
        // Both edges are limited to 640, right of the view, so a building wholly beyond it shrinks
        // to no width there. On the left, -2 does the same.
        const int nearX = std::min(640, AddScreen(right, gap(rightSize)));
        const int farX = std::min(640, AddScreen(nearX, width(rightSize)));
        graphics.SetFillStyle(static_cast<FillStyle>(9 + v), colour);
        graphics.Bar(nearX, top(rightSize), farX, yRail);
    }
    if (point.linesideLeft) {
        const int nearX = std::max(-2, AddScreen(left, -gap(leftSize)));
        const int farX = std::max(-2, AddScreen(nearX, -width(leftSize)));
        // The left style counts down while the right one counts up, so the two sides differ except
        // at v = 1, where both use 10.
        graphics.SetFillStyle(static_cast<FillStyle>(11 - v), colour);
        graphics.Bar(nearX, top(leftSize), farX, yRail);
    }
}
