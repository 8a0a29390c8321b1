// The fix-up after loading or making a route: the line behind the END station, its exit signal,
// and the conversion of the signalling of routes of version 2.10.
#include <algorithm>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "editor/route_access.h"
#include "editor/route_operations.h"
#include "platform/machine.h"

using namespace editor_detail;

namespace {

constexpr int exitSignalPoint = 1993;

// Whether a main signal at p guards track: track C or D on any of p + 1 .. p + 6.
bool GuardsTrack(const Route& route, int p) {
    return AnyOf(p + 1, p + 6, [&](int k) { return CorD(route, k); });
}

// The conversion page: the question O or M, then every main signal removed that guards neither
// track nor a change of the track layout, with M new block signals at random. A signal that
// guards track stays: removing it would take the crossover behind it, such as a station's entry
// crossover, with it.
void ConvertOldSignalling(const EditTools& tools, Route& route,
                          const SectionShortNames& shortNames) {
    Machine& machine = tools.machine;
    Graphics& g = machine.graphics;
    ClearGraphicsScreen(machine);
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    g.OutTextXY(320, 10, Cp437<40>("KOLUMAR 2.10 - Strecke konvertieren:"));
    g.OutTextXY(320, 50, Cp437<60>("Taste [O] ... ohne Blocksignale auf freier Strecke"));
    g.OutTextXY(320, 80, Cp437<60>("Taste [M] ... mit automatischer Blocksignalaufstellung"));
    g.OutTextXY(320, 90,
                Cp437<70>("(hierbei können Signalstandorte entfallen oder verschoben werden)"));
    const bool withBlockSignals = ReadKeyFromSet(machine, KeySet("OM")) == 'M';

    DisableBeep(tools.beepOn);
    g.OutTextXY(320, 200, Cp437<20>("Konvertiere ..."));
    g.PutPixel(418, 220, 13);
    g.PutPixel(418, 225, 13);
    for (int i = 30; i <= 1990; ++i) {
        if (!GuardsTrack(route, i)) RemoveMainSignal(tools, route, shortNames, i);
        if (withBlockSignals && tools.random.Random() < 0.08)
            PlaceMainSignal(tools, route, shortNames, i);
        g.PutPixel(i / 5 + 20, 220 + i % 5, 15);
    }
    EnableBeep(tools.beepOn);
}

}  // namespace

void FinishRouteSetup(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                      std::uint8_t menuKey) {
    // A track in use above 3 (a run-time byte of the file, which the simulator refuses) becomes
    // main track 1, so that the route the editor saves can be driven.
    for (int i = 1; i <= routePoints; ++i)
        if (route[i].trackUsed > trackD) route[i].trackUsed = trackMain1;
    // The last END station; the line behind it (or behind 1990) is double track at 160 km/h.
    int endPoint = 1990;
    for (int i = routePoints; i >= 1; --i)
        if (route[i].stationKind == endStation) {
            endPoint = std::min(i, 1990);
            break;
        }
    for (int i = endPoint + 1; i <= routePoints; ++i) {
        route[i].lineSpeed = 160;
        SetTrack(route, i, trackMain1, 2);
        SetTrack(route, i, trackMain2, -2);
    }
    // An exit signal already standing there (every reload) is kept without a sound.
    if (!route[exitSignalPoint].mainSignal)
        PlaceMainSignal(tools, route, shortNames, exitSignalPoint);
    if (menuKey == '1') ConvertOldSignalling(tools, route, shortNames);
    NormalizeRoute(tools, route, shortNames, true);
}
