// The instrument panel: dial faces at the drive start, needles and texts in every pass.
#include "cabview/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/graphics_start.h"
#include "common/time_text.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "driving/station_stops.h"
#include "driving/train.h"
#include "platform/graphics.h"
#include "platform/numbers.h"

namespace {

constexpr int speedX = 320, leftX = 106, dialY = 87;  // dial centres
// Dial angles start straight down and run clockwise: 90 is left, 180 up, 270 right. 0 km/h
// therefore lies at the lower left.
constexpr int speedOffset = 50;                       // dial angle of 0 km/h
constexpr int leftZero = 180;                         // dial angle of zero on the left dial
constexpr int maxSpeedAngle = 267;

constexpr auto kmhText = "km/h"_cp;
constexpr auto lzbDistanceText = "LZB Distanz"_cp;
constexpr auto kmText = "km"_cp;
constexpr auto vsollText = "LZB Vsoll"_cp;
constexpr auto vzielText = "LZB Vziel"_cp;
constexpr auto timeText = "Zeit:"_cp;
constexpr auto positionText = "Pos.:"_cp;
constexpr auto accelText = Cp437<10>("x0.01 m/s²");
constexpr auto brakeText = "BREMSE %"_cp;
constexpr auto powerText = "LEISTUNG %"_cp;
constexpr auto forceText = "kN/Achse"_cp;
constexpr auto sandText = "SAND"_cp;
constexpr auto whistleText = "PFEIFE"_cp;
constexpr auto sifaText = "SIFA"_cp;
constexpr auto stopText = "STOP"_cp;
constexpr auto gradientText = Cp437<8>(" °/oo : ");
constexpr auto tiltLimitText = "NT-Limit :"_cp;
constexpr auto signalText = "SIGNAL"_cp;
constexpr auto limitText = "Limit : "_cp;
constexpr auto slipText = "SCHLEUDERN"_cp;
constexpr auto slideText = "GLEITEN"_cp;

// Degrees per km/h on the speed dial, kept where no angle can overflow.
double SpeedoScale(const Loco& loco) {
    const double scale = loco.speedoScale;
    // Written as a negated comparison so that a NaN also ends up at 0.5. The lower bound keeps 26
    // / scale finite in DrawInstrumentDials.
    if (!(scale >= 0.5)) return 0.5;
    return std::min(scale, 10.0);
}

// The point at dial angle `angle` (clamped to the tables) and length factor `f`.
Point DialPoint(const DialTables& t, int cx, int cy, int angle, double f) {
    const int a = std::clamp(angle, 0, 360);
    if (f == 1) return {cx - t.sinTable[a], cy + t.cosTable[a]};
    return {Round(cx - f * t.sinTable[a]), Round(cy + f * t.cosTable[a])};
}

// Draws in the colour in force. Erasing a needle means drawing it in black with the same angle and
// the same f, which differs between the needles of a dial.
void Needle(Graphics& g, const DialTables& t, int cx, int angle, double f) {
    const Point p = DialPoint(t, cx, dialY, angle, f);
    g.Line(cx, dialY, p.x, p.y);
}

void Tick(Graphics& g, const DialTables& t, int cx, int angle) {
    const Point inner = DialPoint(t, cx, dialY, angle, 1);
    const Point outer = DialPoint(t, cx, dialY, angle, 1.1);
    g.Line(inner.x, inner.y, outer.x, outer.y);
}

void Label(Graphics& g, const DialTables& t, int cx, int angle, int value) {
    const Point p = DialPoint(t, cx, dialY, angle, 1.25);
    g.OutTextXY(p.x, p.y, StrInt(value));
}

// Clamps before it rounds and casts, so a huge value cannot overflow the 16 bits. The bounds
// themselves must fit into 16 bits.
std::int16_t Clamp16(double v, double lo, double hi) {
    return static_cast<std::int16_t>(Round(std::clamp(v, lo, hi)));
}

void SetPanelText(Graphics& g) {
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
}

}  // namespace

// Gathers one pass's values from the drive, the route and the loco, so that UpdateInstruments
// needs none of the drive's state itself. The route must be readable one point beyond the head,
// where the signal state is taken.
InstrumentInputs MakeInstrumentInputs(const Drive& drive, const Route& route, const Loco& loco,
                                      std::int16_t lengthClass) {
    InstrumentInputs in;
    const int head = drive.motion.headPoint;
    in.trainPosition = drive.motion.trainPosition;
    in.acceleration = drive.motion.acceleration;
    in.tractiveForce = drive.motion.tractiveForce;
    in.simTime = drive.clock.simTime;
    in.speedKmh = drive.motion.speedKmh;
    in.powerSetting = drive.controls.powerSetting;
    in.brakePercent = static_cast<std::int16_t>(Round(drive.controls.brakeApplication));
    in.lengthClass = lengthClass;
    in.sifaAlarm = drive.protection.sifaAlarm;
    in.sifaWarnLamp = drive.carried.sifaWarnLamp;
    in.blinkPhase = drive.protection.blinkPhase;
    in.forcedBrake = drive.protection.forcedBrake;
    in.slipFlag = drive.carried.slipFlag;
    in.showStatus = drive.carried.showStatus;
    in.showMessage = drive.controls.showMessage;
    in.showSectionName = drive.controls.showSectionName;
    in.lzbActive = drive.protection.lzbActive;
    in.tiltSupervision = drive.protection.tiltSupervision;
    in.sandOn = drive.controls.sandOn;
    in.whistleOn = drive.controls.whistleOn;
    in.magnetPending = drive.magnets.magnetPending;
    in.lzbPermittedSpeed = drive.lzb.lzbPermittedSpeed;
    in.lzbTargetSpeed = drive.lzb.lzbTargetSpeed;
    in.lzbTargetDistance = drive.lzb.lzbTargetDistance;
    in.limitAtHead = drive.protection.limitAtHead;
    in.gradient = route[head].gradient;
    in.axleCount = loco.axleCount;
    in.signalAhead = route[head + 1].signalState;
    return in;
}

// Draws the fixed faces and fills the tables that the needles use later. UpdateInstruments does
// not redraw ticks or captions, so this must have run for both pages before the first pass.
void DrawInstrumentDials(Graphics& g, DialTables& t, const Loco& loco, double aspectRatio) {
    g.SetFillStyle(FillStyle::Solid, 0);
    g.Bar(0, 0, 426, 175);
    g.SetColor(colourGrey);
    SetPanelText(g);
    g.Circle(leftX, dialY, 66);
    g.Circle(speedX, dialY, 66);
    // The tables must be complete before the first Tick, which reads them through DialPoint.
    for (int a = 0; a <= 360; ++a) {
        const double r = a * std::numbers::pi / 180;
        t.sinTable[a] = static_cast<std::int16_t>(Round(std::sin(r) * 64));
        // Only the vertical part takes the aspect ratio: at 0.75, angle 0 gives 48 instead of 64.
        t.cosTable[a] = static_cast<std::int16_t>(Round(aspectRatio * 64 * std::cos(r)));
    }
    const double scale = SpeedoScale(loco);
    // The marks span at most 260 degrees. Scale 1 gives marks to 260 km/h and scale 2 to 130 km/h,
    // both ending at dial angle 310.
    const int marks = Trunc(26 / scale);
    for (int i = 0; i <= marks; ++i) {
        const int angle = Round(10 * i * scale) + speedOffset;
        g.SetColor(colourGrey);
        Tick(g, t, speedX, angle);
        // Labels stand at steps of 20 km/h, unless the marks are more than 14 degrees apart and
        // leave room for one at each.
        if (i % 2 == 0 || scale > 1.4) Label(g, t, speedX, angle, 10 * i);
    }
    g.SetColor(colourWhite);
    g.OutTextXY(speedX, 107, kmhText);
    if (loco.hasLzb) {
        g.SetColor(colourGrey);
        g.OutTextXY(213, 143, lzbDistanceText);
        for (int i = 0; i <= 7; ++i) {
            // The distance scale, 13.3 pixels per km upwards from y 125. The marks stand at x 211
            // and 215 and leave column 213 free for the bar that UpdateInstruments draws and
            // blacks out.
            const int y = Round(125 - 13.3 * i);
            g.PutPixel(215, y, 15);
            g.PutPixel(211, y, 15);
            g.OutTextXY(223, y, StrInt(i));
        }
        g.OutTextXY(223, 134, kmText);
        g.SetColor(colourRed);
        g.OutTextXY(speedX, 117, vsollText);
        g.SetColor(colourYellow);
        g.OutTextXY(speedX, 127, vzielText);
    }
    g.SetColor(colourGrey);
    // One degree per unit, from -110 to 110. The same scale serves acceleration in 0.01 m/s²,
    // brake and power in percent and force in kN per axle.
    for (int i = -11; i <= 11; ++i) {
        const int angle = leftZero + 10 * i;
        Tick(g, t, leftX, angle);
        if (i % 2 == 0) Label(g, t, leftX, angle, 10 * i);
    }
    g.OutTextXY(220, 7, timeText);
    g.OutTextXY(220, 15, positionText);
    g.SetColor(colourWhite);
    g.OutTextXY(leftX, 107, accelText);
    g.SetColor(colourRed);
    g.OutTextXY(leftX, 117, brakeText);
    g.SetColor(colourGreen);
    g.OutTextXY(leftX, 127, powerText);
    g.SetColor(colourYellow);
    g.OutTextXY(leftX, 142, forceText);
}

// Redraws the changing parts on the current page: text strips cleared, old needles blacked out,
// new ones drawn and recorded. The pages alternate, so needlesOld holds the needles last drawn on
// this page and needlesNow those on the other one. It must run once per pass, or the wrong needles
// are erased.
void UpdateInstruments(Graphics& g, const DialTables& t, NeedleRecords& needles, const Loco& loco,
                       const TrainData& train, const Text<40>& cabMessage,
                       const Text<20>& sectionName, const InstrumentInputs& in) {
    NeedleState& now = needles.needlesNow;
    NeedleState& old = needles.needlesOld;
    const double scale = SpeedoScale(loco);

    const std::int16_t speed = Clamp16(in.speedKmh * scale, -32768, maxSpeedAngle);
    const int step = Round(10 * scale);
    // The LZB needles move at most 10 km/h on the dial per pass. At scale 1, a needle at 100 with
    // a permitted speed of 160 goes to 110 first. The scale's minimum keeps step positive, as the
    // clamp needs.
    const std::int16_t permitted =
        Clamp16(in.lzbPermittedSpeed * scale, now.vsollNeedle - step, now.vsollNeedle + step);
    const std::int16_t target =
        Clamp16(in.lzbTargetSpeed * scale, now.vzielNeedle - step, now.vzielNeedle + step);
    // At least one axle, to avoid dividing by zero. 200000 N on 4 axles gives 50 kN.
    const int axles = std::max<int>(in.axleCount, 1);
    const std::int16_t force = Clamp16(in.tractiveForce / (axles * 1000.0), -32768, 100);

    g.SetFillStyle(FillStyle::Solid, 0);
    // Texts that come and go lie in these strips, so one that is no longer due vanishes without
    // being erased itself. The gap between x 200 and 250 spares the fixed time and position
    // captions.
    g.Bar(1, 1, 200, 21);
    g.Bar(250, 1, 425, 21);
    g.Bar(1, 149, 425, 174);

    g.SetColor(colourBlack);
    Needle(g, t, speedX, old.speedNeedle + speedOffset, 1);
    // The record holds m/s², so the same conversion as in the drawing below is needed to hit the
    // same line.
    Needle(g, t, leftX, Round(100 * old.accelNeedle) + leftZero, 1);
    Needle(g, t, leftX, leftZero - old.brakeNeedle, 0.9);
    Needle(g, t, leftX, old.powerNeedle + leftZero, 0.8);
    Needle(g, t, leftX, old.forceNeedle + leftZero, 0.7);
    // Erased whether or not LZB is active. When LZB ends, its needles thus disappear from both
    // pages within two passes.
    Needle(g, t, speedX, old.vsollNeedle + speedOffset, 0.9);
    Needle(g, t, speedX, old.vzielNeedle + speedOffset, 0.8);
    // Must come after the erasing and before the new positions are stored, or the other page's
    // needles would be lost.
    old = now;

    g.SetColor(colourGrey);
    SetPanelText(g);
    double clock = in.simTime;
    std::int16_t hours = 0, minutes = 0, seconds = 0;
    Text<20> clockText;
    ConvertTime(clock, hours, minutes, seconds, clockText, 1, 2, ':');
    g.OutTextXY(320, 7, clockText);
    // 850 m is point 17 of the route, so this agrees with the km of the timetable list: position
    // 2850 shows as 2.000.
    const Text<6> position(StrReal((in.trainPosition - 850) / 1000, 6, 3));
    g.OutTextXY(320, 15, position);

    g.SetColor(colourWhite);
    Needle(g, t, speedX, speed + speedOffset, 1);
    now.speedNeedle = speed;

    if (in.lzbActive) {
        g.SetColor(colourRed);
        Needle(g, t, speedX, permitted + speedOffset, 0.9);
        now.vsollNeedle = permitted;
        g.SetColor(colourYellow);
        Needle(g, t, speedX, target + speedOffset, 0.8);
        now.vzielNeedle = target;
        // With 160 permitted, a target of 120 gives colour 2 and one of 159 gives 15. A target
        // below 10 gives 1, whatever the permitted speed.
        int colour = in.lzbTargetSpeed < in.lzbPermittedSpeed - 1 ? 2 : 15;
        if (in.lzbTargetSpeed < 10) colour = 1;
        g.SetColor(colour);
        Text<12> distance(StrInt(50 * in.lzbTargetDistance, 4));
        distance += 'm';
        g.OutTextXY(213, 164, distance);
        g.MoveTo(213, 135);
        // The distance counts in steps of 50 m, so 0.67 pixels each fits the km marks: 40 steps
        // are 2000 m and end at y 98, level with the mark for 2.
        g.LineTo(213, 125 - Round(0.67 * in.lzbTargetDistance));
    } else {
        // Without LZB the pen waits at the foot of the column, so the black line below wipes all
        // of it.
        g.MoveTo(213, 135);
    }
    g.SetColor(colourBlack);
    // Starts where the pen stands, at the top of the bar, and removes what a longer bar left above
    // it. Nothing may move the pen in between.
    g.LineTo(213, 31);

    g.SetColor(colourWhite);
    // Limits the needle to the ends of the scale, 110 degrees either side of the top.
    const double accel = std::clamp(in.acceleration, -1.1, 1.1);
    Needle(g, t, leftX, Round(100 * accel) + leftZero, 1);
    now.accelNeedle = accel;

    g.SetColor(colourRed);
    // Subtracted, so braking turns the needle to the left of the top, while power and positive
    // force turn theirs to the right.
    Needle(g, t, leftX, leftZero - in.brakePercent, 0.9);
    now.brakeNeedle = in.brakePercent;
    g.SetColor(colourGreen);
    Needle(g, t, leftX, in.powerSetting + leftZero, 0.8);
    now.powerNeedle = in.powerSetting;
    g.SetColor(colourYellow);
    Needle(g, t, leftX, force + leftZero, 0.7);
    now.forceNeedle = force;

    g.SetColor(colourWhite);
    if (in.showMessage) {
        if (cabMessage == stopAheadText) {
            // One character longer than cabMessage, so the digit of the length class fits even
            // after a full text.
            Text<41> message(cabMessage);
            message += StrInt(in.lengthClass, 1).View();
            g.OutTextXY(leftX, 7, message);
        } else {
            g.OutTextXY(leftX, 7, cabMessage);
        }
    }

    if (in.sandOn) {
        g.SetColor(colourGreen);
        g.OutTextXY(25, 15, sandText);
    }
    if (in.whistleOn) {
        g.SetColor(colourGreen);
        g.OutTextXY(60, 15, whistleText);
    }
    // An alarm shows steadily; the warning lamp alone blinks.
    if (in.sifaAlarm || (in.sifaWarnLamp && in.blinkPhase)) {
        g.SetColor(colourWhite);
        g.OutTextXY(100, 15, sifaText);
    }
    if (train.supervisedSpeed > 0 && !in.magnetPending) {
        g.SetColor(colourYellow);
        g.OutTextXY(160, 15, StrInt(train.supervisedSpeed, 3));
    }
    if (in.forcedBrake) {
        g.SetColor(colourRed);
        g.OutTextXY(160, 15, stopText);
    }

    // A local copy, because the tilt limit below takes over the line at y 151. The gradient at y
    // 160 is drawn before that and stays.
    bool showStatus = in.showStatus;
    if (showStatus) {
        g.SetColor(colourWhite);
        g.OutTextXY(320, 160, gradientText + StrInt(in.gradient, 3));
    }
    if (in.tiltSupervision && in.lzbTargetSpeed > 0 && train.supervisedSpeed < 1) {
        showStatus = false;
        int limit = in.lzbPermittedSpeed;
        g.SetColor(colourWhite);
        // Shows the lower of the two speeds, in yellow when it is the target.
        if (in.lzbTargetSpeed < in.lzbPermittedSpeed) {
            limit = in.lzbTargetSpeed;
            g.SetColor(colourYellow);
        }
        // Steady below limit + 2, blinking from there on: a limit of 160 starts to blink at 162
        // km/h.
        if (in.blinkPhase || in.speedKmh < limit + 2)
            g.OutTextXY(320, 151, tiltLimitText + StrInt(limit, 3));
    }
    if (showStatus) {
        // The signal state doubles as the colour number. With state 0 the speed limit at the head
        // takes the place.
        if (in.signalAhead != 0) {
            g.SetColor(in.signalAhead);
            g.OutTextXY(320, 151, signalText);
        } else {
            g.SetColor(colourWhite);
            g.OutTextXY(320, 151, limitText + StrInt(in.limitAtHead, 3));
        }
    }
    if (in.showSectionName && !sectionName.Empty()) {
        g.SetColor(colourGrey);
        g.OutTextXY(320, 169, sectionName);
    }
    // The flag does not tell the cause, so the power and brake settings choose the text. With both
    // applied, both appear, on separate lines.
    if (in.slipFlag) {
        if (in.powerSetting > 0) {
            g.SetColor(colourYellow);
            g.OutTextXY(leftX, 160, slipText);
        }
        if (in.brakePercent > 0) {
            g.SetColor(colourRed);
            g.OutTextXY(leftX, 169, slideText);
        }
    }
}
