// The cab view drawn headless: pixel probes of its rules, and reviewed pictures of its scenes.
#include "cabview/cab_view.h"

#include <gtest/gtest.h>

#include "tests/cabview/cab_scene.h"
#include "tests/support/png_golden.h"

namespace {

// Counts the draws and answers 0, so rain drops fall at the top left of their rows.
class CountingRandom final : public RandomSource {
public:
    double Random() override { return 0; }
    std::int32_t Random(std::int32_t) override {
        ++draws;
        return 0;
    }
    int draws = 0;
};

void DrawCounted(CabScene& scene, CountingRandom& counter) {
    for (int run = 0; run < 2; ++run) {
        ComputeCabRowFactors(scene.tables.rowFactors, scene.position, scene.aspect, scene.head,
                             false);
        ComputeCabRowOffsets(scene.route, scene.tables.rowFactors, scene.tables.lateralOffsets,
                             scene.tables.verticalOffsets, scene.head);
        ComputeCabRowGeometry(scene.route, scene.tables.rowGeometry, scene.tables.rowFactors,
                              scene.tables.lateralOffsets, scene.tables.verticalOffsets, scene.loco,
                              CabLayoutOf(scene.loco), scene.head);
    }
    DrawCabView(scene.graphics, scene.route, scene.tables.rowGeometry, scene.tables.rowFactors,
                scene.scenery, scene.head, scene.level, scene.blink, scene.electrified,
                scene.system, scene.weather, counter);
}

TEST(CabView, SkyRainAndTheNumberOfRows) {
    struct Case {
        double weather, rowOne;  // weather factor, distance of row 1
        int sky, draws;
    };
    // Rows l = N..1 draw l + 90 drops of two draws each.
    const auto drops = [](int rows) { return 2 * (90 * rows + rows * (rows + 1) / 2); };
    const Case cases[] = {{1.0, 40, 6, 0},
                          {0.85, 40, 12, 0},
                          {0.7, 40, 12, drops(24)},
                          {0.7, 30, 12, drops(24)},
                          {0.7, 29.9, 12, drops(25)}};
    for (const Case& c : cases) {
        CabScene scene;
        scene.weather = c.weather;
        scene.position = 50.0 * (scene.head + 1) - c.rowOne;
        CountingRandom counter;
        scene.graphics.SetViewPort(scene.loco.cabViewX, 0, scene.loco.cabViewX + 510, 145, true);
        DrawCounted(scene, counter);
        SCOPED_TRACE(testing::Message() << "weather " << c.weather << " row 1 at " << c.rowOne);
        EXPECT_EQ(scene.At(255, 2), c.sky);
        EXPECT_EQ(counter.draws, c.draws);
    }
}

TEST(CabView, NoRainOnRowsWithoutRoomForDrops) {
    CabScene scene;
    scene.weather = 0.7;
    scene.loco.eyeHeight = -1000;  // every row's rail level far above the view
    CountingRandom counter;
    DrawCounted(scene, counter);
    EXPECT_EQ(counter.draws, 0);
}

TEST(CabView, PortalOnRowOneOnlyBeyondFiveMetres) {
    for (double rowOne : {5.0, 5.5}) {
        CabScene scene;
        scene.route[scene.head + 1].scenery = tunnelPortal;
        for (int i = 2; i <= 30; ++i) scene.route[scene.head + i].scenery = tunnel;
        scene.position = 50.0 * (scene.head + 1) - rowOne;
        scene.Draw();
        // Close to the train the portal is all off the view but for its hillside, which is
        // raised to the top line.
        EXPECT_EQ(scene.Count(5, 0, 0, 510, 0) > 400, rowOne > 5.0) << rowOne;
    }
}

TEST(CabView, EmbankmentsByTerrainDigit) {
    struct Case {
        int terrain;
        bool bankRight, bankLeft;
    };
    for (const Case c : {Case{0, false, false}, Case{9, true, false}, Case{90, false, true}}) {
        CabScene scene;
        for (int i = 1; i <= routePoints; ++i) scene.route[i].terrain = std::uint8_t(c.terrain);
        scene.Draw();
        // Green above the horizon at the edges: a bank (18 m ends in a plateau to x 514).
        const int horizon = scene.tables.rowGeometry[24].wireY;
        EXPECT_EQ(scene.At(505, horizon - 5) == 5, c.bankRight) << c.terrain;
        EXPECT_EQ(scene.At(3, horizon - 5) == 5, c.bankLeft) << c.terrain;
    }
}

TEST(CabView, TunnelRailsAndUnelectrifiedMasts) {
    CabScene scene;
    for (int i = 0; i <= 30; ++i) scene.route[scene.head + i].scenery = tunnel;
    scene.Draw();
    EXPECT_EQ(scene.Count(9), 0);     // no track bed in a tunnel
    EXPECT_GT(scene.Count(10), 100);  // rails and wires in colour 10

    CabScene open;
    open.electrified = false;
    open.Draw();
    const auto mastAt = [&](int m) {
        const ViewRowGeometry& r = open.tables.rowGeometry[m];
        return open.At(r.sides[2].x, (r.mastTopY + r.sides[2].y) / 2) == 0;
    };
    EXPECT_FALSE(mastAt(2));
    open.electrified = true;
    open.Draw();
    EXPECT_TRUE(mastAt(2));
    open.electrified = false;
    open.route[open.head + 2].crossoverMark = true;
    open.route[open.head + 2].trackPresent[3] = true;
    open.route[open.head + 2].trackOffset[3] = 6;
    open.Draw();
    // A crossover mark still draws its masts and the cross-span above 5.6 m.
    const ViewRowGeometry& row = open.tables.rowGeometry[2];
    EXPECT_EQ(open.At(row.sides[2].x, row.wireY + 3), 0);
    EXPECT_EQ(open.At((row.sides[2].x + row.rails[0].x) / 2, row.wireY), 0);
}

// A station ahead: stop record at k, platforms on both sides before it, sidings C and D with
// standing trains, the building on the right.
void LayStation(Route& route, int k, bool end = false) {
    RoutePoint& stop = route[k];
    stop.station = true;
    stop.stationKind = end ? endStation : intermediateStation;
    for (int i = k - 14; i <= k + 2; ++i) {
        route[i].trackPresent = {true, true, true, true};
        route[i].trackOffset = {2, -2, -7, 7};
    }
    for (int i = k - 12; i <= k - 1; ++i) route[i].platform = 1;
    route[k - 3].board = true;
    route[k - 3].boardText = Text<3>("Qfd");
}

struct GoldenScene {
    const char* name;
    void (*lay)(CabScene&);
};

const GoldenScene goldenScenes[] = {
    {"open-line", [](CabScene&) {}},
    {"curve",
     [](CabScene& s) {
         for (int i = s.head + 1; i <= s.head + 30; ++i) s.route[i].curvature = 6;
     }},
    {"gradient-change",
     [](CabScene& s) {
         for (int i = s.head + 8; i <= s.head + 30; ++i) s.route[i].gradient = 20;
         s.route[s.head + 7].board = true;
         s.route[s.head + 7].boardText = Text<3>("\\/");
     }},
    {"station",
     [](CabScene& s) {
         LayStation(s.route, s.head + 9);
         s.route[s.head + 2].linesideLeft = s.route[s.head - 8].linesideLeft = true;
     }},
    {"tunnel-mouth",
     [](CabScene& s) {
         s.route[s.head + 3].scenery = tunnelPortal;
         for (int i = s.head + 4; i <= s.head + 40; ++i) {
             s.route[i].scenery = tunnel;
             s.route[i].terrain = 99;
         }
         s.route[s.head + 3].terrain = 44;
     }},
    {"bridge",
     [](CabScene& s) {
         for (int i = s.head + 4; i <= s.head + 9; ++i) s.route[i].scenery = bridge;
     }},
    {"level-crossing", [](CabScene& s) { s.route[s.head + 2].scenery = levelCrossing; }},
    {"heavy-rain",
     [](CabScene& s) {
         s.weather = 0.7;
         s.level = 7;
         for (int i = s.head; i <= s.head + 30; ++i) s.route[i].scenery = treesBoth;
     }},
    {"night",
     [](CabScene& s) {
         s.level = 0;
         LayStation(s.route, s.head + 12, true);
         for (int i = s.head - 10; i <= s.head + 4; ++i) {
             s.route[i].linesideLeft = s.route[i].linesideRight = true;
         }
     }},
};

TEST(CabView, ScenesMatchTheirReviewedPictures) {
    for (const GoldenScene& g : goldenScenes) {
        CabScene scene;
        g.lay(scene);
        scene.Draw();
        EXPECT_EQ(CompareWithGolden(scene.Png(), g.name), "") << g.name;
    }
}

TEST(CabView, StationProbes) {
    CabScene scene;
    LayStation(scene.route, scene.head + 9);
    scene.loco.eyeLateral = 0;  // the two main tracks either side of x 250 at the station
    scene.Draw();
    EXPECT_GT(scene.Count(14, 0, 0, 250, 145), 50);  // a train standing on main track 2 only
    EXPECT_EQ(scene.Count(14, 260, 0, 510, 145), 0);
    EXPECT_GT(scene.Count(4), 500);            // platforms (white by day)
    EXPECT_GT(scene.Count(11), 20);            // the building's roof
    EXPECT_EQ(scene.TextsDrawn("Qfd", 0), 0);  // the name board stands on row 6

    CabScene own;  // the train on main track 2: the other train stands on main track 1
    LayStation(own.route, own.head + 9);
    for (int i = 1; i <= routePoints; ++i) own.route[i].trackUsed = 1;
    own.loco.eyeLateral = 0;
    own.Draw();
    EXPECT_EQ(own.Count(14, 0, 0, 250, 145), 0);
    EXPECT_GT(own.Count(14, 260, 0, 510, 145), 50);

    CabScene end;  // at the END station trains stand on every other track
    LayStation(end.route, end.head + 9, true);
    end.Draw();
    EXPECT_GT(end.Count(14), scene.Count(14) + 50);
}

}  // namespace
