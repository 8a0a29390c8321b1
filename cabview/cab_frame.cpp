// The cab frame from the locomotive's cab shapes.
#include "cabview/cab_frame.h"

#include "driving/loco.h"
#include "platform/graphics.h"

// Turns the cab shapes into drawing calls in their stored order, so a later shape covers an
// earlier one where they overlap.
void DrawCabFrame(Graphics& graphics, const CabLayout& cab, bool tunnelAhead) {
    for (const CabShape& shape : cab.cabShapes) {
        // Ahead of a tunnel colour 7 becomes 10, while 2 stays 2.
        const int colour = tunnelAhead && shape.colour > 3 ? 10 : shape.colour;
        Point points[4];
        for (int p = 0; p < 4; ++p) points[p] = {shape.x[p], shape.y[p]};
        switch (shape.kind) {
            case '4':
            case '3':
                graphics.SetColor(colour);
                graphics.SetFillStyle(FillStyle::Solid, colour);
                // The kind's digit is the corner count: '3' gives 3, and the fourth point is
                // ignored.
                graphics.FillPoly(shape.kind - '0', points);
                break;
            case 'B':
                graphics.SetFillStyle(FillStyle::Solid, colour);
                // Points 0 and 1 are opposite corners; the other two are unused.
                graphics.Bar(points[0].x, points[0].y, points[1].x, points[1].y);
                break;
            case 'L':
                graphics.SetColor(colour);
                graphics.Line(points[0].x, points[0].y, points[1].x, points[1].y);
                break;
            case 'Z':
                graphics.SetColor(colour);
                // Three segments join the four points, and the last is not joined back to the
                // first.
                for (int p = 0; p < 3; ++p)
                    graphics.Line(points[p].x, points[p].y, points[p + 1].x, points[p + 1].y);
                break;
            default: break;
        }
    }
}
