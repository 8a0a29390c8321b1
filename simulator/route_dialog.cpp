// The simulator's route dialog and the loader of the chosen slot.
#include "simulator/route_dialog.h"

#include <string>
#include <string_view>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "common/time_text.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "routefiles/route_dialogs.h"
#include "routefiles/route_files.h"

namespace {

// These texts are named constants because the page built in ChooseAndLoadRoute takes views of
// them, so the characters must outlive that page.
constexpr auto escNotReadyText = Cp437<40>("Zurück zu DOS (Quit)");
constexpr auto escSlotsText = Cp437<40>("Zurück zu DOS (Quit - nichts laden) ?");
constexpr auto absentSlotText = Cp437<20>("- nicht vorhanden -");
constexpr std::string_view driveKeyText = "(Leertaste) Laufwerk wechseln";
constexpr std::string_view readFailureText = "LESEFEHLER";

// Loads the four files of the slot the simulator reads, each failure shown by the one text;
// a route it cannot drive counts as unreadable. True when all worked.
bool LoadSlot(Machine& machine, const std::string& directory, char slot, RouteSet& set) {
    Graphics& g = machine.graphics;
    ShowSlotTransfer(machine, "Laden von ", directory, currentSignature, slot);
    // Uses the same signature as the page in ChooseAndLoadRoute, so the files opened belong to the
    // version the dialog was set up with.
    const auto path = [&](std::string_view extension) {
        return RouteFilePath(directory, currentSignature, slot, extension);
    };
    bool loaded = true;
    // A failure doesn't end the load: the remaining files are still read into the caller's set, so
    // after a false result the set may mix new and earlier data.
    const auto fail = [&] {
        g.OutTextXY(320, 325, readFailureText);
        loaded = false;
    };
    if (!ReadRouteNameFile(path(nameExtension), set.name)) fail();
    if (!ReadSectionNamesFile(path(sectionNamesExtension), set.sectionNames)) fail();
    const RouteProgress progress = [&](int step) { PlotProgress(machine, step, 345, 15); };
    const bool pointsRead = ReadRoutePointsFile(path(pointsExtension), set.route, progress);
    if (!pointsRead) fail();
    if (!ReadAttributesFile(path(attributesExtension), set.attributes)) fail();
    // Runs only after all four reads succeeded, so a partly read route is never judged. A refusal
    // goes through fail() and clears the result like a read error.
    if (pointsRead && loaded && !RouteDrivable(set.route)) fail();
    return loaded;
}

}  // namespace

bool RouteDrivable(const Route& route) {
    if (route[startStationPoint].stationKind != startStation) return false;
    // An END station index of 0 means that none was found.
    if (route.EndStation() == 0) return false;
    for (int i = 1; i <= routePoints; ++i) {
        const RoutePoint& p = route[i];
        if (p.trackUsed > 3) return false;
        // The distance is checked only where a distant signal stands. The last condition keeps the
        // point it leads to inside the route: at point routePoints - 5 a distance of 5 passes and
        // 6 is refused.
        if (p.distantSignal && (p.distantDistance < 1 || p.distantDistance > 28 ||
                                i + p.distantDistance > routePoints))
            return false;
    }
    return true;
}

RouteDialogResult ChooseAndLoadRoute(Machine& machine, RouteSet& set) {
    static const SlotDialogPage::Line driveLines[] = {{40, "Laufwerk nicht bereit"}};
    const SlotDialogPage page{.title = "STRECKE LADEN  von  ",
                              .signature = currentSignature,
                              .slots = letterSlots,
                              .freeBytesNeeded = 0,
                              .driveLines = driveLines,
                              .driveKeyText = driveKeyText,
                              .driveEscText = escNotReadyText.View(),
                              .keysLabel = "Tasten :",
                              .slotsEscText = escSlotsText.View(),
                              .presentColour = colourGreen,
                              .absentText = absentSlotText.View(),
                              .absentColour = colourRed};
    // The dialog calls back with the directory and slot chosen, and LoadSlot fills the caller's
    // set in place through the captured reference. A false result from the dialog becomes Quit,
    // which ends the route loop in ChooseRoute.
    const bool loaded = RunSlotDialog(machine, page, [&](const std::string& directory, char slot) {
        return LoadSlot(machine, directory, slot, set);
    });
    return loaded ? RouteDialogResult::Loaded : RouteDialogResult::Quit;
}
