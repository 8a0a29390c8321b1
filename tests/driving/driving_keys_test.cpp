// The driving keys: every row of the key table from its start state, the abort sequence and
// the cab mirror.
#include "driving/driving_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"

namespace {

// The variables the key step may change, with the start values of the cases.
struct KeyState {
    // The order of the members matters twice: Apply fills a KeyState by position, and the
    // designated initialisers of the table must follow the declaration order.
    std::int16_t power = 0;
    BrakeCommand command = brakeHold;
    double application = 50;
    double weather = 1.0;
    std::int16_t level = 5;
    // Message and section name start on, so the rows for F2 and F5 expect false, while the other
    // toggles turn something on.
    bool manual = false, status = false, message = true, soundOff = false, section = true;
    bool alt = false, whistle = false, sand = false, ack = false, question = false, end = false;
    bool forced = false;
    double lastSifa = 0;
    // Compares every member, so a row also proves that its key changes nothing else in this state.
    friend bool operator==(const KeyState&, const KeyState&) = default;
};

// Differs from the starting lastSifa of 0, so an acknowledgement can be told from a key that
// leaves the stamp alone.
constexpr double now = 1000;

// Spreads the state over freshly built objects, presses one key and gathers the state again, so no
// row can affect the next. The cab and the loco are not part of the result; a change to them
// passes unseen here, which is why mirroring has a test of its own.
KeyState Apply(std::uint8_t key, std::uint8_t ext, const KeyState& s) {
    DriverControls c;
    Protection p;
    CarriedState carried;
    CabLayout cab;
    Loco loco;
    // The lower bound of the lever in the table: key 1 takes -55 to -60 and leaves -60 where it
    // is.
    loco.maxDynamicBrake = 60;
    c.powerSetting = s.power;
    c.brakeCommand = s.command;
    c.brakeApplication = s.application;
    c.weatherFactor = s.weather;
    carried.brightnessLevel = s.level;
    c.manualBrightness = s.manual;
    carried.showStatus = s.status;
    c.showMessage = s.message;
    c.soundOff = s.soundOff;
    c.showSectionName = s.section;
    c.altProjection = s.alt;
    c.whistleOn = s.whistle;
    c.sandOn = s.sand;
    p.ackPressed = s.ack;
    p.abortQuestion = s.question;
    p.endFlag = s.end;
    p.forcedBrake = s.forced;
    p.lastSifaTime = s.lastSifa;
    ApplyDrivingKey({key, ext}, c, p, carried, cab, loco, now);
    // Checked for every row, because endReason is not in KeyState: even the keys that end the
    // drive leave it at endAborted.
    EXPECT_EQ(p.endReason, endAborted);
    // Must list the values in the member order of KeyState. Swapping two neighbouring flags would
    // still compile and would compare the wrong fields.
    return {c.powerSetting,
            c.brakeCommand,
            c.brakeApplication,
            c.weatherFactor,
            carried.brightnessLevel,
            c.manualBrightness,
            carried.showStatus,
            c.showMessage,
            c.soundOff,
            c.showSectionName,
            c.altProjection,
            c.whistleOn,
            c.sandOn,
            p.ackPressed,
            p.abortQuestion,
            p.endFlag,
            p.forcedBrake,
            p.lastSifaTime};
}

struct Case {
    const char* name;
    std::uint8_t key, ext;
    // Both states name only what differs from the defaults of KeyState, and expected is not
    // relative to start. Key 4 from power 50 expects {}, which means power 0, and a row starting
    // at application 10 must repeat the 10 or it would expect 50.
    KeyState start, expected;
};

// Extended keys have key 0; plain keys leave ext at '~'.
constexpr std::uint8_t x = 0, none = '~';

// Up adds 20 and stops at 100, so 85 gives 100. Down takes off 20, so 16 gives -4, but 15, which
// would reach -5, ends at 0, as does -30. The fine keys move by 5 within the same upper bound, 97
// giving 100. Rows at 24, 25 and 30 pin the brake thresholds from both sides. The last row presses
// nothing and still expects level 12 to become 9, so the brightness is limited on every call, not
// just by F9 and F10.
const Case cases[] = {
    {"F1", x, scan::f1, {}, {.status = true}},
    {"F2", x, 60, {}, {.message = false}},
    {"F3 does nothing", x, 61, {}, {}},
    {"F4", x, 62, {}, {.soundOff = true}},
    {"F5", x, 63, {}, {.section = false}},
    {"F6", x, 64, {}, {.alt = true}},
    {"F7", x, 65, {.weather = 0.7}, {.weather = 1.0}},
    {"Shift+F7", x, 90, {}, {.weather = 0.85}},
    {"Alt+F7", x, 110, {}, {.weather = 0.7}},
    {"F8", x, 66, {.manual = true}, {.manual = false}},
    {"F9", x, 67, {}, {.level = 4, .manual = true}},
    {"F9 at 0", x, 67, {.level = 0}, {.level = 0, .manual = true}},
    {"F10", x, 68, {}, {.level = 6, .manual = true}},
    {"F10 at 9", x, 68, {.level = 9}, {.level = 9, .manual = true}},
    {"Shift+F9", x, 92, {}, {.level = 0, .manual = true}},
    {"Shift+F10", x, 93, {}, {.level = 9, .manual = true}},
    {"Up from 80", x, scan::up, {.power = 80}, {.power = 100}},
    {"Up from 60", x, scan::up, {.power = 60}, {.power = 80}},
    {"Up from 85", x, scan::up, {.power = 85}, {.power = 100}},
    {"Up from -40", x, scan::up, {.power = -40}, {.power = -20}},
    {"Down from 15", x, scan::down, {.power = 15}, {.power = 0}},
    {"Down from 16", x, scan::down, {.power = 16}, {.power = -4}},
    {"Down from 40", x, scan::down, {.power = 40}, {.power = 20}},
    {"Down from -30", x, scan::down, {.power = -30}, {.power = 0}},
    {"Left idle applies", x, scan::left, {}, {.command = brakeApply}},
    {"Left releasing at 40 holds",
     x,
     scan::left,
     {.command = brakeRelease, .application = 40},
     {.application = 40}},
    {"Left releasing at 10 applies",
     x,
     scan::left,
     {.command = brakeRelease, .application = 10},
     {.command = brakeApply, .application = 10}},
    {"Left light brake at 24 applies",
     x,
     scan::left,
     {.command = brakeLight, .application = 24},
     {.command = brakeApply, .application = 24}},
    {"Right idle releases", x, scan::right, {}, {.command = brakeRelease}},
    {"Right applying at 25 holds",
     x,
     scan::right,
     {.command = brakeApply, .application = 25},
     {.application = 25}},
    {"Right applying at 10 releases",
     x,
     scan::right,
     {.command = brakeApply, .application = 10},
     {.command = brakeRelease, .application = 10}},
    {"Backspace leaves the state", 8, none, {}, {}},
    {"Enter", 13, none, {}, {.ack = true}},
    {"Esc", 27, none, {}, {.question = true}},
    {"Esc again", 27, none, {.question = true}, {.question = true}},
    {"- sand on", '-', none, {}, {.sand = true}},
    {"- sand off", '-', none, {.sand = true}, {}},
    {"+ whistle", '+', none, {}, {.whistle = true}},
    {"8", '8', none, {.power = 20}, {.power = 25}},
    {"F at 97", 'F', none, {.power = 97}, {.power = 100}},
    {"4", '4', none, {.power = 50}, {}},
    {"5", '5', none, {.power = -20}, {}},
    {"n", 'n', none, {.power = 35}, {}},
    {"N", 'N', none, {.power = 35}, {}},
    {"2 from 10", '2', none, {.power = 10}, {.power = 5}},
    {"2 from 3", '2', none, {.power = 3}, {.power = -2}},
    {"f at 0", 'f', none, {}, {}},
    {"f at -10", 'f', none, {.power = -10}, {.power = -10}},
    {"E from -10", 'E', none, {.power = -10}, {.power = -5}},
    {"7 at 0", '7', none, {}, {}},
    {"7 at 5", '7', none, {.power = 5}, {.power = 5}},
    {"e from 10", 'e', none, {.power = 10}, {.power = 5}},
    {"1 from -55", '1', none, {.power = -55}, {.power = -60}},
    {"1 at the limit", '1', none, {.power = -60}, {.power = -60}},
    {"b", 'b', none, {}, {.command = brakeApply}},
    {"3", '3', none, {.command = brakeRelease}, {.command = brakeApply}},
    {"V at 30 holds", 'V', none, {.command = brakeApply, .application = 30}, {.application = 30}},
    {"v at 10 light brake",
     'v',
     none,
     {.application = 10},
     {.command = brakeLight, .application = 10}},
    {"6 at 25 light brake",
     '6',
     none,
     {.application = 25},
     {.command = brakeLight, .application = 25}},
    {"B", 'B', none, {}, {.command = brakeRelease}},
    {"9", '9', none, {.command = brakeApply}, {.command = brakeRelease}},
    {"0 acknowledges", '0', none, {.question = true}, {.lastSifa = now}},
    {"space acknowledges", ' ', none, {}, {.lastSifa = now}},
    {"j with the question", 'j', none, {.question = true}, {.question = true, .end = true}},
    {"J with the question", 'J', none, {.question = true}, {.question = true, .end = true}},
    {"j alone", 'j', none, {}, {}},
    {"!", '!', none, {.forced = true}, {}},
    {"other key", 'x', none, {.power = 10}, {.power = 10}},
    {"no key", '~', '~', {.level = 12}, {.level = 9}},
};

TEST(DrivingKeys, EveryRowOfTheTable) {
    for (const Case& c : cases) {
        // A failed comparison below reports only that it was false; the trace adds the name of the
        // row.
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Apply(c.key, c.ext, c.start) == c.expected);
    }
}

// Unlike Apply, this keeps the same objects from press to press, so the abort question raised by
// one key is still there for the next.
TEST(DrivingKeys, AbortSequences) {
    DriverControls c;
    Protection p;
    CarriedState carried;
    CabLayout cab;
    Loco loco;
    const auto press = [&](std::uint8_t key) {
        ApplyDrivingKey({key, '~'}, c, p, carried, cab, loco, now);
    };
    // No question has been asked yet, so j must not end the drive.
    press('j');
    EXPECT_FALSE(p.endFlag);
    press(27);
    // Space acknowledges and also withdraws the question, so the j that follows finds nothing to
    // confirm. Only Esc directly followed by j ends the drive here.
    press(' ');
    EXPECT_FALSE(p.abortQuestion);
    press('j');
    EXPECT_FALSE(p.endFlag);
    press(27);
    press('j');
    EXPECT_TRUE(p.endFlag);
    EXPECT_EQ(p.endReason, endAborted);
}

TEST(MirrorCabShapes, MirrorsAboutTheMiddleAndBackAgain) {
    Loco loco;
    loco.eyeLateral = 0.6;
    // Mirroring turns each x into 510 - x, so 52 becomes 458 and 96 becomes 414, while y stays and
    // the eye's lateral offset changes sign.
    loco.cabShapes[0] = {'4', 12, {0, 52, 96, 0}, {0, 0, 145, 145}};
    loco.cabShapes[14] = {'L', 0, {92, 455, 7, 9}, {127, 131, 1, 2}};  // unused points too
    CabLayout cab = CabLayoutOf(loco);
    MirrorCabShapes(cab);
    EXPECT_DOUBLE_EQ(cab.eyeLateral, -0.6);
    EXPECT_EQ(cab.cabShapes[0].x, (std::array<std::int16_t, 4>{510, 458, 414, 510}));
    EXPECT_EQ(cab.cabShapes[0].y, (std::array<std::int16_t, 4>{0, 0, 145, 145}));
    EXPECT_EQ(cab.cabShapes[14].x, (std::array<std::int16_t, 4>{418, 55, 503, 501}));
    // Shape 5 was never filled in; its zeros become 510, which shows that blank shapes are
    // mirrored as well.
    EXPECT_EQ(cab.cabShapes[5].x, (std::array<std::int16_t, 4>{510, 510, 510, 510}));
    DriverControls c;
    Protection p;
    CarriedState carried;
    // Backspace mirrors a second time, and 510 - (510 - x) is x again, so the layout must equal a
    // fresh one taken from the loco. This also ties the key to the mirroring, which the table
    // cannot show.
    ApplyDrivingKey({8, '~'}, c, p, carried, cab, loco, now);
    EXPECT_EQ(cab, CabLayoutOf(loco));
}

}  // namespace
