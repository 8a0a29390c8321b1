// What the tests of the route operations share: a headless machine, a seeded random generator,
// the beep switch and the name parts, a route with its names, whole-route snapshots for
// "nothing changed" checks, the beep counter, and small layouts of routes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/route.h"
#include "common/route_names.h"
#include "editor/route_operations.h"
#include "tools/edit_rig.h"

struct EditFixture : EditRig {
    Route route;
    SectionNames names{};
    SectionShortNames shortNames{};

    void Normalize(bool withRepeaters = true) {
        NormalizeRoute(tools, route, shortNames, withRepeaters);
    }
};

// A fixture on the heap (the machine is large).
inline std::unique_ptr<EditFixture> MakeFixture() {
    return std::make_unique<EditFixture>();
}

// The whole route set as it stands, for byte-for-byte comparisons.
struct RouteSnapshot {
    std::vector<RoutePoint> points;
    SectionNames names{};
    SectionShortNames shortNames{};
    friend bool operator==(const RouteSnapshot&, const RouteSnapshot&) = default;
};
RouteSnapshot Snapshot(const EditFixture& f);
// The first points where two snapshots differ, for failure messages.
std::string Difference(const RouteSnapshot& a, const RouteSnapshot& b);

// Layouts.
// An own empty route: double track at 160 km/h (80 km/h on points 1 .. 22), a main signal at
// point 1993, nothing else.
void LayEmptyRoute(Route& route);
// The empty route with the start station's tracks at 20, the END station at `end` placed by
// PlaceStation, and the consistency pass.
void LayOwnRoute(EditFixture& f, int end = 1990);
// A generated route of a type (0 ordinary, 1 high-speed, 2 S-Bahn) through the generator's
// steps, the random single-track sections, the pass and the fix-up, from the fixture's generator.
void GenerateRoute(EditFixture& f, int routeType, int length, int stations);

// Runs `operation` and checks that the route set stays byte for byte as it was and that it
// beeped `beeps` times.
template <typename Operation>
void ExpectUnchanged(EditFixture& f, int beeps, Operation operation, const std::string& name) {
    const RouteSnapshot before = Snapshot(f);
    const int beepsBefore = f.Beeps();
    operation();
    const RouteSnapshot after = Snapshot(f);
    EXPECT_TRUE(before == after) << name << ":" << Difference(before, after);
    EXPECT_EQ(f.Beeps() - beepsBefore, beeps) << name;
}
