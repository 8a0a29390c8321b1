// The driving screen at the drive's start: the fixed parts of every area on both pages.
#pragma once

#include "cabview/instruments.h"

class Graphics;
class Route;
struct Loco;
struct TrainData;

// The fixed parts of the driving screen on both pages at the drive start: each page cleared,
// the timetable panel's header and its list from point 6, the dial faces; page 0 is then the
// page to draw. Fills the dial tables.
void DrawDrivingScreenStart(Graphics& graphics, DialTables& tables, const Loco& loco,
                            const TrainData& train, const Route& route, double aspectRatio);
