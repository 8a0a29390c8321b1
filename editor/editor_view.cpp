// The editor's plan view: row tables, the rows of the plan, the status lines and the catenary
// symbol.
#include "editor/editor_view.h"

#include <initializer_list>

#include "common/graphics_start.h"
#include "common/pages.h"
#include "editor/route_access.h"
#include "platform/graphics.h"
#include "platform/numbers.h"
#include "platform/text.h"

using editor_detail::BothMainTracks;
using editor_detail::SceneryAt;
using editor_detail::StationAt;

namespace {

// The order must follow the numbering of `Selection`, because `SelectionText` uses the selection
// directly as the index. The longest entry, "Auswahl: Zwischen-Bahnhof", fills the capacity of 25
// exactly, so a longer text needs a larger size in the array type and in every entry.
constexpr Text<25> selectionTexts[] = {
    Cp437<25>("Auswahl: nichts"),           Cp437<25>("Auswahl: END-Bahnhof"),
    Cp437<25>("Auswahl: Zwischen-Bahnhof"), Cp437<25>("Auswahl: Überholungs-Bf."),
    Cp437<25>("Auswahl: Haltepunkt"),       Cp437<25>("Auswahl: Signal"),
    Cp437<25>("Auswahl: Tunnel"),           Cp437<25>("Auswahl: Brücke"),
    Cp437<25>("Auswahl: Bahnübergang")};

constexpr auto titleText =
    "KOLUMAR EDITOR,  Quit: [ESC],  Hilfe: allgemein [F1] / zur Auswahl [Shift]+[F1]"_cp;
constexpr auto quitQuestionText = "EDITIEREN BEENDEN [J]/[N] ?"_cp;
constexpr auto switchPositionText = "Position für Weiche"_cp;
constexpr auto singleTrackHint = "[SHIFT]+[F6]...eingleisig"_cp;
constexpr auto doubleTrackHint = "[SHIFT]+[F6]...zweigleisig"_cp;
constexpr auto gradientUnit = "°/oo"_cp;
constexpr auto unknownSignalSystem = "?"_cp;

bool StopAt(const Route& route, int p) {
    return route[p].IsStop();
}
// The test relies on the scenery codes of these four kinds forming one unbroken range, with
// `levelCrossing` the lowest and `tunnel` the highest. A new code placed inside that range would
// count as a structure too.
bool Structure(int scenery) {  // level crossing, bridge, tunnel portal or tunnel
    return scenery >= levelCrossing && scenery <= tunnel;
}
bool CrossingOrBridge(int scenery) {
    return scenery == levelCrossing || scenery == bridge;
}

void Line(Graphics& g, Point a, Point b) {
    g.Line(a.x, a.y, b.x, b.y);
}
// The position is the middle of the text, not its left end, because `DrawEditorView` sets centred
// justification both ways before anything is written. The colour stays set after the call.
void Write(Graphics& g, int colour, int x, int y, std::string_view text) {
    g.SetColor(colour);
    g.OutTextXY(x, y, text);
}

// The platform condition: a platform on p - 1 .. p + 1, and no structure between the platform
// and a stop just ahead.
bool PlatformAround(const Route& route, int p) {
    // All three points need a platform, so the first and last point of a platform fail the test,
    // and a platform shorter than three points never passes it.
    if (route[p - 1].platform == 0 || route[p].platform == 0 || route[p + 1].platform == 0)
        return false;
    // The stretch tested depends on how far away the stop is: with the stop at p + 3 the points p
    // .. p + 2 must be free of structures, with the stop at p + 2 the points p - 1 .. p + 1.
    if (StopAt(route, p + 3))
        for (int q = p; q <= p + 2; ++q)
            if (Structure(SceneryAt(route, q))) return false;
    if (StopAt(route, p + 2))
        for (int q = p - 1; q <= p + 1; ++q)
            if (Structure(SceneryAt(route, q))) return false;
    return true;
}

// Bridge, level crossing and tracks in the strip between row s and row s - 1.
void DrawStrip(Graphics& g, const Route& route, const ViewRowGeometryTable& geometry, int s,
               int p) {
    // Row s lies higher on the screen than row s - 1, so y is the upper edge of the strip and
    // yNearer the lower one. The caller must pass s of at least 1, since row s - 1 is read.
    const ViewRowGeometry& row = geometry[s];
    const ViewRowGeometry& nearer = geometry[s - 1];
    const int y = row.rails[0].y, yNearer = nearer.rails[0].y;
    const Point r = row.sides[3], l = row.sides[2];
    const int here = SceneryAt(route, p), before = SceneryAt(route, p - 1),
              after = SceneryAt(route, p + 1);

    // The band across the full width appears on level points only. A single point between two
    // bridge points counts as part of the bridge here, so a gap of one point does not interrupt
    // the band.
    if (route[p].gradient == 0 && (here == bridge || (before == bridge && after == bridge)))
        SolidBar(g, 6, 0, y, 640, yNearer);
    // Short wing lines spread outwards at both ends of a bridge. For a bridge on points 30 .. 32
    // the near pair is drawn at point 29, slanting down the screen, and the far pair at point 32,
    // slanting up.
    if (after == bridge && here != bridge) {
        g.SetColor(colourBlack);
        g.Line(r.x, r.y, r.x + 15, r.y + 3);
        g.Line(l.x, l.y, l.x - 15, l.y + 3);
    }
    if (here == bridge && after != bridge) {
        g.SetColor(colourBlack);
        g.Line(r.x, r.y, r.x + 15, r.y - 3);
        g.Line(l.x, l.y, l.x - 15, l.y - 3);
    }
    // The edge lines reach one point beyond the bridge on the near side and one on the far side.
    // For a bridge on points 30 .. 32 this holds for p = 29 .. 33, and as each strip starts at p -
    // 1, the edges run from point 28 to point 33.
    if (before == bridge || here == bridge || after == bridge) {
        g.SetColor(colourBlack);
        Line(g, r, nearer.sides[3]);
        Line(g, l, nearer.sides[2]);
    }
    if (here == levelCrossing) {
        SolidBar(g, 10, 0, y, 640, yNearer);
        g.SetColor(colourWhite);
        g.SetLineStyle(LineStyle::Dotted, 0, 1);
        g.Line(0, (y + yNearer) / 2, 640, (y + yNearer) / 2);
        // The solid style has to return before the two road edges are drawn, and also because the
        // tracks that follow rely on it.
        g.SetLineStyle(LineStyle::Solid, 0, 1);
        g.Line(0, y, 640, y);
        g.Line(0, yNearer, 640, yNearer);
    }
    g.SetColor(colourBlack);
    const RoutePoint& point = route[p];
    const RoutePoint& previous = route[p - 1];
    for (int t = 0; t < trackSlots; ++t) {
        // A track needs to exist at both ends of the strip. The rails of an absent track keep
        // coordinates written earlier, so without this test a line would run to a stale position.
        if (!point.trackPresent[t] || !previous.trackPresent[t]) continue;
        Line(g, row.rails[2 * t], nearer.rails[2 * t]);
        Line(g, row.rails[2 * t + 1], nearer.rails[2 * t + 1]);
        // The dotted line depends on the nearer point of the strip, not on p. It runs 7 pixels
        // beside the rail, which is 0.7 m at the editor's fixed scale of 10 pixels per metre.
        if (previous.lzb) {
            g.SetLineStyle(LineStyle::Dotted, 0, 1);
            g.Line(row.rails[2 * t + 1].x - 7, y, nearer.rails[2 * t + 1].x - 7, yNearer);
            g.SetLineStyle(LineStyle::Solid, 0, 1);
        }
    }
}

// Terrain levels, lineside buildings and trees beside row s.
void DrawSurroundings(Graphics& g, const Route& route, const ViewRowGeometry& row, double hs,
                      int p) {
    const RoutePoint& point = route[p];
    const Point r = row.sides[3], l = row.sides[2];
    const int y = row.rails[0].y;
    const int here = point.scenery, after = SceneryAt(route, p + 1);

    if (!CrossingOrBridge(here) && !CrossingOrBridge(after)) {
        g.SetColor(colourGrass);
        // One number holds both terrain levels: the ones digit is the right side, the rest the
        // left. A terrain of 37 gives right 7 and left 3, drawn as slopes 14 and 6 pixels high.
        // The left level prints as a digit only while terrain is at most 99.
        const int right = point.terrain % 10, left = point.terrain / 10;
        char digit = 0;
        if (right > 0) {
            const int xr = Round(r.x + 2.5 * hs);
            g.Line(xr, r.y, xr + 2 * right, r.y - 2 * right);
            digit = static_cast<char>('0' + right);
            g.OutTextXY(Round(r.x + 5 * hs), r.y - right, std::string_view(&digit, 1));
        }
        if (left > 0) {
            const int xl = Round(l.x - 2.5 * hs);
            g.Line(xl, l.y, xl - 2 * left, l.y - 2 * left);
            digit = static_cast<char>('0' + left);
            g.OutTextXY(Round(l.x - 5 * hs), l.y - left, std::string_view(&digit, 1));
        }
    }
    // Both comparisons depend on the order of the scenery codes, so renumbering them changes where
    // lineside buildings appear.
    if (after < levelCrossing && here < bridge) {
        if (point.linesideRight)
            SolidBar(g, 11, Round(r.x + 8 * hs), y - 15, Round(r.x + 9 * hs), y);
        if (point.linesideLeft)
            SolidBar(g, 11, Round(l.x - 9 * hs), y - 15, Round(l.x - 8 * hs), y);
    }
    // Three points before a stop is where the platform mark stands. It covers 8 to 32 pixels
    // beside the track edge, and a tree would stand at 25 to 30 pixels, so trees are left out
    // there, whether or not a mark is drawn.
    if (!StopAt(route, p + 3)) {
        if (here == treeRight || here == treesBoth) {
            SolidBar(g, 11, Round(r.x + 2.7 * hs), r.y - 2, Round(r.x + 2.8 * hs), r.y + 2);
            SolidBar(g, 5, Round(r.x + 2.5 * hs), r.y - 10, Round(r.x + 3 * hs), r.y - 2);
        }
        if (here == treeLeft || here == treesBoth) {
            SolidBar(g, 11, Round(l.x - 2.7 * hs), l.y - 2, Round(l.x - 2.8 * hs), l.y + 2);
            SolidBar(g, 5, Round(l.x - 2.5 * hs), l.y - 10, Round(l.x - 3 * hs), l.y - 2);
        }
    }
}

// Section border and names at row s.
void DrawSectionNames(Graphics& g, const SectionNames& names, const SectionShortNames& shortNames,
                      int y, int p) {
    // Sections are ten points long, so point 57 belongs to section 5. The start station point is
    // the exception and shows the names of section 1.
    const int k = p == startStationPoint ? 1 : p / 10;
    const auto drawNames = [&] {
        g.SetColor(colourYellow);
        // Rows ahead of the cursor can reach past the last section, so the index is checked before
        // either name table is read.
        if (k < sectionCount && !names[k].Empty()) g.OutTextXY(100, y - 9, names[k]);
        if (k < sectionCount && !shortNames[k].Empty()) g.OutTextXY(600, y - 9, shortNames[k]);
    };
    if (p % 10 == 0 || p == startStationPoint || p == startStationPoint + 1) {
        g.SetColor(colourYellow);
        g.SetLineStyle(LineStyle::Dashed, 0, 1);
        g.Line(0, y, 639, y);
        g.SetLineStyle(LineStyle::Solid, 0, 1);
        drawNames();
    }
    // The last point of a section repeats its names just below the border. Around point 60, row 59
    // shows section 5 and row 60 shows section 6, so the user sees which names apply on each side.
    if (p % 10 == 9 || p == startStationPoint) drawNames();
}

// Line-speed label, boards and signals of each track at row s.
void DrawTrackObjects(Graphics& g, Route& route, const ViewRowGeometry& row, int p) {
    RoutePoint& point = route[p];
    for (int t = 0; t < trackSlots; ++t) {
        // The label belongs to the row, not to a track: it is tied to slot 0 so that it appears
        // once, and it comes before the presence test so that it appears even if that track is
        // absent. Drawing also stores the text in the route point, which is why the route is not
        // const here.
        if (t == 0 && route[p - 1].lineSpeed != point.lineSpeed) {
            point.indicatorText = StrInt(point.lineSpeed);
            const Point anchor = LabelAnchor(row);
            Write(g, 0, anchor.x, anchor.y + 1, point.indicatorText);
        }
        if (!point.trackPresent[t]) continue;
        const Point side = row.sides[t];
        if (t <= 1 && point.board) {
            // Board kinds are told apart by comparing the text with single character codes.
            // Anything above 252 is also above 250, so an announcement is always treated as a
            // speed board as well and gets the shortened text, differing only in colour.
            const bool announcement = point.boardText > Text<3>::Char(252);
            const bool speedBoard = point.boardText > Text<3>::Char(250);
            g.SetColor(announcement ? 2 : 13);
            g.OutTextXY(side.x, side.y + 1,
                        speedBoard ? point.boardText.Sub(1, 2).View() : point.boardText.View());
        }
        if (point.signalState != 0) {
            const int d = point.distantDistance;
            g.SetColor(point.mainSignal ? 1 : 2);
            // The distance ranges for the symbols are the same as the first two in `DistantText`,
            // so a change to one needs the same change in the other. A distance outside 1 .. 18,
            // including 0, gives the plain star.
            g.OutTextXY(side.x, side.y - 5,
                        d >= 1 && d <= 9     ? "(*)"
                        : d >= 10 && d <= 18 ? ">*<"
                                             : "*");
        }
    }
}

// The distant-signal text of the cursor point, empty for distances outside 1 .. 28.
TextExpr DistantText(int distance) {
    // One point stands for 50 m, so a distance of 12 gives "Vr k  600m", with the number padded to
    // four places.
    const TextExpr metres = StrInt(distance * 50, 4);
    if (distance >= 1 && distance <= 9) return "VrWh " + metres + "m";
    if (distance >= 10 && distance <= 18) return "Vr k " + metres + "m";
    if (distance >= 19 && distance <= 21) return TextExpr("Vr norm");
    if (distance >= 22 && distance <= 28) return "Vr l " + metres + "m";
    return TextExpr();
}

void DrawStatusLines(Graphics& g, const Route& route, int cursor, int selection,
                     std::uint8_t signalSystem, bool withRepeaters, bool quitQuestion) {
    const RoutePoint& point = route[cursor];
    Write(g, 13, 240, 5, titleText);
    Write(g, 0, 550, 5, SelectionText(selection));
    Write(g, 0, 15, 330, "K" + StrInt(point.curvature, 3));
    // Twenty points make one kilometre, and point 17 is the zero mark: a cursor at 57 shows 2.00.
    Write(g, 0, 80, 330, "Pos. km " + StrReal((cursor - 17) / 20.0, 5, 2));
    Write(g, 0, 175, 330, "Limit " + StrInt(point.lineSpeed, 3) + " km/h");
    Write(g, 0, 240, 330, "(" + StrInt(point.turnoutSpeed, 2) + ")");
    Write(g, 0, 305, 330, "Steigung " + StrInt(point.gradient) + gradientUnit);
    if (point.mainSignal) Write(g, 1, 360, 330, "Hp");
    if (point.distantSignal) Write(g, 2, 400, 330, DistantText(point.distantDistance));
    if (point.speedAnnouncer) Write(g, 2, 550, 330, "Lt.");
    if (point.speedIndicator) Write(g, 13, 500, 330, "Lt.");
    if (point.crossoverMark) Write(g, 13, 525, 330, "Zt.");
    if (point.platform != 0) Write(g, 13, 550, 340, "Bahnsteig");

    if (point.station) {
        static constexpr auto passing = "Überholungs-Bf."_cp;
        static constexpr auto start = "Start-Bahnhof"_cp;
        static constexpr auto end = "END-Bahnhof"_cp;
        static constexpr auto intermediate = "Zwischen-Bahnhof"_cp;
        const std::string_view kind = point.stationKind == passingStation ? passing.View()
                                      : point.stationKind == startStation ? start.View()
                                      : point.stationKind == endStation   ? end.View()
                                                                          : intermediate.View();
        Write(g, 2, 100, 340, kind);
    }
    if (point.halt) Write(g, 2, 100, 340, "Haltepunkt");
    // Any one of four cases is enough: a station 15 or 12 points ahead, a station 7 points behind,
    // or a main signal 2 points behind with both main tracks here and 3 points on and no station 5
    // points behind. The bounds come first in each `&&`, so they are tested before the lookup.
    const bool switchPosition = (cursor + 15 < routePoints && StationAt(route, cursor + 15)) ||
                                (cursor + 12 < routePoints && StationAt(route, cursor + 12)) ||
                                (route[cursor - 2].mainSignal && !StationAt(route, cursor - 5) &&
                                 BothMainTracks(point) && BothMainTracks(route[cursor + 3])) ||
                                (cursor - 7 > 19 && StationAt(route, cursor - 7));
    if (switchPosition) Write(g, 2, 100, 340, switchPositionText);
    // The key hint applies 10 points after a station, or 5 points after a main signal with no
    // station 12 points ahead or 8 behind. It offers single track where both main tracks exist,
    // and double track where one is missing but both were there 3 points back.
    const bool trackHint = StationAt(route, cursor - 10) ||
                           (route[cursor - 5].mainSignal && !StationAt(route, cursor + 12) &&
                            !StationAt(route, cursor - 8));
    if (trackHint && BothMainTracks(point)) Write(g, 2, 100, 340, singleTrackHint);
    if (trackHint && !BothMainTracks(point) && BothMainTracks(route[cursor - 3]))
        Write(g, 2, 100, 340, doubleTrackHint);

    switch (point.scenery) {
        case treeRight: Write(g, 5, 200, 340, "Baum r"); break;
        case treeLeft: Write(g, 5, 200, 340, "Baum l"); break;
        case treesBoth: Write(g, 5, 200, 340, "Baum r/l"); break;
        case levelCrossing: Write(g, 10, 200, 340, "BÜ"_cp); break;
        case bridge: Write(g, 0, 200, 340, "Brücke"_cp); break;
        case tunnelPortal: Write(g, 11, 200, 340, "Tunnelportal"); break;
        case tunnel: Write(g, 0, 200, 340, "Tunnel"); break;
        default: break;
    }
    if (quitQuestion) Write(g, 1, 400, 340, quitQuestionText);

    const std::string_view system = SignalSystemName(signalSystem);
    Write(g, 0, 25, 240,
          TextExpr(system.empty() ? unknownSignalSystem.View() : system) +
              (withRepeaters ? " + wh" : " o.wh"));
}

// Drawing starts at the current position and leaves it at the last point, so a `MoveTo` or an
// earlier polyline has to come first. `DrawCatenarySymbol` uses this to change colour in the
// middle of one continuous line.
void Polyline(Graphics& g, std::initializer_list<Point> points) {
    for (const Point& p : points) g.LineTo(p.x, p.y);
}

// The catenary symbol at the lower left, crossed out on a line without catenary.
void DrawCatenarySymbol(Graphics& g, std::uint8_t electrified) {
    g.SetColor(colourBlack);
    g.MoveTo(30, 280);
    Polyline(g, {{30, 250}, {40, 250}, {30, 260}, {40, 260}});
    g.SetColor(9);
    Polyline(g, {{60, 240}});
    g.SetColor(colourBlack);
    Polyline(g, {{50, 240}, {60, 230}, {50, 230}, {50, 260}});
    g.SetColor(9);
    g.Line(44, 250, 44, 256);
    g.Line(48, 248, 48, 252);
    g.Line(52, 244, 52, 248);
    g.Line(56, 238, 56, 244);
    g.MoveTo(40, 250);
    Polyline(g, {{44, 250}, {48, 248}, {52, 244}, {56, 238}, {60, 230}});
    if (electrified == 0) {
        g.SetColor(colourRed);
        g.Line(36, 244, 64, 256);
        g.Line(56, 236, 44, 264);
    }
}

}  // namespace

// The range check keeps a value outside the table from being used as an index; such a value gives
// an empty text.
std::string_view SelectionText(int selection) {
    return selection >= 0 && selection <= 8 ? selectionTexts[selection].View() : std::string_view();
}

// Dividing by the aspect ratio, which must not be zero, adapts the row spacing to the shape of the
// pixels: a ratio of 0.8 puts rows 15 pixels apart. The horizontal scale is the same for every
// row, so the plan has no perspective.
void ComputeEditorRowFactors(ViewRowFactorTable& rows, double aspect) {
    for (int i = 0; i < editorRows; ++i) {
        rows[i].distance = 12.0 * i / aspect;
        rows[i].horizontalScale = 10.0;
    }
}

// Each row continues the direction of the two rows before it and bends it by the local curvature,
// so rows must be computed in ascending order. With a spacing of 12.5 and a constant curvature of
// 10 the offsets are 0, 0.1, 0.6 and 1.5. Row 0 is always 0, which keeps the cursor point in place
// while the line ahead bends.
void ComputeEditorRowOffsets(const Route& route, const ViewRowFactorTable& rows,
                             ViewRowOffsets& lateral, int cursor) {
    lateral[0] = 0;
    lateral[1] = rows[1].distance * 0.0008 * route[cursor + 1].curvature;
    for (int k = 2; k < editorRows; ++k)
        lateral[k] = 2 * lateral[k - 1] - lateral[k - 2] + 0.04 * route[cursor + k].curvature;
}

void ComputeEditorRowGeometry(const Route& route, ViewRowGeometryTable& geometry,
                              const ViewRowFactorTable& rows, const ViewRowOffsets& lateral,
                              int cursor) {
    for (int m = 0; m < editorRows; ++m) {
        const double hs = rows[m].horizontalScale;
        const int p = cursor + m;
        const RoutePoint& point = route[p];
        ViewRowGeometry& row = geometry[m];
        // The reference line of a row lies 0.4 m left of its lateral offset: row 0 gives 320 - 4 =
        // 316. A track offset of 4 m then puts that track's position at 356.
        const double xc = 320 + hs * (lateral[m] - 0.4);
        const int y = ToScreen(320 - rows[m].distance);
        for (Point& rail : row.rails) rail.y = y;
        ComputeRowTracks(
            point, route[p - 1], hs, [&](int t) { return xc + hs * point.trackOffset[t]; }, row);
        for (Point& side : row.sides) side.y = y;
        row.wireY = point.trackPresent[trackMain1] ? ToScreen(row.rails[0].x - 1.28 * hs)
                                                   : ToScreen(row.rails[3].x + 1.28 * hs);
        row.mastTopY = y;
    }
}

// Uses the row tables as they are, so they must already be computed for the same cursor. The route
// is not const because `DrawTrackObjects` stores the speed label in it.
void DrawEditorView(Graphics& g, Route& route, const ViewRowGeometryTable& geometry,
                    const ViewRowFactorTable& rows, const SectionNames& sectionNames,
                    const SectionShortNames& sectionShortNames, int cursor, int selection,
                    std::uint8_t signalSystem, bool withRepeaters, std::uint8_t electrified,
                    bool quitQuestion) {
    g.SetLineStyle(LineStyle::Solid, 0, 1);
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    // The topmost row is dropped when rows are at least 30 pixels apart, which happens at an
    // aspect ratio of 0.4 or less.
    const int n = rows[1].distance >= 30 ? 19 : 20;
    // Going from the farthest row to the nearest lets nearer objects paint over those behind them.
    // The status lines and the catenary symbol follow after the loop so that the plan cannot cover
    // them.
    for (int s = n; s >= 0; --s) {
        const int p = cursor + s;
        const ViewRowGeometry& row = geometry[s];
        const double hs = rows[s].horizontalScale;
        const Point r = row.sides[3], l = row.sides[2];
        const bool platformAround = PlatformAround(route, p);
        if (s > 0) DrawStrip(g, route, geometry, s, p);
        const int here = SceneryAt(route, p);
        // The portal frame is 5 pixels high. In rows 0 and 1 it is left out when the row spacing
        // is 5 pixels or less, that is, from an aspect ratio of 2.4 upwards.
        if (here == tunnelPortal && (s > 1 || rows[1].distance > 5.0)) {
            g.SetColor(11);
            g.MoveTo(r.x, r.y);
            Polyline(g, {{r.x, r.y - 5}, {l.x, l.y - 5}, {l.x, l.y}});
        }
        if (here == tunnel && s > 0) {
            g.SetColor(colourBlack);
            g.SetLineStyle(LineStyle::Solid, 0, 3);
            Line(g, r, geometry[s - 1].sides[3]);
            Line(g, l, geometry[s - 1].sides[2]);
            // Line width 3 is meant for the tunnel walls only; without this reset the rest of the
            // plan would be drawn thick.
            g.SetLineStyle(LineStyle::Solid, 0, 1);
        }
        // Testing for a stop exactly 3 points ahead yields one mark per stop instead of one on
        // every platform point.
        if (platformAround && StopAt(route, p + 3))
            DrawPlatformMark(g, geometry, route[p].platformSide, s);
        DrawSurroundings(g, route, row, hs, p);
        DrawSectionNames(g, sectionNames, sectionShortNames, row.rails[0].y, p);
        DrawTrackObjects(g, route, row, p);
    }
    DrawStatusLines(g, route, cursor, selection, signalSystem, withRepeaters, quitQuestion);
    DrawCatenarySymbol(g, electrified);
}

// A true side puts the mark on the left, false on the right. The two are mirror images: a block 20
// pixels wide and 15 high, starting 10 pixels from the track edge, under a roof that peaks at 25
// pixels and overhangs by 2 on each side.
void DrawPlatformMark(Graphics& g, const ViewRowGeometryTable& geometry, bool side, int row) {
    g.SetColor(11);
    g.SetFillStyle(FillStyle::Solid, 11);
    if (side) {
        const Point l = geometry[row].sides[2];
        g.Bar(l.x - 30, l.y - 15, l.x - 10, l.y);
        g.MoveTo(l.x - 32, l.y - 13);
        Polyline(g, {{l.x - 20, l.y - 25}, {l.x - 8, l.y - 13}});
    } else {
        const Point r = geometry[row].sides[3];
        g.Bar(r.x + 10, r.y - 15, r.x + 30, r.y);
        g.MoveTo(r.x + 32, r.y - 13);
        Polyline(g, {{r.x + 20, r.y - 25}, {r.x + 8, r.y - 13}});
    }
}
