// Signals, indicators, announcers, crossover signs and boards in the cab view.
#include "cabview/cab_signals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/cabview/cab_scene.h"
#include "tests/support/png_golden.h"

namespace {

// Signals and signs are placed a few rows ahead of the train, the scene is drawn once, and the
// result is judged by lamp colours, by recorded texts or by a stored picture. SignalScene and
// TextScene build the scenes for the two case tables, while the other tests lay their own. Colours
// are counted over the view, so anything else painted in a lamp colour would pass for a lit lamp.
// The route has to be complete before Draw, as later changes show only after another Draw.
constexpr int red = 1, yellow = 2, green = 3, white = 13;

// The lamp colours lit in the view, as a text such as "RG" (red, yellow "Y", green, white "W").
std::string Lamps(const CabScene& scene) {
    // One pixel is enough to count a colour as lit, so the number of lamps is lost. The letters
    // come in the fixed order R, Y, G, W, and expected texts must keep to it: "YG" can match, "GY"
    // cannot.
    std::string lit;
    if (scene.Count(red) > 0) lit += 'R';
    if (scene.Count(yellow) > 0) lit += 'Y';
    if (scene.Count(green) > 0) lit += 'G';
    if (scene.Count(white) > 0) lit += 'W';
    return lit;
}

// The states are 1 for stop, 2 for caution and 3 for clear. The last two fields have defaults, so
// plain cases end after the lamps.
struct SignalCase {
    const char* name;
    std::uint8_t system;
    bool main, distant;
    int state;
    const char* lamps;
    void (*extra)(Route&, int j) = nullptr;
    bool blink = false;
};

// A signal on row 1, 20 m ahead, beside the only track (main track 1).
std::unique_ptr<CabScene> SignalScene(const SignalCase& c) {
    // The scene lives on the heap because its graphics member is a reference into its own rig. A
    // copy would still refer to the rig of the scene it was copied from.
    auto made = std::make_unique<CabScene>();
    CabScene& scene = *made;
    // Leaves one track only, since the signal of a second track would add its own lamps to the
    // result.
    for (int i = 1; i <= routePoints; ++i)
        scene.route[i].trackPresent = {true, false, false, false};
    const int j = scene.head + 1;
    RoutePoint& p = scene.route[j];
    p.mainSignal = c.main;
    p.distantSignal = c.distant;
    p.distantDistance = c.distant ? 20 : 0;
    p.signalState = static_cast<std::uint8_t>(c.state);
    scene.system = c.system;
    scene.blink = c.blink;
    // With j = 101 the position is 5030, so row 1 lies 20 m ahead, row 2 at 70 m and row 3 at 120
    // m.
    scene.position = 50.0 * j - 20;
    // Runs after the basic fields are set, so a case can override them, as the repeater does by
    // cutting the distant distance from 20 to 5.
    if (c.extra) c.extra(scene.route, j);
    scene.Draw();
    return made;
}

// The turnout cases change a point further ahead: j + 15 for an H/V main signal and j + 35 for a
// distant one, which is its distance of 20 plus the same 15. Hl reads speeds instead, a track
// speed equal to the turnout speed marking the diverging route. An empty lamp text means that none
// of the four colours may appear, as for a blinking lamp in its dark phase.
const SignalCase signalCases[] = {
    {"H/V main stop", signalsHV, true, false, 1, "R"},
    {"H/V main caution", signalsHV, true, false, 2, "G"},
    {"H/V main clear", signalsHV, true, false, 3, "G"},
    {"H/V main over turnouts", signalsHV, true, false, 3, "YG",
     [](Route& r, int j) { r[j + 15].trackUsed = 2; }},
    {"H/V distant stop", signalsHV, false, true, 1, ""},
    {"H/V distant caution", signalsHV, false, true, 2, "Y"},
    {"H/V distant clear", signalsHV, false, true, 3, "G"},
    {"H/V distant to turnouts", signalsHV, false, true, 3, "YG",
     [](Route& r, int j) { r[j + 35].trackUsed = 3; }},
    {"H/V repeater", signalsHV, false, true, 1, "W",
     [](Route& r, int j) { r[j].distantDistance = 5; }},
    {"KS stop", signalsKS, true, false, 1, "R"},
    {"KS caution", signalsKS, false, true, 2, "Y"},
    {"KS clear", signalsKS, true, false, 3, "G"},
    {"KS announced, lit", signalsKS, true, false, 3, "G",
     [](Route& r, int j) { r[j].announcerText = Text<3>("8"); }},
    {"KS announced, dark", signalsKS, true, false, 3, "",
     [](Route& r, int j) { r[j].announcerText = Text<3>("8"); }, true},
    {"KS short distance", signalsKS, false, true, 2, "YW",
     [](Route& r, int j) { r[j].distantDistance = 5; }},
    {"Hl stop", signalsHl, true, false, 1, "R"},
    {"Hl clear", signalsHl, true, false, 3, "G"},
    {"Hl slow", signalsHl, true, false, 2, "YG", [](Route& r, int j) { r[j].trackSpeed = 40; }},
    {"Hl slow with strip", signalsHl, true, false, 3, "YG",
     [](Route& r, int j) { r[j].trackSpeed = r[j].turnoutSpeed = 60; }},
    {"Hl fast strip", signalsHl, true, false, 3, "YG",
     [](Route& r, int j) { r[j].trackSpeed = r[j].turnoutSpeed = 100; }},
    {"Hl distant stop", signalsHl, false, true, 1, ""},
    {"Hl distant caution", signalsHl, false, true, 2, "Y"},
    {"Hl distant clear", signalsHl, false, true, 3, "G"},
    {"Hl distant to turnouts", signalsHl, false, true, 3, "Y",
     [](Route& r, int j) { r[j + 20].trackSpeed = r[j + 20].turnoutSpeed; }},
    {"Hl distant to turnouts, dark", signalsHl, false, true, 3, "",
     [](Route& r, int j) { r[j + 20].trackSpeed = r[j + 20].turnoutSpeed; }, true},
    {"Hl main and distant", signalsHl, true, true, 3, "G"},
};

TEST(CabSignals, AspectsOfEachSystem) {
    for (const SignalCase& c : signalCases) EXPECT_EQ(Lamps(*SignalScene(c)), c.lamps) << c.name;
}

TEST(CabSignals, HvStationExitShowsTwoRedLamps) {
    // Both cases give "R", so only the lit area can tell one lamp from two. The second red lamp
    // comes from a station three points before the signal, and the area must grow by more than
    // half.
    const SignalCase plain = {"one", signalsHV, true, false, 1, "R"};
    const SignalCase exit = {
        "two", signalsHV, true, false, 1, "R", [](Route& r, int j) { r[j - 3].station = true; }};
    EXPECT_GT(SignalScene(exit)->Count(red), 3 * SignalScene(plain)->Count(red) / 2);
}

TEST(CabSignals, OnlyTheOwnTrackShowsTheTrueAspect) {
    struct Case {
        bool main, distant;
        const char* lamps;
    };
    // Both tracks are present here. The train's own signal shows green for state 3, while the
    // neighbour's adds red for a main signal and yellow for a distant one.
    for (const Case c : {Case{true, false, "RG"}, Case{false, true, "YG"}}) {
        CabScene scene;
        const int j = scene.head + 1;
        scene.route[j].mainSignal = c.main;
        scene.route[j].distantSignal = c.distant;
        scene.route[j].distantDistance = 20;
        scene.route[j].signalState = 3;
        scene.position = 50.0 * j - 20;
        scene.Draw();
        EXPECT_EQ(Lamps(scene), c.lamps) << (c.main ? "main" : "distant");
    }
}

TEST(CabSignals, SingleTrackSignalStandsOnTheRight) {
    CabScene scene;
    // The remaining track is index 1, so trackUsed has to be 1 as well to keep the train on a
    // track that exists.
    for (int i = 1; i <= routePoints; ++i) {
        scene.route[i].trackPresent = {false, true, false, false};
        scene.route[i].trackOffset = {0, 0, 0, 0};
        scene.route[i].trackUsed = 1;
    }
    const int j = scene.head + 1;
    scene.route[j].mainSignal = true;
    scene.route[j].signalState = 3;
    scene.position = 50.0 * j - 20;
    scene.Draw();
    const ViewRowGeometry& row = scene.tables.rowGeometry[1];
    // Rails 2 and 3 are the left and right rail of track index 1. Green must appear to the right
    // of the right rail and nowhere left of the left one.
    EXPECT_GT(scene.Count(green, row.rails[3].x, 0, 510, 145), 0);
    EXPECT_EQ(scene.Count(green, 0, 0, row.rails[2].x, 145), 0);
}

// The row counts from the head point. An expected count of 0 means that the text must not be drawn
// at all.
struct TextCase {
    const char* name;
    std::uint8_t system;
    int row;
    void (*lay)(RoutePoint&);
    const char* text;
    int colour;
    int drawn;
};

// The indicator "4" is left out under H/V but drawn under KS, and Hl draws no indicator text.
// Indicators and boards that appear on row 2 are gone on row 4. The board test picks entries 7 and
// 8 by index, so new cases belong after them.
const TextCase textCases[] = {
    {"H/V indicator", signalsHV, 2,
     [](RoutePoint& p) {
         p.speedIndicator = true;
         p.indicatorText = Text<3>("6");
     },
     "6", white, 1},
    {"H/V indicator 4", signalsHV, 2,
     [](RoutePoint& p) {
         p.speedIndicator = true;
         p.indicatorText = Text<3>("4");
     },
     "4", white, 0},
    {"KS indicator 4", signalsKS, 2,
     [](RoutePoint& p) {
         p.speedIndicator = true;
         p.indicatorText = Text<3>("4");
     },
     "4", white, 1},
    {"Hl indicator", signalsHl, 2,
     [](RoutePoint& p) {
         p.speedIndicator = true;
         p.indicatorText = Text<3>("6");
     },
     "6", white, 0},
    {"indicator on row 4", signalsHV, 4,
     [](RoutePoint& p) {
         p.speedIndicator = true;
         p.indicatorText = Text<3>("6");
     },
     "6", white, 0},
    {"H/V announcer", signalsHV, 1,
     [](RoutePoint& p) {
         p.speedAnnouncer = true;
         p.announcerText = Text<3>("8");
     },
     "8", yellow, 1},
    {"KS announcer", signalsKS, 3,
     [](RoutePoint& p) {
         p.speedAnnouncer = true;
         p.announcerText = Text<3>("12");
     },
     "12", yellow, 1},
    {"speed limit board", signalsHV, 1,
     [](RoutePoint& p) {
         p.board = true;
         // The literal is split because a hex escape takes in every hex digit that follows, so
         // "\xFB80" would be read as one oversized character. The leading byte selects the kind of
         // board and is not part of the drawn text.
         p.boardText = Text<3>(
             "\xFB"
             "80");
     },
     "80", 0, 1},
    {"announcement board", signalsHV, 1,
     [](RoutePoint& p) {
         p.board = true;
         p.boardText = Text<3>(
             "\xFD"
             "80");
     },
     "80", 0, 1},
    {"stop board", signalsHV, 2,
     [](RoutePoint& p) {
         // Without a leading marker byte the whole text is drawn.
         p.board = true;
         p.boardText = Text<3>("H4");
     },
     "H4", 0, 1},
    {"board on row 4", signalsHV, 4,
     [](RoutePoint& p) {
         p.board = true;
         p.boardText = Text<3>("H4");
     },
     "H4", 0, 0},
};

// Texts beside main track 1 only (the train's track).
std::unique_ptr<CabScene> TextScene(std::uint8_t system, int row, void (*lay)(RoutePoint&)) {
    auto made = std::make_unique<CabScene>();
    CabScene& scene = *made;
    for (int i = 1; i <= routePoints; ++i)
        scene.route[i].trackPresent = {true, false, false, false};
    scene.system = system;
    lay(scene.route[scene.head + row]);
    // Measured from row 1 whatever row the case uses, so row 4 is 20 + 3 * 50 = 170 m away.
    scene.position = 50.0 * (scene.head + 1) - 20;
    scene.Draw();
    return made;
}

TEST(CabSignals, IndicatorAnnouncerAndBoardTexts) {
    for (const TextCase& c : textCases) {
        const auto scene = TextScene(c.system, c.row, c.lay);
        EXPECT_EQ(scene->TextsDrawn(c.text, c.colour), c.drawn) << c.name;
    }
    // Boards: a rectangle in colour 4 for a limit, a triangle in colour 7 for an announcement.
    const auto limit = TextScene(signalsHV, 1, textCases[7].lay);
    const auto announcement = TextScene(signalsHV, 1, textCases[8].lay);
    // Each board must show plenty of its own colour and none of the other's, so a mixed-up shape
    // fails as well.
    EXPECT_GT(limit->Count(4), 100);
    EXPECT_EQ(limit->Count(7), 0);
    EXPECT_GT(announcement->Count(7), 100);
    EXPECT_EQ(announcement->Count(4), 0);
}

TEST(CabSignals, CrossoverSignTexts) {
    CabScene scene;
    const int j = scene.head + 2;
    scene.route[j].crossoverMark = true;
    // Here j is 102, so points 92 to 97 use track index 1 and the points from 98 on use index 0
    // again.
    for (int i = j - 10; i < j - 4; ++i) scene.route[i].trackUsed = 1;  // came over from track 2
    scene.Draw();
    EXPECT_EQ(scene.TextsDrawn("/\\", white), 1);
    EXPECT_EQ(scene.TextsDrawn("\\", white), 0);
    // The earlier change of track stays in the route. Point 110 now switches to the other track
    // and point 105 gets a siding. Whole texts are compared and only the latest draw counts, so
    // the "/\" sign can't be taken for a "\".
    scene.route[j + 8].trackUsed = 1;  // about to cross over, with a siding at j + 3
    scene.route[j + 3].trackPresent[2] = true;
    scene.Draw();
    EXPECT_EQ(scene.TextsDrawn("\\", white), 1);
}

TEST(CabSignals, ScenesMatchTheirReviewedPictures) {
    // Each system: an entry signal at caution, a block signal clear further on, and the other
    // track's signal at stop; an indicator and an announcer; boards.
    for (std::uint8_t system : {signalsHV, signalsKS, signalsHl}) {
        // A new scene for each system restarts the random generator from the same seed, so the
        // pictures don't depend on the order of the systems.
        CabScene scene;
        scene.system = system;
        const int j = scene.head + 1;
        RoutePoint& entry = scene.route[j];
        entry.mainSignal = entry.distantSignal = true;
        entry.distantDistance = 20;
        entry.signalState = 2;
        entry.speedIndicator = entry.speedAnnouncer = true;
        entry.indicatorText = Text<3>("6");
        entry.announcerText = Text<3>("8");
        // The rows are staggered: the entry signal 20 m ahead, the board at 70 m, the block signal
        // at 120 m and the crossover sign at 170 m.
        RoutePoint& block = scene.route[j + 2];
        block.mainSignal = true;
        block.signalState = 3;
        RoutePoint& board = scene.route[j + 1];
        board.board = true;
        board.boardText = Text<3>(
            "\xFB"
            "70");
        scene.route[j + 3].crossoverMark = true;
        scene.position = 50.0 * j - 20;
        scene.Draw();
        // The name selects the stored picture. Any system other than the first two falls through
        // to the Hl name, so a system added to the loop needs its own branch here.
        const std::string name = system == signalsHV   ? "signals-hv"
                                 : system == signalsKS ? "signals-ks"
                                                       : "signals-hl";
        // The comparison returns an empty text on a match, and anything else is printed with the
        // failure.
        EXPECT_EQ(CompareWithGolden(scene.Png(), name), "") << name;
    }
}

}  // namespace
