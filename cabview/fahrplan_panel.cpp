// The cab timetable panel: header, list and its refresh during the drive.
#include "cabview/fahrplan_panel.h"

#include "common/graphics_start.h"
#include "common/route.h"
#include "common/time_text.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/graphics.h"
#include "platform/numbers.h"

namespace {

// These are the corner differences of the list viewport, 213 by 119. They must change together
// with SelectCabFahrplanList, because the Bar that clears the list uses them as its far corner.
constexpr int listWidth = 639 - 426, listHeight = 349 - 230;

constexpr auto tfzText = "x TFZ Baureihe "_cp;
constexpr auto fahrplanText = "Fahrplan "_cp;
constexpr auto metresText = "m ,"_cp;
constexpr auto tonnesText = "t ,max "_cp;
constexpr auto kmhText = "km/h"_cp;
constexpr auto kmTitle = "km"_cp;
constexpr auto vmaxTitle = "Vmax"_cp;
constexpr auto stationTitle = "Bf."_cp;
constexpr auto arrivalTitle = "an"_cp;
constexpr auto departureTitle = "ab"_cp;
constexpr auto signalText = "Sig"_cp;
constexpr auto moreText = "..."_cp;
constexpr auto noTimeText = "-"_cp;

// The category prefix of the train number; none outside the ten categories.
std::string_view CategoryPrefix(int category) {
    constexpr std::string_view prefixes[] = {"ICE ", "IC ", "IC ", "IR ", "RE ",
                                             "SE ",  "RB ", "S ",  "Sg ", "Gag "};
    // The category is used directly as the table index, so the order of the prefixes is fixed. A
    // category outside 0..9 gives an empty view, and the title then runs straight from "Fahrplan "
    // to the number.
    return category >= 0 && category <= 9 ? prefixes[category] : std::string_view();
}

// Any of the points after i up to i + 14 with track C or D.
bool SidingAhead(const Route& route, int i) {
    // Point i itself does not count. The route must be readable up to i + 14.
    for (int k = i + 1; k <= i + 14; ++k)
        if (route[k].trackPresent[2] || route[k].trackPresent[3]) return true;
    return false;
}

}  // namespace

void SelectCabFahrplanPanel(Graphics& g) {
    g.SetViewPort(426, 172, 639, 349, true);
}

void SelectCabFahrplanList(Graphics& g) {
    g.SetViewPort(426, 230, 639, 349, true);
}

// Sets colours but neither text style nor justification, so the header takes those in force at the
// call.
void DrawCabFahrplanHeader(Graphics& g, const Loco& loco, const TrainData& train) {
    g.SetColor(colourGrey);
    g.OutTextXY(100, 10, StrReal(loco.unitCount, 1, 0) + tfzText + loco.seriesName);
    Text<30> title(fahrplanText);
    title += CategoryPrefix(train.category);
    title += StrInt(train.trainNumber, 5).View();
    g.OutTextXY(100, 20, title);
    g.SetColor(colourWhite);
    // The length is rounded but the mass is cut to whole tonnes: 203.7 m shows as 204, 456900 kg
    // as 456.
    const TextExpr data = StrInt(Round(train.length), 3) + metresText +
                          StrInt(Trunc(train.mass / 1000), 4) + tonnesText +
                          StrInt(train.maxSpeed, 3) + kmhText;
    g.OutTextXY(100, 30, data);
    g.OutTextXY(20, 50, kmTitle);
    g.OutTextXY(50, 50, vmaxTitle);
    g.OutTextXY(80, 50, stationTitle);
    g.OutTextXY(120, 50, arrivalTitle);
    g.OutTextXY(160, 50, departureTitle);
    g.Line(10, 56, 170, 56);
}

// Walks the route point by point, with y as the place of the next row. A point can give two rows:
// one shared by its speed change and main signal, and one for a stop.
void DrawCabFahrplanList(Graphics& g, const Route& route, int firstPoint) {
    g.SetFillStyle(FillStyle::Solid, 0);
    g.Bar(0, 0, listWidth, listHeight);
    g.SetColor(colourGrey);
    int y = 10;
    int i = firstPoint;
    bool atEnd = false;
    for (;;) {
        // Points lie 50 m apart and point 17 is km 0, so point 57 shows as 2.00 and points before
        // 17 are negative.
        const double km = (i - 17) / 20.0;
        const RoutePoint& point = route[i];
        bool rowMade = false;
        // Looks one point back, so firstPoint must be at least 1.
        const bool speedChange = point.lineSpeed != route[i - 1].lineSpeed;
        // y stays 10 until a row is made. In a list begun beyond point 20, the speed in force is
        // therefore put on top in brackets, at the first point whose used track is the same ten
        // points on.
        if (speedChange ||
            (y == 10 && firstPoint > 20 && route[i + 10].trackUsed == point.trackUsed)) {
            const TextExpr speed = StrInt(point.lineSpeed, 3);
            Text<5> line;
            if (y == 10 && !speedChange) {
                line = Text<5>("(" + speed + ")");
                y = 9;
            } else {
                line = Text<5>(" " + speed + " ");
            }
            g.SetColor(colourGrey);
            g.OutTextXY(52, y, line);
            rowMade = true;
        }
        // y is 9 just after the bracketed speed. That row gets no km, and a main signal at the
        // same point is passed over; the list goes on at y 20.
        if (y == 9) {
            y = 20;
        } else {
            if (point.mainSignal) {
                Text<6> line(signalText);
                // The turnout speed is shown where track C or D follows within 14 points;
                // otherwise three blanks keep the width.
                line += SidingAhead(route, i) ? StrInt(point.turnoutSpeed, 3).View() : "   ";
                g.SetColor(colourGrey);
                g.OutTextXY(95, y, line);
                rowMade = true;
            }
            if (rowMade) {
                g.SetColor(colourGrey);
                g.OutTextXY(20, y, StrReal(km, 5, 2));
                y += 10;
            }
        }
        // The stop data lie three points beyond the point that gives the km and the name. A stop
        // at point 60 is listed at i = 57, with km 2.00 and the board text of point 57.
        const RoutePoint& stop = route[i + 3];
        if (stop.IsStop()) {
            g.SetColor(colourWhite);
            g.OutTextXY(20, y, StrReal(km, 5, 2));
            g.OutTextXY(80, y, point.boardText);
            if (stop.stationKind == startStation || !stop.stopHere)
                g.OutTextXY(120, y, noTimeText);
            else
                g.OutTextXY(120, y, HoursMinutes(stop.arrivalTime));
            // A train that passes without stopping shows "-" for the arrival and its passing time
            // in brackets.
            if (stop.stopHere && stop.stationKind == endStation)
                g.OutTextXY(160, y, noTimeText);
            else if (!stop.stopHere)
                g.OutTextXY(160, y, "(" + HoursMinutes(stop.departureTime) + ")");
            else
                g.OutTextXY(160, y, HoursMinutes(stop.departureTime));
            y += 10;
        }
        ++i;
        // i has already moved on, so i + 2 is the stop point just handled: after i = 57 this tests
        // point 60. The END station is thus listed before the loop ends.
        if (route[i + 2].stationKind == endStation) {
            atEnd = true;
            break;
        }
        // A pass adds at most two rows, so y ends at 110 or less and the dots still fit into the
        // height of 119. The second limit ends the search after 12 km of route with few entries.
        if (y > 90 || i > firstPoint + 240) break;
    }
    if (!atEnd) g.OutTextXY(80, y, moreText);
}

void UpdateCabFahrplanPanel(Graphics& g, FahrplanPanelState& panel, const Route& route,
                            int headPoint, int drawPage) {
    const RoutePoint& head = route[headPoint];
    // The decision is made on page 0 alone, so that a redraw covers both pages. With the last
    // redraw at point 40, one is due from point 60 at the latest.
    if (drawPage == 0 && headPoint > panel.panelRefreshPoint) {
        panel.panelRefresh = headPoint > panel.panelRefreshPoint + 19 || head.speedIndicator ||
                             head.mainSignal || head.boardText > Text<3>::Char(250);
        // The redraw point stays as it was, so the distance keeps counting and a later page-0 pass
        // off the platform can decide anew.
        if (head.platform != 0) panel.panelRefresh = false;
    }
    if (!panel.panelRefresh) return;
    SelectCabFahrplanList(g);
    DrawCabFahrplanList(g, route, headPoint);
    // The flag must outlive the page-0 pass; cleared there, page 1 would keep the old list and the
    // two pages would differ.
    if (drawPage == 1) {
        panel.panelRefreshPoint = static_cast<std::int16_t>(headPoint);
        panel.panelRefresh = false;
    }
}
