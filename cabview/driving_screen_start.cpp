// The fixed parts of the driving screen, drawn on both pages at the drive's start.
#include "cabview/driving_screen_start.h"

#include "cabview/fahrplan_panel.h"
#include "common/pages.h"
#include "platform/graphics.h"

void DrawDrivingScreenStart(Graphics& g, DialTables& tables, const Loco& loco,
                            const TrainData& train, const Route& route, double aspectRatio) {
    const int maxX = g.MaxX(), maxY = g.MaxY();
    for (int page = 0; page <= 1; ++page) SelectPageAndClear(g, page, 0, 0, maxX, maxY, 0);
    for (int page = 0; page <= 1; ++page) {
        // The panel area does not start at the origin, so this only selects it.
        SelectPageAndClear(g, page, (maxX / 3) * 2, maxY / 2 - 2, maxX, maxY, 0);
        DrawCabFahrplanHeader(g, loco, train);
        SelectCabFahrplanList(g);
        DrawCabFahrplanList(g, route, 6);  // the list begins at point 6 at the drive start
    }
    for (int page = 0; page <= 1; ++page) {
        SelectPageAndClear(g, page, 0, maxY / 2, (maxX / 3) * 2, maxY, 0);
        DrawInstrumentDials(g, tables, loco, aspectRatio);
    }
    g.SetActivePage(0);
}
