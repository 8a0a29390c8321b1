// The editor's plan view: the route ahead of the cursor seen from above, row by row, with the
// fields of the cursor point in two status lines.
//
// Words used here:
// - row s (0..25): the band of the view that shows route point cursor + s; row 0 is the cursor
//   point at the bottom (y 320), the rows above lie 12 / aspect pixels apart;
// - R and L of a row: its outer right (side point 3) and outer left (side point 2) edge;
// - label anchor: where a row's line-speed label is written; the plan view keeps it in the
//   last two integers of the row record (wireY holds its x, mastTopY its y).
// The view draws on the page that is shown; it has no hidden page.
#pragma once

#include <cstdint>
#include <string_view>

#include "cabview/cab_geometry.h"
#include "common/route.h"
#include "common/route_names.h"

class Graphics;

inline constexpr int editorRows = cabRows;  // rows 0..25

// The x and y of a row's line-speed label.
inline Point LabelAnchor(const ViewRowGeometry& row) {
    return {row.wireY, row.mastTopY};
}

// The object that Ins places and Del removes; Left and Right step through them in this order.
enum Selection : std::int16_t {
    selectNothing = 0,
    selectEndStation = 1,
    selectIntermediateStation = 2,
    selectPassingStation = 3,
    selectHalt = 4,
    selectSignal = 5,
    selectTunnel = 6,
    selectBridge = 7,
    selectLevelCrossing = 8
};

// The status text of an object selection 0..8 ("Auswahl: nichts" ... "Auswahl: Bahnübergang");
// empty for any other value.
std::string_view SelectionText(int selection);

// Row distances from the bottom line (12 i / aspect pixels) and 10 pixels per metre across the
// line in every row: the plan has no perspective.
void ComputeEditorRowFactors(ViewRowFactorTable& rows, double aspect);

// Lateral offsets (m, positive right) of every row from the curvature ahead of the cursor, by
// double summation; gradients do not move the line.
void ComputeEditorRowOffsets(const Route& route, const ViewRowFactorTable& rows,
                             ViewRowOffsets& lateral, int cursor);

// Screen coordinates of every row: the rails and side points of the four tracks (by the cab
// view's side-point rule) and the label anchor. The rails of a track absent at a row's point
// keep what the previous computation wrote, so the caller runs this twice.
void ComputeEditorRowGeometry(const Route& route, ViewRowGeometryTable& geometry,
                              const ViewRowFactorTable& rows, const ViewRowOffsets& lateral,
                              int cursor);

// Draws the view from the row tables and the route points, far rows first, then the status
// lines and the catenary symbol. Writes the line-speed digits into the `indicatorText` of each
// point where the line speed changes; changes nothing else in the route.
void DrawEditorView(Graphics& graphics, Route& route, const ViewRowGeometryTable& geometry,
                    const ViewRowFactorTable& rows, const SectionNames& sectionNames,
                    const SectionShortNames& sectionShortNames, int cursor, int selection,
                    std::uint8_t signalSystem, bool withRepeaters, std::uint8_t electrified,
                    bool quitQuestion);

// The building beside a stop on row `row`: left of L when side is true (platform on the left),
// right of R otherwise.
void DrawPlatformMark(Graphics& graphics, const ViewRowGeometryTable& geometry, bool side, int row);
