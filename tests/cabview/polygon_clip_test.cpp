// The clippers of the cab view and the signal lamp.
#include "cabview/polygon_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/headless/headless_backend.h"

namespace {

bool operator==(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}

TEST(Clippers, MovePointsAlongTheirEdges) {
    enum Op { bottom, right, left, edgeRight, edgeLeft };
    struct Case {
        const char* name;
        Op op;
        std::array<Point, 4> in, out;
    };
    const Case cases[] = {
        // P2 along P1-P2 and P3 along P4-P3 onto y 150.
        {"bottom",
         bottom,
         {{{0, 100}, {100, 200}, {300, 300}, {200, 100}}},
         {{{0, 100}, {50, 150}, {225, 150}, {200, 100}}}},
        // Half-way x values round to even: 0 + 50 * 5 / 100 = 2.5 -> 2, 7.5 -> 8.
        {"bottom ties",
         bottom,
         {{{0, 100}, {5, 200}, {15, 200}, {0, 100}}},
         {{{0, 100}, {2, 150}, {8, 150}, {0, 100}}}},
        // Equal y on an edge counts as a difference of 1.
        {"bottom flat",
         bottom,
         {{{10, 140}, {20, 140}, {0, 0}, {0, 0}}},
         {{{10, 140}, {-90, 150}, {0, 150}, {0, 0}}}},
        {"right",
         right,
         {{{500, 10}, {500, 20}, {600, 120}, {700, 10}}},
         {{{500, 10}, {500, 20}, {515, 35}, {515, 10}}}},
        {"left",
         left,
         {{{5, 100}, {5, 50}, {-95, 150}, {-45, 100}}},
         {{{5, 100}, {5, 50}, {-5, 60}, {-5, 100}}}},
        // Equal x on an edge counts as a difference of 1: y = (X - A.x) * (A.y - Q.y) + A.y.
        {"right vertical",
         right,
         {{{0, 0}, {600, 10}, {600, 30}, {0, 0}}},
         {{{0, 0}, {600, 10}, {515, 1710}, {515, 0}}}},
        {"edge right",
         edgeRight,
         {{{400, 50}, {1000, 110}, {7, 7}, {8, 8}}},
         {{{400, 50}, {515, 62}, {7, 7}, {8, 8}}}},
        {"edge left",
         edgeLeft,
         {{{95, 0}, {-205, 30}, {7, 7}, {8, 8}}},
         {{{95, 0}, {-5, 10}, {7, 7}, {8, 8}}}},
    };
    for (const Case& c : cases) {
        std::array<Point, 4> p = c.in;
        switch (c.op) {
            case bottom: ClipQuadToBottom(p); break;
            case right: ClipQuadToRight(p); break;
            case left: ClipQuadToLeft(p); break;
            case edgeRight: ClipEdgeToRight(std::span<Point>(p)); break;
            case edgeLeft: ClipEdgeToLeft(std::span<Point>(p)); break;
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(p[i] == c.out[i])
                << c.name << " P" << i + 1 << ": " << p[i].x << "," << p[i].y;
    }
}

// The view's pixels after filling a polygon, as the cab view fills it.
std::array<std::uint8_t, 511 * 146> Filled(std::array<Point, 4> polygon, bool clip) {
    HeadlessRig rig;
    Graphics& g = rig.machine.graphics;
    g.SetViewPort(64, 0, 574, 145, true);
    g.SetFillStyle(FillStyle::Solid, 9);
    g.SetColor(9);
    if (clip) ClipQuadToBottom(polygon);
    g.FillPoly(4, polygon.data());
    std::array<std::uint8_t, 511 * 146> view{};
    for (int y = 0; y < 146; ++y)
        for (int x = 0; x < 511; ++x) view[y * 511 + x] = g.Page(0).At(64 + x, y);
    return view;
}

TEST(Clippers, FarCornersGiveTheSamePixelsAsThePlainPolygon) {
    // Track beds of the nearest row: the near corners lie tens of thousands of pixels away. The
    // clipped corners are whole pixels 5 beyond the view, so an edge may move by the rounding
    // of that corner: at most one pixel per edge and row.
    const std::array<Point, 4> beds[] = {
        {{{400, 120}, {30000, 30000}, {-30000, 30000}, {100, 120}}},
        {{{300, 100}, {20000, 30000}, {-29000, 29000}, {200, 100}}},
        {{{520, 140}, {30000, 30000}, {-3000, 29000}, {-20, 140}}},
        {{{255, 88}, {-30000, 30000}, {30000, 30000}, {256, 88}}},
    };
    for (const auto& bed : beds) {
        const auto plain = Filled(bed, false), clipped = Filled(bed, true);
        int filled = 0, worstRow = 0;
        for (int y = 0; y < 146; ++y) {
            int differ = 0;
            for (int x = 0; x < 511; ++x) {
                differ += plain[y * 511 + x] != clipped[y * 511 + x];
                filled += plain[y * 511 + x] == 9;
            }
            worstRow = std::max(worstRow, differ);
        }
        EXPECT_GT(filled, 1000);
        EXPECT_LE(worstRow, 2) << "bed from " << bed[0].x << "," << bed[0].y;
    }
}

TEST(SignalLamp, DiscsPixelsAndLampsOutsideTheView) {
    struct Case {
        int x, y, radius, row;
        bool drawn;
        int pixels;  // 0: any number above one
    };
    const Case cases[] = {
        {-2, 50, 3, 2, true, 0},    // touches the view: x + radius = 1
        {-3, 50, 3, 2, false, 0},   // x + radius = 0
        {513, 50, 3, 2, false, 0},  // x - radius = 510
        {100, 50, 3, 6, true, 1},   // beyond row 5 a pixel
        {100, 50, 0, 5, true, 1},   // radius 0 on row 5: a pie slice of radius 0
        {100, 50, 0, 6, true, 1},  {100, 50, 2, 5, true, 0},
    };
    for (const Case& c : cases) {
        HeadlessRig rig;
        Graphics& g = rig.machine.graphics;
        g.SetViewPort(64, 0, 574, 145, true);
        DrawSignalLamp(g, c.x, c.y, c.radius, 3, c.row);
        int n = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) n += g.Page(0).At(x, y) == 3;
        SCOPED_TRACE(testing::Message()
                     << "lamp at " << c.x << "," << c.y << " r " << c.radius << " row " << c.row);
        if (!c.drawn)
            EXPECT_EQ(n, 0);
        else if (c.pixels == 1)
            EXPECT_EQ(n, 1);
        else
            EXPECT_GT(n, 1);
    }
}

}  // namespace
