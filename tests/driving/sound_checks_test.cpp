// The sound of a pass, SIFA, the overspeed mark, the forced-brake release and the end checks.
#include "driving/sound_checks.h"

#include <gtest/gtest.h>

#include "driving/driving_keys.h"
#include "tests/support/scripted_random.h"

namespace {

// One pass of the sound step over a fast straight line, its state open to the cases.
struct SoundPass {
    // Every point gets the same data, so a case only has to change the point it is about. The
    // clock and the last SIFA time start equal, which keeps SIFA quiet until a case moves one of
    // them.
    SoundPass() {
        for (int p = 1; p <= routePoints; ++p) {
            route[p].lineSpeed = 160;
            route[p].turnoutSpeed = 40;
            route[p].trackOffset = {2, -2, -6, 6};
        }
        train.maxSpeed = 200;
        // The magnet cases set the window's remaining time against these 20 s: 19.5 is half a
        // second into the window, 10 is ten seconds into it.
        train.magnetCheckTime = 20;
        in.simTime = 1000;
        in.headPoint = 100;
        in.tailPoint = 97;
        protection.lastSifaTime = 1000;
    }
    // Works on the members themselves, so flags, timers and the supervised speed left by one call
    // are the input of the next; repeated calls act as consecutive passes.
    PassTone Pass() {
        return UpdateSoundAndChecks(route, protection, carried, magnets, overspeedFlag, train, loco,
                                    soundOff, whistleOn, cabMessage, in, random);
    }

    Route route;
    Protection protection;
    CarriedState carried;
    MagnetState magnets;
    std::int16_t overspeedFlag = 0;
    TrainData train;
    Loco loco;
    bool soundOff = false, whistleOn = false;
    Text<40> cabMessage = Text<40>(" ");
    SoundInputs in;
    // A draw of 0.5 lands mid-range, which makes drawn frequencies predictable: Random(14) gives 7
    // in the curve noise row.
    ScriptedRandom random{0.5};
};

class SoundChecks : public testing::Test, protected SoundPass {};

// Lamp and alarm do not overlap: the lamp is lit at 26 s, both are off at 27 s, and the alarm is
// on at 28 s and holds. The rows share one state, so the 24 s row of the second start follows an
// active alarm and also shows that it clears.
TEST_F(SoundChecks, SifaTimelineAt100AndNeverAt10) {
    in.speedKmh = 100;
    struct Case {
        double since;
        bool lamp, alarm;
    };
    const Case cases[] = {{24, false, false},
                          {26, true, false},
                          {27, false, false},
                          {28, false, true},
                          {40, false, true}};
    for (double start : {1000.0, 86390.0}) {  // also across midnight
        for (const Case& c : cases) {
            protection.lastSifaTime = start;
            // Seconds of the day wrap: 86390 + 24 = 86414 becomes 14, so the elapsed time has to
            // be taken across midnight.
            in.simTime = start + c.since > 86400 ? start + c.since - 86400 : start + c.since;
            const PassTone tone = Pass();
            EXPECT_EQ(carried.sifaWarnLamp, c.lamp) << start << " + " << c.since;
            EXPECT_EQ(protection.sifaAlarm, c.alarm) << start << " + " << c.since;
            EXPECT_EQ(tone.frequencyHz == 400, c.alarm) << start << " + " << c.since;
            EXPECT_EQ(protection.lastSifaTime, start);
        }
    }
    // Below 11 km/h the timer restarts every pass.
    in.speedKmh = 10;
    // Runs 140 passes, five times the 28 s limit, and over midnight. The loop above left the alarm
    // on, so the first of these passes must already clear it.
    for (double t = 86380; t < 86400 + 120; t += 1) {
        in.simTime = t >= 86400 ? t - 86400 : t;
        Pass();
        EXPECT_FALSE(carried.sifaWarnLamp || protection.sifaAlarm) << t;
        EXPECT_EQ(protection.lastSifaTime, in.simTime);
    }
}

TEST_F(SoundChecks, ThePriorityOfTheSounds) {
    struct Case {
        const char* name;
        void (*set)(SoundPass&);
        PassSound sound;
        int hz;     // -1: drawn
        int draws;  // random draws
    };
    // A row that switches on several sources shows which one wins. Turning the sound off silences
    // running noise, slip and departure, yet the whistle and the SIFA alarm still come through;
    // the pause in the last row stops them too.
    const Case cases[] = {
        {"running noise, straight", [](SoundPass&) {}, PassSound::running, 0, 0},
        {"curve noise", [](SoundPass& s) { s.route[100].curvature = -10; },  // 700 > 600
         PassSound::running, 16 + 7, 1},  // 16 + Random(70 div 5)
        {"traction tone", [](SoundPass& s) { s.loco.tractionSound = true; }, PassSound::traction,
         50, 0},  // 1000 / 33 + 20 = 50.3
        {"slip", [](SoundPass& s) { s.carried.slipFlag = true; }, PassSound::wheelSlip, 25, 1},
        {"brake squeal",
         [](SoundPass& s) {
             s.in.speedKmh = 5;
             s.in.brakeApplication = 50;
         },
         PassSound::brakeSqueal, 1300, 1},
        {"strong squeal",
         [](SoundPass& s) {
             s.in.speedKmh = 9;
             s.in.brakeApplication = 61;
         },
         PassSound::strongBrakeSqueal, 1550, 1},
        {"no squeal at rest",
         [](SoundPass& s) {
             s.in.speedKmh = 0;
             s.in.brakeApplication = 90;
         },
         PassSound::running, 0, 0},
        {"sound off",
         [](SoundPass& s) {
             s.soundOff = true;
             s.carried.slipFlag = true;
         },
         PassSound::silence, 0, 0},
        {"departure", [](SoundPass& s) { s.cabMessage = Text<40>("Abfahren"); },
         PassSound::departure, 1900, 0},
        {"departure with sound off",
         [](SoundPass& s) {
             s.cabMessage = Text<40>("Abfahren");
             s.soundOff = true;
         },
         PassSound::silence, 0, 0},
        {"whistle with sound off", [](SoundPass& s) { s.whistleOn = s.soundOff = true; },
         PassSound::whistle, 440, 0},
        {"whistle over departure",
         [](SoundPass& s) {
             s.cabMessage = Text<40>("Abfahren");
             s.whistleOn = true;
         },
         PassSound::whistle, 440, 0},
        {"SIFA alarm with sound off",
         [](SoundPass& s) {
             s.soundOff = true;
             s.in.simTime = 1028;
         },
         PassSound::sifaAlarm, 400, 0},
        {"magnet tone",
         [](SoundPass& s) {
             s.magnets.restrictiveWindow = true;
             s.magnets.restrictiveTimer = 19.5;
         },
         PassSound::magnet, 200, 0},
        {"overspeed warning over the whistle",
         [](SoundPass& s) {
             s.whistleOn = true;
             s.protection.blinkPhase = true;
             s.in.speedKmh = 170;
         },
         PassSound::overspeed, 300, 0},
        {"overspeed warning pauses with the blink",
         [](SoundPass& s) {
             s.whistleOn = true;
             s.in.speedKmh = 170;
         },
         PassSound::whistle, 440, 0},
        {"tilting supervision warns under 162",
         [](SoundPass& s) {
             s.protection.blinkPhase = s.protection.tiltSupervision = true;
             // At 70 km/h the train is far below the line's 160, so the warning can only come from
             // the 67 km/h permitted here.
             s.in.lzbPermittedSpeed = 67;
         },
         PassSound::overspeed, 300, 0},
        {"pause silences everything",
         [](SoundPass& s) {
             // Whistle, overspeed tone and SIFA alarm (30 s) are all due at once, and the open
             // question still suppresses them.
             s.whistleOn = s.protection.blinkPhase = s.protection.abortQuestion = true;
             s.in.speedKmh = 170;
             s.in.simTime = 1030;
         },
         PassSound::silence, 0, 0},
    };
    for (const Case& c : cases) {
        SoundPass s;
        // Base values come before the case's own changes; the other way round they would overwrite
        // the speeds that the squeal and overspeed rows set.
        s.in.speedKmh = 70;
        s.in.traction = 1000;
        c.set(s);
        const PassTone tone = s.Pass();
        EXPECT_EQ(tone.sound, c.sound) << c.name;
        EXPECT_EQ(tone.frequencyHz, c.hz) << c.name;
        EXPECT_EQ(static_cast<int>(s.random.Draws()), c.draws) << c.name;
    }
}

// The mark appears past 1.1 times the line speed, or 1.35 times for a tilting loco (110 * 1.35 =
// 148.5). Derailment has limits of its own, so a row may have one without the other: curve 10 at
// 136 ends the drive with no mark on a line for 160.
TEST_F(SoundChecks, OverspeedMarkDerailmentAndRollingBack) {
    struct Case {
        const char* name;
        void (*set)(SoundPass&);
        std::int16_t speed;
        std::int16_t mark;
        std::int16_t reason;  // -1: the drive goes on
    };
    const auto line110 = [](SoundPass& s) { s.route[100].lineSpeed = 110; };
    const auto tilting110 = [](SoundPass& s) {
        s.route[100].lineSpeed = 110;
        s.loco.tilting = true;
    };
    const auto curve10 = [](SoundPass& s) { s.route[100].curvature = 10; };
    // On C the limit is 40: the mark is due past 44 and the derailment past 1.4 * 40 = 56, hence
    // the pair 56 and 57.
    const auto headOnC = [](SoundPass& s) { s.route[100].trackUsed = 2; };
    // The tail rows expect no mark although 60 exceeds 44, because the mark is judged at the head,
    // whose point keeps the line speed of 160.
    const auto tailOnC = [](SoundPass& s) {
        s.route[97].trackUsed = 2;
        s.route[97].trackOffset[2] = -2;  // still beside the main track
    };
    const auto tailOnCFar = [](SoundPass& s) {
        s.route[97].trackUsed = 2;
        s.route[97].trackOffset[2] = -4;
    };
    const Case cases[] = {
        {"121 on 110", line110, 121, 0, -1},
        {"122 on 110", line110, 122, 2, -1},  // 110 * 1.1 = 121
        {"tilting 148 on 110", tilting110, 148, 0, -1},
        {"tilting 149 on 110", tilting110, 149, 2, -1},  // 148.5
        {"above the train's maximum + 10", [](SoundPass&) {}, 211, 2, -1},
        {"curve 10 at 135", curve10, 135, 0, -1},
        {"curve 10 at 136", curve10, 136, 0, 5},  // 1360 > 1353
        {"1.4 times the maximum", [](SoundPass& s) { s.train.maxSpeed = 100; }, 141, 2, 5},
        {"head on C at 56", headOnC, 56, 2, -1},  // C's speed is the turnout speed 40
        {"head on C at 57", headOnC, 57, 2, 5},
        {"tail on C at 59", tailOnC, 59, 0, -1},
        {"tail on C at 60", tailOnC, 60, 0, 5},
        {"tail on C 4 m out at 60", tailOnCFar, 60, 0, -1},
        {"-3 km/h", [](SoundPass&) {}, -3, 0, -1},
        {"-4 km/h", [](SoundPass&) {}, -4, 0, 7},
        {"head at 16", [](SoundPass& s) { s.in.headPoint = s.in.tailPoint = 16; }, 0, 0, 7},
        {"red signal at the head", [](SoundPass& s) { s.route[100].signalState = 1; }, 30, 0, 1},
        {"red signal and derailment",
         [](SoundPass& s) {
             s.route[100].signalState = 1;
             // Curvature 10 at 136 km/h derails the train, and that reason 5 has to win over the
             // signal's reason 1 in the same pass.
             s.route[100].curvature = 10;
         },
         136, 0, 5},
    };
    for (const Case& c : cases) {
        SoundPass s;
        c.set(s);
        s.in.speedKmh = c.speed;
        s.Pass();
        EXPECT_EQ(s.overspeedFlag, c.mark) << c.name;
        EXPECT_EQ(s.protection.endFlag, c.reason != -1) << c.name;
        EXPECT_EQ(s.protection.endReason, c.reason) << c.name;
    }
    // The mark is only ever raised.
    overspeedFlag = 4;
    in.speedKmh = 211;
    Pass();
    EXPECT_EQ(overspeedFlag, 4);
}

TEST_F(SoundChecks, AbortAndRedSignalInOnePassEndWithTheSignal) {
    DriverControls controls;
    Protection& p = protection;
    protection.abortQuestion = true;
    CabLayout cab;
    // The key is handled ahead of the pass, so the drive has already ended as aborted when the
    // signal check runs; the check must still replace the reason and not stop at the raised end
    // flag.
    ApplyDrivingKey({'j', '~'}, controls, p, carried, cab, loco, in.simTime);
    ASSERT_TRUE(p.endFlag);
    EXPECT_EQ(p.endReason, endAborted);
    route[100].signalState = 1;
    Pass();
    EXPECT_EQ(p.endReason, endSignalPassed);
}

TEST_F(SoundChecks, ForcedBrakeReleaseAndMagnetWindow) {
    struct Case {
        std::int16_t speed;
        double application;
        bool stays;
    };
    // Release takes both at once: no more than 8 km/h and an application above 20, so exactly 20
    // keeps the brake on.
    const Case cases[] = {{8, 25, false}, {8, 15, true}, {9, 25, true}, {8, 20, true}};
    for (const Case& c : cases) {
        // All inputs are set anew per row, because a pass that keeps the brake zeroes the
        // supervised speed and one that releases it clears the flag.
        protection.forcedBrake = true;
        train.supervisedSpeed = 70;
        in.speedKmh = c.speed;
        in.brakeApplication = c.application;
        Pass();
        EXPECT_EQ(protection.forcedBrake, c.stays) << c.speed << " " << c.application;
        EXPECT_EQ(train.supervisedSpeed, c.stays ? 0 : 70) << c.speed << " " << c.application;
    }
    // The check window closes once no magnet speed is supervised any more (after its first
    // 0.8 s).
    protection.forcedBrake = false;
    // A brake still forced would zero the supervised speed during the pass, and the window could
    // then close for that reason.
    magnets.restrictiveWindow = true;
    magnets.restrictiveTimer = 10;
    train.supervisedSpeed = 70;
    Pass();
    EXPECT_TRUE(magnets.restrictiveWindow);
    train.supervisedSpeed = 0;
    Pass();
    EXPECT_FALSE(magnets.restrictiveWindow);
}

}  // namespace
