// The cab overlay: frame, wiper, status text and pause question.
#include "cabview/cab_overlay.h"

#include <cmath>

#include "cabview/cab_frame.h"
#include "common/graphics_start.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "platform/graphics.h"
#include "platform/numbers.h"

namespace {

// Paints the foreground of one pass over the outside view. MakeCabOverlayInputs first copies what
// is needed out of the drive and the route, so DrawCabOverlay works from that snapshot and the
// locomotive alone. It lays down the frame, then the wiper across it, then the texts, which share
// one font and centring.
constexpr auto pauseText = "PAUSE"_cp;
constexpr auto abortText = "ABBRUCH ?"_cp;
constexpr auto yesText = "[J]...Ja"_cp;
constexpr auto noText = "[ ]...Nein"_cp;

// The status text's colour by the duration of the last pass: grey, white when slow, yellow
// when slower, red when far too slow.
int StatusColour(double frameDt) {
    // The thresholds run from the longest time down, so the first match wins: 0.25 s fails the
    // first two tests and gives 13.
    if (frameDt > 0.42) return 1;
    if (frameDt > 0.3) return 2;
    if (frameDt > 0.18) return 13;
    return 15;
}

// The wiper and the frame edge, only for an eye within 1 m of the centre line: the shift is
// then small, so no sum below can overflow however far off a locomotive file puts the eye.
void DrawWiper(Graphics& g, const CabOverlayInputs& in, const CabLayout& cab) {
    if (!(std::abs(cab.eyeLateral) < 1)) return;
    int wx = 460, wy = 75;
    if (in.weatherFactor < 0.8) {
        wx = Trunc(std::sin(2.5 * in.simTime) * 135 + 325);
        const double lean = (wx - 325) * 0.025;
        wy = Trunc(lean * lean) + 65;
    }
    const int d = Trunc(120 * cab.eyeLateral) - 72;
    wx += d;
    g.SetFillStyle(FillStyle::Solid, 0);
    g.Bar(wx - 2, wy - 60, wx + 2, wy + 65);
    g.Bar(wx - 4, wy - 10, wx + 4, wy + 15);
    g.SetColor(colourBlack);
    g.Line(wx, wy - 3, d + 340, 180);
    g.Line(wx, wy + 7, d + 340, 190);
    g.Line(0, 200, 0, 0);
    g.Line(0, 0, 600, 0);
}

}  // namespace

CabOverlayInputs MakeCabOverlayInputs(const Drive& drive, const Route& route) {
    CabOverlayInputs in;
    in.abortQuestion = drive.protection.abortQuestion;
    in.altProjection = drive.controls.altProjection;
    in.soundOff = drive.controls.soundOff;
    in.showMessage = drive.controls.showMessage;
    in.showSectionName = drive.controls.showSectionName;
    in.tunnelAhead = route[drive.motion.headPoint + 1].scenery == tunnel;
    in.showStatus = drive.carried.showStatus;
    in.weatherFactor = drive.controls.weatherFactor;
    in.frameDt = drive.carried.frameDt;
    in.simTime = drive.clock.simTime;
    return in;
}

void DrawCabOverlay(Graphics& g, const CabOverlayInputs& in, const CabLayout& cab) {
    DrawCabFrame(g, cab, in.tunnelAhead);
    DrawWiper(g, in, cab);
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    if (in.showStatus) {
        const char status[5] = {in.showMessage ? '2' : '-', 'x', in.soundOff ? '-' : '4',
                                in.showSectionName ? '5' : '-', in.altProjection ? '6' : '-'};
        g.SetColor(StatusColour(in.frameDt));
        g.OutTextXY(96, 4, std::string_view(status, 5));
    }
    if (in.abortQuestion) {
        g.SetColor(colourRed);
        g.OutTextXY(96, 25, pauseText);
        g.SetColor(colourWhite);
        g.OutTextXY(96, 40, abortText);
        g.OutTextXY(96, 50, yesText);
        g.OutTextXY(96, 60, noText);
    }
}
