// The distance-time and speed-distance diagrams after a drive.
#include "driving/run_diagrams.h"

#include <algorithm>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "driving/drive_state.h"
#include "driving/planned_run.h"
#include "driving/train.h"
#include "platform/machine.h"
#include "platform/numbers.h"

namespace {

// Draws two diagrams of a finished drive in turn on the same page: place against time, then speed
// against place. ShowRunDiagrams first finds the last point with a recording, which sets the
// distance scale of both. Each diagram builds a map from points, times or speeds to pixels, then
// walks the points from 22 on, joining each to the one before; point 21 is the origin. Planned and
// driven curves share a map, and stops are marked by the same rule in both.
constexpr int dayLength = 86400;

// The km text of point k.
TextExpr KmText(int k) {
    // Points are 50 m apart and point 17 is km 0: point 37 gives 1.0.
    return StrReal((k - 17) / 20.0, 4, 1);
}

// Makes `page` the drawn page and clears the whole screen in colour 0.
void SelectWholePage(Graphics& g, int page) {
    g.SetActivePage(page);
    g.SetViewPort(0, 0, g.MaxX(), g.MaxY(), true);
    g.SetFillStyle(FillStyle::Solid, 0);
    g.Bar(0, 0, g.MaxX(), g.MaxY());
}

void DrawText(Graphics& g, int colour, int x, int y, std::string_view text) {
    g.SetColor(colour);
    g.OutTextXY(x, y, text);
}

void DrawLine(Graphics& g, int colour, int x1, int y1, int x2, int y2) {
    g.SetColor(colour);
    g.Line(x1, y1, x2, y2);
}

// The stop line at name point k: whether there is one, whether it gets its short name and km
// text (passing stations only on routes shorter than 800 points), its colour, dotted for a halt.
struct StopMark {
    bool present = false, labelled = false, dotted = false;
    int colour = 0;
};
// The stop record lies three points beyond the name point: for k = 40 it is route[43], while the
// callers take the name from route[40].
StopMark StopAt(const Route& route, int k, int n) {
    const RoutePoint& record = route[k + 3];
    StopMark mark;
    if (!record.IsStop()) return mark;
    mark.present = true;
    mark.colour = record.stationKind != 0 ? 13 : 15;
    mark.labelled = record.stationKind != 0 || n < 800;
    mark.dotted = record.halt;
    return mark;
}

void StopLine(Graphics& g, const StopMark& mark, int x1, int y1, int x2, int y2) {
    g.SetColor(mark.colour);
    if (mark.dotted) g.SetLineStyle(LineStyle::Dotted, 0, 1);
    g.Line(x1, y1, x2, y2);
    // The line style stays in force on the Graphics object, so it goes back to solid, or the
    // curves drawn next would be dotted too.
    if (mark.dotted) g.SetLineStyle(LineStyle::Solid, 0, 1);
}

}  // namespace

void DrawDistanceTimeDiagram(Machine& machine, const Route& route, const PointTimes& timeAtPoint,
                             double simTime, int n, int page) {
    Graphics& g = machine.graphics;
    const double startTime = route[21].planTime;
    const DistanceTimeMap map = MakeDistanceTimeMap(startTime, simTime, n);
    // The map corrected its own copy of simTime; the time labels below need the same correction,
    // or a drive past midnight would get none.
    if (simTime < startTime) simTime += dayLength;

    SelectWholePage(g, page);
    DrawLine(g, 13, 50, 320, 50, 10);
    DrawText(g, 13, 320, 10, Cp437<40>("WEG-ZEIT-DIAGRAMM (Bildfahrplan)"));
    g.OutTextXY(35, 25, "km/Bf");
    g.Line(50, 320, 630, 320);
    g.OutTextXY(16, 320, "0.0");
    g.OutTextXY(38, 320, route[16].boardText);
    g.OutTextXY(620, 325, "Zeit");
    DrawText(g, 1, 213, 25, "Fahrplantrasse");
    DrawText(g, 3, 426, 25, "Gefahrene Weg-Zeit-Kurve");

    const std::int32_t firstSecond = Trunc(startTime + 60), lastSecond = Trunc(simTime);
    bool first = true;
    // Starts at the first multiple of 300 s at least a minute after the start: 36000 gives 36060,
    // rounded up to 36300.
    for (std::int32_t t = (std::max(firstSecond, 0) + 299) / 300 * 300; t <= lastSecond; t += 300) {
        const int x = map.X(t);
        DrawText(g, 13, x, 325, TimeLabel(t, first));
        DrawLine(g, 15, x, 45, x, 320);
        first = false;
    }

    int plannedX = 50, drivenX = 50, previousY = 320;
    // The times of the point before, corrected for midnight as the point's own are.
    float planned = route[21].planTime, driven = timeAtPoint[21];
    for (int k = 22; k <= n; ++k) {
        float plannedHere = route[k].planTime, drivenHere = timeAtPoint[k];
        // A time below the one before is taken as past midnight. Since planned and driven keep the
        // corrected value, later times are raised as well: 86390, 15, 40 become 86390, 86415,
        // 86440.
        if (plannedHere < planned) plannedHere += dayLength;
        if (drivenHere < driven) drivenHere += dayLength;
        planned = plannedHere;
        driven = drivenHere;
        const int y = map.Y(k);
        const int px = map.X(planned);
        // A point passed before the planned start time would fall left of the axis, so it is drawn
        // on the axis.
        const int dx = std::max(map.X(driven), 50);
        const StopMark stop = StopAt(route, k, n);
        if (stop.present) {
            if (stop.labelled) {
                DrawText(g, stop.colour, 38, y, route[k].boardText);
                g.OutTextXY(16, y, KmText(k));
            }
            StopLine(g, stop, 50, y, 630, y);
        }
        if (k < n) DrawLine(g, 1, plannedX, previousY, px, y);
        DrawLine(g, 3, drivenX, previousY, dx, y);
        plannedX = px;
        drivenX = dx;
        previousY = y;
    }
}

void DrawSpeedDistanceDiagram(Machine& machine, const Route& route, const PointSpeeds& speedAtPoint,
                              const PointSpeeds& plannedSpeedAtPoint, const Loco& loco, int n,
                              int page, int maxSpeed) {
    Graphics& g = machine.graphics;
    const SpeedDistanceMap map = MakeSpeedDistanceMap(n);
    const int y0 = SpeedDistanceMap::baseLine;
    const auto Y = SpeedDistanceMap::Y;

    SelectWholePage(g, page);
    DrawLine(g, 13, 50, y0, 50, 10);
    DrawText(g, 13, 320, 10, Cp437<40>("GESCHWINDIGKEITS-WEG-DIAGRAMM"));
    g.OutTextXY(30, 15, "km/h");
    g.Line(50, y0, 630, y0);
    g.OutTextXY(50, 315, "0.0");
    g.OutTextXY(50, 325, route[16].boardText);
    g.OutTextXY(615, 315, "km");
    constexpr auto limitText = Cp437<40>("Streckenhöchstgeschwindigkeit:");
    if (loco.tilting) {
        DrawText(g, 13, 160, 22, limitText);
        DrawText(g, 1, 320, 22, "konventionell,");
        DrawText(g, 9, 480, 22, "mit Neigetechnik");
    } else {
        DrawText(g, 1, 320, 22, limitText);
    }
    DrawText(g, 2, 600, 22, "(Abzw.)");
    DrawText(g, 3, 200, 40, "Gefahrene Geschwindigkeit");
    DrawText(g, 5, 400, 40, "Fahrplan-Geschwindigkeit");
    DrawText(g, 6, 320, 31, Cp437<40>("zul. Höchstgeschwindigkeit d. Zuges"));

    for (int v = 40; v <= 260; v += 20) {
        DrawLine(g, 15, 50, Y(v), 630, Y(v));
        DrawText(g, 13, 30, Y(v), StrInt(v, 3));
    }
    DrawLine(g, 6, 50, Y(maxSpeed), 630, Y(maxSpeed));
    DrawText(g, 6, 30, Y(maxSpeed), StrInt(maxSpeed, 3));

    const int highest = HighestSpeedPoint(speedAtPoint, n);
    int px = 50, drivenY = y0, plannedY = y0, lineY = y0, turnoutY = y0, tiltY = y0;
    for (int k = 22; k <= n; ++k) {
        const RoutePoint& point = route[k];
        const int x = map.X(k);
        const int dy = std::min(Y(speedAtPoint[k]), y0);
        const int py = std::min(Y(plannedSpeedAtPoint[k]), y0);
        const int ly = Y(point.lineSpeed);
        const int ty = Y(point.turnoutSpeed);
        const int tilt = Y(TiltingSpeed(point.lineSpeed, point.lzb));

        const StopMark stop = StopAt(route, k, n);
        if (stop.present) {
            if (stop.labelled) {
                DrawText(g, stop.colour, x, 325, point.boardText);
                g.OutTextXY(x, 315, KmText(k));
            }
            StopLine(g, stop, x, 55, x, 305);
        }
        if (k >= 23) {
            if (loco.tilting) DrawLine(g, 9, px, tiltY, x, tilt);
            const bool onSiding = point.trackUsed > 1, wasOnSiding = route[k - 1].trackUsed > 1;
            // The turnout speed is drawn only where trackUsed is above 1: entering starts from the
            // line speed, leaving returns to it, and for a tilting locomotive a vertical stroke
            // links the tilting curve as well.
            if (onSiding && !wasOnSiding) {
                if (loco.tilting) DrawLine(g, 2, px, tiltY, px, lineY);
                DrawLine(g, 2, px, lineY, x, ty);
            } else if (onSiding) {
                DrawLine(g, 2, px, turnoutY, x, ty);
            } else if (wasOnSiding) {
                DrawLine(g, 2, px, turnoutY, x, ly);
                if (loco.tilting) g.Line(x, ly, x, tilt);
            }
            DrawLine(g, 1, px, lineY, x, ly);
            // Segments with both ends on the base line are left out, so a standstill does not
            // paint over the axis.
            if (plannedY < y0 || py < y0) DrawLine(g, 5, px, plannedY, x, py);
            if (drivenY < y0 || dy < y0) DrawLine(g, 3, px, drivenY, x, dy);
        }
        if (k == highest) DrawText(g, 3, x, dy - 6, StrInt(speedAtPoint[k], 3));
        px = x;
        drivenY = dy;
        plannedY = py;
        lineY = ly;
        turnoutY = ty;
        tiltY = tilt;
    }
}

int DistanceTimeMap::Y(int k) const {
    // With n = 140 the scale is 2 pixels a point, so point 121 lies 200 pixels above the axis, at
    // y 120.
    return 320 - Trunc((k - 21) * pointScale);
}

int DistanceTimeMap::X(double t) const {
    return Trunc((t - startTime) * secondScale + 50);
}

// The end of the drive lands at x 590. simTime must differ from startTime and n must not be 0,
// since both end up in divisors; a simTime already corrected for midnight passes unchanged.
DistanceTimeMap MakeDistanceTimeMap(double startTime, double simTime, int n) {
    if (simTime < startTime) simTime += dayLength;
    return DistanceTimeMap{startTime, 280.0 / n, 540.0 / (simTime - startTime)};
}

int SpeedDistanceMap::X(int k) const {
    return Trunc((k - 21) * pointScale) + 50;
}

int SpeedDistanceMap::Y(double v) {
    // 120 km/h gives 340 - 129 = 211.
    return 340 - Trunc(v * 1.08);
}

// Point n lands at x 590: with n = 61 each point takes 13.5 pixels. The scale only has a meaning
// for n above 21.
SpeedDistanceMap MakeSpeedDistanceMap(int n) {
    return SpeedDistanceMap{540.0 / (n - 21)};
}

Text<5> TimeLabel(std::int32_t t, bool first) {
    std::int32_t h = t / 3600;
    // Times run on past midnight: 87300 s is hour 24, shown as 0, with minute 15.
    if (h > 23) h -= 24;
    const std::int32_t m = t % 3600 / 60;
    Text<5> minutes(m < 10 ? "0"_cp + StrInt(m) : StrInt(m));
    if (first || m == 0) return StrInt(h, 2) + ":" + minutes;
    return minutes;
}

// Without LZB, 120 gives 150, 140 gives 160 and 200 stays 200; with LZB, 200 is raised and then
// capped at 250.
int TiltingSpeed(int lineSpeed, bool lzb) {
    int v = 160;
    if (lineSpeed > 160 && !lzb)
        v = lineSpeed;
    else if (lineSpeed < 130 || lzb)
        v = Trunc(0.13 * lineSpeed) * 10;
    return std::min(v, 250);
}

int HighestSpeedPoint(const PointSpeeds& speedAtPoint, int n) {
    int best = 22;
    for (int k = 23; k <= std::min(n, routePoints); ++k)
        if (speedAtPoint[k] > speedAtPoint[best]) best = k;
    return best;
}

int LastDiagramPoint(const PointTimes& timeAtPoint, int n, EndReason endReason) {
    // A drive that ends other than at its destination leaves out the head point: 300 becomes 299.
    // Trailing points with time 0 are dropped next, and that search stops at 21.
    if (endReason != endDestination) --n;
    n = std::min(n, routePoints);
    while (n > 21 && timeAtPoint[n] == 0) --n;
    return n;
}

void ShowRunDiagrams(Machine& machine, const Route& route, const Drive& drive, const Loco& loco,
                     const TrainData& train, const PlannedRun& plan, std::int16_t page) {
    const Recordings& recordings = drive.recordings;
    const int last = LastDiagramPoint(recordings.timeAtPoint, drive.motion.headPoint,
                                      drive.protection.endReason);
    Graphics& g = machine.graphics;
    SetAllColourLevels(machine, 9);
    g.ClearDevice();
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    DrawDistanceTimeDiagram(machine, route, recordings.timeAtPoint, drive.clock.simTime, last,
                            page);
    g.SetColor(colourGrey);
    // The second diagram clears this same page, so the prompt has to come between them.
    PromptContinueAt(machine, 320, 340);
    DrawSpeedDistanceDiagram(machine, route, recordings.speedAtPoint, plan.speedAtPoint, loco, last,
                             page, train.maxSpeed);
    g.SetColor(colourGrey);
    PromptContinueAt(machine, 320, 340);
}
