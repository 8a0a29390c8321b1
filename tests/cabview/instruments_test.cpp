// Tests of the instrument panel: dial faces, the needles' delay line and the changing texts.
#include "cabview/instruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cabview/cab_overlay.h"
#include "cabview/daylight.h"
#include "cabview/driving_screen_start.h"
#include "cabview/fahrplan_panel.h"
#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/numbers.h"
#include "screen_probe.h"

namespace {

constexpr int panelY = 174;  // screen y of the instrument viewport
// Dial centres in viewport coordinates; on the screen both lie at y 174 + 87 = 261. The viewport
// starts at x 0, so x is the same in both systems.
constexpr int speedX = 320, leftX = 106, dialY = 87;

Loco PanelLoco(double scale = 1.0, bool lzb = true) {
    Loco loco;
    loco.speedoScale = scale;
    loco.hasLzb = lzb;
    loco.axleCount = 4;
    return loco;
}

// The instrument panel of one page with its tables filled, painted over in colour 5 so that
// erased needles show as black.
struct Panel {
    // Drawing the dials also fills the sine and cosine tables that At and the needles need, so it
    // must come before any Pass. The bar covers the faces in the pixels only: their texts stay in
    // the backend's record and can still be found from index 0.
    explicit Panel(const Loco& l = PanelLoco()) : loco(l) {
        for (int page = 0; page <= 1; ++page) {
            Select(page);
            DrawInstrumentDials(rig.graphics, tables, loco, rig.aspect);
            rig.graphics.SetFillStyle(FillStyle::Solid, 5);
            rig.graphics.Bar(0, 0, 426, 175);
        }
    }
    // Page and viewport are set together because the instruments draw in viewport coordinates on
    // whichever page is active.
    void Select(int page) {
        rig.graphics.SetActivePage(page);
        rig.graphics.SetViewPort(0, panelY, 426, 349, true);
    }
    // One NeedleRecords serves both pages, so the erasing comes out right only when successive
    // calls alternate between page 0 and page 1.
    void Pass(int page, const InstrumentInputs& in) {
        Select(page);
        UpdateInstruments(rig.graphics, tables, needles, loco, train, message, section, in);
    }
    // Screen point at dial angle `a` (clamped) and factor `f` on the dial centred at cx.
    Point At(int cx, int a, double f) const {
        // Angles run clockwise from straight down: 0 is the bottom, 90 left, 180 the top and 270
        // right. For example At(320, 90, 1) is x 320 - 64 = 256, y 261. The clamp keeps the index
        // inside the tables, so a needle far out of range is looked for at the end of its table.
        a = std::clamp(a, 0, 360);
        if (f == 1) return {cx - tables.sinTable[a], panelY + dialY + tables.cosTable[a]};
        return {Round(cx - f * tables.sinTable[a]), panelY + Round(dialY + f * tables.cosTable[a])};
    }
    int PixelAt(int page, int cx, int a, double f) const {
        const Point p = At(cx, a, f);
        return rig.Pixel(page, p.x, p.y);
    }
    // Returns an empty string if no text was drawn at exactly this point since `from`, and then
    // leaves *colour as it was. Callers therefore preset the colour to a value they can tell apart
    // or expect.
    std::string TextAt(std::size_t from, int x, int y, int* colour = nullptr) const {
        const DrawnText* t = rig.TextAt(from, x, panelY + y);
        if (t && colour) *colour = t->colour;
        return t ? t->text : std::string();
    }

    ScreenRig rig;
    Loco loco;
    TrainData train;
    DialTables tables;
    NeedleRecords needles;
    Text<40> message = Text<40>(" ");
    Text<20> section;
};

// Only the cosine carries the aspect factor, so a dial that looks round on the screen is 64 pixels
// wide and 50 high from its centre.
TEST(DialTables, HoldSineAndAspectScaledCosine) {
    Panel panel;
    EXPECT_EQ(panel.tables.sinTable[0], 0);
    EXPECT_EQ(panel.tables.sinTable[90], 64);
    EXPECT_EQ(panel.tables.cosTable[0], 50);  // Round(0.775 * 64) = Round(49.6)
    EXPECT_EQ(panel.tables.cosTable[180], -50);
    EXPECT_EQ(panel.tables.sinTable[270], -64);
}

TEST(InstrumentDials, SpeedLabelsFollowTheScale) {
    struct Case {
        double scale;
        int last, step;  // labels 0, step, ... last
    };
    // 0 and a huge scale are kept within 0.5 .. 10.
    const Case cases[] = {{1.0, 260, 20}, {1.5, 170, 10}, {0, 520, 20}, {1e9, 20, 10}};
    // The scale is in degrees per km/h, and the labels stop before the dial's end: 1.0 * 260 = 260
    // degrees, 1.5 * 170 = 255 and 0.5 * 520 = 260. At the upper bound of 10 the last label is 20,
    // at 200 degrees, since 30 would need 300.
    for (const Case& c : cases) {
        ScreenRig rig;
        DialTables tables;
        rig.graphics.SetViewPort(0, panelY, 426, 349, true);
        DrawInstrumentDials(rig.graphics, tables, PanelLoco(c.scale), rig.aspect);
        std::vector<int> labels;
        // The x bound leaves out the left dial and the digits of the LZB column at x 223, and the
        // digit test drops captions. The cast matters because isdigit is undefined for negative
        // char values.
        for (const DrawnText& t : rig.TextsSince(0))
            if (t.x >= 240 && t.y > panelY && std::isdigit(static_cast<unsigned char>(t.text[0])))
                labels.push_back(std::atoi(t.text.c_str()));
        std::vector<int> expected;
        for (int v = 0; v <= c.last; v += c.step) expected.push_back(v);
        EXPECT_EQ(labels, expected) << "scale " << c.scale;
    }
    Panel panel(PanelLoco(1.0));
    // Speed 0 stands at 50 degrees, and factor 1.25 puts the label outside the needle's circle.
    const Point zero = panel.At(speedX, 50, 1.25);
    ASSERT_NE(panel.rig.TextAt(0, zero.x, zero.y), nullptr);
    EXPECT_EQ(panel.rig.TextAt(0, zero.x, zero.y)->text, "0");
}

TEST(InstrumentDials, LzbScaleOnlyOnALocoWithLzb) {
    for (bool lzb : {false, true}) {
        // The captions are looked up in the text record, as the constructor has painted over their
        // pixels. The two units of the left dial must be there with and without LZB.
        Panel panel(PanelLoco(1.0, lzb));
        EXPECT_EQ(panel.TextAt(0, 213, 143), lzb ? "LZB Distanz" : "") << lzb;
        EXPECT_EQ(panel.TextAt(0, 320, 117), lzb ? "LZB Vsoll" : "") << lzb;
        EXPECT_EQ(panel.TextAt(0, 223, 125), lzb ? "0" : "") << lzb;
        EXPECT_EQ(panel.TextAt(0, 223, 32), lzb ? "7" : "") << lzb;
        EXPECT_EQ(panel.TextAt(0, 106, 107), "x0.01 m/s²");
        EXPECT_EQ(panel.TextAt(0, 106, 142), "kN/Achse");
    }
}

// Three passes on pages 0, 1, 0: each erases what its page showed two passes before.
TEST(Needles, DelayLineFollowsThePages) {
    Panel panel(PanelLoco(1.0));
    // The three input sets differ in every needle checked, so a position erased on the third pass
    // is not drawn over again by the new needle: the speeds 100, 120 and 140 stand at 150, 170 and
    // 190 degrees.
    InstrumentInputs a, b, c;
    a.speedKmh = 100, a.brakePercent = 30, a.powerSetting = 40, a.acceleration = 0.5;
    a.tractiveForce = 200000, a.axleCount = 4;
    b.speedKmh = 120, b.brakePercent = 0, b.powerSetting = 60, b.acceleration = -0.3;
    c.speedKmh = 140, c.brakePercent = 10, c.powerSetting = 20, c.acceleration = 0.2;

    // The first pass erases the zero positions: speed and LZB at 50, the left needles at 180.
    panel.Pass(0, a);
    // Colour 0 on the field of colour 5 proves an erase. Each needle is probed at its own length:
    // 1 for speed and acceleration, 0.9 for brake and permitted speed, 0.8 for power and target
    // speed, 0.7 for force.
    EXPECT_EQ(panel.PixelAt(0, speedX, 50, 1), 0);
    EXPECT_EQ(panel.PixelAt(0, speedX, 50, 0.9), 0);
    EXPECT_EQ(panel.PixelAt(0, leftX, 180, 1), 0);
    EXPECT_EQ(panel.PixelAt(0, leftX, 180, 0.7), 0);
    EXPECT_EQ(panel.PixelAt(0, speedX, 150, 1), 13);
    // The left needles start from 180: brake runs down, 180 - 30 = 150, and power up, 180 + 40 =
    // 220. Acceleration counts 100 degrees per m/s², so 0.5 gives 230. The force is 200000 N / 4
    // axles = 50 kN, also 230, but on a shorter needle.
    EXPECT_EQ(panel.PixelAt(0, leftX, 150, 0.9), 1);  // brake 30
    EXPECT_EQ(panel.PixelAt(0, leftX, 220, 0.8), 3);  // power 40
    EXPECT_EQ(panel.PixelAt(0, leftX, 230, 1), 13);   // acceleration 0.5
    EXPECT_EQ(panel.PixelAt(0, leftX, 230, 0.7), 2);  // 50 kN per axle
    // The record holds values before the dial's offset is added, so speed 100 is stored as 100 and
    // drawn at 150. Fields four and five are the two LZB needles, still at 0.
    const NeedleState afterA{100, 30, 40, 0, 0, 50, 0.5};
    EXPECT_EQ(panel.needles.needlesNow, afterA);
    EXPECT_EQ(panel.needles.needlesOld, NeedleState{});

    panel.Pass(1, b);
    EXPECT_EQ(panel.needles.needlesOld, afterA);
    EXPECT_EQ(panel.PixelAt(1, speedX, 170, 1), 13);
    EXPECT_EQ(panel.PixelAt(0, speedX, 150, 1), 13) << "page 0 untouched";

    // Page 0 still shows pass a, which is what needlesOld holds on entry. The erase has to use it
    // before the records move on; afterwards needlesOld is pass b, ready for page 1.
    panel.Pass(0, c);
    EXPECT_EQ(panel.needles.needlesOld.speedNeedle, 120);
    EXPECT_EQ(panel.needles.needlesNow.speedNeedle, 140);
    EXPECT_EQ(panel.PixelAt(0, speedX, 150, 1), 0) << "pass a's speed needle erased";
    EXPECT_EQ(panel.PixelAt(0, leftX, 230, 1), 0) << "pass a's acceleration needle erased";
    EXPECT_EQ(panel.PixelAt(0, speedX, 190, 1), 13);
    EXPECT_EQ(panel.PixelAt(1, speedX, 170, 1), 13) << "page 1 keeps pass b";
}

TEST(Needles, AnglesAreLimitedAndRecorded) {
    struct Case {
        const char* what;
        InstrumentInputs in;
        int cx, angle;  // where the needle is drawn
        double factor;
        int colour;
        NeedleState expected;  // the fields checked below
    };
    // Starts from default inputs and lets the case change only the fields it is about.
    const auto with = [](auto set) {
        InstrumentInputs in;
        set(in);
        return in;
    };
    // Some limits act on the recorded value, others only on the angle. Speed 400 is recorded as
    // 267 and drawn at 50 + 267 = 317; acceleration -2 becomes -1.1, at 180 - 110 = 70; 1e6 N on 4
    // axles is 250 kN, cut to 100. Speed -100 and power -200 keep their values, and only their
    // angles, -50 and -20, are clamped to 0.
    const Case cases[] = {
        {"speed beyond the scale pinned",
         with([](auto& i) { i.speedKmh = 400; }),
         speedX,
         317,
         1,
         13,
         {267, 0, 0, 0, 0, 0, 0}},
        {"negative speed below zero",
         with([](auto& i) { i.speedKmh = -5; }),
         speedX,
         45,
         1,
         13,
         {-5, 0, 0, 0, 0, 0, 0}},
        {"far negative speed at the table end",
         with([](auto& i) { i.speedKmh = -100; }),
         speedX,
         0,
         1,
         13,
         {-100, 0, 0, 0, 0, 0, 0}},
        {"acceleration -2 at the end mark",
         with([](auto& i) { i.acceleration = -2; }),
         leftX,
         70,
         1,
         13,
         {0, 0, 0, 0, 0, 0, -1.1}},
        {"force per axle capped at 100",
         with([](auto& i) { i.tractiveForce = 1e6, i.axleCount = 4; }),
         leftX,
         280,
         0.7,
         2,
         {0, 0, 0, 0, 0, 100, 0}},
        {"no axle counts as one",
         with([](auto& i) { i.tractiveForce = 30000, i.axleCount = 0; }),
         leftX,
         210,
         0.7,
         2,
         {0, 0, 0, 0, 0, 30, 0}},
        {"dynamic brake beyond 180 at the table end",
         with([](auto& i) { i.powerSetting = -200; }),
         leftX,
         0,
         0.8,
         3,
         {0, 0, -200, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new panel for each case, since the needle records would carry over from the one
        // before.
        Panel panel(PanelLoco(1.0));
        panel.Pass(0, c.in);
        EXPECT_EQ(panel.PixelAt(0, c.cx, c.angle, c.factor), c.colour) << c.what;
        const NeedleState& now = panel.needles.needlesNow;
        EXPECT_EQ(now.speedNeedle, c.expected.speedNeedle) << c.what;
        EXPECT_EQ(now.powerNeedle, c.expected.powerNeedle) << c.what;
        EXPECT_EQ(now.forceNeedle, c.expected.forceNeedle) << c.what;
        EXPECT_DOUBLE_EQ(now.accelNeedle, c.expected.accelNeedle) << c.what;
    }
}

// The sweep is limited in km/h, so the step in degrees grows with the scale: 10 * 1.5 = 15. The
// target needle reaches its 30 degrees on the second pass and stays there, while the permitted
// speed is still on its way to 150.
TEST(Needles, LzbNeedlesSweepAtMostTenKmhAPass) {
    Panel panel(PanelLoco(1.5));  // 15 degrees per pass
    InstrumentInputs in;
    in.lzbActive = true;
    in.lzbPermittedSpeed = 100;  // 150 degrees
    in.lzbTargetSpeed = 20;      // 30 degrees
    const int vsoll[] = {15, 30, 45, 60};
    const int vziel[] = {15, 30, 30, 30};
    for (int pass = 0; pass < 4; ++pass) {
        panel.Pass(pass % 2, in);
        EXPECT_EQ(panel.needles.needlesNow.vsollNeedle, vsoll[pass]) << "pass " << pass;
        EXPECT_EQ(panel.needles.needlesNow.vzielNeedle, vziel[pass]) << "pass " << pass;
    }
    // Pass 3 was the last on page 1: the recorded 60 and 30 degrees are drawn with the offset of
    // 50, at 110 and 80.
    EXPECT_EQ(panel.PixelAt(1, speedX, 110, 0.9), 1);
    EXPECT_EQ(panel.PixelAt(1, speedX, 80, 0.8), 2);
    // Without LZB the needles keep their angles and sweep on from there later.
    in.lzbActive = false;
    panel.Pass(0, in);
    EXPECT_EQ(panel.needles.needlesNow.vsollNeedle, 60);
    in.lzbActive = true;
    panel.Pass(1, in);
    EXPECT_EQ(panel.needles.needlesNow.vsollNeedle, 75);
}

TEST(LzbDistance, ColourTextAndBar) {
    struct Case {
        int target, permitted, distance;
        int colour;
        const char* text;
        int barEnd;
    };
    // The distance counts in units of 50 m, so 50 reads 2500m. The bar rises from row 135, and its
    // end lies about 0.67 rows per unit above row 125: for 100 that is 125 - 67 = 58. The red case
    // is also below the permitted speed, so the test for a target below 10 has to win.
    const Case cases[] = {
        {8, 80, 50, 1, "2500m", 91},     // target below 10: red
        {79, 80, 100, 15, "5000m", 58},  // not below permitted - 1: grey
        {60, 80, 10, 2, " 500m", 118},   // below permitted: yellow
        {60, 80, 140, 2, "7000m", 31},   // the end of the scale column
    };
    for (const Case& c : cases) {
        Panel panel;
        InstrumentInputs in;
        in.lzbActive = true;
        in.lzbTargetSpeed = static_cast<std::int16_t>(c.target);
        in.lzbPermittedSpeed = static_cast<std::int16_t>(c.permitted);
        in.lzbTargetDistance = static_cast<std::int16_t>(c.distance);
        // Taken after the panel is built, so the search skips the texts of the dial faces.
        const std::size_t from = panel.rig.backend.texts.size();
        panel.Pass(0, in);
        int colour = -1;
        EXPECT_EQ(panel.TextAt(from, 213, 164, &colour), c.text) << c.distance;
        EXPECT_EQ(colour, c.colour) << c.distance;
        EXPECT_EQ(panel.rig.Pixel(0, 213, panelY + 135), c.colour) << c.distance;
        EXPECT_EQ(panel.rig.Pixel(0, 213, panelY + c.barEnd + 1), c.colour) << c.distance;
        // Above the bar the column is cleared up to row 31. The bar for 140 ends exactly there, so
        // the pixel above it lies outside the cleared column and keeps the panel's colour 5.
        EXPECT_EQ(panel.rig.Pixel(0, 213, panelY + c.barEnd - 1), c.barEnd > 31 ? 0 : 5)
            << "erased above the bar, " << c.distance;
    }
    // Without LZB the column is cleared from 135 up to 31 and nothing is written.
    Panel panel;
    const std::size_t from = panel.rig.backend.texts.size();
    panel.Pass(0, InstrumentInputs{});
    EXPECT_EQ(panel.TextAt(from, 213, 164), "");
    for (int y : {135, 80, 31}) EXPECT_EQ(panel.rig.Pixel(0, 213, panelY + y), 0) << y;
}

TEST(PanelTexts, ClockPositionMessageAndIndicators) {
    Panel panel;
    panel.train.supervisedSpeed = 70;
    panel.message = Text<40>("Halten kurz vor H");
    panel.section = Text<20>("Talweg");
    InstrumentInputs in;
    // The fraction of a second is cut off, not rounded: 9.7 s shows as 09.
    in.simTime = 8 * 3600 + 5 * 60 + 9.7;
    // The position shown counts from 850 m: 102000 - 850 = 101150 m reads 101.15. The later 1025
    // gives 175 m and reads 0.175 behind a blank, so both texts fill six characters.
    in.trainPosition = 850 + 101150;
    // The length class is appended only to the message that ends in "vor H", which turns it into
    // H3; the plain "Halten" below is left alone although the class is still 3.
    in.lengthClass = 3;
    in.showMessage = true;
    in.showSectionName = true;
    in.sandOn = true;
    in.whistleOn = true;
    in.sifaWarnLamp = true;
    in.blinkPhase = true;
    std::size_t from = panel.rig.backend.texts.size();
    panel.Pass(0, in);
    EXPECT_EQ(panel.TextAt(from, 320, 7), " 8:05:09");
    EXPECT_EQ(panel.TextAt(from, 320, 15), "101.15");
    EXPECT_EQ(panel.TextAt(from, 106, 7), "Halten kurz vor H3");
    EXPECT_EQ(panel.TextAt(from, 25, 15), "SAND");
    EXPECT_EQ(panel.TextAt(from, 60, 15), "PFEIFE");
    EXPECT_EQ(panel.TextAt(from, 100, 15), "SIFA");
    EXPECT_EQ(panel.TextAt(from, 160, 15), " 70");
    EXPECT_EQ(panel.TextAt(from, 320, 169), "Talweg");

    // The warning lamp blinks; a pending magnet hides the supervised speed; STOP covers it;
    // any other message is written as it is; no section name with F5 off.
    panel.message = Text<40>("Halten");
    // The inputs carry over from the first pass, so sifaWarnLamp is still on and only the blink
    // phase hides its text.
    in.blinkPhase = false;
    in.trainPosition = 1025;
    in.magnetPending = true;
    in.showSectionName = false;
    from = panel.rig.backend.texts.size();
    panel.Pass(1, in);
    EXPECT_EQ(panel.TextAt(from, 320, 15), " 0.175");
    EXPECT_EQ(panel.TextAt(from, 106, 7), "Halten");
    EXPECT_EQ(panel.TextAt(from, 100, 15), "");
    EXPECT_EQ(panel.TextAt(from, 160, 15), "");
    EXPECT_EQ(panel.TextAt(from, 320, 169), "");
    // magnetPending is still set and blinkPhase still off: STOP appears in spite of the pending
    // magnet, and the SIFA alarm is written in the dark phase, where the warning lamp was not.
    in.forcedBrake = true;
    in.sifaAlarm = true;
    // Power and brake are both applied here, and the one slip flag brings up both texts, each on
    // its own row.
    in.slipFlag = true;
    in.powerSetting = 50;
    in.brakePercent = 20;
    from = panel.rig.backend.texts.size();
    panel.Pass(0, in);
    EXPECT_EQ(panel.TextAt(from, 160, 15), "STOP");
    EXPECT_EQ(panel.TextAt(from, 100, 15), "SIFA");
    EXPECT_EQ(panel.TextAt(from, 106, 160), "SCHLEUDERN");
    EXPECT_EQ(panel.TextAt(from, 106, 169), "GLEITEN");
}

TEST(PanelTexts, StatusLineAndTiltingLimit) {
    struct Case {
        const char* what;
        bool tilt;
        int speed, target, permitted, signal;
        bool blink;
        const char* line;  // at (320, 151)
        int colour;
    };
    // With tilting supervision the limit takes the line even with a signal ahead. It shows the
    // target speed if that is below the permitted speed, otherwise the permitted one. For a limit
    // of 120 the text is steady at 121 km/h and blinks from 122; in the dark phase nothing is
    // written, so the colour stays at its preset 0.
    const Case cases[] = {
        {"limit at the head", false, 100, 0, 0, 0, false, "Limit : 110", 13},
        {"signal ahead in its aspect", false, 100, 0, 0, 2, false, "SIGNAL", 2},
        {"tilting limit steady below v + 2", true, 121, 120, 140, 2, false, "NT-Limit :120", 2},
        {"tilting limit blinks from v + 2 (on)", true, 122, 120, 140, 2, true, "NT-Limit :120", 2},
        {"tilting limit blinks from v + 2 (off)", true, 122, 120, 140, 2, false, "", 0},
        {"permitted speed when the target is not below", true, 100, 140, 140, 0, false,
         "NT-Limit :140", 13},
    };
    for (const Case& c : cases) {
        Panel panel;
        InstrumentInputs in;
        in.showStatus = true;
        in.tiltSupervision = c.tilt;
        in.speedKmh = static_cast<std::int16_t>(c.speed);
        in.lzbTargetSpeed = static_cast<std::int16_t>(c.target);
        in.lzbPermittedSpeed = static_cast<std::int16_t>(c.permitted);
        in.signalAhead = static_cast<std::uint8_t>(c.signal);
        in.blinkPhase = c.blink;
        in.limitAtHead = 110;
        in.gradient = -12;
        const std::size_t from = panel.rig.backend.texts.size();
        panel.Pass(0, in);
        int colour = 0;
        EXPECT_EQ(panel.TextAt(from, 320, 151, &colour), c.line) << c.what;
        EXPECT_EQ(colour, c.colour) << c.what;
        EXPECT_EQ(panel.TextAt(from, 320, 160), " °/oo : -12") << c.what;
        // Limit, signal and tilting limit share one place, so at most one of them may be written
        // in a pass; a second would overprint the first.
        int lines = 0;
        for (const DrawnText& t : panel.rig.TextsSince(from))
            lines += t.x == 320 && t.y == panelY + 151;
        EXPECT_LE(lines, 1) << c.what;
    }
}

// The status line is cleared from row 149 on before it is written at 151: "SIGNAL" after
// "Limit : 60" on the same page leaves nothing of the old text, and neither text reaches above.
TEST(PanelTexts, StatusLineStaysInItsClearedStrip) {
    Panel panel;
    InstrumentInputs in;
    in.showStatus = true;
    in.limitAtHead = 60;
    // Counts whatever differs from the field colour in the 19 rows above the strip. The speed
    // needle does not disturb this: at speed 0 its tip is at row 87 + 32 = 119, above the first
    // row counted.
    const auto aboveTheStrip = [&] {
        int pixels = 0;
        for (int y = 130; y < 149; ++y)
            for (int x = 250; x <= 390; ++x) pixels += panel.rig.Pixel(0, x, panelY + y) != 5;
        return pixels;
    };
    const auto inTheStrip = [&](int colour) {
        int pixels = 0;
        for (int y = 149; y <= 155; ++y)
            for (int x = 250; x <= 390; ++x) pixels += panel.rig.Pixel(0, x, panelY + y) == colour;
        return pixels;
    };
    panel.Pass(0, in);
    EXPECT_GT(inTheStrip(13), 0);
    EXPECT_EQ(aboveTheStrip(), 0);
    in.signalAhead = 1;
    // Page 0 again, without the usual change of page, so the new text meets the old one. The
    // colours 13 and 1 tell the two texts apart in the strip.
    panel.Pass(0, in);
    EXPECT_EQ(inTheStrip(13), 0);
    EXPECT_GT(inTheStrip(1), 0);
    EXPECT_EQ(aboveTheStrip(), 0);
}

// The driving screen's parts around the view over a scripted drive, drawn in the loop's order
// on alternating pages: fixed parts on both pages, needles, list refresh, palette and overlay.
TEST(DrivingScreen, ScriptedDrive) {
    // At 16:50 on 15 December the level is 1, so the palette checks below differ from full
    // daylight.
    ScreenRig rig({16, 50, 0, 0}, {2026, 12, 15, 2});
    Graphics& g = rig.graphics;
    Route route;
    for (int i = 1; i <= routePoints; ++i) route[i].lineSpeed = i < 60 ? 100 : 80;
    // The stops are records 23 and 53, but their names stand three points earlier, at 20 and 50,
    // where the list looks for them.
    route[23].station = true, route[23].stationKind = startStation, route[23].stopHere = true;
    route[20].boardText = Text<3>("Abc");
    route[53].station = true, route[53].stationKind = endStation, route[53].stopHere = true;
    route[50].boardText = Text<3>("Xyz");
    Loco loco = PanelLoco(1.0);
    loco.cabViewX = 64;
    loco.eyeLateral = 0.6;
    TrainData train;
    train.trainNumber = 4711;
    train.category = categoryIc;
    Drive drive;
    // A point is 50 m long: 925 * 0.02 = 18.5, cut to point 18. As a pass adds 50 m, the head
    // stands at 18 + pass during the drive.
    drive.motion.trainPosition = 925;
    drive.motion.headPoint = 18;
    drive.clock.simTime = rig.machine.SecondsOfDay();
    drive.carried.showStatus = true;
    Daylight daylight;
    DialTables tables;
    NeedleRecords needles;
    FahrplanPanelState panel;
    Text<20> section;

    // The sun times must be known before the palette is completed, because the brightness level is
    // computed from them.
    ComputeSunTimes(rig.machine, daylight);
    CompleteDaylightPalette(rig.machine, daylight, drive.carried.brightnessLevel,
                            drive.clock.simTime, 1.0, false);
    EXPECT_EQ(drive.carried.brightnessLevel, 1);
    EXPECT_EQ(g.PaletteColour(4).red, PaletteRed(4, 1));
    DrawDrivingScreenStart(g, tables, loco, train, route, rig.aspect);
    for (int page = 0; page <= 1; ++page) {
        int header = 0, listStart = 0;
        for (const DrawnText& t : rig.TextsSince(0, page)) {
            header += t.text == "Fahrplan IC  4711";
            listStart += t.text == "Abc" && t.y == 230 + 10;
        }
        EXPECT_EQ(header, 1) << page;
        EXPECT_EQ(listStart, 1) << page;
        EXPECT_EQ(rig.Pixel(page, 0, 0), 0) << page;
    }
    // The start ends with page 0 active, which is also the page the loop draws first.
    EXPECT_EQ(g.ActivePage(), 0);

    // Drawing begins on page 0, so odd passes draw page 0 and even ones page 1. The timetable list
    // depends on this, as it decides on a refresh only on page 0.
    int drawPage = 0, shownPage = 1;
    for (int pass = 1; pass <= 40; ++pass) {
        const std::size_t from = rig.backend.texts.size();
        Motion& m = drive.motion;
        m.trainPosition += 50;
        m.headPoint = static_cast<std::int16_t>(m.trainPosition * 0.02);
        m.speedKmh = static_cast<std::int16_t>(2 * pass);
        drive.clock.simTime += 0.1;
        drive.protection.abortQuestion = pass == 31;
        DaylightPaletteStep(rig.machine, daylight, drive.carried.brightnessLevel,
                            drive.clock.simTime, 1.0, false);
        g.SetVisualPage(shownPage);
        g.SetActivePage(drawPage);
        UpdateCabFahrplanPanel(g, panel, route, m.headPoint, drawPage);
        // The list refresh draws in a viewport of its own, so the instrument viewport is set again
        // on each pass before the needles are drawn.
        g.SetViewPort(0, 174, 426, 349, true);
        UpdateInstruments(g, tables, needles, loco, train, drive.punctuality.cabMessage, section,
                          MakeInstrumentInputs(drive, route, loco, 2));
        g.SetViewPort(loco.cabViewX, 0, loco.cabViewX + cabViewWidth, 145, true);
        g.SetFillStyle(FillStyle::Solid, 12);
        // A plain bar fills the view's area in place of the scenery. It has to come before the
        // overlay, which would otherwise be painted over.
        g.Bar(0, 0, cabViewWidth, 145);
        DrawCabOverlay(g, MakeCabOverlayInputs(drive, route), CabLayoutOf(loco));

        const std::vector<DrawnText> texts = rig.TextsSince(from);
        for (const DrawnText& t : texts) EXPECT_EQ(t.page, drawPage) << "pass " << pass;
        // A temporary panel supplies the dial tables for the expected point; it draws on its own
        // rig and leaves the one under test alone. Its scale of 1.0 matches the loco's, so speed 2
        // * pass stands at 2 * pass + 50 degrees.
        const Point speed = Panel{}.At(speedX, 2 * pass + 50, 1);
        EXPECT_EQ(rig.Pixel(drawPage, speed.x, speed.y), 13) << "pass " << pass;
        const auto has = [&](const std::string& text) {
            return std::any_of(texts.begin(), texts.end(),
                               [&](const DrawnText& t) { return t.text == text; });
        };
        EXPECT_TRUE(has("2x45-")) << pass;
        EXPECT_EQ(has("ABBRUCH ?"), pass == 31) << pass;
        // The head passes point 38 at pass 21: the list is redrawn from there on both pages.
        EXPECT_EQ(has("Xyz"), pass == 21 || pass == 22) << pass;
        // The completed palette left its step at 16, so pass 1 recomputes and passes 2 to 17 set
        // entries 0 to 15. Pass 17 is thus the first at which the whole palette has been written
        // again during the drive.
        if (pass == 17) {
            for (int c = 0; c < 16; ++c) EXPECT_EQ(g.PaletteColour(c).red, PaletteRed(c, 1)) << c;
        }
        std::swap(drawPage, shownPage);
    }
    // Pass 22, on page 1 with the head at point 40, ended the only refresh. At pass 40 the head is
    // at 58, just 18 points on, so no further one has come due.
    EXPECT_EQ(panel.panelRefreshPoint, 40);
    // Page 0 last showed pass 39, page 1 pass 40.
    EXPECT_EQ(needles.needlesNow.speedNeedle, 80);
    // The speeds were 2 * 39 = 78 and 2 * 40 = 80, so the older record belongs to page 0, which
    // would be drawn next.
    EXPECT_EQ(needles.needlesOld.speedNeedle, 78);
}

}  // namespace
