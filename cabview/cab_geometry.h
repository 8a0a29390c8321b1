// Cab view geometry: the scale factors, offsets and screen coordinates of the 26 depth rows of
// the view from the cab, and the size of trackside labels.
//
// Words used here:
// - depth row k (0..25): the band of the view that shows route point head + k; row 0 lies at
//   the train's head, row 25 about 1250 m ahead;
// - side points: the four edges a row knows beside its tracks (0 right of main track 1, 1 left
//   of main track 2, 2 outer left and 3 outer right edge of the track bed).
// All coordinates are those of the cab-view viewport: x 0..510, y 0..145, y downwards.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/route.h"
#include "driving/loco.h"
#include "platform/graphics.h"
#include "platform/numbers.h"

inline constexpr int cabRows = 26;

// Scale factors of one depth row.
struct ViewRowFactors {
    double distance = 0;         // m from the train's head to the row's point, at least 1
    double verticalScale = 0;    // pixels per metre vertically at that distance
    double horizontalScale = 0;  // pixels per metre horizontally at that distance
};

// Screen coordinates of one depth row. In the editor's plan view wireY and mastTopY carry the
// place of the row's speed label instead.
struct ViewRowGeometry {
    std::array<Point, 8> rails{};  // point 2t + r: track t (0 main 1, 1 main 2, 2 C, 3 D), rail r
                                   // (0 left, 1 right)
    std::array<Point, 4> sides{};  // the side points, at rail level
    int wireY = 0;                 // y 5.6 m above rail level
    int mastTopY = 0;              // y 6.6 m above rail level
};

using ViewRowFactorTable = std::array<ViewRowFactors, cabRows>;
using ViewRowGeometryTable = std::array<ViewRowGeometry, cabRows>;
using ViewRowOffsets = std::array<double, cabRows>;  // m per row

// The tables of the cab view. They start at zero and are never reset: the rails of a track
// absent at a row's point keep what an earlier pass wrote.
struct CabViewTables {
    ViewRowFactorTable rowFactors{};
    ViewRowGeometryTable rowGeometry{};
    ViewRowOffsets lateralOffsets{};   // m, positive to the right
    ViewRowOffsets verticalOffsets{};  // m, positive down the screen
};

// Screen coordinates are whole pixels kept within this bound, far outside the view, so that
// sums of a few of them stay inside 32 bits.
inline constexpr int screenCoordLimit = 100'000'000;

// A real turned into a screen coordinate: clamped to the bound, then rounded half to even.
inline int ToScreen(double x) {
    return Round(std::clamp(x, -double(screenCoordLimit), double(screenCoordLimit)));
}
// The sum of two screen coordinates, kept within the bound.
inline int AddScreen(int a, int b) {
    return int(std::clamp<std::int64_t>(std::int64_t(a) + b, -screenCoordLimit, screenCoordLimit));
}

// The track the train uses at a point, masked to the four slots.
inline int TrackUsed(const RoutePoint& point) {
    return point.trackUsed & 3;
}

// Scale factors of every row for the train at `position` (m) with its head at `head`; the
// alternative projection (F6) uses one scale for both directions and ignores the aspect.
void ComputeCabRowFactors(ViewRowFactorTable& rows, double position, double aspect, int head,
                          bool alternative);

// Lateral and vertical offsets of every row from the curvature and gradients ahead.
void ComputeCabRowOffsets(const Route& route, const ViewRowFactorTable& rows,
                          ViewRowOffsets& lateral, ViewRowOffsets& vertical, int head);

// Screen coordinates of every row: rails, side points, contact-wire and mast-top lines. Reads
// the eye height of the locomotive and the lateral eye position of the cab.
void ComputeCabRowGeometry(const Route& route, ViewRowGeometryTable& geometry,
                           const ViewRowFactorTable& factors, const ViewRowOffsets& lateral,
                           const ViewRowOffsets& vertical, const Loco& loco, const CabLayout& cab,
                           int head);

// Character size of the small stroked font for a label on row 1 (4..9), row 2 (1..3) or any
// other row (1).
int CabLabelSize(const ViewRowFactorTable& factors, int row);

// The x of a side point and of a rail pair from a track centre tx at hs pixels per metre.
namespace row_detail {
void PresentTrack(const RoutePoint& point, const RoutePoint& before, int t, double tx, double hs,
                  ViewRowGeometry& row, int& leftReference);
void AbsentTrack(int t, double hs, ViewRowGeometry& row, int& leftReference);
}  // namespace row_detail

// Rails and side-point x values of one row at route point `point` (its predecessor `before`),
// from the centre x of each present track that `trackCentre(t)` gives. The rails of absent
// tracks are left as they are; main track 1's side point, when that track is absent, reads main
// track 2's right rail as the row held it before this call. Shared by the cab view and the
// editor's plan view.
template <class TrackCentre>
void ComputeRowTracks(const RoutePoint& point, const RoutePoint& before, double hs,
                      TrackCentre&& trackCentre, ViewRowGeometry& row) {
    int leftReference = 0;
    for (int t = 0; t < 4; ++t) {
        if (point.trackPresent[t])
            row_detail::PresentTrack(point, before, t, trackCentre(t), hs, row, leftReference);
        else
            row_detail::AbsentTrack(t, hs, row, leftReference);
    }
}
