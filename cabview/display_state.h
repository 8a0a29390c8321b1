// The driving screen's state: the two pages, the daylight, the scenery, the dial tables and
// needles, the timetable panel's schedule and the cab view's row tables.
#pragma once

#include <cstdint>

#include "cabview/cab_geometry.h"
#include "cabview/daylight.h"
#include "cabview/fahrplan_panel.h"
#include "cabview/instruments.h"
#include "cabview/scenery_bytes.h"

struct DisplayState {
    std::int16_t drawPage = 0, shownPage = 0;  // the page drawn in a pass and the page shown
    Daylight daylight;
    SceneryBytes sceneryBytes{};
    DialTables dials;
    NeedleRecords needles;
    FahrplanPanelState panel;
    CabViewTables view;  // never reset: a track that is absent keeps its rails of earlier passes
};

// The cycle start of the display: fresh daylight, needles and panel schedule; the pages, the
// tables and the view rows stay.
inline void StartDisplayCycle(DisplayState& display) {
    display.daylight = Daylight{};
    display.needles = NeedleRecords{};
    display.panel = FahrplanPanelState{};
}
