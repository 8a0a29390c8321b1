// Cab view geometry: row factors, row offsets, row coordinates and label sizes.
#include "cabview/cab_geometry.h"

namespace {

// Lateral position in whole metres of the track the train uses at point p.
double OwnOffset(const Route& route, int p) {
    const RoutePoint& point = route[p];
    return point.trackOffset[TrackUsed(point)];
}

}  // namespace

namespace row_detail {

// Puts the rails 0.72 m either side of the track centre tx, with hs in pixels per metre, and sets
// the track's side reference. Tracks 2 and 3 may copy the side of track 1 or 0, so those must be
// done first in the same row.
void PresentTrack(const RoutePoint& point, const RoutePoint& before, int t, double tx, double hs,
                  ViewRowGeometry& row, int& leftReference) {
    row.rails[2 * t].x = ToScreen(tx - 0.72 * hs);
    row.rails[2 * t + 1].x = ToScreen(tx + 0.72 * hs);
    int& side = row.sides[t].x;
    switch (t) {
        case 0: side = ToScreen(tx + (point.platform != 0 ? 3.9 : 3.0) * hs); break;
        case 1: {
            const bool platform = point.platform != 0 || before.platform != 0;
            // Kept separately because the side of track 1 may move to the right for a signal,
            // while an absent track 2 still needs the left edge.
            leftReference = ToScreen(tx - (platform ? 3.9 : 3.0) * hs);
            // A single-track signal stands on the right of its track.
            if (!platform && !point.trackPresent[0] && !point.trackPresent[2] &&
                point.signalState != 0)
                side = ToScreen(tx + 3.0 * hs);
            else
                side = leftReference;
            break;
        }
        case 2:
            // A track 2 at offset -7 gets its own edge 3 m to its left; one no further left than
            // -2 shares the edge of track 1 if that is present.
            if (point.trackOffset[2] < -2 || !point.trackPresent[1])
                side = ToScreen(tx - 3.0 * hs);
            else
                side = row.sides[1].x;
            break;
        default:
            if (point.trackOffset[3] > 2 || !point.trackPresent[0])
                side = ToScreen(tx + 3.0 * hs);
            else
                side = row.sides[0].x;
            break;
    }
}

// Derives the side of a missing track from its neighbour. For track 0 it starts at the right rail
// of track 1: 0.72 + 2.28 = 3.0 m from that track's centre. The neighbour's rails or side must
// therefore already be set for this row.
void AbsentTrack(int t, double hs, ViewRowGeometry& row, int& leftReference) {
    switch (t) {
        case 0: row.sides[0].x = ToScreen(row.rails[3].x + 2.28 * hs); break;
        case 1:
            leftReference = ToScreen(row.rails[0].x - 2.28 * hs);
            row.sides[1].x = leftReference;
            break;
        case 2: row.sides[2].x = leftReference; break;
        default: row.sides[3].x = row.sides[0].x; break;
    }
}

}  // namespace row_detail

void ComputeCabRowFactors(ViewRowFactorTable& rows, double position, double aspect, int head,
                          bool alternative) {
    for (int k = 0; k < cabRows; ++k) {
        ViewRowFactors& row = rows[k];
        row.distance = 50.0 * (head + k) - position;
        // Keeps the divisions below away from zero and negative distances; written as a negation,
        // the test also catches a NaN.
        if (!(row.distance >= 1.0)) row.distance = 1.0;
        if (alternative) {
            row.verticalScale = 700 / row.distance;
            row.horizontalScale = 700 / row.distance;
        } else {
            // With aspect 0.775 a row 50 m away gets about 10.8 pixels per metre vertically and
            // 15.4 horizontally.
            row.verticalScale = 419 / (aspect * row.distance);
            row.horizontalScale = 769 / row.distance;
        }
    }
}

// Sums curvature and gradient twice over the rows, as each row's offset continues the line through
// the two before it. The route must have points from head - 1 to head + cabRows - 1.
void ComputeCabRowOffsets(const Route& route, const ViewRowFactorTable& rows,
                          ViewRowOffsets& lateral, ViewRowOffsets& vertical, int head) {
    lateral[0] = 0;
    vertical[0] = 0;
    vertical[1] = 0;
    // The change of direction of the train's own track at the head: offsets 2, 2, 3 give (3 - 2) -
    // (2 - 2) = 1.
    const double bend = (OwnOffset(route, head + 1) - OwnOffset(route, head)) -
                        (OwnOffset(route, head) - OwnOffset(route, head - 1));
    // Scaled by the distance still to run: at 50 m, curvature 4 without a bend gives 50 * 0.005 *
    // 4 = 1, the same as the 0.25 * 4 added per row below.
    lateral[1] = rows[1].distance * 0.005 * (4 * bend + route[head + 1].curvature);
    const int gradientHere = route[head].gradient;
    for (int k = 2; k < cabRows; ++k) {
        const RoutePoint& point = route[head + k];
        // A constant curvature of 4 gives 0, 1, 3, 6 for the first rows when row 1 is 50 m away.
        lateral[k] = 2 * lateral[k - 1] - lateral[k - 2] + 0.25 * point.curvature;
        // Only the difference from the gradient at the head counts, so a steady slope looks flat.
        // A steeper climb gives negative values, which lie higher on the screen.
        vertical[k] =
            2 * vertical[k - 1] - vertical[k - 2] - 0.01 * (point.gradient - gradientHere);
    }
}

void ComputeCabRowGeometry(const Route& route, ViewRowGeometryTable& geometry,
                           const ViewRowFactorTable& factors, const ViewRowOffsets& lateral,
                           const ViewRowOffsets& vertical, const Loco& loco, const CabLayout& cab,
                           int head) {
    const double off0 = OwnOffset(route, head);
    const double off1 = OwnOffset(route, head + 1);
    // The train's lateral position between the two points: offsets 2 and -2 with 25 m left to the
    // next point give -2 + 4 * 0.5 = 0.
    const double base = off1 + (off0 - off1) * factors[1].distance / 50;
    const int headTrack = TrackUsed(route[head]);
    const double eyeLateral = cab.eyeLateral, eyeHeight = loco.eyeHeight;
    for (int m = 0; m < cabRows; ++m) {
        const double hs = factors[m].horizontalScale;
        const double vs = factors[m].verticalScale;
        const RoutePoint& point = route[head + m];
        ViewRowGeometry& row = geometry[m];
        // 255 is the middle of the view. The two eye terms cancel where hs is 108.33, about 7.1 m
        // ahead; nearer rows shift against the eye's offset, farther ones with it.
        const double xc = 255 + 108.33 * eyeLateral + hs * (lateral[m] - eyeLateral);
        const double yr = 87.5 + vs * vertical[m];
        const int yRail = ToScreen(yr + vs * eyeHeight);
        for (Point& rail : row.rails) rail.y = yRail;
        // For row 1 this comes to -off1, which puts the train's own track there exactly at xc.
        const double shift = (off0 - off1) * factors[m].distance / 50 - base;
        ComputeRowTracks(
            point, route[head + m - 1], hs,
            [&](int t) {
                if (m == 0 && t >= 2 && headTrack == t) return xc + base;
                return xc + hs * (shift + point.trackOffset[t]);
            },
            row);
        for (Point& side : row.sides) side.y = yRail;
        // The same as yRail less 5.6 m at this row's scale, so the wire follows the rails over
        // gradients; the mast top lies 1 m higher.
        row.wireY = ToScreen(yr - (5.6 - eyeHeight) * vs);
        row.mastTopY = ToScreen(yr - (6.6 - eyeHeight) * vs);
    }
}

// Labels grow as their row comes nearer: row 1 at 30 m gives 9 - 3 = 6, row 2 at 80 m gives 6 - 4
// = 2. Other rows, row 0 included, get 1.
int CabLabelSize(const ViewRowFactorTable& factors, int row) {
    if (row == 1) return 9 - Round(factors[1].distance / 10);
    if (row == 2) return 6 - Round(factors[2].distance / 20);
    return 1;
}
