// Tests of the time text and the progress pixel.
#include "common/time_text.h"

#include <gtest/gtest.h>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"

namespace {

// Checks the conversion between seconds of the day and clock parts in both directions, and where
// progress steps land on the screen. The ConvertTime tests go through value tables: direction 1
// turns seconds into parts, direction 2 turns parts into seconds, and both also write the text.
// Format 1 leaves the seconds out and format 2 includes them. The progress test starts the
// graphics of a headless machine and reads the plotted pixels back.
TEST(ConvertTime, SecondsToPartsAndText) {
    struct Case {
        double t;
        int format;
        char separator;
        int hours, minutes, seconds;  // seconds stays at its preset 77 in format 1
        const char* text;
    };
    // Whole days drop out and fractions are cut, not rounded: 200000 s less two days of 86400 s
    // leaves 27200 s, which is 7:33 with 20 s left over, and 59.99 s gives 59.
    const Case cases[] = {
        {29700.5, 1, ':', 8, 15, 77, " 8:15"},     {29700.5, 2, ':', 8, 15, 0, " 8:15:00"},
        {86399.0, 2, ':', 23, 59, 59, "23:59:59"}, {0.0, 2, ':', 0, 0, 0, " 0:00:00"},
        {59.99, 2, ':', 0, 0, 59, " 0:00:59"},     {36545.0, 2, '.', 10, 9, 5, "10.09.05"},
        {86400.0, 1, ':', 0, 0, 77, " 0:00"},  // past midnight before the clock wraps
        {90061.0, 2, ':', 1, 1, 1, " 1:01:01"},    {200000.0, 1, ':', 7, 33, 77, " 7:33"},
    };
    for (const Case& c : cases) {
        double t = c.t;
        // No conversion yields -1, so a part that was not written shows up; 77 proves that format
        // 1 leaves the seconds alone.
        std::int16_t hours = -1, minutes = -1, seconds = 77;
        Text<20> text;
        ConvertTime(t, hours, minutes, seconds, text, 1, c.format, c.separator);
        EXPECT_EQ(hours, c.hours) << c.t;
        EXPECT_EQ(minutes, c.minutes) << c.t;
        EXPECT_EQ(seconds, c.seconds) << c.t;
        EXPECT_EQ(text.View(), c.text) << c.t;
        EXPECT_EQ(t, c.t) << "t is only read";
    }
}

TEST(ConvertTime, PartsToSecondsAndText) {
    struct Case {
        int hours, minutes, seconds, format;
        double t;
        const char* text;
    };
    // Format 1 drops the seconds from t as well as from the text: 8:15:30 becomes 8 * 3600 + 15 *
    // 60 = 29700, and format 2 adds the 30.
    const Case cases[] = {
        {8, 15, 30, 1, 29700.0, " 8:15"},
        {8, 15, 30, 2, 29730.0, " 8:15:30"},
        {23, 5, 9, 2, 83109.0, "23:05:09"},
    };
    for (const Case& c : cases) {
        double t = -1;
        std::int16_t hours = static_cast<std::int16_t>(c.hours);
        std::int16_t minutes = static_cast<std::int16_t>(c.minutes);
        std::int16_t seconds = static_cast<std::int16_t>(c.seconds);
        Text<20> text;
        ConvertTime(t, hours, minutes, seconds, text, 2, c.format, ':');
        EXPECT_EQ(t, c.t) << c.text;
        EXPECT_EQ(text.View(), c.text);
        EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(seconds, c.seconds);
    }
}

TEST(ConvertTime, OtherDirectionsAndFormatsChangeNothing) {
    // Pairs of direction and format, each with one value outside 1 and 2.
    const int calls[][2] = {{0, 1}, {3, 1}, {1, 0}, {1, 3}, {2, 5}};
    for (const auto& call : calls) {
        double t = 29700.5;
        std::int16_t hours = 1, minutes = 2, seconds = 3;
        Text<20> text("alt");
        ConvertTime(t, hours, minutes, seconds, text, call[0], call[1], ':');
        EXPECT_EQ(t, 29700.5);
        EXPECT_EQ(hours, 1);
        EXPECT_EQ(minutes, 2);
        EXPECT_EQ(seconds, 3);
        EXPECT_EQ(text.View(), "alt") << call[0] << "/" << call[1];
    }
}

TEST(PlotProgress, FiveStepsToAColumn) {
    struct Case {
        int step, x, y;
    };
    // Five steps fill a column downwards: x = 100 + step / 5 and y = 345 + step % 5, so step 2039
    // gives 100 + 407 and 345 + 4.
    const Case cases[] = {
        {0, 100, 345}, {1, 100, 346},    {4, 100, 349},    {5, 101, 345},
        {6, 101, 346}, {2039, 507, 349}, {2040, 508, 345},
    };
    HeadlessRig rig;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(rig.machine, registered, maxX, maxY, aspect);
    for (const Case& c : cases) {
        EXPECT_EQ(rig.machine.graphics.GetPixel(c.x, c.y), 0) << "step " << c.step;
        PlotProgress(rig.machine, c.step, 345, 14);
        EXPECT_EQ(rig.machine.graphics.GetPixel(c.x, c.y), 14) << "step " << c.step;
    }
    // Nothing else was set.
    int lit = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) lit += rig.machine.graphics.GetPixel(x, y) != 0;
    // The positions in the table are all different, so each step accounts for one lit pixel and a
    // stray one raises the count.
    EXPECT_EQ(lit, static_cast<int>(std::size(cases)));
}

}  // namespace
