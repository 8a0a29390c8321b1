// The random generator's documented sequence, and CP437 conversion at run time.
#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/text.h"

namespace {

TEST(RandomGenerator, FollowsItsDocumentedSequence) {
    RandomGenerator r;
    r.Seed(0);
    EXPECT_EQ(r.Random(), 1 / 4294967296.0);  // state 1
    EXPECT_EQ(r.State(), 1u);
    EXPECT_EQ(r.Random(1000), static_cast<int>((134775814ull * 1000) >> 32));
    EXPECT_EQ(r.Random(0), 0);  // no range: 0, and still one step
    EXPECT_EQ(r.State(), 134775814u * 134775813u + 1u);

    r.Seed(0xFFFFFFFF);
    for (int i = 0; i < 1000; ++i) {
        const double x = r.Random();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        const int n = r.Random(7);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 7);
    }
}

TEST(Cp437Text, ConvertsToAndFromUtf8) {
    const std::string all = [] {
        std::string s;
        for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
        return s;
    }();
    EXPECT_EQ(cp437::FromUtf8(cp437::ToUtf8(all)), all);  // every byte survives the round trip
    EXPECT_EQ(cp437::ToUtf8("\x84\xE1\xC9"), "äß╔");
    EXPECT_EQ(cp437::FromUtf8("Gefälle €\xFF"), "Gef\x84lle ??");
}

}  // namespace
