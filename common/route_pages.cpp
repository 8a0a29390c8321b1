// The route profile page and the route map page.
#include "common/route_pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "common/time_text.h"
#include "platform/numbers.h"

namespace {

// Draws two full pages of a route, each ending in a key prompt. Both find the name points of the
// start and END stations with FindEnds, then run point by point between them. The profile first
// sums the gradients into heights, so that the extremes are known before drawing. The map walks
// the curvature twice, once to find the middle of the line and once to draw it around that middle.
constexpr auto doubleTrackLegend = Cp437<60>("Streckenverlauf : (grau...eingl. / weiss...zweigl.)");

bool DoubleTrack(const RoutePoint& point) {
    return point.trackPresent[trackMain1] && point.trackPresent[trackMain2];
}

// Track C or D at point p; points outside the route have none.
bool TrackCOrD(const Route& route, int p) {
    return Route::Valid(p) && (route[p].trackPresent[trackC] || route[p].trackPresent[trackD]);
}

// The name points of the start and END stations, searched over first..last (the last match
// wins); start and end keep their defaults when there is none.
void FindEnds(const Route& route, int first, int last, int& start, int& end) {
    // The stop record lies three points after its name point, so a start record at point 20 yields
    // start = 17. Callers end the range at 2037 at the latest, which keeps i + 3 within the route.
    for (int i = first; i <= last; ++i) {
        const std::uint8_t kind = route[i + 3].stationKind;
        if (kind == endStation) end = i;
        if (kind == startStation) start = i;
    }
}

void CentredText(Graphics& graphics) {
    graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    graphics.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
}

void TextAt(Graphics& graphics, int colour, int x, int y, std::string_view text) {
    graphics.SetColor(colour);
    graphics.OutTextXY(x, y, text);
}

// --- Profile -------------------------------------------------------------------------------

// Heights in decimetres per point, in 32 bits: gradients of foreign files reach +-127 per mille.
using Heights = std::array<std::int32_t, routePoints + 1>;

void DrawStopFlag(Graphics& graphics, const Route& route, const SectionNames& sectionNames,
                  const Heights& h, int i, int x, int y) {
    const RoutePoint& stop = route[i + 3];
    // The pole height separates the stops: 10 for a passing halt, 10 + 35 = 45 for a passing
    // station, 45 + 35 = 80 for a station of any other kind.
    int o = stop.stationKind != passingStation ? 45 : 10;
    const int colour = stop.stationKind != passingStation ? 1 : 9;
    if (stop.station) o += 35;

    graphics.SetColor(colour);
    graphics.MoveTo(x, y);
    graphics.LineTo(x, y - o + 1);
    graphics.LineTo(x + 8, y - o + 1);
    graphics.LineTo(x + 5, y - o + 3);
    graphics.LineTo(x + 8, y - o + 5);
    graphics.LineTo(x, y - o + 5);

    TextAt(graphics, colour, x, y - o - 24, route[i].boardText.View());
    // Kilometres counted from point 17, with 20 points to the km: i = 47 gives 30 / 20.0 = 1.50.
    TextAt(graphics, colourWhite, x, y - o - 15, StrReal((i - 17) / 20.0, 5, 2).View());
    TextAt(graphics, colourYellow, x, y - o - 6,
           StrReal(h[i] * 0.1 + route.LowestHeight(), 3, 0).View());

    graphics.SetColor(colourGrey);
    graphics.SetTextStyle(Font::Small, TextDirection::Vertical, 4);
    graphics.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Bottom);
    graphics.OutTextXY(x, y - o - 40, sectionNames[i / 10].View());
    // Undoes the vertical style, which the speed figures and the next flag's texts would otherwise
    // inherit.
    CentredText(graphics);
}

void DrawProfileHeader(Graphics& graphics, const RouteName& routeName, RouteAttributes attributes,
                       int maxGrad, int minGrad) {
    const std::uint8_t signalSystem = attributes.signalSystem;
    graphics.SetFillStyle(FillStyle::Solid, 0);
    // Wipes the heading's rows, which tall flags and their texts may have reached; the header is
    // therefore drawn after the line.
    graphics.Bar(0, 0, 639, 35);

    TextExpr code(attributes.electrified ? "E/" : "nE/");
    // The profile writes the H/V system without its stroke.
    code += signalSystem == signalsHV ? std::string_view("HV") : SignalSystemName(signalSystem);
    TextAt(graphics, colourWhite, 320, 5,
           ("Streckenprofil: " + routeName + " (" + code + ")").View());
    TextAt(graphics, colourWhite, 320, 14, doubleTrackLegend.View());

    TextAt(graphics, colourRed, 90, 23, "Bahnhof");
    TextAt(graphics, colourBrick, 180, 23, Cp437<10>("Übf/Hp.").View());
    TextAt(graphics, colourWhite, 270, 23, "XX.XX km-Pos.");
    TextAt(graphics, colourYellow, 360, 23, Cp437<10>("Höhe [m]").View());
    TextAt(graphics, colourGreen, 450, 23, "(Hp-)Signal");
    TextAt(graphics, colourGrey, 540, 23, "XX *10 km/h");

    // Gradients are per mille, so dividing by 10 gives per cent: 25 is shown as 2.5%.
    TextAt(graphics, colourWhite, 160, 32,
           ("max. Steigung : " + StrReal(maxGrad / 10.0, 5, 1) + "%").View());
    TextAt(graphics, colourWhite, 320, 32,
           (Cp437<20>("max. Gefälle : ") + StrReal(minGrad / 10.0, 5, 1) + "%").View());
    TextAt(graphics, colourEarth, 480, 32, "Tunnel");
    TextAt(graphics, colourSky, 540, 32, Cp437<10>("Brücke").View());
    TextAt(graphics, colourGrass, 600, 32, Cp437<5>("BÜ").View());
}

// --- Map -----------------------------------------------------------------------------------

// Every position and angle of the map is held as a 6-byte real; each operation's result is
// rounded to that format.
double R(double x) {
    return RoundToReal48(x);
}

// One step along the map's line: turn by the point's curvature, then 50 m ahead.
struct MapWalk {
    // theta is the heading in radians, clockwise from the top of the screen; s is pixels per point
    // and a the aspect factor, applied to y alone. DrawRouteMap initialises the fields in this
    // order.
    double theta, x, y, s, a;
    void Step(const RoutePoint& point) {
        // curvature is 10000 / radius, so times 0.005 it is 50 m / radius, the tangent of the
        // turn: 10 means a radius of 1000 m and turns by atan(0.05), about 2.9 degrees.
        theta = R(theta + R(std::atan(R(point.curvature * R(0.005)))));
        x = R(x + R(s * R(std::sin(theta))));
        // Subtracted because screen y grows downwards: at theta 0 the line runs up the page.
        y = R(y - R(R(s * R(std::cos(theta))) * a));
    }
};

double CourseAngle(int course) {
    return R(R(course / 180.0) * R(std::numbers::pi));
}

void DrawMapLegend(Graphics& graphics, const RouteName& routeName) {
    TextAt(graphics, colourWhite, 320, 10, routeName.View());
    TextAt(graphics, colourWhite, 320, 20, doubleTrackLegend.View());
    TextAt(graphics, colourGreen, 128, 30, "* = Start-Bf.");
    TextAt(graphics, colourYellow, 256, 30, "* = Zwischen-Bf.");
    TextAt(graphics, colourEarth, 384, 30, Cp437<15>("* = ÜBf/Hp.").View());
    TextAt(graphics, colourRed, 512, 30, "* = END-Bahnhof");
    TextAt(graphics, colourGrey, 128, 40, "+ = Haltepunkt");
    TextAt(graphics, colourGrey, 256, 40, "x = Bf. ohne Nebengl.");
    TextAt(graphics, colourGrey, 384, 40, "* = Bf. m. 1 Nebengl.");
    TextAt(graphics, colourGrey, 512, 40, "# = Bf. m. 2 Nebengl.");
    TextAt(graphics, colourGrey, 320, 50, "Gitternetzlinien alle 5 km");
}

void DrawMapGrid(Graphics& graphics, double s, double a) {
    graphics.SetColor(colourGrass);
    for (int k = 1; k <= 40; ++k) {
        // 100 points make 5 km; with s = 0.15 the vertical lines lie 15 pixels apart. Lines past
        // the frame are skipped singly, since rows and columns can run out at different k.
        const int yk = 340 - Round(R(R(k * 100 * s) * a));
        if (yk > 60) graphics.Line(10, yk, 630, yk);
        const int xk = 630 - Round(R(k * 100 * s));
        if (xk > 10) graphics.Line(xk, 60, xk, 340);
    }
}

// The numbers are the legend's palette colours; a kind without its own case is coloured like an
// intermediate station.
int StopSymbolColour(std::uint8_t kind) {
    switch (kind) {
        case passingStation: return 11;
        case startStation: return 3;
        case endStation: return 1;
        default: return 2;
    }
}

const char* StopSymbol(const Route& route, int i) {
    // Later tests override earlier ones, so their order matters. Track C or D found only 11 points
    // (550 m) before or behind gives "x", one of them at the point itself "*", both "#".
    const char* symbol = "+";
    if (TrackCOrD(route, i - 11) || TrackCOrD(route, i + 11)) symbol = "x";
    if (TrackCOrD(route, i)) symbol = "*";
    if (route[i].trackPresent[trackC] && route[i].trackPresent[trackD]) symbol = "#";
    return symbol;
}

}  // namespace

void DrawRouteProfile(Machine& machine, const Route& route, const SectionNames& sectionNames,
                      const RouteName& routeName, RouteAttributes attributes, int cursorPoint) {
    Graphics& graphics = machine.graphics;

    int startPt = 20, endPt = 2010;
    FindEnds(route, 2, routePoints - 3, startPt, endPt);

    Heights h{};
    h[startPt - 1] = 0;
    std::int32_t minH = 0;
    for (int i = startPt; i <= endPt; ++i) {
        // A gradient in per mille over 50 m rises gradient / 2 decimetres: 10 gives 5. The integer
        // division truncates towards zero, so 5 and -5 count as 2 and -2.
        h[i] = h[i - 1] + route[i - 1].gradient / 2;
        minH = std::min(minH, h[i]);
    }
    int maxGrad = 0, minGrad = 0;
    for (int i = startPt; i <= endPt; ++i) {
        // minH starts at 0 and can only fall, so no height is negative after this shift.
        h[i] -= minH;
        maxGrad = std::max<int>(maxGrad, route[i].gradient);
        minGrad = std::min<int>(minGrad, route[i].gradient);
    }

    ClearGraphicsScreen(machine);
    // Restores the daylight tones, whatever level was set before.
    SetAllColourLevels(machine, 9);
    CentredText(graphics);

    for (int i = startPt; i <= endPt; ++i) {
        const RoutePoint& point = route[i];
        const int x = Trunc(i * 590.0 / endPt + 26);
        const int y = Trunc(300 - (h[i] - minH) * 10.0 / endPt);

        graphics.PutPixel(x, y, DoubleTrack(point) ? 13 : 15);
        if (point.scenery == tunnel) graphics.PutPixel(x, y - 2, 11);
        if (route[i + 3].IsStop()) DrawStopFlag(graphics, route, sectionNames, h, i, x, y);
        // Drawn after flag and tunnel mark, so the signal stays visible where they share the pixel
        // at y - 2.
        if (point.mainSignal) {
            graphics.PutPixel(x, y - 2, 3);
            graphics.PutPixel(x, y - 3, 3);
        }
        if (point.scenery == bridge) graphics.PutPixel(x, y + 2, 6);
        if (point.scenery == levelCrossing) graphics.PutPixel(x, y + 2, 5);

        graphics.SetColor(colourGrey);
        if (point.lineSpeed != route[i - 1].lineSpeed)
            graphics.OutTextXY(x, y + 10, StrReal(point.lineSpeed / 10.0, 0, 0).View());

        if (i == cursorPoint) {
            graphics.SetColor(colourGrass);
            graphics.Line(x, y + 2, x, y + 25);
            graphics.OutTextXY(x, y + 33, "EDITOR-Pos.");
        }
    }

    DrawProfileHeader(graphics, routeName, attributes, maxGrad, minGrad);
    // The prompt is written in the current colour, which the header has changed.
    graphics.SetColor(colourGrey);
    PromptContinueAt(machine, 320, 344);
}

void DrawRouteMap(Machine& machine, const Route& route, const RouteName& routeName,
                  int cursorPoint) {
    Graphics& graphics = machine.graphics;

    int startPt = 17, endPt = 2010;
    FindEnds(route, 1, routePoints - 4, startPt, endPt);
    // A route whose start and END name points coincide would have no length to scale by.
    const int span = endPt != startPt ? endPt - startPt : 1;

    ClearGraphicsScreen(machine);
    std::int16_t maxX = 0, maxY = 0;
    double aspect = 0;
    QueryScreenSize(machine, maxX, maxY, aspect);
    CentredText(graphics);

    const int course = Round(route.StartCourse());
    // Makes the path about 300 pixels long however it bends: a span of 2000 gives 0.15 pixels per
    // point.
    const double s = R(300.0 / span);
    MapWalk walk{CourseAngle(course), 0, 0, s, R(aspect)};
    double sumX = 0, sumY = 0;
    for (int i = startPt; i <= endPt; ++i) {
        walk.Step(route[i]);
        sumX = R(sumX + walk.x);
        sumY = R(sumY + walk.y);
        PlotProgress(machine, i / 2, 345, 1);
    }
    const double meanX = R(sumX / span), meanY = R(sumY / span);

    ClearGraphicsScreen(machine);
    // The first walk left theta at the heading of the line's end, so it must be set back. The new
    // start position moves the mean of the line close to (320, 190).
    walk.theta = CourseAngle(course);
    walk.x = R(320 - meanX);
    walk.y = R(190 - meanY);

    DrawMapLegend(graphics, routeName);
    // The grid comes before the line, so that its strokes do not cover the line's pixels and
    // symbols.
    DrawMapGrid(graphics, s, walk.a);

    for (int i = startPt; i <= endPt; ++i) {
        const RoutePoint& point = route[i];
        walk.Step(point);
        const int px = Trunc(walk.x), py = Trunc(walk.y);
        graphics.PutPixel(px, py, DoubleTrack(point) ? 13 : 15);
        const RoutePoint& stop = route[i + 3];
        if (stop.IsStop())
            TextAt(graphics, StopSymbolColour(stop.stationKind), px, py, StopSymbol(route, i));
        if (i == cursorPoint) {
            graphics.SetColor(colourSky);
            graphics.OutTextXY(40, 320, "EDITOR-Pos.");
            graphics.Line(40, 310, px, py);
        }
    }

    graphics.SetColor(colourGrey);
    PromptContinueAt(machine, 320, 343);
}
