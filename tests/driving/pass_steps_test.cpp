// Tests of the small steps of a pass: the recordings at the head and the blink phase.
#include "driving/pass_steps.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordHeadPoint, EveryPointPassedGetsTheCurrentValues) {
    Recordings r;
    RecordHeadPoint(r, 18, 43200, 0);
    RecordHeadPoint(r, 18, 43201, 5);
    RecordHeadPoint(r, 21, 43202, 170);  // a slow pass at speed: 19, 20 and 21 passed
    RecordHeadPoint(r, 20, 43203, -4);   // rolling back writes only the head point
    EXPECT_EQ(r.timeAtPoint[17], 0);
    EXPECT_EQ(r.timeAtPoint[18], 43201);
    EXPECT_EQ(r.speedAtPoint[18], 5);
    for (int p : {19, 21}) {
        EXPECT_EQ(r.timeAtPoint[p], 43202) << p;
        EXPECT_EQ(r.speedAtPoint[p], 170) << p;
    }
    EXPECT_EQ(r.timeAtPoint[20], 43203);
    EXPECT_EQ(r.speedAtPoint[20], -4);
}

TEST(BlinkPhase, OnAndOffEveryTwoThirdsOfASecond) {
    struct Case {
        double simTime;
        bool on;
    };
    const Case cases[] = {{0, true},    {0.66, true},  {0.67, false},    {1.33, false},
                          {1.34, true}, {43200, true}, {43200.7, false}, {86399.9, false}};
    for (const Case& c : cases) EXPECT_EQ(BlinkPhase(c.simTime), c.on) << c.simTime;
}

}  // namespace
