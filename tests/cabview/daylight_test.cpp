// Tests of the sun times and the daylight palette.
#include "cabview/daylight.h"

#include <gtest/gtest.h>

#include "common/graphics_start.h"
#include "screen_probe.h"

namespace {

// The fourth field of Date stays 0 here, while the machine's date further down carries 2 and gives
// the same half day for 15 December.
Daylight SunOf(int month, int day) {
    Daylight daylight;
    ComputeSunTimes(Date{2026, month, day, 0}, daylight);
    return daylight;
}

// The level one recompute step gives.
int LevelAt(const Daylight& sun, double simTime, double weather, bool manual = false,
            std::int16_t level = 5) {
    ScreenRig rig;
    // The copy leaves the caller's sun times untouched. A paletteStep of 20 is past the 16 palette
    // entries, so the single call recomputes the level and resets the step to 0 instead of setting
    // an entry.
    Daylight d = sun;
    d.paletteStep = 20;
    DaylightPaletteStep(rig.machine, d, level, simTime, weather, manual);
    EXPECT_EQ(d.paletteStep, 0);
    return level;
}

TEST(SunTimes, WinterAndSummer) {
    struct Case {
        int month, day;
        double noon, halfDay;
    };
    // The day numbers d count 30 days to a month: 15 June is 5 * 30 + 15 = 165. Noon moves from
    // 43200 to 46800 s for d 85 to 295. The half days fit 25200 + 7200 * cos(d - 171 degrees), so
    // d 165 gives 32360.56. A halfDay of -1 skips that check.
    const Case cases[] = {
        {6, 15, 46800, 32360.56},   // d 165
        {12, 15, 43200, 18039.44},  // d 345
        {3, 25, 46800, -1},         // d 85: summer time already
        {3, 24, 43200, -1},         // d 84
        {10, 25, 46800, -1},        // d 295
        {10, 26, 43200, -1},        // d 296
        {6, 21, 46800, 32400},      // d 171, the longest day
    };
    for (const Case& c : cases) {
        const Daylight sun = SunOf(c.month, c.day);
        EXPECT_EQ(sun.solarNoon, c.noon) << c.month << "/" << c.day;
        if (c.halfDay > 0) {
            EXPECT_NEAR(sun.halfDayLength, c.halfDay, 0.01) << c.month << "/" << c.day;
        }
    }
    // The machine's date: the headless backend's.
    ScreenRig rig({12, 0, 0, 0}, {2026, 12, 15, 2});
    Daylight fromMachine;
    ComputeSunTimes(rig.machine, fromMachine);
    EXPECT_NEAR(fromMachine.halfDayLength, 18039.44, 0.01);
}

// In December the sun sets at 43200 + 18039 = 61239 s, about 17:00:39. At 16:50 some 639 s are
// left and the level is 1; at 17:00 only 39 s are left and it is 0. Rain takes off one or two
// levels, but never below 0.
TEST(DaylightLevel, FollowsClockSeasonAndWeather) {
    const Daylight june = SunOf(6, 15), december = SunOf(12, 15);
    struct Case {
        const char* what;
        const Daylight& sun;
        double time, weather;
        int level;
    };
    const Case cases[] = {
        {"June 13:00", june, 13 * 3600, 1.0, 9},
        {"December noon", december, 12 * 3600, 1.0, 9},
        {"December 16:50", december, 16 * 3600 + 50 * 60, 1.0, 1},
        {"December 17:00", december, 17 * 3600, 1.0, 0},
        {"heavy rain at noon", december, 12 * 3600, 0.7, 7},
        {"light rain at noon", december, 12 * 3600, 0.85, 8},
        {"dusk in rain stays at 0", december, 16 * 3600 + 50 * 60, 0.7, 0},
        {"just after midnight", june, 100, 1.0, 0},
        {"just before midnight", december, 86300, 1.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelAt(c.sun, c.time, c.weather), c.level) << c.what;
}

// Night with heavy rain and clear noon must give the same result, which shows that neither clock
// nor weather enters a manual level; only the range 0 to 9 is enforced.
TEST(DaylightLevel, ManualLevelIsOnlyClamped) {
    const Daylight december = SunOf(12, 15);
    const std::pair<std::int16_t, int> cases[] = {{5, 5}, {12, 9}, {-3, 0}, {0, 0}};
    for (const auto& [set, level] : cases) {
        EXPECT_EQ(LevelAt(december, 3 * 3600, 0.7, true, set), level) << set;
        EXPECT_EQ(LevelAt(december, 12 * 3600, 1.0, true, set), level) << set;
    }
}

// A recompute sets no entry; then each step sets exactly the next one.
TEST(DaylightPalette, OneEntryPerPass) {
    ScreenRig rig;
    SetAllColourLevels(rig.machine, 9);
    Daylight d = SunOf(12, 15);
    std::int16_t level = 9;
    const double dusk = 16 * 3600 + 50 * 60;
    DaylightPaletteStep(rig.machine, d, level, dusk, 1.0, false);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(d.paletteStep, 0);
    // The level is already 1, yet the palette still shows 9: a recompute and the first entry fall
    // on different calls.
    EXPECT_EQ(rig.graphics.PaletteColour(4).red, PaletteRed(4, 9));
    for (int step = 0; step < 16; ++step) {
        DaylightPaletteStep(rig.machine, d, level, dusk, 1.0, false);
        EXPECT_EQ(d.paletteStep, step + 1);
        for (int c = 0; c < 16; ++c) {
            const int expected = c <= step ? 1 : 9;
            const PaletteEntry e = rig.graphics.PaletteColour(c);
            EXPECT_EQ(e, (PaletteEntry{static_cast<std::uint8_t>(PaletteRed(c, expected)),
                                       static_cast<std::uint8_t>(PaletteGreen(c, expected)),
                                       static_cast<std::uint8_t>(PaletteBlue(c, expected))}))
                << "entry " << c << " after step " << step;
        }
    }
    // The next call recomputes again.
    DaylightPaletteStep(rig.machine, d, level, 17 * 3600, 1.0, false);
    // The loop left paletteStep at 16, which makes this call a recompute, now with the level for
    // 17:00.
    EXPECT_EQ(d.paletteStep, 0);
    EXPECT_EQ(level, 0);
}

TEST(DaylightPalette, CompletedAtTheDriveStart) {
    ScreenRig rig;
    Daylight d = SunOf(12, 15);
    std::int16_t level = 9;
    CompleteDaylightPalette(rig.machine, d, level, 17 * 3600, 1.0, false);
    // Ending at 16 means that the next DaylightPaletteStep call starts with a recompute.
    EXPECT_EQ(d.paletteStep, 16);
    EXPECT_EQ(level, 0);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(rig.graphics.PaletteColour(c).red, PaletteRed(c, 0)) << c;
}

}  // namespace
