// The drive: the start of the driving screen, the driving loop with its fixed order of steps
// per pass and the page discipline, and what follows the drive.
#pragma once

#include "driving/drive_state.h"
#include "simulator/simulator.h"

// The whole drive of a main cycle: StartDrive, passes until `endFlag`, then EndDrive.
void RunDrive(Simulator& sim);

// Graphics again, the palette at the brightness of the time of day, the fixed parts of the
// driving screen on both pages, and the clocks, pages and keyboard of the drive's start.
void StartDrive(Simulator& sim);

// One pass of the driving loop: the steps in their order, drawing on the page to draw.
void DrivePass(Simulator& sim);

// After the drive: silence, the last kilometre, page 0 shown, evaluation and diagrams.
void EndDrive(Simulator& sim);
