// Signals, speed indicators and announcers, crossover signs and trackside boards of the cab
// view.
#include "cabview/cab_signals.h"

#include <algorithm>
#include <string_view>

#include "cabview/polygon_clip.h"
#include "common/graphics_start.h"
#include "common/route_names.h"

namespace {

// The colours double as signal states: the painters below compare signalState with 2 and 3 and
// pass it on as a lamp colour, so the numbering of the states and the palette have to stay in
// step.
constexpr int red = colourRed, yellow = colourYellow, green = colourGreen, white = colourWhite;

// Texts compare byte by byte as unsigned characters.
bool Greater(std::string_view a, std::string_view b) {
    // The arguments are swapped, since a is greater exactly when b sorts before it. Equal texts
    // give false, and after an equal beginning the longer text is the greater one.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        // char may be signed; bytes from 0x80 up would then sort below letters and digits, and the
        // board marks 0xFA and 0xFC would no longer rank above ordinary text.
        return std::uint8_t(x) < std::uint8_t(y);
    });
}
constexpr std::string_view blank = " ", twoBlanks = "  ";
constexpr char chr250[] = "\xFA", chr252[] = "\xFC";

// A speed text that is shown: not one or two blanks.
bool SpeedTextShown(std::string_view text) {
    return text != blank && text != twoBlanks;
}

// Everything at one side point of the row.
struct SidePoint {
    Graphics& graphics;
    const ViewRowFactorTable& factors;
    int l;
    double hs, vs;
    int x;  // centre of screens and boards: the side point shifted inwards
    int y;  // rail level
    int w;  // half-width of screens and boards
    int r;  // lamp radius

    // y grows downwards, so a height is subtracted: with rail level at 100 and 10 pixels per
    // metre, 5.7 m gives y 43.
    int Height(double metres) const { return AddScreen(y, -ToScreen(metres * vs)); }

    // A black screen from `top` down to `bottom` metres.
    void Screen(double top, double bottom) const {
        graphics.SetFillStyle(FillStyle::Solid, 0);
        graphics.Bar(AddScreen(x, -w), Height(top), AddScreen(x, w), Height(bottom));
    }
    // The mask keeps a colour taken from a signal state within 0..15. A small lamp halves the
    // radius in whole pixels, so 3 becomes 1.
    void Lamp(int lampX, double metres, int colour, bool small = false) const {
        DrawSignalLamp(graphics, lampX, Height(metres), small ? r / 2 : r, colour & 15, l);
    }
    // A label centred on (lampX, metres); only rows 1 to 3 have them.
    void Label(int labelX, double metres, std::string_view text) const {
        // The text colour is not set here; the caller has to set it beforehand.
        if (l < 1 || l > 3) return;
        graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, CabLabelSize(factors, l));
        graphics.OutTextXY(labelX, Height(metres), text);
    }
    // A speed text on rows 1 to 3, a pixel of its colour beyond.
    void SpeedText(double metres, std::string_view text, int colour) const {
        // `colour` reaches the single pixel alone, while the label uses the current drawing
        // colour, so callers set both alike.
        if (l >= 1 && l <= 3)
            Label(x, metres, text);
        else
            graphics.PutPixel(x, Height(metres), colour);
    }
};

// Main and distant screens are lit independently, as one point may carry both. On a track the
// train does not use, the main screen shows red, and the distant screen shows two yellows unless a
// main signal stands there too.
void DrawHvSignal(const SidePoint& at, const Route& route, int j, bool usesTrack) {
    const RoutePoint& point = route[j];
    const int state = point.signalState;
    if (point.mainSignal) {
        at.Screen(5.7, 4.4);
        // States above 1 mean proceed. Yellow joins the green if the track used 15 points on
        // differs and the next point's turnout speed is below 70: 60 adds it, 80 does not.
        if (usesTrack && state > 1) {
            at.Lamp(at.x, 5.44, green);
            // Proceed at turnout speed.
            if (TrackUsed(route[j + 15]) != TrackUsed(point) && route[j + 1].turnoutSpeed < 70)
                at.Lamp(at.x, 4.66, yellow);
        } else if (route[j - 3].station) {
            // Three points beyond a station point the stop aspect is a pair of reds, elsewhere a
            // single one.
            at.Lamp(AddScreen(at.x, -ToScreen(0.21 * at.hs)), 5.22, red);
            at.Lamp(AddScreen(at.x, ToScreen(0.23 * at.hs)), 5.22, red);
        } else {
            at.Lamp(at.x, 5.22, red);
        }
    }
    if (point.distantSignal) {
        at.Screen(4.2, 3.0);
        const int upper = AddScreen(at.x, ToScreen(0.23 * at.hs));
        const int lower = AddScreen(at.x, -ToScreen(0.21 * at.hs));
        if (usesTrack && state == 3) {
            // k is the point announced; the turnout test of the main signal is repeated there.
            // With j = 100 and a distance of 20 it compares the tracks at 120 and 135 and reads
            // the turnout speed at 121.
            const int k = j + point.distantDistance;
            at.Lamp(upper, 3.95, green);
            if (TrackUsed(route[k + 15]) != TrackUsed(route[k]) && route[k + 1].turnoutSpeed < 70)
                at.Lamp(lower, 3.25, yellow);
            else
                at.Lamp(lower, 3.45, green);
        }
        // State 1 on the used track meets neither condition, so these two lamps stay dark.
        if ((!usesTrack && !point.mainSignal) || (usesTrack && state == 2)) {
            at.Lamp(upper, 3.75, yellow);
            at.Lamp(lower, 3.25, yellow);
        }
        // Distances 1 to 9 show the white lamp whatever the aspect, 10 to 18 just for a proceed
        // state on the used track. At 12, state 2 lights it and state 1 does not.
        const int d = point.distantDistance;
        if ((d >= 1 && d <= 9) || (d >= 10 && d <= 18 && usesTrack && state > 1))
            at.Lamp(AddScreen(at.x, -ToScreen(0.22 * at.hs)), 4.0, white, true);
    }
}

void DrawKsSignal(const SidePoint& at, const RoutePoint& point, bool usesTrack, bool blink) {
    const int state = point.signalState;
    const int d = point.distantDistance;
    const bool announced = Greater(point.announcerText, blank);
    at.Screen(5.6, 4.5);
    const int whiteX = AddScreen(at.x, -ToScreen(0.2 * at.hs));
    // This white lamp sits low for distances 1 to 9, the next one high for 10 to 18. The ranges do
    // not meet, so at most one is lit.
    if (d >= 1 && d <= 9 && (!usesTrack || state == 2 || announced))
        at.Lamp(whiteX, 4.7, white, true);
    if (d >= 10 && d <= 18 && usesTrack && (state == 2 || announced))
        at.Lamp(whiteX, 5.45, white, true);
    const int shift = ToScreen(0.15 * at.hs);
    // Returning here keeps the state and the flashing away from tracks the train does not use.
    if (!usesTrack) {
        if (point.mainSignal)
            at.Lamp(at.x, 5.3, red);
        else
            at.Lamp(AddScreen(at.x, shift), 5.1, yellow);
        return;
    }
    // An announced speed makes the lamp flash with the blink phase.
    const int c = SpeedTextShown(point.announcerText) && blink ? 0 : state;
    // State 2 lights right of the centre and 3 left of it; 1 and the dark phase's 0 go to the
    // middle. State 3 with an announced "6" thus alternates between the left lamp and colour 0,
    // the screen's own.
    if (c == 2)
        at.Lamp(AddScreen(at.x, shift), 5.1, c);
    else if (c == 3)
        at.Lamp(AddScreen(at.x, -shift), 5.1, c);
    else
        at.Lamp(at.x, 5.3, c);
}

void DrawHlSignal(const SidePoint& at, const Route& route, int j, bool usesTrack, bool blink) {
    const RoutePoint& point = route[j];
    const int state = point.signalState;
    const int shift = ToScreen(0.15 * at.hs);
    at.Screen(6.4, 4.2);
    if (point.mainSignal) {
        int c = red;
        if (usesTrack && state > 1) {
            // The upper green at 6.0 m belongs to the distant part below when the point has a
            // distant signal, so it is lit here only without one.
            if (!point.distantSignal) at.Lamp(AddScreen(at.x, shift), 6.0, green);
            // At line speed the lower lamp stays off. Otherwise, as the state is above 1, the
            // minimum is always 2: a track speed of 60 on a line of 120 gives yellow.
            c = point.trackSpeed == point.lineSpeed ? 0 : std::min(state, 2);
            // The light strip of a turnout speed above 50 km/h.
            if (point.trackSpeed == point.turnoutSpeed && point.turnoutSpeed > 50) {
                const bool fast = point.turnoutSpeed > 90;
                // m takes -3, -1, 1 and 3, giving four lamps at 0.1 and 0.3 m either side of the
                // centre: yellow for a turnout speed of 60, green for 100.
                for (int m = -3; m <= 3; m += 2)
                    at.Lamp(AddScreen(at.x, ToScreen(m * 0.1 * at.hs)), fast ? 4.5 : 4.4,
                            fast ? green : yellow, true);
            }
        }
        if (c == red)
            at.Lamp(at.x, 5.5, red);
        else if (c == yellow)
            at.Lamp(AddScreen(at.x, -shift), 5.0, yellow);
    }
    if (point.distantSignal) {
        const int d = point.distantDistance;
        if (d >= 1 && d <= 9) at.Lamp(AddScreen(at.x, -ToScreen(0.3 * at.hs)), 4.4, white, true);
        int c = point.mainSignal ? 0 : yellow;
        if (usesTrack) {
            c = state;
            if (c == green) {
                // If the announced point runs at its turnout speed the lamp flashes, yellow below
                // 100 and green from 100 up.
                const RoutePoint& announced = route[j + d];
                if (announced.trackSpeed == announced.turnoutSpeed) {
                    if (blink)
                        c = 0;
                    else if (announced.turnoutSpeed < 100)
                        c = yellow;
                }
            }
        }
        if (c == yellow)
            at.Lamp(AddScreen(at.x, -shift), 6.0, yellow);
        else if (c == green)
            at.Lamp(AddScreen(at.x, shift), 6.0, green);
    }
}

}  // namespace

void DrawSignalsAndBoards(Graphics& graphics, const Route& route,
                          const ViewRowGeometryTable& geometry, const ViewRowFactorTable& factors,
                          int j, int l, double hs, double vs, bool blink, std::uint8_t system) {
    const RoutePoint& point = route[j];
    const ViewRowGeometry& row = geometry[l];
    // At 20 pixels per metre the half-width is 9, the lamp radius 2 and the shift 6 pixels.
    const int w = ToScreen(0.45 * hs);
    const int r = ToScreen(0.1 * hs);
    const int inward = ToScreen(0.3 * hs);
    // A single-track signal stands right of its track, so side points 1 and 2 shift left too.
    const bool singleTrackSignal =
        !point.trackPresent[0] && !point.trackPresent[2] && point.signalState != 0;
    const int used = TrackUsed(point);
    for (int i = 0; i < 4; ++i) {
        // Side point i serves track i, so signs and signals repeat beside each present track.
        if (!point.trackPresent[i]) continue;
        const int o = (i == 0 || i == 3 || singleTrackSignal) ? -inward : inward;
        const SidePoint at{graphics,       factors, l, hs, vs, AddScreen(row.sides[i].x, o),
                           row.sides[i].y, w,       r};
        const bool usesTrack = used == i;
        graphics.SetFillStyle(FillStyle::Solid, 0);

        if (point.crossoverMark) {
            at.Screen(5.9, 5.1);
            graphics.SetColor(white);
            // The arrows are left out when the point before has state 1. The first looks 8 points
            // ahead for a move to track 1, the second 8 points back for a change onto a main
            // track.
            if (usesTrack && route[j - 1].signalState != 1 && l < 4) {
                if (TrackUsed(route[j + 8]) == 1 &&
                    (route[j + 3].trackPresent[2] || route[j + 3].trackPresent[3]) &&
                    !route[j + 9].station)
                    at.Label(at.x, 5.6, "\\");
                if (TrackUsed(route[j - 8]) != used && used < 2) at.Label(at.x, 5.6, "/\\");
            }
            graphics.SetColor(colourBlack);
        }
        const bool ks = system == signalsKS;
        // These heights keep clear of the signal screens: the indicator sits above the main
        // screen, the announcer below the KS screen (4.5 m) or the H/V distant screen (3.0 m).
        if (point.speedIndicator && system != signalsHl) {
            if (ks)
                at.Screen(6.4, 5.7);
            else
                at.Screen(6.5, 5.8);
            graphics.SetColor(white);
            const std::string_view text = point.indicatorText;
            if (usesTrack && SpeedTextShown(text) && (ks || (text != "4" && text != "5")))
                at.SpeedText(ks ? 6.15 : 6.25, text, white);
            graphics.SetColor(colourBlack);
        }
        if (point.speedAnnouncer && system != signalsHl) {
            if (ks)
                at.Screen(4.4, 3.7);
            else
                at.Screen(2.8, 2.1);
            graphics.SetColor(yellow);
            const std::string_view text = point.announcerText;
            if (usesTrack && SpeedTextShown(text) && (ks || (text != "4" && text != "5")))
                at.SpeedText(ks ? 4.1 : 2.5, text, yellow);
            graphics.SetColor(colourBlack);
        }
        if (point.board && i <= 1) {
            const std::string_view text = point.boardText;
            if (Greater(text, chr252)) {
                // A speed announcement: a triangle pointing down.
                graphics.SetFillStyle(FillStyle::Solid, 7);
                graphics.SetColor(colourBlack);
                const int base = row.sides[i].x;
                // The base lies above the tip: with rail level 100 and 10 pixels per metre, y1 is
                // 81 and the tip 92.
                const int y1 = ToScreen(at.y - 0.98 * ToScreen(1.9 * vs));
                std::array<Point, 3> triangle = {{{ToScreen(base + 1.17 * (o - w)), y1},
                                                  {ToScreen(base + 1.17 * (o + w)), y1},
                                                  {0, ToScreen(at.y - 0.75 * ToScreen(1.1 * vs))}}};
                triangle[2].x = int((std::int64_t(triangle[0].x) + triangle[1].x) / 2);
                // Triangles wholly outside the view, x 0..510 with a small margin, are not passed
                // to FillPoly.
                if (triangle[1].x > -10 && triangle[0].x < 520)
                    graphics.FillPoly(3, triangle.data());
            } else {
                graphics.SetFillStyle(FillStyle::Solid, 4);
                graphics.Bar(AddScreen(at.x, -w), at.Height(1.9), AddScreen(at.x, w),
                             at.Height(1.1));
            }
            graphics.SetColor(colourBlack);
            // A leading mark byte is dropped and at most two characters follow. A text greater
            // than the mark cannot be empty, so substr(1, 2) stays in range.
            at.Label(at.x, 1.65, Greater(text, chr250) ? text.substr(1, 2) : text);
        }
        if (point.signalState != 0) {
            if (system == signalsKS)
                DrawKsSignal(at, point, usesTrack, blink);
            else if (system == signalsHl)
                DrawHlSignal(at, route, j, usesTrack, blink);
            else
                DrawHvSignal(at, route, j, usesTrack);
        }
    }
}
