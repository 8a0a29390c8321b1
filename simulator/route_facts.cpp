// The route facts screen: name, attributes, and one line per speed change, stop and junction
// signal by kilometre, paged by 20 lines, then the question whether to print the route book.
#include "simulator/route_facts.h"

#include <algorithm>

#include "common/keys.h"
#include "platform/numbers.h"

namespace {

constexpr int firstListedPoint = 5;
// A row needs point i + 3, so a route without an END station ends its list here.
constexpr int lastListedPoint = routePoints - 3;
// Rows more than this many points apart (2 km) are parted by an empty line.
constexpr int rowGapPoints = 40;
constexpr int linesPerPage = 20;
constexpr int nameColumn = 50;
constexpr int turnoutWindow = 15;  // points after a junction signal searched for tracks C, D

// A system without a name writes nothing: the empty line below then ends this line.
void WriteSignalSystem(Console& console, std::uint8_t signalSystem) {
    console.Write(Cp437<30>("Installiertes Signalsystem : ").View());
    if (!SignalSystemName(signalSystem).empty()) console.WriteLn(SignalSystemName(signalSystem));
}

bool TurnoutTrackWithin(const Route& route, int from, int count) {
    const int last = std::min(from + count, routePoints);
    for (int k = from; k <= last; ++k)
        if (route[k].trackPresent[trackC] || route[k].trackPresent[trackD]) return true;
    return false;
}

bool Listed(const Route& route, int i) {
    const RoutePoint& point = route[i];
    return point.lineSpeed != route[i - 1].lineSpeed || route[i + 3].station ||
           (point.mainSignal && point.speedIndicator) || route[i + 3].halt;
}

void WriteRow(Console& console, const Route& route, const SectionNames& sectionNames, int i) {
    const RoutePoint& point = route[i];
    console.Write("km ");
    console.Write(StrReal((i - 17) / 20.0, 5, 2).View());
    console.Write("  ");

    if (route[i + 3].IsStop())
        console.Write(point.boardText.View());
    else
        console.Write("     ");

    const bool speedChanges = point.lineSpeed != route[i - 1].lineSpeed;
    if (point.speedIndicator || speedChanges) {
        if (speedChanges) {
            console.Write(StrInt(point.lineSpeed, 3).View());
            console.Write(" km/h");
        } else {
            console.Write("        ");
        }
        if (point.mainSignal && point.speedIndicator &&
            TurnoutTrackWithin(route, i, turnoutWindow)) {
            console.Write("    Abzweig ");
            console.Write(StrInt(point.turnoutSpeed, 3).View());
            console.Write("km/h");
        }
    }

    console.GotoXY(nameColumn, console.WhereY());
    const Text<20>& sectionName = sectionNames[i / 10];
    if (!sectionName.Empty()) console.Write(sectionName.View());
    console.WriteLn();
}

}  // namespace

BuchfahrplanChoice ShowRouteFacts(Machine& machine, const RouteSet& set) {
    const Route& route = set.route;
    const SectionNames& sectionNames = set.sectionNames;
    Console& console = machine.console;
    console.ClrScr();
    int lineCount = 4;
    console.WriteLn(set.name.View());
    console.WriteLn();
    if (set.attributes.electrified)
        console.WriteLn("Strecke ist elektrifiziert.");
    else
        console.WriteLn("Strecke ist nicht elektrifiziert.");
    WriteSignalSystem(console, set.attributes.signalSystem);
    console.WriteLn();
    // Six header lines: the empty line below ends this one.
    console.Write(Cp437<40>("Strecken-Höchstgeschwindigkeiten :").View());
    console.WriteLn();

    int previousRow = firstListedPoint;  // km -0.6
    for (int i = firstListedPoint; i <= lastListedPoint; ++i) {
        if (Listed(route, i)) {
            if (i - previousRow > rowGapPoints) {
                console.WriteLn();
                ++lineCount;
            }
            ++lineCount;
            previousRow = i;
            WriteRow(console, route, sectionNames, i);
        }
        if (lineCount > linesPerPage) {
            console.WriteLn();
            PromptContinueText(machine);
            lineCount = 1;
            console.ClrScr();
        }
        if (route[i].stationKind == endStation) break;
    }

    console.WriteLn();
    console.Write("Buchfahrplan ausdrucken (nach allen Auswahlen) ");
    return AskYesNo(machine) ? BuchfahrplanChoice::Print : BuchfahrplanChoice::Skip;
}
