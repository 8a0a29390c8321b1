// The text-mode dialogues for what the plan view cannot edit: the route name, the long and
// short name of a section, and the start station's course and the route's lowest height; and
// the clearing of all names before every main-menu page.
//
// Each dialogue leaves graphics, asks on the text console with line input, and starts graphics
// again with the editor's graphics state.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"

class Machine;

// What the graphics start found, kept for the next start.
struct EditorScreen {
    std::int16_t graphicsRegistered = 0;
    std::int16_t screenMaxX = 0, screenMaxY = 0;
    double aspectRatio = 0;
};

// The route name; Enter alone keeps the old one, a longer entry keeps its first 79 characters.
void AskRouteName(Machine& machine, EditorScreen& screen, RouteName& routeName);

// The long (20) and short (3) name of the section of `point` (section 1 up to point 20, the
// start station's). Enter alone keeps a name, an entry starting with a blank empties it.
void AskSectionNames(Machine& machine, EditorScreen& screen, SectionNames& sectionNames,
                     SectionShortNames& sectionShortNames, std::int16_t point);

// The start station's compass course (0 .. 359.99 degrees, 360 and above north again as 0)
// and the lowest height of the route (0 .. 1999 m), stored in point 2040. An entry that is not a
// number asks again; Enter alone stores 0.
void AskCourseAndHeight(Machine& machine, EditorScreen& screen, Route& route);

// The route name and all section names and short names empty.
void ClearRouteNames(RouteName& routeName, SectionNames& sectionNames,
                     SectionShortNames& sectionShortNames);
