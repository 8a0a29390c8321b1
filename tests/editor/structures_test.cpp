// Tests of tunnels, bridges and level crossings set and cleared by hand.
#include <gtest/gtest.h>

#include "tests/editor/edit_fixture.h"

namespace {

// Both ends are included. In the lists below 0 is an empty point, 6 a portal and 7 the tunnel
// behind it.
std::vector<int> Sceneries(const Route& r, int from, int to) {
    std::vector<int> values;
    for (int i = from; i <= to; ++i) values.push_back(r[i].scenery);
    return values;
}

TEST(Tunnels, GrowAndShortenPointByPoint) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    Route& r = f->route;
    // The shortest tunnel takes two points, the portal at 500 and one tunnel point at 501. The
    // repeated call on the portal changes nothing.
    PlaceTunnel(f->tools, r, f->shortNames, 500);
    PlaceTunnel(f->tools, r, f->shortNames, 500);
    EXPECT_EQ(Sceneries(r, 499, 502), (std::vector<int>{0, 6, 7, 0}));
    // Placing on the point already in the tunnel extends it by the next one: 501 adds 502, then
    // 502 adds 503.
    PlaceTunnel(f->tools, r, f->shortNames, 501);
    PlaceTunnel(f->tools, r, f->shortNames, 502);
    EXPECT_EQ(Sceneries(r, 499, 504), (std::vector<int>{0, 6, 7, 7, 7, 0}));
    // Clearing 501 would leave the portal at 500 with no tunnel behind it, so this is refused.
    ExpectUnchanged(
        *f, 1, [&] { ShortenTunnel(f->tools, r, f->shortNames, 501); },
        "the point after the portal");
    // Shortening at the portal moves it on: 500 is cleared and 501 becomes the new portal.
    ShortenTunnel(f->tools, r, f->shortNames, 500);
    EXPECT_EQ(Sceneries(r, 499, 504), (std::vector<int>{0, 0, 6, 7, 7, 0}));
    for (int p = 503; p <= 505; ++p) PlaceTunnel(f->tools, r, f->shortNames, p);
    // The tunnel now covers 501 .. 506. Clearing 503 leaves 501 and 502 as one tunnel and makes
    // 504 the portal of another that ends at 506.
    ShortenTunnel(f->tools, r, f->shortNames, 503);  // splits it
    EXPECT_EQ(Sceneries(r, 500, 507), (std::vector<int>{0, 6, 7, 0, 6, 7, 7, 0}));
    EXPECT_EQ(f->Beeps(), 1);

    auto g = MakeFixture();
    LayOwnRoute(*g);
    PlaceTunnel(g->tools, g->route, g->shortNames, 600);
    // A tunnel of two points disappears whole, since the remaining point could not be both portal
    // and tunnel.
    ShortenTunnel(g->tools, g->route, g->shortNames, 600);
    EXPECT_EQ(Sceneries(g->route, 599, 602), (std::vector<int>{0, 0, 0, 0}));
    // A tunnel at 700 would take 700 and 701 and so touch the bridge at 702.
    g->route[702].scenery = bridge;
    ExpectUnchanged(
        *g, 1, [&] { PlaceTunnel(g->tools, g->route, g->shortNames, 700); },
        "bridge two points on");
}

TEST(Bridges, ReplaceTreesButKeepAwayFromTunnelsAndCrossings) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    Route& r = f->route;
    r[500].scenery = treesBoth;
    r[500].terrain = 55;
    r[499].terrain = 37;
    PlaceBridge(f->tools, r, f->shortNames, 500);
    PlaceBridge(f->tools, r, f->shortNames, 500);
    EXPECT_EQ(r[500].scenery, bridge);
    EXPECT_EQ(r[500].terrain, 0);
    // The bridge flattens the point before it as well as its own, although that point carries no
    // bridge.
    EXPECT_EQ(r[499].terrain, 0);
    r[599].scenery = tunnel;
    r[699].scenery = levelCrossing;
    f->Normalize();
    ExpectUnchanged(
        *f, 1, [&] { PlaceBridge(f->tools, r, f->shortNames, 600); }, "after tunnel");
    ExpectUnchanged(
        *f, 1, [&] { PlaceBridge(f->tools, r, f->shortNames, 700); }, "after crossing");
    ExpectUnchanged(
        *f, 1, [&] { RemoveBridge(f->tools, r, f->shortNames, 501); }, "no bridge");
    RemoveBridge(f->tools, r, f->shortNames, 500);
    EXPECT_EQ(r[500].scenery, sceneryNone);
}

TEST(LevelCrossings, OnlyUpTo160KmhAndAwayFromPlatforms) {
    auto f = MakeFixture();
    LayOwnRoute(*f);
    Route& r = f->route;
    PlaceHalt(f->tools, r, f->shortNames, 800);  // platform on 795 .. 799
    r[600].lineSpeed = 200;
    r[701].scenery = tunnelPortal;
    f->Normalize();
    PlaceLevelCrossing(f->tools, r, f->shortNames, 500);
    EXPECT_EQ(r[500].scenery, levelCrossing);
    // In order: line speed above 160, a portal on the next point, a platform, the halt itself, and
    // a crossing on the point before.
    for (int p : {600, 700, 799, 800, 501})
        ExpectUnchanged(
            *f, 1, [&] { PlaceLevelCrossing(f->tools, r, f->shortNames, p); },
            "at " + std::to_string(p));
    // The point right behind the halt is free, as the platform lies before the halt.
    PlaceLevelCrossing(f->tools, r, f->shortNames, 801);
    EXPECT_EQ(r[801].scenery, levelCrossing);
    ExpectUnchanged(
        *f, 1, [&] { RemoveLevelCrossing(f->tools, r, f->shortNames, 502); }, "no crossing");
    RemoveLevelCrossing(f->tools, r, f->shortNames, 500);
    EXPECT_EQ(r[500].scenery, sceneryNone);
}

}  // namespace
