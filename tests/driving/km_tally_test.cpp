// Kilometre tallies over the marks a kilometre collects, and the once-per-mark rule.
#include "driving/km_tally.h"

#include <gtest/gtest.h>

namespace {

using Tallies = KmTallies;

TEST(RaiseTo, RaisesOnlyUpwards) {
    std::int16_t v = 0;
    RaiseTo(v, 2);
    EXPECT_EQ(v, 2);
    RaiseTo(v, 4);
    EXPECT_EQ(v, 4);
    RaiseTo(v, 2);
    EXPECT_EQ(v, 4);
}

// One kilometre driven from the point after a mark to the next mark, with marks raised on the
// way: count +1, each score +1 when clean or minus its mark.
TEST(TallyKilometre, ScoresAKilometreByItsMarks) {
    struct Case {
        std::int16_t overspeed, comfort;
        Tallies after;
    };
    const Case cases[] = {
        {0, 0, {4, 4, 4}}, {2, 0, {4, 1, 4}}, {4, 2, {4, -1, 1}}, {4, 0, {4, -1, 4}}};
    for (const Case& c : cases) {
        Tallies tallies{3, 3, 3};
        KmFlags flags{true, 4, 2};  // left from the last kilometre
        TallyKilometre(tallies, flags, 41);
        EXPECT_EQ(flags, KmFlags{});
        for (std::int16_t p = 42; p < 60; ++p) {
            if (p == 50) {
                RaiseTo(flags.overspeedFlag, c.overspeed);
                RaiseTo(flags.comfortFlag, c.comfort);
            }
            TallyKilometre(tallies, flags, p);
        }
        EXPECT_EQ(tallies, (Tallies{3, 3, 3})) << "nothing before the mark";
        TallyKilometre(tallies, flags, 60);
        EXPECT_EQ(tallies, c.after) << c.overspeed << "/" << c.comfort;
    }
}

TEST(TallyKilometre, HeadStandingOnAMarkTalliesItOnce) {
    Tallies tallies{};
    KmFlags flags;
    for (int pass = 0; pass < 200; ++pass) {
        TallyKilometre(tallies, flags, 100);
        if (pass == 50) RaiseTo(flags.overspeedFlag, 4);  // overspeeding there after the tally
    }
    EXPECT_EQ(tallies, (Tallies{1, 1, 1}));
    // The closing call of a drive that ended on that mark counts nothing more.
    TallyKilometre(tallies, flags, 0);
    EXPECT_EQ(tallies, (Tallies{1, 1, 1}));
    // The next kilometre starts clean.
    TallyKilometre(tallies, flags, 101);
    TallyKilometre(tallies, flags, 120);
    EXPECT_EQ(tallies, (Tallies{2, 2, 2}));
}

TEST(TallyKilometre, ClosingCallCountsTheUnfinishedKilometre) {
    Tallies tallies{5, 5, 3};
    KmFlags flags;
    TallyKilometre(tallies, flags, 121);
    TallyKilometre(tallies, flags, 127);
    RaiseTo(flags.overspeedFlag, 2);
    TallyKilometre(tallies, flags, 0);
    EXPECT_EQ(tallies, (Tallies{6, 3, 4}));
}

}  // namespace
