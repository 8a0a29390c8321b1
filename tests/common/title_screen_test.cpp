// Tests of the title page: texts, fades, the final wait and its timeout.
#include "common/title_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/drawn_checks.h"

namespace {

constexpr std::int64_t second = 1000;
constexpr std::int64_t day = 86400 * second;
// The groups fade in from 400 ms on, 225 ms each; the final wait begins after 1300 ms.
constexpr std::int64_t fadesMs = 1300;

// Starts the graphics screen on a virtual clock and counts every time from the moment the page is
// shown. The default start at noon keeps the timeout of 15 seconds well away from midnight.
struct TitleRig {
    HeadlessRig rig;
    std::int64_t startMs = 0;
    explicit TitleRig(TimeOfDay start = {12, 0, 0, 0}) : rig(start) {
        std::int16_t registered = 0, maxX = 0, maxY = 0;
        double aspect = 0;
        StartGraphics(rig.machine, registered, maxX, maxY, aspect);
        // Cleared so that the text counts and indexes in the tests cover the title page alone.
        rig.backend.texts.clear();
        startMs = rig.backend.NowMs();
    }
    void Show(std::string_view title = "KOLUMAR", std::int32_t seconds = 15) {
        ShowTitleScreen(rig.machine, title, "2.90 - QT", simulatorCreditText, seconds);
    }
    std::int64_t Elapsed() const { return rig.backend.NowMs() - startMs; }
    // Queue keys before Show, which returns only once the page has ended.
    void KeyAfter(std::int64_t ms) { rig.backend.KeyAt(startMs + ms, {'x', 0}); }
};

TEST(TitleScreen, DrawsItsGroupsInPlaceAndColour) {
    TitleRig t;
    // Falls inside the final wait. A key up to fadesMs would be discarded and the page would run
    // on to its timeout.
    t.KeyAfter(fadesMs + 10);
    t.Show();
    const std::string credit = simulatorCreditText.Utf8();
    const std::vector<test_support::ExpectedText> expected = {
        {"Eisenbahn-Simulation", 320, 40, 6, Font::Triplex, 4},
        {"mit Fahrplan und Signalen", 320, 70, 6, Font::Triplex, 4},
        {"KOLUMAR", 320, 140, 5, Font::Triplex, 6},
        {"2.90 - QT", 320, 190, 5, Font::Triplex, 4},
        {credit + " - viel Freude", 320, 260, 11, Font::Triplex, 4},
        {"Weiter ==> [Taste]", 320, 320, 12, Font::Small, 4},
    };
    test_support::ExpectTextsInOrder(t.rig.backend, expected);
    // The credit line fits the page.
    Graphics& g = t.rig.machine.graphics;
    // The page's last text is in the small font, and TextWidth measures in the current style, so
    // the style of the credit line has to be set again.
    g.SetTextStyle(Font::Triplex, TextDirection::Horizontal, 4);
    EXPECT_LE(g.TextWidth(cp437::FromUtf8(expected[4].text)), 640);
    EXPECT_LE(g.TextWidth(cp437::FromUtf8(expected[1].text)), 640);
}

TEST(TitleScreen, CutsEachTextAfterTwentyCharacters) {
    TitleRig t;
    t.KeyAfter(fadesMs + 10);
    // Inputs of 25, 24 and 23 characters, each over the limit of 20.
    ShowTitleScreen(t.rig.machine, "ABCDEFGHIJKLMNOPQRSTUVWXY", "123456789012345678901234",
                    "abcdefghijklmnopqrstuvw", 15);
    const auto& texts = t.rig.backend.texts;
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[2].text, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(texts[3].text, "12345678901234567890");
    // The 21st character is the space of the appended " - viel Freude": the credit is cut before
    // the ending is added, not after.
    EXPECT_EQ(texts[4].text.substr(0, 21), "abcdefghijklmnopqrst ");
}

TEST(TitleScreen, FadesLeaveTheirColoursAtLevelNineAndOthersAlone) {
    TitleRig t;
    // No text of the page uses colours 4 and 8, so their levels must come through the fades
    // unchanged.
    SetColourLevel(t.rig.machine, 4, 3);
    SetColourLevel(t.rig.machine, 8, 0);
    // Starting away from level 9 makes sure that the level found at the end comes from the fades.
    for (std::int16_t c : {5, 6, 11, 12}) SetColourLevel(t.rig.machine, c, 2);
    t.KeyAfter(fadesMs + 10);
    t.Show();
    const Graphics& g = t.rig.machine.graphics;
    for (std::int16_t c : {5, 6, 11, 12})
        EXPECT_EQ(g.PaletteColour(c), (PaletteEntry{static_cast<std::uint8_t>(PaletteRed(c, 9)),
                                                    static_cast<std::uint8_t>(PaletteGreen(c, 9)),
                                                    static_cast<std::uint8_t>(PaletteBlue(c, 9))}))
            << "colour " << c;
    EXPECT_EQ(g.PaletteColour(4), (PaletteEntry{39, 39, 39}));
    EXPECT_EQ(g.PaletteColour(8), (PaletteEntry{63, 63, 63}));
    EXPECT_EQ(t.rig.backend.Tone(), 0);
}

// The timeout compares whole seconds: the wait begins in second 43201 of the day, the limit is
// 43201 + 15 = 43216, and 43217 is the first to exceed it, 17 s after the start.
TEST(TitleScreen, WaitsForAKeyOrTheTimeout) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> keysAfterMs;  // from the start of the page
        std::int64_t minMs, maxMs;              // when the page ends
    };
    // The wait starts at 12:00:01.300 and ends once the seconds of the day exceed start + 15.
    const Case cases[] = {
        {"key in the wait ends it at once", {5 * second}, 5 * second, 5 * second + 10},
        {"key right after the fades", {fadesMs + 5}, fadesMs + 5, fadesMs + 10},
        {"key as the wait begins is discarded", {fadesMs}, 17 * second, 17 * second + 10},
        {"key during the fades is discarded", {500}, 17 * second, 17 * second + 10},
        {"two keys during the fades", {100, 1200}, 17 * second, 17 * second + 10},
        {"no key: timeout", {}, 17 * second, 17 * second + 10},
    };
    for (const Case& c : cases) {
        TitleRig t;
        for (std::int64_t ms : c.keysAfterMs) t.KeyAfter(ms);
        t.Show();
        EXPECT_GE(t.Elapsed(), c.minMs) << c.name;
        EXPECT_LE(t.Elapsed(), c.maxMs) << c.name;
        EXPECT_EQ(t.rig.backend.KeysLeft(), 0u) << c.name;
        // The key that ends the wait is consumed too, so it can't reach whatever reads the
        // keyboard next.
        EXPECT_FALSE(t.rig.machine.KeyPressed()) << c.name << ": the key is discarded";
    }
}

// The wait begins at 23:59:51, second 86391, so its limit is 86406. The seconds of the day go no
// higher than 86399 before they restart at 0, so the limit is never exceeded.
TEST(TitleScreen, WaitThatWouldEndAfterMidnightEndsOnlyWithAKey) {
    TitleRig t({23, 59, 50, 0});
    const std::int64_t keyMs = day + 10 * 60 * second;  // 00:10:00 the next day
    // Set on the backend directly, as keyMs counts from the midnight before the start and not from
    // the start of the page.
    t.rig.backend.KeyAt(keyMs, {' ', 0});
    t.Show();
    EXPECT_GE(t.rig.backend.NowMs(), keyMs);
    EXPECT_LE(t.rig.backend.NowMs(), keyMs + 10);
}

}  // namespace
