// The editing loop. The view and the editing keys are not part of the program yet: editing
// ends at once, with what the end of editing does (the name of an own new route, the
// consistency pass).
#include "editor/edit_route.h"

void EditRoute(const EditTools& tools, EditorScreen& screen, RouteSet& set,
               EditorViewRows& /*rows*/, std::int16_t& /*selection*/, double /*aspectRatio*/) {
    if (set.name == "Neue Strecke") AskRouteName(tools.machine, screen, set.name);
    NormalizeRoute(tools, set.route, set.shortNames, true);
}
