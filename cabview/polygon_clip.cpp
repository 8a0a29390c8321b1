// Polygon clippers of the cab view and the signal lamp.
#include "cabview/polygon_clip.h"

#include <cassert>
#include <cstdint>

#include "cabview/cab_geometry.h"
#include "driving/loco.h"

namespace {

// Moves q along the line from a onto y = line.
void MoveOntoY(Point& q, const Point& a, int line) {
    // With a at (100, 50), q at (200, 250) and the line at 150, dy is -200 and dx is -100, so q
    // lands on (150, 150). The differences are taken in 64 bits because two far-apart int
    // coordinates could overflow an int.
    std::int64_t dy = std::int64_t(a.y) - q.y;
    // An edge parallel to the line has no crossing; the divisor 1 only keeps the division defined.
    if (dy == 0) dy = 1;
    const std::int64_t dx = std::int64_t(a.x) - q.x;
    q.x = ToScreen(double(std::int64_t(line) - a.y) * double(dx) / double(dy) + a.x);
    q.y = line;
}

// Moves q along the line from a onto x = line.
void MoveOntoX(Point& q, const Point& a, int line) {
    std::int64_t dx = std::int64_t(a.x) - q.x;
    if (dx == 0) dx = 1;
    const std::int64_t dy = std::int64_t(a.y) - q.y;
    q.y = ToScreen(double(std::int64_t(line) - a.x) * double(dy) / double(dx) + a.y);
    q.x = line;
}

}  // namespace

void ClipQuadToBottom(std::span<Point, 4> polygon) {
    // Corners 0 and 3 stay put and give the two edges their direction, so the near corners have to
    // be passed as 1 and 2. The side clippers move 2 and 3 instead.
    MoveOntoY(polygon[1], polygon[0], clipBottomY);
    MoveOntoY(polygon[2], polygon[3], clipBottomY);
}

void ClipQuadToRight(std::span<Point, 4> polygon) {
    MoveOntoX(polygon[2], polygon[1], clipRightX);
    MoveOntoX(polygon[3], polygon[0], clipRightX);
}

void ClipQuadToLeft(std::span<Point, 4> polygon) {
    MoveOntoX(polygon[2], polygon[1], clipLeftX);
    MoveOntoX(polygon[3], polygon[0], clipLeftX);
}

void ClipEdgeToRight(std::span<Point> polygon) {
    assert(polygon.size() >= 2);
    MoveOntoX(polygon[1], polygon[0], clipRightX);
}

void ClipEdgeToLeft(std::span<Point> polygon) {
    assert(polygon.size() >= 2);
    MoveOntoX(polygon[1], polygon[0], clipLeftX);
}

void DrawSignalLamp(Graphics& graphics, int x, int y, int radius, int colour, int row) {
    const std::int64_t r = radius;
    // A disc that only touches the border is dropped too: x = -5 with radius 5 gives 0.
    if (x + r <= 0 || x - r >= cabViewWidth || y + r <= 0 || y - r >= 146) return;
    if (row >= 6) {
        graphics.PutPixel(x, y, colour);
        return;
    }
    graphics.SetFillStyle(FillStyle::Solid, colour);
    graphics.SetColor(colour);
    graphics.PieSlice(x, y, 0, 360, radius);
}
