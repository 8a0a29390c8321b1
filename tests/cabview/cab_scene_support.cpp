// The cab view scene of the tests.
#include "cabview/cab_view.h"
#include "common/graphics_start.h"
#include "tests/cabview/cab_scene.h"
#include "tests/support/png_golden.h"

// Sets up a headless screen, a locomotive, scenery and a level double track, and redraws the cab
// view from them on request. Tests change the public fields between construction and Draw, which
// computes the row tables afresh and leaves them readable afterwards. The fixed random seed makes
// scenery and pictures repeatable. The pixel queries read page 0, the page that Draw paints.
CabScene::CabScene() : graphics(rig.machine.graphics) {
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double screenAspect = 0;
    StartGraphics(rig.machine, registered, maxX, maxY, screenAspect);
    aspect = screenAspect;
    loco.cabViewX = 64;
    loco.eyeHeight = 3.45;
    loco.eyeLateral = 0.6;
    random.Seed(1234);
    MakeSceneryBytes(scenery, random);
    LayDoubleTrack(route);
}

void CabScene::LayDoubleTrack(Route& route) {
    // Points count from 1. Only the fields below are written, so signals or boards already laid on
    // the route stay.
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        p.trackPresent = {true, true, false, false};
        p.trackOffset = {2, -2, 0, 0};
        p.lineSpeed = 120;
        p.turnoutSpeed = 40;
        p.trackSpeed = 120;
        p.trackUsed = 0;
        p.terrain = 11;
    }
}

void CabScene::Draw() {
    // The second run is needed because a side point can be computed from a rail that the same run
    // fills in only later.
    for (int run = 0; run < 2; ++run) {
        ComputeCabRowFactors(tables.rowFactors, position, aspect, head, altProjection);
        ComputeCabRowOffsets(route, tables.rowFactors, tables.lateralOffsets,
                             tables.verticalOffsets, head);
        ComputeCabRowGeometry(route, tables.rowGeometry, tables.rowFactors, tables.lateralOffsets,
                              tables.verticalOffsets, loco, CabLayoutOf(loco), head);
    }
    SetAllColourLevels(rig.machine, static_cast<std::int16_t>(level));
    graphics.SetActivePage(0);
    graphics.SetVisualPage(0);
    graphics.SetViewPort(loco.cabViewX, 0, loco.cabViewX + cabViewWidth, 145, true);
    graphics.SetFillStyle(FillStyle::Solid, 12);
    graphics.Bar(0, 0, cabViewWidth, 145);
    // The backend keeps the texts of earlier draws, so the count for this one has to start here.
    firstText = rig.backend.texts.size();
    DrawCabView(graphics, route, tables.rowGeometry, tables.rowFactors, scenery, head, level, blink,
                electrified, system, weather, random);
    rig.machine.Present();
}

int CabScene::At(int x, int y) const {
    return graphics.Page(0).At(loco.cabViewX + x, y);
}

int CabScene::Count(int colour, int x1, int y1, int x2, int y2) const {
    int n = 0;
    // Both far edges are included.
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += At(x, y) == colour;
    return n;
}

std::string CabScene::Png(int scale) const {
    return EncodePagePng(graphics, 0, loco.cabViewX, 0, loco.cabViewX + cabViewWidth, 145, scale);
}

int CabScene::TextsDrawn(const std::string& text, int colour) const {
    int n = 0;
    for (std::size_t i = firstText; i < rig.backend.texts.size(); ++i)
        n += rig.backend.texts[i].text == text && rig.backend.texts[i].colour == colour;
    return n;
}
