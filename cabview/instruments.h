// The instrument panel in the lower left of the driving screen: the speed dial and the dial
// of acceleration, brake, power and force per axle with their needles, the clock, the
// position, the LZB distance bar, the cab message and the indicator texts.
//
// Words used here:
// - dial angle: whole degrees 0..360 of the dial tables; 0 points straight down, 90 left,
//   180 up, 270 right;
// - instrument viewport: screen (0, 174)-(426, 349); all panel coordinates are relative to it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

class Graphics;
class Route;
struct Drive;
struct Loco;
struct TrainData;

// The sine and cosine of every dial angle in table units (radius 64; the cosine already
// scaled by the aspect ratio). Filled by DrawInstrumentDials at every drive start.
struct DialTables {
    std::array<std::int16_t, 361> sinTable{};
    std::array<std::int16_t, 361> cosTable{};
};

// What one pass drew: the needles' angles and values.
struct NeedleState {
    std::int16_t speedNeedle = 0;  // speed needle angle without its offset of 50
    std::int16_t brakeNeedle = 0;  // brake application, whole percent
    std::int16_t powerNeedle = 0;  // power lever, percent (negative: dynamic brake)
    std::int16_t vsollNeedle = 0;  // LZB permitted-speed angle without its offset of 50
    std::int16_t vzielNeedle = 0;  // LZB target-speed angle without its offset of 50
    std::int16_t forceNeedle = 0;  // tractive force per axle, kN (at most 100)
    double accelNeedle = 0;        // m/s^2, -1.1..1.1
    friend bool operator==(const NeedleState&, const NeedleState&) = default;
};

// The needles' delay line, which follows the two display pages: `needlesNow` was drawn in the
// previous pass (on the other page), `needlesOld` two passes ago (on the page now drawn).
// Cycle start: a fresh struct.
struct NeedleRecords {
    NeedleState needlesNow;
    NeedleState needlesOld;
};

// The values one pass of the panel is drawn from, filled by the driving loop.
struct InstrumentInputs {
    double trainPosition = 0;  // m
    double acceleration = 0;   // m/s^2
    double tractiveForce = 0;  // N
    double simTime = 0;        // s of day
    std::int16_t speedKmh = 0;
    std::int16_t powerSetting = 0;  // percent
    std::int16_t brakePercent = 0;  // brake application rounded to a whole percent
    std::int16_t lengthClass = 1;   // 1..4
    bool sifaAlarm = false;
    bool sifaWarnLamp = false;
    bool blinkPhase = false;
    bool forcedBrake = false;
    bool slipFlag = false;
    bool showStatus = false;       // F1
    bool showMessage = false;      // F2
    bool showSectionName = false;  // F5
    bool lzbActive = false;
    bool tiltSupervision = false;
    bool sandOn = false;
    bool whistleOn = false;
    bool magnetPending = false;
    std::int16_t lzbPermittedSpeed = 0;  // km/h
    std::int16_t lzbTargetSpeed = 0;     // km/h
    std::int16_t lzbTargetDistance = 0;  // route points
    std::int16_t limitAtHead = 0;        // km/h, speed in force at the head
    std::int16_t gradient = 0;           // per mille at the head
    std::int16_t axleCount = 1;          // of the loco
    std::uint8_t signalAhead = 0;        // aspect at the point after the head, 0 none
};

// The panel's inputs as the drive holds them when the panel is drawn (the loop has set
// `limitAtHead` for the pass).
InstrumentInputs MakeInstrumentInputs(const Drive& drive, const Route& route, const Loco& loco,
                                      std::int16_t lengthClass);

// Fills the dial tables and draws what never changes during a drive into the instrument
// viewport in force: the black panel, the dial rings, both scales and the captions (the LZB
// scale only on a loco with LZB). Once per display page at the drive start.
void DrawInstrumentDials(Graphics& graphics, DialTables& tables, const Loco& loco,
                         double aspectRatio);

// One pass on the page to draw, in the instrument viewport in force: erases the needles drawn
// on this page two passes ago, shifts the delay line, draws the new needles and rewrites the
// changing texts.
void UpdateInstruments(Graphics& graphics, const DialTables& tables, NeedleRecords& needles,
                       const Loco& loco, const TrainData& train, const Text<40>& cabMessage,
                       const Text<20>& sectionName, const InstrumentInputs& in);
