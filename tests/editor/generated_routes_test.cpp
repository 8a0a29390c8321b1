// The invariant checker over generated routes of every type.
#include <gtest/gtest.h>

#include "tests/editor/edit_fixture.h"
#include "tests/support/route_invariants.h"

namespace {

TEST(GeneratedRoutes, AreConsistentAfterTheFixUpAndStayAsTheyAre) {
    struct Case {
        int type, length, stations;
    };
    // Each row is type, length and number of stations, and is run with six seeds, which makes 48
    // routes.
    const Case cases[] = {{0, 220, 2},  {0, 620, 6},  {0, 1020, 9}, {0, 1820, 14},
                          {1, 1500, 6}, {1, 1920, 6}, {2, 570, 7},  {2, 620, 8}};
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            auto f = MakeFixture();
            // The failure texts print the small seed, so multiply it to rebuild a failing route:
            // seed 3 means Seed(23757).
            f->random.Seed(seed * 7919);
            GenerateRoute(*f, c.type, c.length, c.stations);
            const auto violations = RouteInvariantViolations(f->route, true);
            ASSERT_TRUE(violations.empty())
                << "type " << c.type << " length " << c.length << " seed " << seed << ": "
                << InvariantReport(violations);
            // A consistent route must also be stable: another Normalize() may not change anything,
            // otherwise repeated fix-ups would let the route drift.
            const RouteSnapshot once = Snapshot(*f);
            f->Normalize();
            ASSERT_EQ(once, Snapshot(*f))
                << "type " << c.type << " seed " << seed << ":" << Difference(once, Snapshot(*f));
        }
}

}  // namespace
