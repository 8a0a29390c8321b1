// Tests of the cab overlay: frame shapes, wiper, status text and pause question.
#include "cabview/cab_overlay.h"

#include <gtest/gtest.h>

#include "cabview/cab_frame.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "screen_probe.h"

namespace {

// The cab overlay is drawn on a headless screen over a view filled with one plain colour, then
// checked by reading pixels and recorded texts back. An Overlay does all its drawing in its
// constructor, so a test fills in the inputs first and only probes afterwards. Each one owns its
// rig, so no case sees the pixels or texts of another. Positions are given relative to the view,
// and the helpers add its left edge. The last test draws nothing and checks how the inputs are
// gathered from the drive and the route.
constexpr int viewX = 64;  // the test loco's cabViewX
constexpr int background = 6;

Loco OverlayLoco(double eyeLateral = 0.6) {
    Loco loco;
    loco.cabViewX = viewX;
    loco.eyeLateral = eyeLateral;
    return loco;
}

// A cab view filled with a colour the overlay never uses, then the overlay drawn over it.
struct Overlay {
    // The viewport comes first because the bar's corners are relative to it. The fill has to cover
    // the whole view before the overlay is drawn: the tests tell black overlay pixels (0) from
    // untouched ones (6).
    explicit Overlay(const Loco& loco, const CabOverlayInputs& in = {}) {
        rig.graphics.SetViewPort(viewX, 0, viewX + cabViewWidth, 145, true);
        rig.graphics.SetFillStyle(FillStyle::Solid, background);
        rig.graphics.Bar(0, 0, cabViewWidth, 145);
        DrawCabOverlay(rig.graphics, in, CabLayoutOf(loco));
    }
    int Pixel(int x, int y) const { return rig.Pixel(0, viewX + x, y); }
    const DrawnText* Text(int x, int y) const { return rig.TextAt(0, viewX + x, y); }
    ScreenRig rig;
};

TEST(CabOverlay, StatusTextShowsTheSwitches) {
    struct Case {
        bool message, soundOff, section, projection;
        const char* text;
    };
    // The 2 follows the message switch and the 6 the projection, with a dash for a switch that is
    // off, while the x appears in every case. soundOff counts inverted: in the last case sound off
    // and section name off give the two dashes of "2x--6".
    const Case cases[] = {{true, false, true, true, "2x456"},
                          {false, true, false, false, "-x---"},
                          {false, false, true, false, "-x45-"},
                          {true, true, false, true, "2x--6"}};
    for (const Case& c : cases) {
        CabOverlayInputs in;
        in.showStatus = true;
        in.showMessage = c.message;
        in.soundOff = c.soundOff;
        in.showSectionName = c.section;
        in.altProjection = c.projection;
        Overlay overlay(OverlayLoco(), in);
        const DrawnText* t = overlay.Text(96, 4);
        // Stops the test when no text was recorded there, since the next line dereferences the
        // pointer.
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_EQ(t->text, c.text);
    }
    CabOverlayInputs off;
    off.showMessage = true;
    EXPECT_EQ(Overlay(OverlayLoco(), off).Text(96, 4), nullptr) << "F1 off";
}

TEST(CabOverlay, StatusColourFollowsThePassDuration) {
    // The cases only bracket the limits: the colour changes between 0.18 and 0.2, between 0.2 and
    // 0.35, and between 0.35 and 0.5.
    const std::pair<double, int> cases[] = {{0.1, 15}, {0.18, 15}, {0.2, 13}, {0.35, 2}, {0.5, 1}};
    for (const auto& [dt, colour] : cases) {
        CabOverlayInputs in;
        in.showStatus = true;
        in.frameDt = dt;
        Overlay overlay(OverlayLoco(), in);
        ASSERT_NE(overlay.Text(96, 4), nullptr);
        EXPECT_EQ(overlay.Text(96, 4)->colour, colour) << dt;
    }
}

TEST(CabOverlay, PauseQuestionEvenWithStatusOff) {
    CabOverlayInputs in;
    in.abortQuestion = true;
    Overlay overlay(OverlayLoco(), in);
    const std::pair<int, const char*> lines[] = {
        {25, "PAUSE"}, {40, "ABBRUCH ?"}, {50, "[J]...Ja"}, {60, "[ ]...Nein"}};
    for (const auto& [y, text] : lines) {
        const DrawnText* t = overlay.Text(96, y);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_EQ(t->text, text);
        EXPECT_EQ(t->colour, y == 25 ? 1 : 13) << text;
    }
    // The question must not bring the status line with it, and without the question its first line
    // must be missing too.
    EXPECT_EQ(overlay.Text(96, 4), nullptr);
    EXPECT_EQ(Overlay(OverlayLoco()).Text(96, 25), nullptr);
}

TEST(CabOverlay, WiperSweepsOnlyInHeavyRain) {
    struct Case {
        double weather, simTime, eye;
        int bladeX;  // -1: no wiper
    };
    // The blade swings 135 pixels about x = 325, so the right end is 325 + 135 = 460, which is
    // also where it parks. The case at time 0 is therefore the one that tells sweeping from
    // parked. For the mirrored eye the middle is 325 - 144 = 181.
    const Case cases[] = {
        {1.0, 0, 0.6, 460},
        {0.85, 0, 0.6, 460},                    // parked
        {0.7, 0, 0.6, 325},                     // sin 0: the middle of the sweep
        {0.7, 3.14159265358979 / 5, 0.6, 460},  // sin 1: the right end
        {0.7, 0, -0.6, 181},                    // mirrored eye: shifted by -144
        {1.0, 0, 1.25, -1},
        {0.7, 0, -1.0, -1},  // the eye too far off the centre
        {1.0, 0, 1e30, -1},
        {0.7, 0, -1e30, -1},  // far beyond any 32-bit shift
    };
    for (const Case& c : cases) {
        CabOverlayInputs in;
        in.weatherFactor = c.weather;
        in.simTime = c.simTime;
        Overlay overlay(OverlayLoco(c.eye), in);
        int black = 0;
        // Counts black across the full row, so a case without a wiper also fails if a blade
        // appears at some unexpected x.
        for (int x = 0; x <= cabViewWidth; ++x) black += overlay.Pixel(x, 120) == 0;
        if (c.bladeX < 0) {
            EXPECT_EQ(black, 0) << c.weather << " eye " << c.eye;
            EXPECT_EQ(overlay.Pixel(0, 50), background) << "no frame edge, eye " << c.eye;
            continue;
        }
        EXPECT_EQ(overlay.Pixel(c.bladeX, 120), 0) << c.weather << " t " << c.simTime;
        // Three pixels to the left must be untouched, which pins the blade's position and keeps it
        // thin.
        EXPECT_EQ(overlay.Pixel(c.bladeX - 3, 120), background) << c.weather;
        EXPECT_EQ(overlay.Pixel(0, 50), 0) << "frame edge";
        EXPECT_EQ(overlay.Pixel(300, 0), 0) << "frame edge";
    }
}

TEST(CabFrame, ShapesByKindAndTunnelColours) {
    Loco loco = OverlayLoco(1.5);  // no wiper
    auto& s = loco.cabShapes;
    // A shape holds its kind, its colour, four x and four y values. Kinds that need fewer points
    // leave the rest at 0, as the triangle '3' does with its fourth.
    s[0] = {'4', 3, {10, 40, 40, 10}, {10, 10, 30, 30}};
    s[1] = {'3', 9, {60, 90, 60, 0}, {10, 10, 40, 0}};
    s[2] = {'B', 12, {100, 130, 0, 0}, {10, 30, 0, 0}};
    s[3] = {'L', 2, {150, 190, 0, 0}, {20, 20, 0, 0}};
    // 'Z' joins its four points by three lines and is not closed: the top, right and bottom edges
    // are probed in its colour, but (200, 25) on the left edge stays background.
    s[4] = {'Z', 15, {200, 240, 240, 200}, {10, 10, 40, 40}};
    s[5] = {'X', 1, {300, 340, 340, 300}, {10, 10, 40, 40}};  // unknown kind: nothing
    struct Probe {
        int x, y, colour, inTunnel;
    };
    const Probe probes[] = {{25, 20, 3, 3},
                            {65, 15, 9, 10},
                            {115, 20, 12, 10},
                            {170, 20, 2, 2},
                            {220, 10, 15, 10},
                            {240, 25, 15, 10},
                            {220, 40, 15, 10},
                            {200, 25, background, background},
                            {320, 25, background, background}};
    // In a tunnel the colours 9, 12 and 15 turn into 10, while 2 and 3 stay as they are.
    for (bool tunnel : {false, true}) {
        CabOverlayInputs in;
        in.tunnelAhead = tunnel;
        Overlay overlay(loco, in);
        for (const Probe& p : probes)
            EXPECT_EQ(overlay.Pixel(p.x, p.y), tunnel ? p.inTunnel : p.colour)
                << p.x << "," << p.y << (tunnel ? " in a tunnel" : "");
    }
}

TEST(CabOverlay, InputsFromTheDrive) {
    Drive drive;
    Route route;
    drive.motion.headPoint = 100;
    // The tunnel flag looks one point beyond the head, here 101 for head point 100. A portal at
    // that point does not count as tunnel, as the end of the test checks.
    route[101].scenery = tunnel;
    drive.controls.weatherFactor = 0.7;
    drive.carried.showStatus = true;
    drive.carried.frameDt = 0.25;
    drive.clock.simTime = 3600;
    drive.protection.abortQuestion = true;
    const CabOverlayInputs in = MakeCabOverlayInputs(drive, route);
    EXPECT_TRUE(in.tunnelAhead);
    // showMessage and showSectionName are not set above, so this also relies on a new Drive having
    // them on.
    EXPECT_TRUE(in.showStatus && in.abortQuestion && in.showMessage && in.showSectionName);
    EXPECT_FALSE(in.soundOff || in.altProjection);
    EXPECT_EQ(in.weatherFactor, 0.7);
    EXPECT_EQ(in.frameDt, 0.25);
    EXPECT_EQ(in.simTime, 3600);
    route[101].scenery = tunnelPortal;
    EXPECT_FALSE(MakeCabOverlayInputs(drive, route).tunnelAhead);
}

}  // namespace
