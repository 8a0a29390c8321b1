// The cab frame: the locomotive's window pillars and dashboard, drawn from its cab shapes in
// front of the view.
#pragma once

class Graphics;
struct CabLayout;

// Draws the 15 cab shapes in order into the viewport in force (the cab view's, at the loco's
// cabViewX): '4' and '3' filled polygons, 'B' bars, 'L' lines, 'Z' open polylines; other
// kinds draw nothing. In a tunnel every colour above 3 turns 10 (near-black).
void DrawCabFrame(Graphics& graphics, const CabLayout& cab, bool tunnelAhead);
