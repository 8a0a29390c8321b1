// The scene painters on their own: colours by brightness, trees, lineside buildings.
#include "cabview/scene_painters.h"

#include <gtest/gtest.h>

#include "tests/cabview/cab_scene.h"

namespace {

// The colour of the right building at level `level`, and the extent of everything drawn.
struct Drawn {
    int colour11 = 0, colour8 = 0, colour5 = 0;
    // The start values lie just outside the 640 by 350 screen, so the first drawn pixel replaces
    // them. A right still at -1 means that nothing was drawn.
    int left = 640, right = -1, top = 350;
};

Drawn Paint(CabScene& scene, int k, int m, int level) {
    scene.graphics.SetViewPort(0, 0, 639, 349, true);
    scene.graphics.SetFillStyle(FillStyle::Solid, 6);
    // Colour 6 covers the whole page first and the count below skips it as background, so anything
    // the painter drew in colour 6 would go unnoticed.
    scene.graphics.Bar(0, 0, 639, 349);
    const ViewRowFactors& f = scene.tables.rowFactors[m];
    DrawTreesAndBuildings(scene.graphics, scene.route, scene.tables.rowGeometry, scene.scenery, k,
                          m, k % 10, level, f.horizontalScale, f.verticalScale);
    Drawn d;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const int c = scene.graphics.Page(0).At(x, y);
            if (c == 6) continue;
            d.colour11 += c == 11;
            d.colour8 += c == 8;
            d.colour5 += c == 5;
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
        }
    return d;
}

TEST(ScenePainters, BuildingsLightUpBelowLevelSix) {
    CabScene scene;
    const int k = scene.head + 3;
    scene.route[k].linesideRight = true;
    scene.route[k - 10].linesideRight = true;
    scene.Draw();
    // Levels 6 and 5 are the two sides of the switch. Both paint the same scene, so the change
    // from colour 11 to 8 comes from the level alone.
    const Drawn day = Paint(scene, k, 3, 6), dusk = Paint(scene, k, 3, 5);
    EXPECT_GT(day.colour11, 100);
    EXPECT_EQ(day.colour8, 0);
    EXPECT_GT(dusk.colour8, 100);
    EXPECT_EQ(dusk.colour11, 0);
    scene.route[k + 1].scenery = bridge;  // no buildings just before a bridge
    EXPECT_EQ(Paint(scene, k, 3, 6).colour11, 0);
}

TEST(ScenePainters, TreeHeightIsCappedAtTerrainThree) {
    CabScene scene;
    const int k = scene.head + 3;
    scene.route[k].scenery = treeRight;
    scene.Draw();
    // The terrain changes after Draw has run, and Draw is not repeated, so the three pictures
    // differ by the terrain passed in with the route.
    scene.route[k].terrain = 3;
    const Drawn three = Paint(scene, k, 3, 9);
    scene.route[k].terrain = 7;
    const Drawn seven = Paint(scene, k, 3, 9);
    scene.route[k].terrain = 0;
    const Drawn zero = Paint(scene, k, 3, 9);
    // A smaller top is a taller tree, as y grows downwards: terrain 7 reaches no higher than 3,
    // and terrain 0 stays lower.
    EXPECT_EQ(seven.top, three.top);
    EXPECT_GT(zero.top, three.top);
    EXPECT_GT(three.colour11, 0);    // the trunk
    scene.route[k + 3].halt = true;  // no trees right before a stop
    EXPECT_EQ(Paint(scene, k, 3, 9).right, -1);
}

}  // namespace
