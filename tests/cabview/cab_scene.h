// A cab view on the headless backend for the tests: a route of straight, level double track,
// a locomotive, the view's tables and the inputs of one pass, drawn as the driving loop draws.
#pragma once

#include <cstdint>
#include <string>

#include "cabview/cab_geometry.h"
#include "cabview/scenery_bytes.h"
#include "common/route.h"
#include "common/route_names.h"
#include "driving/loco.h"
#include "platform/headless/headless_backend.h"

struct CabScene {
    CabScene();

    // Both main tracks at every point (+2 m and -2 m), 120 km/h, turnouts 40 km/h, the train
    // on main track 1, terrain level 1 on both sides.
    static void LayDoubleTrack(Route& route);

    // The geometry twice, the view's viewport cleared, the view drawn and the page shown.
    void Draw();
    // Palette index at (x, y) of the view (viewport coordinates).
    int At(int x, int y) const;
    // Pixels of a colour in the view, or in the rectangle given.
    int Count(int colour, int x1 = 0, int y1 = 0, int x2 = cabViewWidth, int y2 = 145) const;
    // The view as a PNG picture.
    std::string Png(int scale = 1) const;
    // Texts drawn in the last Draw, as "text" entries with colour.
    int TextsDrawn(const std::string& text, int colour) const;

    HeadlessRig rig;
    Graphics& graphics;
    Route route;
    Loco loco;
    CabViewTables tables;
    SceneryBytes scenery{};
    RandomGenerator random;
    int head = 100;
    double position = 5010;
    double aspect = 0.775;
    int level = 9;
    bool blink = false;
    bool electrified = true;
    std::uint8_t system = signalsHV;
    double weather = 1.0;
    bool altProjection = false;

private:
    std::size_t firstText = 0;
};
