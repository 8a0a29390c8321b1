// The cab's timetable panel in the lower right of the driving screen: a header naming the
// traction, the train and its data, and a list of the coming speed changes, main signals and
// stops with their planned times.
//
// Words used here:
// - panel viewport: screen (426, 172)-(639, 349), the header's coordinates;
// - list viewport: screen (426, 230)-(639, 349), the list's coordinates.
#pragma once

#include <cstdint>

class Graphics;
class Route;
struct Loco;
struct TrainData;

// When the list is redrawn during the drive. Cycle start: a fresh struct.
struct FahrplanPanelState {
    bool panelRefresh = false;            // a redraw is due on this and the next page
    std::int16_t panelRefreshPoint = 19;  // head point of the last redraw
};

// Selects the panel viewport or the list viewport, with clipping.
void SelectCabFahrplanPanel(Graphics& graphics);
void SelectCabFahrplanList(Graphics& graphics);

// The header, into the panel viewport in force (already cleared).
void DrawCabFahrplanHeader(Graphics& graphics, const Loco& loco, const TrainData& train);

// Clears the list viewport in force and lists, from route point `firstPoint` on, the speed
// changes, main signals and stops, until the END station or the bottom of the panel.
void DrawCabFahrplanList(Graphics& graphics, const Route& route, int firstPoint);

// The panel's part of a pass: on a page-0 pass whose head has passed the last redraw point,
// decides whether a redraw is due (20 points on, or a speed indicator, a main signal or a
// speed board at the head, but never on a platform); a due redraw is drawn from the head on
// that pass and on the following page-1 pass, which then remembers the head point.
void UpdateCabFahrplanPanel(Graphics& graphics, FahrplanPanelState& panel, const Route& route,
                            int headPoint, int drawPage);
