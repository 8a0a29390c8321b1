// The cab view at many head points of the bundled routes, with the tracks, speeds and signal
// aspects set as the set-up and the drive set them. With KOLUMAR_CAB_SCENES naming a directory
// every scene is also written there as a PNG picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cabview/cab_view.h"
#include "simulator/track_assignment.h"
#include "tests/cabview/cab_scene.h"
#include "tests/support/png_golden.h"
#include "tools/sample_routes.h"

namespace {

// Aspects and texts as the drive shows them: signals clear, every third block at caution and
// every fifth at stop; indicators and announcers show the turnout speed taken.
void SetAspects(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        if (p.signalState != 0) p.signalState = i % 5 == 0 ? 1 : i % 3 == 0 ? 2 : 3;
        if (p.speedIndicator && p.trackSpeed < p.lineSpeed)
            p.indicatorText = Text<3>(std::to_string(p.trackSpeed / 10));
        if (p.speedAnnouncer) {
            const RoutePoint& main = route[i + p.distantDistance];
            if (main.trackSpeed < main.lineSpeed)
                p.announcerText = Text<3>(std::to_string(main.trackSpeed / 10));
        }
    }
}

struct Stop {
    int route;
    int head;
    const char* name;
    double weather = 1.0;
    int level = 9;
};

TEST(RealScenes, BundledRoutesDrawEverywhere) {
    const char* dump = std::getenv("KOLUMAR_CAB_SCENES");
    const Stop stops[] = {
        {0, 20, "main-start-station"},    {0, 131, "main-halt"},
        {0, 245, "main-level-crossing"},  {0, 322, "main-querfeld"},
        {0, 600, "main-passing-station"}, {0, 1008, "main-bridge"},
        {0, 1140, "main-tunnel-mouth"},   {0, 1170, "main-in-tunnel"},
        {0, 1355, "main-curve", 0.7},     {0, 1388, "main-end-station"},
        {1, 25, "branch-start"},          {1, 252, "branch-station", 1.0, 2},
        {1, 330, "branch-single-track"},  {1, 428, "branch-bridge"},
        {1, 660, "branch-gradient"},      {1, 690, "branch-tunnel", 0.85},
        {1, 900, "branch-crossing"},      {2, 30, "sbahn-start"},
        {2, 195, "sbahn-halt", 0.7, 0},   {2, 270, "sbahn-station"},
        {2, 436, "sbahn-bridge"},         {2, 510, "sbahn-end"},
    };
    RouteBuilder builders[3];
    RouteSet* sets[3];
    for (int r = 0; r < 3; ++r) {
        sets[r] = &BuildSampleRoute(builders[r], r);
        HeadlessRig rig;
        rig.machine.random.Seed(77 + r);
        TrainData train;
        train.category = r == 2 ? categorySBahn : categoryRe;
        AssignTracks(rig.machine, sets[r]->route, train);
        SetAspects(sets[r]->route);
    }
    for (const Stop& s : stops) {
        CabScene scene;
        RouteSet& set = *sets[s.route];
        scene.route = std::move(set.route);
        scene.electrified = set.attributes.electrified;
        scene.system = set.attributes.signalSystem;
        scene.head = s.head;
        scene.position = 50.0 * s.head + 12;
        scene.weather = s.weather;
        scene.level = s.level;
        // Every head point up to the stop, as a drive passes them.
        for (int h = std::max(18, s.head - 3); h <= s.head; ++h) {
            scene.head = h;
            scene.position = 50.0 * h + 12;
            scene.Draw();
        }
        EXPECT_GT(scene.Count(5) + scene.Count(0), 0) << s.name;
        if (dump) WriteFile(std::string(dump) + "/" + s.name + ".png", scene.Png(2));
        set.route = std::move(scene.route);
    }
}

}  // namespace
