// The editing loop and the key dispatcher of the route editor.
#include "editor/editing_loop.h"

#include <algorithm>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "common/pages.h"
#include "common/route_pages.h"
#include "editor/editor_view.h"
#include "editor/route_access.h"
#include "generator/generator.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

using editor_detail::BothMainTracks;

namespace {

// Runs an editing session: EditRoute redraws after a key, polls for the next one and repeats until
// quitting is confirmed. HandleEditorKey wraps the session's data in a KeyContext, which sends
// extended scan codes to Extended and characters to Plain. Both change the route around
// state.cursorPoint, and the selection decides what Ins and Del work on. Leaving takes Escape,
// then J, and an END station on the route; after that the name may be asked for, and a last
// consistency pass runs.
constexpr auto newRouteName = Cp437<79>("Neue Strecke");
constexpr auto mirrorQuestion = "Wirklich Spiegeln ?"_cp;
constexpr auto mirrorAnswers = "[J] / [N]"_cp;

constexpr int lowestCursor = startStationPoint;  // 20
// The margin leaves room for keys that reach past the cursor: at 1990 the LZB key changes points
// up to 2010.
constexpr int highestCursor = 1990;

bool EndStationAt(const Route& route, int p) {
    return route[p].stationKind == endStation;
}
bool AnyEndStation(const Route& route, int from, int to) {
    for (int p = from; p <= to; ++p)
        if (EndStationAt(route, p)) return true;
    return false;
}
// The left terrain level (tens digit); a value above 99 read from a file counts as level 9.
int LeftLevel(const RoutePoint& point) {
    return std::min(point.terrain / 10, 9);
}

// The dispatcher's work on one key, with everything it reaches.
struct KeyContext {
    // Holds references and owns nothing, so it is cheap to build for one key. The methods are
    // const, yet they change the route, the state and the selection through these references.
    const EditTools& tools;
    EditorScreen& screen;
    RouteSet& set;
    EditingState& state;
    Selection& selection;

    Machine& machine() const { return tools.machine; }
    Route& route() const { return set.route; }
    int cursor() const { return state.cursorPoint; }
    void Beep() const { ::Beep(tools.machine, tools.beepOn); }
    void Normalize(bool withRepeaters) const {
        NormalizeRoute(tools, set.route, set.shortNames, withRepeaters);
    }
    // The target is not clamped here, so the caller's condition must guarantee that it lies on the
    // route. A refused move beeps and leaves the cursor where it is.
    void MoveCursor(bool allowed, int to) const {
        if (allowed)
            state.cursorPoint = static_cast<std::int16_t>(to);
        else
            Beep();
    }

    void Extended(std::uint8_t code) const;
    void Plain(std::uint8_t key) const;
    void Place() const;
    void Remove() const;
    void PlaceStationKind(int kind) const;
    void NameStopAtCursor() const;
    bool TerrainRefused() const;
    void SetTerrain(int left, int right) const;
    void AskMirror() const;
};

void KeyContext::NameStopAtCursor() const {
    NameStation(route(), set.sectionNames, set.shortNames, tools.namePrefixes, tools.nameSuffixes,
                cursor(), tools.random);
}

// Selections 1 to 3. Platforms get new sides, and for an END station the later END stations go,
// only when the cursor point has really become a new station.
void KeyContext::PlaceStationKind(int kind) const {
    const int p = cursor();
    // Near the start no new station can be placed; Ins can merely rename one that already stands
    // at the cursor.
    if (p <= 51) {
        if (route()[p].station)
            NameStopAtCursor();
        else
            Beep();
        return;
    }
    // Noted before the call, since afterwards a station that was already there could not be told
    // from a new one. PlaceStation may also leave the point without a station, which the check
    // below catches.
    const bool wasStation = route()[p].station;
    PlaceStation(tools, route(), set.sectionNames, set.shortNames, p, kind);
    if (wasStation || !route()[p].station) return;
    PlacePlatforms(route(), true, tools.random);
    // A new END station at 600 removes those from 601 to 1990; one before the cursor stays.
    if (kind == endStation)
        for (int q = p + 1; q <= highestCursor; ++q)
            if (EndStationAt(route(), q)) RemoveStation(tools, route(), set.shortNames, q);
}

void KeyContext::Place() const {
    Route& r = route();
    const SectionShortNames& shortNames = set.shortNames;
    const int p = cursor();
    switch (selection) {
        case selectEndStation: PlaceStationKind(endStation); break;
        case selectIntermediateStation: PlaceStationKind(intermediateStation); break;
        case selectPassingStation: PlaceStationKind(passingStation); break;
        case selectHalt:
            // On an existing halt Ins gives a new name instead of placing a second one.
            if (r[p].halt)
                NameStopAtCursor();
            else
                PlaceHalt(tools, r, shortNames, p);
            break;
        case selectSignal:
            if (p > 34)
                PlaceMainSignal(tools, r, shortNames, p);
            else
                Beep();
            break;
        case selectTunnel: PlaceTunnel(tools, r, shortNames, p); break;
        case selectBridge: PlaceBridge(tools, r, shortNames, p); break;
        case selectLevelCrossing: PlaceLevelCrossing(tools, r, shortNames, p); break;
        case selectNothing: break;
    }
}

void KeyContext::Remove() const {
    Route& r = route();
    const SectionShortNames& shortNames = set.shortNames;
    const int p = cursor();
    switch (selection) {
        case selectEndStation:
        case selectIntermediateStation:
        // The kind is not passed on, so with one of the three station selections Del removes the
        // station whatever its kind.
        case selectPassingStation: RemoveStation(tools, r, shortNames, p); break;
        case selectHalt: RemoveHalt(tools, r, shortNames, p); break;
        case selectSignal: RemoveMainSignal(tools, r, shortNames, p); break;
        case selectTunnel: ShortenTunnel(tools, r, shortNames, p); break;
        case selectBridge: RemoveBridge(tools, r, shortNames, p); break;
        case selectLevelCrossing: RemoveLevelCrossing(tools, r, shortNames, p); break;
        case selectNothing: break;
    }
}

// The terrain keys are refused on and just before structures.
bool KeyContext::TerrainRefused() const {
    const int here = route()[cursor()].scenery, next = route()[cursor() + 1].scenery;
    // The range test relies on the numeric order of the scenery codes from levelCrossing to
    // tunnel. The beep is given here, so the callers just skip their change.
    if ((here >= levelCrossing && here <= tunnel) || next == levelCrossing || next == bridge) {
        Beep();
        return true;
    }
    return false;
}

void KeyContext::SetTerrain(int left, int right) const {
    // Both levels are packed into one number, left in the tens and right in the units: left 4 and
    // right 7 give 47. Levels past the ends stop at 0 or 9, so 10 is stored as 9 and cannot spill
    // into the other digit.
    route()[cursor()].terrain =
        static_cast<std::uint8_t>(10 * std::clamp(left, 0, 9) + std::clamp(right, 0, 9));
}

void KeyContext::AskMirror() const {
    Graphics& g = machine().graphics;
    g.SetFillStyle(FillStyle::Solid, 1);
    g.Bar(200, 150, 440, 200);
    g.SetColor(colourWhite);
    g.OutTextXY(320, 170, mirrorQuestion);
    g.OutTextXY(320, 180, mirrorAnswers);
    // An answer other than J leaves the route as it was.
    if (ReadKeyFromSet(machine(), KeySet("JN")) != 'J') return;
    MirrorRoute(tools, route(), set.sectionNames, set.shortNames, state.cursorPoint);
    // The cursor stays on the mirrored route, before its END station.
    const int end = route().EndStation();
    const int highest = end == 0 ? highestCursor : std::min(highestCursor, end);
    // With the END station at 600 a cursor at 800 moves back to 600; without one the limit is
    // 1990. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    state.cursorPoint = static_cast<std::int16_t>(
        std::clamp<int>(state.cursorPoint, lowestCursor, std::max(lowestCursor, highest)));
}

void KeyContext::Extended(std::uint8_t code) const {
    Route& r = route();
    SectionShortNames& shortNames = set.shortNames;
    const int p = cursor();
    switch (code) {
        case scan::f1:
        case scan::shiftF1: ShowEditorHelp(machine()); break;
        case scan::f2: set.attributes.electrified = !set.attributes.electrified; break;
        case scan::f3: {
            // H/V, KS, Hl and round again; an unknown stored value steps to H/V.
            std::uint8_t& system = set.attributes.signalSystem;
            system = static_cast<std::uint8_t>(system >= signalsHl ? 0 : system + 1);
            break;
        }
        case scan::f4: ScatterTrees(tools, r, shortNames); break;
        case scan::f5: SetCurve(tools, r, shortNames, p, -1, 1); break;
        case scan::shiftF5: SetCurve(tools, r, shortNames, p, -1, 2); break;
        case scan::altF5: SetCurve(tools, r, shortNames, p, -1, 3); break;
        case scan::f6: SetCurve(tools, r, shortNames, p, 0, 1); break;
        case scan::f7: SetCurve(tools, r, shortNames, p, 1, 1); break;
        case scan::shiftF7: SetCurve(tools, r, shortNames, p, 1, 2); break;
        case scan::altF7: SetCurve(tools, r, shortNames, p, 1, 3); break;
        case scan::f8:
            AskSectionNames(machine(), screen, set.sectionNames, shortNames, state.cursorPoint);
            // The pass hands the short names to PlaceBoards, so the boards have to be placed anew
            // once names have changed.
            Normalize(true);
            break;
        case scan::f9:
            DrawRouteProfileWithCursor(machine(), r, set.sectionNames, set.name, set.attributes, p);
            break;
        case scan::f10: DrawRouteMapWithCursor(machine(), r, set.name, p); break;
        case scan::shiftF2: AskCourseAndHeight(machine(), screen, r); break;
        case scan::shiftF3:
            ScatterLinesideObjects(tools.random, r, 10, 2030, true, true, true);
            break;
        case scan::shiftF4: ScatterTerrain(tools.random, r); break;
        case scan::shiftF6:
            if (BothMainTracks(r[p]))
                MakeSingleTrack(tools, r, shortNames, p, false);
            else
                MakeDoubleTrack(tools, r, shortNames, p);
            break;
        case scan::shiftF8: {
            // A section covers ten points: at 347 section 34 takes the names of section 33.
            // Pressed again in the following sections, the key carries a name along the route. The
            // cursor starts at 20, so c - 1 is a valid index.
            const int c = p / 10;
            set.sectionNames[c] = set.sectionNames[c - 1];
            shortNames[c] = shortNames[c - 1];
            break;
        }
        // The switch takes effect at the next pass started with the space bar or at the end of
        // editing; the route is not changed here.
        case scan::shiftF9: state.withRepeaters = !state.withRepeaters; break;
        case scan::altF8: AskRouteName(machine(), screen, set.name); break;
        case scan::ctrlLeft:
            // Steps round instead of stopping: terrain 93 becomes 3, with left level 0 and right
            // level 3 unchanged.
            if (!TerrainRefused()) SetTerrain((LeftLevel(r[p]) + 1) % 10, r[p].terrain % 10);
            break;
        case scan::ctrlRight:
            if (!TerrainRefused()) SetTerrain(LeftLevel(r[p]), (r[p].terrain % 10 + 1) % 10);
            break;
        case scan::left:
            // Steps down and wraps from the lowest selection to the highest; a value outside the
            // range also lands on the highest.
            selection = selection <= selectNothing || selection > selectLevelCrossing
                            ? selectLevelCrossing
                            : static_cast<Selection>(selection - 1);
            break;
        case scan::right:
            selection = selection >= selectLevelCrossing || selection < selectNothing
                            ? selectNothing
                            : static_cast<Selection>(selection + 1);
            break;
        case scan::insert: Place(); break;
        case scan::del: Remove(); break;
        case scan::home: state.cursorPoint = lowestCursor; break;
        case scan::end: {
            const int end = r.EndStation();
            // EndStation gives 0 for a route without an END station, and the cursor then goes to
            // the highest point.
            state.cursorPoint = static_cast<std::int16_t>(end == 0 ? highestCursor : end);
            break;
        }
        case scan::up: MoveCursor(p < highestCursor && !EndStationAt(r, p), p + 1); break;
        case scan::down: MoveCursor(p > lowestCursor, p - 1); break;
        // The target itself is not searched, so a jump may land on the END station but not pass
        // it: with END at 600 it works from 595 and beeps from 596.
        case scan::pageUp: MoveCursor(p <= 1984 && !AnyEndStation(r, p, p + 4), p + 5); break;
        case scan::pageDown: MoveCursor(p >= 25, p - 5); break;
        case scan::ctrlPageUp: MoveCursor(p <= 1979 && !AnyEndStation(r, p, p + 9), p + 10); break;
        case scan::ctrlPageDown: MoveCursor(p >= 30, p - 10); break;
        default: break;
    }
}

void KeyContext::Plain(std::uint8_t key) const {
    Route& r = route();
    SectionShortNames& shortNames = set.shortNames;
    const int p = cursor();
    // The index is the digit typed: 1 gives 80 km/h, 8 gives 160, 9 gives 200 and 0 gives 250.
    static constexpr int speeds[10] = {250, 80, 90, 100, 110, 120, 130, 140, 160, 200};
    switch (key) {
        case key::backspace: AskMirror(); break;
        case key::escape: state.quitQuestion = true; break;
        case 'J':
        case 'j':
            // J counts after Escape has raised the question. Keys other than N leave the question
            // open, so editing may go on in between.
            if (state.quitQuestion) state.quitConfirmed = true;
            break;
        case 'N':
        case 'n': state.quitQuestion = false; break;
        case ' ': Normalize(state.withRepeaters); break;
        case '!':
            // Each of the 21 points is inverted by itself, so a mixed stretch stays mixed until
            // the pass evens out short gaps. From point 23 on, the pass also switches LZB back on
            // where the line speed is above 160.
            for (int q = p; q <= p + 20; ++q) r[q].lzb = !r[q].lzb;
            Normalize(true);
            break;
        case '<': ChangeGradient(tools, r, shortNames, p, -2); break;
        case '>': ChangeGradient(tools, r, shortNames, p, 2); break;
        case '=':
            if (!TerrainRefused()) r[p].terrain = r[p - 1].terrain;
            break;
        case '+':
            // The levels come from the point before and not from the cursor point, so pressing
            // again does not climb further: after 33 the result is 44 each time.
            if (!TerrainRefused()) SetTerrain(LeftLevel(r[p - 1]) + 1, r[p - 1].terrain % 10 + 1);
            break;
        case '-':
            if (!TerrainRefused()) SetTerrain(LeftLevel(r[p - 1]) - 1, r[p - 1].terrain % 10 - 1);
            break;
        case 'E':
        case 'e':
            if (r[p].platform != 0) {
                // The side is taken once from the cursor point and given to the whole stretch, so
                // the 21 points agree even if they differed before.
                const bool side = !r[p].platformSide;
                for (int q = p - 10; q <= p + 10; ++q) r[q].platformSide = side;
            } else {
                Beep();
            }
            break;
        case 'h': ScatterLinesideObjects(tools.random, r, p, p + 4, true, false, false); break;
        case 'H': ScatterLinesideObjects(tools.random, r, p, p + 4, false, true, false); break;
        case 'z': ScatterLinesideObjects(tools.random, r, p, p + 4, true, true, false); break;
        case 'Z': ScatterLinesideObjects(tools.random, r, p, p + 4, false, false, false); break;
        case 'L':
        case 'l':
            // Before point 23 the key does nothing and does not beep.
            if (p >= 23) AddTurnout(tools, r, shortNames, p, trackC);
            break;
        case 'R':
        case 'r':
            if (p >= 23) AddTurnout(tools, r, shortNames, p, trackD);
            break;
        default:
            if (key >= '0' && key <= '9') SetSpeedLimit(tools, r, shortNames, p, speeds[key - '0']);
            break;
    }
}

}  // namespace

void HandleEditorKey(const EditTools& tools, EditorScreen& screen, RouteSet& set,
                     EditingState& state, Selection& selection, std::uint8_t& key) {
    // Reset before the poll, so the last key is not acted on again if the poll reports none.
    // EditRoute uses noKey afterwards to skip the redraw and to idle.
    key = noKey;
    std::uint8_t code = 0;
    PollKey(tools.machine, key, code);
    const KeyContext context{tools, screen, set, state, selection};
    // A key of 0 means an extended key, whose scan code is in `code`.
    if (key == 0)
        context.Extended(code);
    else
        context.Plain(key);
}

void RedrawEditorView(Graphics& graphics, RouteSet& set, EditorViewTables& tables,
                      const EditingState& state, Selection selection, double aspectRatio) {
    // The second run lets the side point of an absent main track 1 read this pass's rails.
    for (int run = 0; run < 2; ++run) {
        // The order matters: the factors go into the offsets, and both go into the geometry.
        ComputeEditorRowFactors(tables.rowFactors, aspectRatio);
        ComputeEditorRowOffsets(set.route, tables.rowFactors, tables.lateralOffsets,
                                state.cursorPoint);
        ComputeEditorRowGeometry(set.route, tables.rowGeometry, tables.rowFactors,
                                 tables.lateralOffsets, state.cursorPoint);
    }
    SelectPageAndClear(graphics, 0, 0, 0, 640, 350, 15);
    DrawEditorView(graphics, set.route, tables.rowGeometry, tables.rowFactors, set.sectionNames,
                   set.shortNames, state.cursorPoint, selection, set.attributes.signalSystem,
                   state.withRepeaters, set.attributes.electrified ? 1 : 0, state.quitQuestion);
}

void EditRoute(const EditTools& tools, EditorScreen& screen, RouteSet& set,
               EditorViewTables& tables, Selection& selection, double aspectRatio) {
    Machine& machine = tools.machine;
    EditingState state;
    machine.graphics.SetActivePage(0);
    machine.graphics.SetVisualPage(0);
    // A value other than noKey makes the first turn draw the view. The space is not acted on,
    // because HandleEditorKey overwrites it before the dispatch.
    std::uint8_t key = ' ';
    while (!state.quitConfirmed) {
        if (key != noKey)
            RedrawEditorView(machine.graphics, set, tables, state, selection, aspectRatio);
        HandleEditorKey(tools, screen, set, state, selection, key);
        // Without an END station quitting is refused with a beep. The quit question stays open, so
        // J can be pressed again once a station has been placed, and N withdraws it.
        if (state.quitConfirmed && !AnyEndStation(set.route, startStationPoint, routePoints)) {
            state.quitConfirmed = false;
            Beep(machine, tools.beepOn);
        }
        if (key == noKey) machine.Idle();
    }
    // A route still carrying the default name is asked for one; a name given earlier is kept.
    if (set.name == newRouteName) AskRouteName(machine, screen, set.name);
    // Edits since the last pass may have left signals, tracks and boards out of step, so the route
    // is normalized once more before it is handed back.
    NormalizeRoute(tools, set.route, set.shortNames, state.withRepeaters);
}
