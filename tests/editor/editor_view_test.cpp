// The editor's plan view: row tables, the rows of the plan, the status texts and reviewed
// pictures, on hand-set route points.
#include "editor/editor_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/editor/editing_fixture.h"
#include "tests/support/png_golden.h"
#include "tests/support/screens.h"

namespace {

// Double track at `speed` on every point, straight and level, nothing else.
void PlainLine(Route& route, int speed = 160) {
    // Route points count from 1 up to and including routePoints. Fields not set here keep what the
    // fixture gave them, so tests call this first and put their own features on top.
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        p.lineSpeed = static_cast<std::uint8_t>(speed);
        p.turnoutSpeed = 40;
        p.trackPresent = {true, true, false, false};
        p.trackOffset = {2, -2, 0, 0};
    }
}

// Writes one point per offset, starting at `from`, and marks the track present there: from 601
// with {2, 1, -1, -2} it fills 601 to 604. Nothing checks the range, so the list must end within
// the route. A later call on the same slot overwrites earlier values.
void Track(Route& route, int from, int slot, std::initializer_list<int> offsets) {
    int p = from;
    for (int offset : offsets) {
        route[p].trackPresent[slot] = true;
        route[p].trackOffset[slot] = static_cast<std::int8_t>(offset);
        ++p;
    }
}

// A station at k with entry and exit crossovers and sidings on both sides, platform on the
// left, its stop board, its signals and its names.
void StationWithSidings(EditingFixture& f, int k) {
    Route& r = f.route();
    r[k].station = true;
    r[k].stationKind = intermediateStation;
    // The two tracks swap sides from k - 15 to k - 12, crossing between offsets 1 and -1. With k =
    // 412 that is 397 to 400.
    Track(r, k - 15, trackC, {2, 1, -1, -2});
    Track(r, k - 15, trackD, {-2, -1, 1, 2});
    // Twenty offsets run from k - 12 to k + 7. The first and last value repeat the ends of the
    // neighbouring crossovers, so the shared points k - 12 and k + 7 get the same offset from both
    // calls and the track has no jump.
    Track(r, k - 12, trackC, {-2,  -3,  -5,  -7,  -9,  -10, -10, -10, -10, -10,
                              -10, -10, -10, -10, -10, -9,  -7,  -5,  -3,  -2});
    Track(r, k - 12, trackD,
          {2, 3, 5, 7, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9, 7, 5, 3, 2});
    Track(r, k + 7, trackC, {-2, -1, 1, 2});
    Track(r, k + 7, trackD, {2, 1, -1, -2});
    for (int p = k - 6; p <= k; ++p) {
        r[p].platform = 1;
        r[p].platformSide = true;
    }
    r[k - 3].board = true;
    r[k - 3].boardText = Text<3>("Wfd");
    r[k - 2].board = true;
    r[k - 2].boardText = Text<3>("H2");
    for (int p : {k - 17, k + 3}) {
        r[p].mainSignal = true;
        r[p].signalState = 1;
    }
    // Twenty points before the entry signal at k - 17, which agrees with the distance of 20 stored
    // in the next line.
    r[k - 37].distantSignal = true;
    r[k - 37].distantDistance = 20;
    r[k - 37].signalState = 2;
    // Names are stored per ten points and looked up by the name board's point, not the station's:
    // k = 412 gives 409 / 10 = 40.
    f.set.sectionNames[(k - 3) / 10] = Cp437<20>("Waldfeld");
    f.set.shortNames[(k - 3) / 10] = Text<3>("Wfd");
}

// Expected screen row of plan row s, counted upwards from the cursor's row at y = 320. At aspect
// 0.775 row 5 lies at 320 - 60 / 0.775 = 242.6, rounded to 243.
int RowY(double aspect, int s) {
    return Round(320 - 12 * s / aspect);
}

}  // namespace

// A changing aspect may move rows only vertically: the x values below are the same constants for
// all three aspects, and the horizontal scale stays 10 in every row.
TEST(EditorRows, PlanRowsLieAtEqualSpacingWithoutPerspective) {
    for (double aspect : {0.775, 1.0, 0.35}) {
        SCOPED_TRACE(aspect);
        auto f = MakeEditingFixture();
        PlainLine(f->route());
        f->state.cursorPoint = 300;
        RedrawEditorView(f->rig.machine.graphics, f->set, f->tables, f->state, selectNothing,
                         aspect);
        // Rail positions follow from 320 + 10 * (offset - 0.4), then 7.2 to either side. Offset 2
        // gives the centre 336 and the rails 329 and 343; offset -2 gives 296 and the rails 289
        // and 303.
        for (int s = 0; s < editorRows; ++s) {
            const ViewRowFactors& factors = f->tables.rowFactors[s];
            const ViewRowGeometry& row = f->tables.rowGeometry[s];
            EXPECT_DOUBLE_EQ(factors.distance, 12.0 * s / aspect);
            EXPECT_EQ(factors.horizontalScale, 10.0);
            for (const Point& p : row.rails) EXPECT_EQ(p.y, RowY(aspect, s)) << s;
            // Main track 1 centred 16 px right of 320 - 4, main track 2 40 px left of it.
            EXPECT_EQ(row.rails[0].x, 329);
            EXPECT_EQ(row.rails[1].x, 343);
            EXPECT_EQ(row.rails[2].x, 289);
            EXPECT_EQ(row.rails[3].x, 303);
            // The side positions lie 30 px outside the track centres: 336 + 30 = 366 on the right
            // and 296 - 30 = 266 on the left.
            EXPECT_EQ(row.sides[0].x, 366);
            EXPECT_EQ(row.sides[1].x, 266);
            EXPECT_EQ(row.sides[2].x, 266);
            EXPECT_EQ(row.sides[3].x, 366);
            EXPECT_EQ(LabelAnchor(row).x, 316);
            EXPECT_EQ(LabelAnchor(row).y, RowY(aspect, s));
        }
    }
}

TEST(EditorRows, TwentyOneRowsDrawnUnlessRowsLieThirtyPixelsApart) {
    // A board on every point shows which rows are drawn: two per row, one per main track.
    for (const auto& [aspect, rows] :
         {std::pair{0.775, 21}, std::pair{0.5, 21}, std::pair{0.4, 19 + 1}}) {
        // The row spacing is 12 / aspect: about 15.5 px at 0.775, 24 px at 0.5 and 30 px at 0.4,
        // where the last row is dropped.
        auto f = MakeEditingFixture();
        PlainLine(f->route());
        for (int i = 1; i <= routePoints; ++i) {
            f->route()[i].board = true;
            f->route()[i].boardText = Text<3>("B");
        }
        f->state.cursorPoint = 300;
        RedrawEditorView(f->rig.machine.graphics, f->set, f->tables, f->state, selectNothing,
                         aspect);
        // Recorded texts are counted rather than pixels, so rows above the upper edge count too.
        // 21 rows give 42 boards and 20 rows give 40.
        EXPECT_EQ(test_support::TextsNamed(f->rig.backend, "B").size(), 2u * rows) << aspect;
    }
}

TEST(EditorRows, CurvatureBendsTheLineByDoubleSummationAndGradientsDoNot) {
    auto f = MakeEditingFixture();
    PlainLine(f->route());
    for (int i = 300; i <= 330; ++i) {
        // Row k reads point 300 + k, so row 1 sees curvature 5 and the rows from 2 on see -3. The
        // steady gradient of 20 is there to show that it adds nothing to the offsets.
        f->route()[i].curvature = static_cast<std::int8_t>(i == 301 ? 5 : i > 301 ? -3 : 0);
        f->route()[i].gradient = 20;
    }
    const double aspect = 0.775;
    ComputeEditorRowFactors(f->tables.rowFactors, aspect);
    ViewRowOffsets& lateral = f->tables.lateralOffsets;
    // The offsets need the row factors computed just before, and the geometry further down needs
    // both. Calling these out of order would work on stale tables.
    ComputeEditorRowOffsets(f->route(), f->tables.rowFactors, lateral, 300);
    EXPECT_EQ(lateral[0], 0);
    // The first step has its own factor, with no earlier row to continue from: 12 / 0.775 * 0.0008
    // * 5 is about 0.062.
    EXPECT_DOUBLE_EQ(lateral[1], 12 / aspect * 0.0008 * 5);
    double before = 0, last = lateral[1];
    for (int k = 2; k < editorRows; ++k) {
        // From row 2 on the line keeps its last sideways step and adds 0.04 times the curvature.
        // For row 2 this gives 2 * 0.062 - 0 - 0.12, about 0.004, so the bend to the right is
        // nearly undone.
        const double expected = 2 * last - before + 0.04 * -3;
        EXPECT_NEAR(lateral[k], expected, 1e-12) << k;
        before = last;
        last = lateral[k];
    }
    ComputeEditorRowGeometry(f->route(), f->tables.rowGeometry, f->tables.rowFactors, lateral, 300);
    // The right rail of main track 1 shows the offset on screen, scaled by 10. Row 0 gives 343.2
    // and thus 343; row 1 gives 343.8 and thus 344.
    for (int k = 0; k < editorRows; ++k)
        EXPECT_EQ(f->tables.rowGeometry[k].rails[1].x,
                  Round(320 + 10 * (lateral[k] - 0.4) + 20 + 7.2))
            << k;
}

TEST(EditorRows, SingleTrackReadsThisPassesRailsAndPutsTheSignalRight) {
    auto f = MakeEditingFixture();
    PlainLine(f->route());
    // Main track 1 is missing from the cursor row to beyond the last drawn row, so no row in the
    // picture can fall back on its rails.
    for (int i = 300; i <= 340; ++i) {
        f->route()[i].trackPresent[trackMain1] = false;
        f->route()[i].trackOffset[trackMain1] = 0;
    }
    f->route()[305].signalState = 1;
    f->route()[305].mainSignal = true;
    // Rails left from an earlier picture far away must not leak into this one.
    for (ViewRowGeometry& row : f->tables.rowGeometry)
        for (Point& rail : row.rails) rail.x = 5000;
    // The rails of the previous picture are spoilt before this draw, since the tables persist
    // between pictures. A row that used an old rail would land near x = 5000 and fail the checks
    // below.
    f->state.cursorPoint = 300;
    f->Draw();
    for (int s = 0; s < editorRows; ++s) {
        const ViewRowGeometry& row = f->tables.rowGeometry[s];
        EXPECT_EQ(row.rails[3].x, 303) << s;
        // With one track, the positions are measured from its right rail at 303: 22.8 px further
        // gives 326, which is again 30 px from the track centre at 296.
        EXPECT_EQ(row.sides[0].x, Round(303 + 22.8)) << s;  // right of main track 2
        EXPECT_EQ(row.sides[3].x, row.sides[0].x) << s;
        EXPECT_EQ(LabelAnchor(row).x, Round(303 + 12.8)) << s;
        EXPECT_EQ(row.sides[1].x, s == 5 ? 326 : 266) << s;  // the signal stands right
    }
    // The signal at point 305 is in row 5, whose y is 243, and its star is drawn 5 px higher at
    // 238.
    EXPECT_TRUE(f->Drew("*", 326, RowY(0.775, 5) - 5, 1));
}

// Each case prepares the cursor point 200 (or its neighbours) of a plain line and names one
// status text that must be drawn, or must not be.
TEST(EditorStatus, TextsOfTheCursorPoint) {
    // `prepare` changes the route or the editor state before drawing. An empty `text` means that
    // nothing may stand at x, y; `shown` = false means that this one text must be absent there.
    struct Case {
        const char* name;
        std::function<void(EditingFixture&)> prepare;
        const char* text;
        int x, y, colour;
        bool shown = true;
    };
    // Positions are relative to the cursor at 200, so at(15, ...) changes point 215 and at(-7,
    // ...) point 193. The setter is captured by value because the returned function runs later,
    // after the table is built.
    const auto at = [](int p, std::function<void(RoutePoint&)> set) {
        return [p, set](EditingFixture& f) { set(f.route()[200 + p]); };
    };
    const auto station = [](int kind) {
        return [kind](RoutePoint& q) {
            q.station = true;
            q.stationKind = static_cast<std::uint8_t>(kind);
        };
    };
    const auto signal = [](RoutePoint& q) { q.mainSignal = true; };
    // The distance counts units of 50 m, as the expected texts show: 5 gives 250m, 12 gives 600m
    // and 25 gives 1250m. For 20 a fixed text without metres is expected, and for 29 no text.
    const auto distant = [](int d) {
        return [d](RoutePoint& q) {
            q.distantSignal = true;
            q.distantDistance = static_cast<std::uint8_t>(d);
        };
    };
    const auto noMain1 = [](RoutePoint& q) { q.trackPresent[trackMain1] = false; };
    const auto nothing = [](EditingFixture&) {};
    // Joins two preparations, applied in order. Calls can be nested when a case needs three
    // conditions.
    const auto both = [](auto a, auto b) {
        return [a, b](EditingFixture& f) {
            a(f);
            b(f);
        };
    };
    // The neighbour cases fix when a hint appears. Stations 15 and 12 ahead or 7 behind put the
    // cursor where StationWithSidings begins a track run, at k - 15, k - 12 and k + 7. A signal 2
    // behind also offers a turnout, unless a station lies 5 behind or the track is single 3 ahead.
    // A signal 5 behind offers the change to single track, unless a station lies 8 behind. On
    // single track the offer turns to double track, but not if the track was already single 3
    // points back.
    const Case cases[] = {
        {"title", nothing,
         "KOLUMAR EDITOR,  Quit: [ESC],  Hilfe: allgemein [F1] / zur Auswahl [Shift]+[F1]", 240, 5, 13},
        {"curvature", at(0, [](RoutePoint& q) { q.curvature = -3; }), "K -3", 15, 330, 0},
        {"position", nothing, "Pos. km  9.15", 80, 330, 0},
        {"line speed", nothing, "Limit 160 km/h", 175, 330, 0},
        {"turnout speed", nothing, "(40)", 240, 330, 0},
        {"gradient", at(0, [](RoutePoint& q) { q.gradient = -4; }), "Steigung -4°/oo", 305, 330, 0},
        {"main signal", at(0, signal), "Hp", 360, 330, 1},
        {"repeater", at(0, distant(5)), "VrWh  250m", 400, 330, 2},
        {"short distant", at(0, distant(12)), "Vr k  600m", 400, 330, 2},
        {"normal distant", at(0, distant(20)), "Vr norm", 400, 330, 2},
        {"long distant", at(0, distant(25)), "Vr l 1250m", 400, 330, 2},
        {"distance 29", at(0, distant(29)), "", 400, 330, 2},
        {"announcer", at(0, [](RoutePoint& q) { q.speedAnnouncer = true; }), "Lt.", 550, 330, 2},
        {"indicator", at(0, [](RoutePoint& q) { q.speedIndicator = true; }), "Lt.", 500, 330, 13},
        {"crossover mark", at(0, [](RoutePoint& q) { q.crossoverMark = true; }), "Zt.", 525, 330, 13},
        {"platform", at(0, [](RoutePoint& q) { q.platform = 1; }), "Bahnsteig", 550, 340, 13},
        {"passing station", at(0, station(0)), "Überholungs-Bf.", 100, 340, 2},
        {"start station", at(0, station(1)), "Start-Bahnhof", 100, 340, 2},
        {"END station", at(0, station(9)), "END-Bahnhof", 100, 340, 2},
        {"kind 5", at(0, station(5)), "Zwischen-Bahnhof", 100, 340, 2},
        {"halt", at(0, [](RoutePoint& q) { q.halt = true; }), "Haltepunkt", 100, 340, 2},
        {"station 15 ahead", at(15, station(2)), "Position für Weiche", 100, 340, 2},
        {"station 12 ahead", at(12, station(2)), "Position für Weiche", 100, 340, 2},
        {"station 7 behind", at(-7, station(2)), "Position für Weiche", 100, 340, 2},
        {"signal 2 behind", at(-2, signal), "Position für Weiche", 100, 340, 2},
        {"signal 2 behind, station 5 behind", both(at(-2, signal), at(-5, station(2))),
         "Position für Weiche", 100, 340, 2, false},
        {"signal 2 behind, single track 3 ahead", both(at(-2, signal), at(3, noMain1)),
         "Position für Weiche", 100, 340, 2, false},
        {"station 10 behind", at(-10, station(2)), "[SHIFT]+[F6]...eingleisig", 100, 340, 2},
        {"signal 5 behind", at(-5, signal), "[SHIFT]+[F6]...eingleisig", 100, 340, 2},
        {"signal 5 behind, station 8 behind", both(at(-5, signal), at(-8, station(2))),
         "[SHIFT]+[F6]...eingleisig", 100, 340, 2, false},
        {"single track after signal", both(at(-5, signal), at(0, noMain1)),
         "[SHIFT]+[F6]...zweigleisig", 100, 340, 2},
        {"single track since 3 behind", both(both(at(-5, signal), at(0, noMain1)), at(-3, noMain1)),
         "[SHIFT]+[F6]...zweigleisig", 100, 340, 2, false},
        {"tree right", at(0, [](RoutePoint& q) { q.scenery = 1; }), "Baum r", 200, 340, 5},
        {"tree left", at(0, [](RoutePoint& q) { q.scenery = 2; }), "Baum l", 200, 340, 5},
        {"trees", at(0, [](RoutePoint& q) { q.scenery = 3; }), "Baum r/l", 200, 340, 5},
        {"level crossing", at(0, [](RoutePoint& q) { q.scenery = 4; }), "BÜ", 200, 340, 10},
        {"bridge", at(0, [](RoutePoint& q) { q.scenery = 5; }), "Brücke", 200, 340, 0},
        {"portal", at(0, [](RoutePoint& q) { q.scenery = 6; }), "Tunnelportal", 200, 340, 11},
        {"tunnel", at(0, [](RoutePoint& q) { q.scenery = 7; }), "Tunnel", 200, 340, 0},
        {"quit question", [](EditingFixture& f) { f.state.quitQuestion = true; },
         "EDITIEREN BEENDEN [J]/[N] ?", 400, 340, 1},
        {"H/V", [](EditingFixture& f) { f.set.attributes.signalSystem = 0; }, "H/V + wh", 25, 240, 0},
        {"KS without repeaters",
         [](EditingFixture& f) {
             f.set.attributes.signalSystem = 1;
             f.state.withRepeaters = false;
         },
         "KS o.wh", 25, 240, 0},
        {"Hl", [](EditingFixture& f) { f.set.attributes.signalSystem = 2; }, "Hl + wh", 25, 240, 0},
        {"unknown system", [](EditingFixture& f) { f.set.attributes.signalSystem = 7; }, "? + wh",
         25, 240, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from a new plain line, so settings of one case cannot produce or hide
        // the text of another.
        auto f = MakeEditingFixture();
        PlainLine(f->route());
        f->state.cursorPoint = 200;
        c.prepare(*f);
        f->Draw();
        // An empty text cannot be searched for, so the place itself is read and must hold nothing.
        if (*c.text == 0) {
            EXPECT_EQ(f->TextAt(c.x, c.y), "") << c.name;
            continue;
        }
        EXPECT_EQ(f->Drew(c.text, c.x, c.y, c.colour), c.shown)
            << c.name << ": " << c.text << "; at that place: " << f->TextAt(c.x, c.y);
    }
}

TEST(EditorStatus, SelectionTexts) {
    const char* texts[] = {
        "Auswahl: nichts",          "Auswahl: END-Bahnhof", "Auswahl: Zwischen-Bahnhof",
        "Auswahl: Überholungs-Bf.", "Auswahl: Haltepunkt",  "Auswahl: Signal",
        "Auswahl: Tunnel",          "Auswahl: Brücke",      "Auswahl: Bahnübergang"};
    auto f = MakeEditingFixture();
    PlainLine(f->route());
    // The loop value serves both as the Selection and as the index into the texts, so the table
    // must keep the numeric order of the enum, starting with 0 for no selection.
    for (std::int16_t s = 0; s <= 8; ++s) {
        f->selection = static_cast<Selection>(s);
        f->Draw();
        EXPECT_TRUE(f->Drew(texts[s], 550, 5, 0)) << s;
    }
}

TEST(EditorRows, BoardsSignalsAndLineSpeedLabels) {
    auto f = MakeEditingFixture();
    PlainLine(f->route());
    Route& r = f->route();
    const int c = 300;
    const auto board = [&](int p, std::string_view text) {
        r[p].board = true;
        r[p].boardText = Text<3>(text);
    };
    // The literal is split because a hex escape takes all hex digits that follow; written in one
    // piece, the 8 and the 0 would become part of the escape. The leading byte selects the kind of
    // board and is not drawn.
    board(c + 2,
          "\xFB"
          "80");  // speed limit: the digits in colour 13
    board(c + 4,
          "\xFD"
          "80");         // announcement: the digits in colour 2
    board(c + 6, "H3");  // stop board: whole, colour 13
    // The state follows the kind of signal, 1 for main and 2 for distant, and the stars below
    // appear in the same colour number. For distant signals the distance selects the symbol: 5
    // gives (*) and 12 gives >*<. For a main signal, 20 and 0 both give a plain star.
    const auto signal = [&](int p, bool main, int distance) {
        r[p].signalState = main ? 1 : 2;
        r[p].mainSignal = main;
        r[p].distantDistance = static_cast<std::uint8_t>(distance);
    };
    signal(c + 8, false, 5);
    signal(c + 10, false, 12);
    signal(c + 12, true, 20);
    signal(c + 14, true, 0);
    for (int p = c + 16; p <= c + 30; ++p) r[p].lineSpeed = 100;
    // Row 0 is compared with point c - 1, which is not in the picture. 120 after 160 needs a label
    // there, and the return to 160 needs another in row 1.
    r[c].lineSpeed = 120;  // differs from the point behind the cursor
    f->state.cursorPoint = c;
    f->Draw();
    const auto y = [](int s) { return RowY(0.775, s); };
    for (int x : {366, 266}) {  // on both main tracks
        // Boards are placed 1 px below their row and signals 5 px above it. Row 2 lies at 289, so
        // its text is expected at 290.
        EXPECT_TRUE(f->Drew("80", x, y(2) + 1, 13)) << x;
        EXPECT_TRUE(f->Drew("80", x, y(4) + 1, 2)) << x;
        EXPECT_TRUE(f->Drew("H3", x, y(6) + 1, 13)) << x;
        EXPECT_TRUE(f->Drew("(*)", x, y(8) - 5, 2)) << x;
        EXPECT_TRUE(f->Drew(">*<", x, y(10) - 5, 2)) << x;
        EXPECT_TRUE(f->Drew("*", x, y(12) - 5, 1)) << x;
        EXPECT_TRUE(f->Drew("*", x, y(14) - 5, 1)) << x;
    }
    // Labels where the line speed changes: at the cursor (120 after 160), at c + 1 (back to
    // 160) and at c + 16 (100); the digits stay in the points' indicator texts.
    for (const auto& [s, text] : {std::pair{0, "120"}, std::pair{1, "160"}, std::pair{16, "100"}}) {
        EXPECT_TRUE(f->Drew(text, 316, y(s) + 1, 0)) << s;
        // Drawing also writes to the route: the label's digits are stored in the point's indicator
        // text.
        EXPECT_EQ(r[c + s].indicatorText.Utf8(), text) << s;
    }
    // Labels are recognised by the anchor x of 316, where no board or signal stands in this
    // picture. Counting them proves that rows without a speed change get none.
    int labels = 0;
    for (const DrawnText& t : f->Texts()) labels += t.x == 316 ? 1 : 0;
    EXPECT_EQ(labels, 3);
    // A point without a speed change ends up with a single blank instead of digits.
    EXPECT_EQ(r[c + 2].indicatorText, Text<3>(" "));
}

TEST(EditorRows, SectionNamesAtTheStartStationAndAtSectionBorders) {
    auto f = MakeEditingFixture();
    PlainLine(f->route());
    // The index is the point divided by ten, so entry 2 covers points 20 to 29. Point 20 is the
    // exception in this picture: as the start station it shows entry 1.
    f->set.sectionNames[1] = Cp437<20>("Anfang");
    f->set.shortNames[1] = Text<3>("Anf");
    f->set.sectionNames[2] = Cp437<20>("Zweiter");
    f->set.sectionNames[3] = Cp437<20>("Dritter");
    // With the cursor at 20, row s shows point 20 + s.
    f->state.cursorPoint = 20;
    f->Draw();
    const auto y = [](int s) { return RowY(0.775, s); };
    EXPECT_EQ(test_support::TextsNamed(f->rig.backend, "Anfang").size(), 2u);  // twice at 20
    EXPECT_TRUE(f->Drew("Anfang", 100, y(0) - 9, 2));
    EXPECT_TRUE(f->Drew("Anf", 600, y(0) - 9, 2));
    EXPECT_TRUE(f->Drew("Zweiter", 100, y(1) - 9, 2));   // point 21
    EXPECT_TRUE(f->Drew("Zweiter", 100, y(9) - 9, 2));   // point 29
    EXPECT_TRUE(f->Drew("Dritter", 100, y(10) - 9, 2));  // point 30
    EXPECT_FALSE(f->Drew("Zweiter", 100, y(5) - 9, 2));
    // Border lines (dashed, colour 2) at points 20, 21 and 30, none at 29.
    const auto dashes = [&](int row) {
        int n = 0;
        for (int x = 0; x < 640; ++x) n += test_support::PixelAt(f->rig.machine, x, y(row)) == 2;
        return n;
    };
    EXPECT_GT(dashes(0), 100);
    EXPECT_GT(dashes(1), 100);
    EXPECT_GT(dashes(10), 100);
    EXPECT_EQ(dashes(9), 0);
}

TEST(EditorRows, BridgeGroundOnlyOnLevelTrackAndTheCrossedOutCatenary) {
    // Two independent checks share the loop: gradient 0 runs with catenary, gradient 4 without.
    for (int gradient : {0, 4}) {
        auto f = MakeEditingFixture();
        PlainLine(f->route());
        for (int p = 305; p <= 308; ++p) {
            f->route()[p].scenery = bridge;
            f->route()[p].gradient = static_cast<std::int8_t>(gradient);
        }
        f->state.cursorPoint = 300;
        f->set.attributes.electrified = gradient == 0;
        f->Draw();
        // Halfway between rows 5 and 6, which lie at 243 and 227, so y = 235 is within the bridge
        // and clear of what is drawn on the row lines themselves.
        const int yMid = (RowY(0.775, 6) + RowY(0.775, 5)) / 2;
        EXPECT_EQ(test_support::PixelAt(f->rig.machine, 100, yMid), gradient == 0 ? 6 : 15);
        // The railings at the outer edges run on either way.
        EXPECT_EQ(test_support::PixelAt(f->rig.machine, 366, yMid), 0);
        // The catenary symbol is crossed out without catenary.
        EXPECT_EQ(test_support::PixelAt(f->rig.machine, 50, 250), gradient == 0 ? 0 : 1);
    }
}

// Reviewed pictures of the whole view: a station with sidings on a curve, and single track
// with a tunnel, a bridge, a level crossing, LZB, trees, terrain and lineside buildings.
TEST(EditorPictures, MatchTheReviewedGoldens) {
    {
        auto f = MakeEditingFixture();
        PlainLine(f->route());
        StationWithSidings(*f, 412);
        for (int p = 400; p <= 440; ++p) f->route()[p].curvature = 4;
        for (int p = 410; p <= 440; ++p) f->route()[p].lineSpeed = 100;
        // The picture begins at point 398, inside the entry crossover from 397 to 400. The curve
        // then sets in at row 2 and the lower speed at row 12.
        f->state.cursorPoint = 398;
        f->selection = selectIntermediateStation;
        f->Draw();
        // The comparison returns a description of the difference, and an empty string if the
        // pictures match.
        const std::string failure = CompareWithGolden(
            EncodePagePng(f->rig.machine.graphics, 0, 0, 0, 639, 349), "editor-station-sidings");
        EXPECT_EQ(failure, "");
    }
    {
        auto f = MakeEditingFixture();
        PlainLine(f->route());
        Route& r = f->route();
        for (int p = 604; p <= 640; ++p) {
            r[p].trackPresent[trackMain1] = false;
            r[p].trackOffset[trackMain1] = 0;
        }
        // This connecting track ends at 604 on offset -2, the position of main track 2, just where
        // main track 1 stops.
        Track(r, 601, trackD, {2, 1, -1, -2});
        for (int p = 600; p <= 625; ++p) r[p].lzb = true;
        for (int p = 606; p <= 630; ++p) r[p].curvature = -6;
        r[603].scenery = bridge;
        r[604].scenery = bridge;
        r[609].scenery = levelCrossing;
        r[612].scenery = tunnelPortal;
        for (int p = 613; p <= 616; ++p) r[p].scenery = tunnel;
        for (int p = 598; p <= 602; ++p) r[p].scenery = treesBoth;
        for (int p = 617; p <= 620; ++p) r[p].scenery = treeRight;
        // Tens run through 0 to 2 and units through 0 to 3, so twelve successive points give all
        // twelve combinations; point 598 gets 12. The 25 points show each at least twice.
        for (int p = 598; p <= 622; ++p)
            r[p].terrain = static_cast<std::uint8_t>(p % 3 * 10 + p % 4);
        for (int p = 604; p <= 607; ++p) r[p].linesideLeft = r[p].linesideRight = true;
        f->state.cursorPoint = 598;
        f->state.quitQuestion = true;
        f->set.attributes = {false, signalsHl};
        f->Draw();
        const std::string failure =
            CompareWithGolden(EncodePagePng(f->rig.machine.graphics, 0, 0, 0, 639, 349),
                              "editor-single-track-structures");
        EXPECT_EQ(failure, "");
    }
}
