// The overspeed brake and the ride-comfort check.
#include "driving/overspeed.h"

#include <gtest/gtest.h>

namespace {

// Checks at which speeds the brake is forced and when a drive counts as uncomfortable, with cases
// just on either side of the limits. Each brake case starts from a fresh Line, a uniform route of
// 160 km/h with 60 over turnouts and 65 towards a red signal, lets one setter change it and calls
// the check at point 100. The comfort check needs no route, just numbers.
struct Line {
    Line() {
        for (int p = 1; p <= routePoints; ++p) {
            route[p].lineSpeed = 160;
            route[p].turnoutSpeed = 60;
        }
        train.redSignalSpeed = 65;
    }
    Route route;
    TrainData train;
    Loco loco;
};

TEST(CheckOverspeedBrake, EachTestForcesTheBrake) {
    struct Case {
        const char* name;
        // A plain function pointer, so the setters must stay lambdas without captures.
        void (*set)(Line&);
        std::int16_t speed;
        bool brakes;
    };
    const auto redAt104 = [](Line& l) { l.route[104].signalState = 1; };
    const auto drop = [](Line& l) {
        for (int p = 104; p <= routePoints; ++p) l.route[p].lineSpeed = 100;
    };
    const auto dropTilting = [](Line& l) {
        for (int p = 104; p <= routePoints; ++p) l.route[p].lineSpeed = 100;
        l.loco.tilting = true;
    };
    const auto dropTo40 = [](Line& l) {
        for (int p = 104; p <= routePoints; ++p) l.route[p].lineSpeed = 40;
    };
    // Track 2 begins ten points past the indicator. The case "straight on" has the indicator alone
    // and may run at 100, so the turnout limit needs the change of track as well.
    const auto junction = [](Line& l) {
        l.route[100].speedIndicator = true;
        for (int p = 110; p <= routePoints; ++p) l.route[p].trackUsed = 2;
    };
    const Case cases[] = {
        {"red 4 ahead at 66", redAt104, 66, true},
        {"red 4 ahead at 65", redAt104, 65, false},
        {"red 5 ahead at 66", [](Line& l) { l.route[105].signalState = 1; }, 66, false},
        {"160 to 100 at 116", drop, 116, true},
        {"160 to 100 at 115", drop, 115, false},
        {"tilting at 116", dropTilting, 116, false},
        {"80 to 40 at 60",
         [](Line& l) {
             for (int p = 1; p <= routePoints; ++p) l.route[p].lineSpeed = p < 104 ? 80 : 40;
         },
         60, false},
        {"to 40 at 65", dropTo40, 65, false},
        {"to 40 at 66", dropTo40, 66, true},
        {"diverging at 67", junction, 67, true},  // 1.1 * 60 = 66
        {"diverging at 66", junction, 66, false},
        {"straight on at 100", [](Line& l) { l.route[100].speedIndicator = true; }, 100, false},
        {"170", [](Line&) {}, 170, true},
        {"169", [](Line&) {}, 169, false},
    };
    for (const Case& c : cases) {
        Line line;
        c.set(line);
        bool forced = false;
        // Starts at 2 rather than 0, so a case without braking also shows that the mark still has
        // its old value.
        std::int16_t mark = 2;
        CheckOverspeedBrake(line.route, forced, mark, line.train, line.loco, c.speed, 100);
        EXPECT_EQ(forced, c.brakes) << c.name;
        EXPECT_EQ(mark, c.brakes ? 4 : 2) << c.name;
    }
}

TEST(CheckRideComfort, HardAccelerationBrakingAndOverspeed) {
    struct Case {
        std::int16_t speed, trackSpeed, lzb;
        double a;
        bool marks;
    };
    // Up to 10 km/h above the track speed is allowed, so 140 passes on 130. An LZB speed other
    // than 0 takes the place of the track speed: under 160, 141 passes and 171 does not.
    const Case cases[] = {
        {50, 100, 0, 0.97, false}, {50, 100, 0, 0.98, true},  {89, 100, 0, -1.1, true},
        {90, 100, 0, -1.1, false}, {4, 100, 0, -0.6, true},   {5, 100, 0, -0.6, false},
        {4, 100, 0, 0.6, true},    {4, 100, 0, 0.57, false},  {141, 130, 0, 0, true},
        {140, 130, 0, 0, false},   {141, 130, 160, 0, false}, {171, 130, 160, 0, true},
    };
    for (const Case& c : cases) {
        std::int16_t flag = 0;
        CheckRideComfort(flag, c.speed, c.trackSpeed, c.lzb, c.a);
        EXPECT_EQ(flag, c.marks ? 2 : 0) << c.speed << " km/h, " << c.a << " m/s2, lzb " << c.lzb;
    }
}

}  // namespace
