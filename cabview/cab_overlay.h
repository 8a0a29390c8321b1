// What lies in front of the outside view: the cab frame, the windscreen wiper, the status
// text of the function keys and the pause question.
#pragma once

class Graphics;
class Route;
struct Drive;
struct CabLayout;

// The values the overlay of one pass is drawn from.
struct CabOverlayInputs {
    bool abortQuestion = false;    // paused with "ABBRUCH ?"
    bool altProjection = false;    // F6
    bool soundOff = false;         // F4
    bool showMessage = false;      // F2
    bool showSectionName = false;  // F5
    bool tunnelAhead = false;      // the point after the head lies in a tunnel
    bool showStatus = false;       // F1
    double weatherFactor = 1.0;    // 1.0 clear, 0.85 light rain, 0.7 heavy rain
    double frameDt = 0;            // s, the duration of the last pass
    double simTime = 0;            // s of day
};

// The overlay's inputs as the drive holds them after the cab view of the pass.
CabOverlayInputs MakeCabOverlayInputs(const Drive& drive, const Route& route);

// Draws the overlay into the cab view's viewport (in force, clipping on) on the page to draw.
// The wiper sweeps in heavy rain with the simulated clock and is parked otherwise; a driver's
// eye more than 1 m off the centre line sees neither wiper nor frame edge.
void DrawCabOverlay(Graphics& graphics, const CabOverlayInputs& in, const CabLayout& cab);
