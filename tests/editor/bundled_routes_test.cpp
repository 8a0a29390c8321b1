// The bundled routes, built through the route operations, are consistent routes.
#include <gtest/gtest.h>

#include "tests/editor/edit_fixture.h"
#include "tests/support/route_invariants.h"
#include "tools/sample_routes.h"

namespace {

TEST(BundledRoutes, PassTheInvariantsAndAPassChangesNothing) {
    for (int index = 0; index < static_cast<int>(sampleRouteSlots.size()); ++index) {
        // A fresh builder per index keeps one route's points out of the next.
        RouteBuilder builder;
        RouteSet& set = BuildSampleRoute(builder, index);
        const auto violations = RouteInvariantViolations(set.route, true);
        EXPECT_TRUE(violations.empty()) << "route " << index << ": " << InvariantReport(violations);
        // The fixture takes a copy of the built route with both name tables, so a normalizing pass
        // on it shows whether building already left the derived values in their final state; a
        // stale signal or an unclamped speed would appear as a snapshot difference.
        auto f = MakeFixture();
        for (int i = 1; i <= routePoints; ++i) f->route[i] = set.route[i];
        f->shortNames = set.shortNames;
        f->names = set.sectionNames;
        const RouteSnapshot built = Snapshot(*f);
        f->Normalize();
        EXPECT_EQ(built, Snapshot(*f))
            << "route " << index << ":" << Difference(built, Snapshot(*f));
        EXPECT_GT(set.route.EndStation(), 0) << "route " << index;
        EXPECT_TRUE(set.route[1993].mainSignal) << "route " << index;
    }
}

}  // namespace
