// Vigilance magnets: the three sources, the acknowledgement within 3 s and the check window.
#include "driving/vigilance_magnets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a train with just the two values that matter here. The check speed is what a restrictive
// magnet puts into supervisedSpeed (95 or 0 in the source table below), and the check time is the
// length in seconds of the window after the acknowledgement.
TrainData Train(std::int16_t checkSpeed, double checkTime) {
    TrainData train;
    train.magnetCheckSpeed = checkSpeed;
    train.magnetCheckTime = checkTime;
    return train;
}

// The timers start at 0 with the program; a first pass away from magnets sets them.
struct Rig {
    // The body runs once all members are initialised, also those declared further down, so Pass
    // may already use the magnet state and the points. Inside Pass the name train means the
    // member, not this parameter.
    explicit Rig(TrainData train = Train(95, 20)) : train(train) { Pass(0.1, 0); }
    // One pass with the head on `head` (a plain point when none is given).
    void Pass(double dt, int speed, RoutePoint* head = nullptr, bool tilt = false) {
        // Taken by reference, so the step's marks land in the caller's point and can be read there
        // after the pass.
        RoutePoint& h = head ? *head : plain;
        // The step both reads and writes ackPressed and forcedBrake: a test sets the key by hand
        // and later finds it cleared, and finds the brake set.
        VigilanceMagnetStep(h, before, after, train, magnets, ackPressed, forcedBrake,
                            {dt, static_cast<std::int16_t>(speed), tilt});
    }
    TrainData train;
    // Carries the pending magnet, the window and both timers from one pass to the next, so each
    // case needs a Rig of its own.
    MagnetState magnets;
    bool ackPressed = false, forcedBrake = false;
    RoutePoint plain, before, after;
};

// A distant signal whose only magnet source is its aspect, 2 for caution; 3 stands for clear. The
// distance matters too: at 20 points it is a full distant signal, while the table below treats one
// at 5 as a repeater, which has no magnet.
RoutePoint DistantAtCaution(int distance = 20) {
    RoutePoint p;
    p.distantSignal = true;
    p.distantDistance = static_cast<std::uint8_t>(distance);
    p.signalState = 2;
    return p;
}

TEST(VigilanceMagnets, MagnetSources) {
    // The marker byte is joined to the digit at run time because a hex escape takes in every hex
    // digit that follows: written in one literal, the 6 would become part of the escape. The split
    // literals in the table are there for the same reason.
    const std::string board6 = std::string(1, '\xFD') + "6";
    struct Case {
        const char* name;
        bool distant;
        int distance, aspect;
        std::string announcer, board;
        int track;
        bool distantBefore, distantAfter, tilt;
        bool magnet;
        int supervised;
    };
    // The last two columns are independent: announcer 8 gives a magnet but a supervised speed of
    // 0, while announcer 6 gives both a magnet and 95. The announcer rows stand at a signal with
    // aspect 3, so the magnet can't come from the caution aspect.
    const Case cases[] = {
        {"distant at caution", true, 20, 2, " ", " ", 0, false, false, false, true, 95},
        {"distant at clear", true, 20, 3, " ", " ", 0, false, false, false, false, 0},
        {"repeater at caution", true, 5, 2, " ", " ", 0, false, false, false, false, 0},
        {"announcer 8", true, 20, 3, "8", " ", 0, false, false, false, true, 0},
        {"announcer 6", true, 20, 3, "6", " ", 0, false, false, false, true, 95},
        {"announcer 1", true, 20, 3, "1", " ", 0, false, false, false, true, 95},
        {"announcer 9", true, 20, 3, "9", " ", 0, false, false, false, true, 0},
        {"announcer 10", true, 20, 3, "10", " ", 0, false, false, false, false, 0},
        {"announcer 0", true, 20, 3, "0", " ", 0, false, false, false, false, 0},
        {"announcer two blanks", true, 20, 3, "  ", " ", 0, false, false, false, false, 0},
        {"announcer on a repeater", true, 5, 3, "6", " ", 0, false, false, false, false, 0},
        {"announcer without distant", false, 0, 0, "6", " ", 0, false, false, false, true, 95},
        {"board 60", false, 0, 0, " ", board6, 0, false, false, false, true, 95},
        {"board 80", false, 0, 0, " ",
         "\xFD"
         "8",
         1, false, false, false, true, 0},
        {"board 100", false, 0, 0, " ",
         "\xFD"
         "10",
         0, false, false, false, false, 0},
        {"board on track C", false, 0, 0, " ", board6, 2, false, false, false, false, 0},
        {"board on track D", false, 0, 0, " ", board6, 3, false, false, false, false, 0},
        {"board, distant before", false, 0, 0, " ", board6, 0, true, false, false, false, 0},
        {"board, distant after", false, 0, 0, " ", board6, 0, false, true, false, false, 0},
        {"board under tilting", false, 0, 0, " ", board6, 0, false, false, true, false, 0},
        {"speed-limit board", false, 0, 0, " ",
         "\xFB"
         "6",
         0, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        RoutePoint head;
        head.distantSignal = c.distant;
        head.distantDistance = static_cast<std::uint8_t>(c.distance);
        head.signalState = static_cast<std::uint8_t>(c.aspect);
        head.announcerText = Text<3>(c.announcer);
        head.boardText = Text<3>(c.board);
        head.trackUsed = static_cast<std::uint8_t>(c.track);
        // Set after the Rig's own first pass, so the neighbours count only in the pass under test.
        rig.before.distantSignal = c.distantBefore;
        rig.after.distantSignal = c.distantAfter;
        rig.Pass(0.1, 100, &head, c.tilt);
        EXPECT_EQ(head.magnetMark, c.magnet) << c.name;
        // The mark on the point and the pending request agree in this table only because the key
        // isn't pressed; with the key held, nothing becomes pending.
        EXPECT_EQ(rig.magnets.magnetPending, c.magnet) << c.name;
        EXPECT_EQ(rig.train.supervisedSpeed, c.supervised) << c.name;
    }
}

TEST(VigilanceMagnets, NoAcknowledgementBrakesAfter3Seconds) {
    Rig rig;
    RoutePoint magnet = DistantAtCaution();
    // The pass on the magnet counts as the first of twelve: 12 * 0.25 = 3.0 s without a brake, and
    // the thirteenth pass brakes. A step of 0.25 is exact in binary, so the sum meets the limit
    // without rounding error.
    rig.Pass(0.25, 100, &magnet);
    for (int pass = 2; pass <= 12; ++pass) rig.Pass(0.25, 100);  // 3.0 s pending
    EXPECT_FALSE(rig.forcedBrake);
    EXPECT_TRUE(rig.magnets.magnetPending);
    rig.Pass(0.25, 100);
    EXPECT_TRUE(rig.forcedBrake);
    EXPECT_FALSE(rig.magnets.magnetPending);
    EXPECT_FALSE(rig.magnets.restrictiveWindow);
}

// Enter within 3 s opens the window of the train's check time (heavy freight: 34 s, 60 km/h);
// at its end the speed is checked against a supervised speed.
TEST(VigilanceMagnets, CheckWindowAfterTheAcknowledgement) {
    struct Case {
        const char* name;
        std::string announcer;  // " ": a distant signal at caution
        int speedAtEnd;
        bool braked;
    };
    const Case cases[] = {
        {"61 km/h", " ", 61, true},
        {"60 km/h", " ", 60, false},
        {"announced 80 km/h: no supervised speed", "8", 200, false},
    };
    for (const Case& c : cases) {
        // Check values other than the Rig's default of 95 and 20, so the window has to follow the
        // train and not a constant.
        Rig rig(Train(60, 34));
        RoutePoint magnet = DistantAtCaution();
        // The signal is set to clear for the announcer case; left at caution it would bring in the
        // supervised speed of 60, and 200 km/h would then brake.
        if (c.announcer != " ") {
            magnet.signalState = 3;
            magnet.announcerText = Text<3>(c.announcer);
        }
        rig.Pass(1, 100, &magnet);
        // Pressed only after the pass on the magnet, so the key answers a pending request. Pressed
        // before that pass, it would open no window.
        rig.ackPressed = true;
        rig.Pass(1, 100);
        EXPECT_TRUE(rig.magnets.restrictiveWindow) << c.name;
        EXPECT_FALSE(rig.ackPressed) << c.name;
        // The window is still open after these 34 one-second passes; the next one closes it and
        // judges the speed. Until then even 61 km/h is tolerated.
        for (int s = 1; s <= 34; ++s) rig.Pass(1, c.speedAtEnd);
        EXPECT_TRUE(rig.magnets.restrictiveWindow) << c.name << ": 34 s";
        EXPECT_FALSE(rig.forcedBrake) << c.name << ": 34 s";
        rig.Pass(1, c.speedAtEnd);
        EXPECT_FALSE(rig.magnets.restrictiveWindow) << c.name;
        EXPECT_EQ(rig.forcedBrake, c.braked) << c.name;
        // The supervised speed is read one pass after the window has closed, so the test doesn't
        // fix its value on the closing pass itself.
        rig.Pass(1, c.speedAtEnd);
        EXPECT_EQ(rig.train.supervisedSpeed, 0) << c.name;
    }
}

// Enter held when the head reaches the magnet: nothing is asked and no window follows; the key
// is forgotten once the head has left the magnet.
TEST(VigilanceMagnets, EnterBeforeTheMagnet) {
    Rig rig;
    RoutePoint magnet = DistantAtCaution();
    rig.ackPressed = true;
    // Two passes on the same point, since the head can stay on a magnet for several passes: the
    // key has to last for all of them, or the second pass would raise a request.
    rig.Pass(0.1, 100, &magnet);
    rig.Pass(0.1, 100, &magnet);
    EXPECT_FALSE(rig.magnets.magnetPending);
    EXPECT_TRUE(rig.ackPressed);
    rig.Pass(0.1, 100);
    EXPECT_FALSE(rig.ackPressed);
    EXPECT_FALSE(rig.magnets.restrictiveWindow);
    // Both timers still hold their full values, 3.0 s and the 20 s of the default train, which
    // shows that neither has started to run.
    EXPECT_EQ(rig.magnets.ackTimer, 3.0);
    EXPECT_EQ(rig.magnets.restrictiveTimer, 20);
}

// The whole text has to be digits. A leading blank or a trailing letter gives no number at all
// instead of the 8 that a lenient parser would find.
TEST(VigilanceMagnets, NumberOfText) {
    EXPECT_EQ(NumberOfText("8"), 8);
    EXPECT_EQ(NumberOfText("16"), 16);
    EXPECT_FALSE(NumberOfText(" "));
    EXPECT_FALSE(NumberOfText(""));
    EXPECT_FALSE(NumberOfText(" 8"));
    EXPECT_FALSE(NumberOfText("8a"));
}

}  // namespace
