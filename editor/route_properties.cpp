// The dialogues of the route name, the section names, and the course and height.
#include "editor/route_properties.h"

#include "common/graphics_start.h"
#include "platform/machine.h"

namespace {

// Line input on this console always yields a line (a closed window ends the program), so the
// name questions are asked once; only a number that cannot be read asks again.

// Reads a name of capacity N: Enter alone keeps `old`, an entry starting with a blank (below
// "!") empties the name, any other entry replaces it, cut to N characters.
template <int N>
void ReadName(Console& console, Text<N>& name, bool blankClears) {
    const Text<N> old = name;
    name = Text<N>(console.ReadLn(N));
    if (name.Empty())
        name = old;
    else if (blankClears && name[0] < '!')
        name = Text<N>();
}

// Asks one section name: the current one and the help lines, or the plain question when the
// name is empty; the ruler over the input columns; the entry.
constexpr auto keepNameText = "[Enter] ohne (neuen) Eintrag übernimmt obigen (alten) Namen."_cp;
constexpr auto clearNameText = "Leerzeichen am Anfang löscht den Eintrag"_cp;

template <int N>
void AskSectionName(Console& console, Text<N>& name, std::string_view newQuestion,
                    std::string_view firstQuestion, std::string_view ruler) {
    if (!name.Empty()) {
        console.WriteLn(name.View());
        console.WriteLn();
        console.WriteLn(newQuestion);
        console.WriteLn(keepNameText);
        console.WriteLn(clearNameText);
    } else {
        console.WriteLn(firstQuestion);
    }
    console.WriteLn(ruler);
    console.Write("Eingabe :");
    ReadName(console, name, true);
}

// Asks for a number until one is read: the screen is drawn anew before every attempt with the
// value as it stands (0 after an entry that was no number).
template <typename Draw>
double AskNumber(Console& console, double value, Draw draw) {
    bool ok = false;
    do {
        console.ClrScr();
        draw(value);
        value = console.ReadReal(ok);
    } while (!ok);
    return value;
}

void RestartGraphics(Machine& machine, EditorScreen& screen) {
    StartGraphics(machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                  screen.aspectRatio);
}

}  // namespace

void AskRouteName(Machine& machine, EditorScreen& screen, RouteName& routeName) {
    Console& console = machine.console;
    LeaveGraphics(machine);
    console.ClrScr();
    console.WriteLn(routeName.View());
    console.WriteLn();
    console.WriteLn("neuer Name/Bezeichnung der Strecke ? (max. 79 Zeichen)");
    console.WriteLn("[Enter] übernimmt obigen (alten) Namen."_cp);
    ReadName(console, routeName, false);
    RestartGraphics(machine, screen);
}

void AskSectionNames(Machine& machine, EditorScreen& screen, SectionNames& sectionNames,
                     SectionShortNames& sectionShortNames, std::int16_t point) {
    Console& console = machine.console;
    const int k = point < 21 ? 1 : point / 10;
    LeaveGraphics(machine);
    console.ClrScr();
    AskSectionName(console, sectionNames[k],
                   "neuer Name/Bezeichnung des Streckenabschnitts ? (max. 20 Zeichen)",
                   "Name/Bezeichnung des Streckenabschnitts ? (max. 20 Zeichen)",
                   "         |<-  20 Zeichen  ->|");
    console.WriteLn();
    AskSectionName(console, sectionShortNames[k],
                   "neue Kurzbezeichnung des Streckenabschnitts ? (max. 3 Zeichen)",
                   "Kurzbezeichnung des Streckenabschnitts ? (max. 3 Zeichen)", "         |=|");
    RestartGraphics(machine, screen);
}

void AskCourseAndHeight(Machine& machine, EditorScreen& screen, Route& route) {
    Console& console = machine.console;
    RoutePoint& wide = route[routePoints];
    LeaveGraphics(machine);

    double course = AskNumber(console, wide.arrivalTime, [&](double value) {
        console.Write("Kompass-Kurs (Startbahnhof) : ");
        console.WriteLn(StrReal(value, 3, 0).View());
        console.WriteLn();
        console.WriteLn("(0 = Nord ... 90 = Ost ... 180 = Süd ... 270 = West ... 360 = Nord)"_cp);
        console.WriteLn();
        console.Write("Neue Richtung (0..360) ");
    });
    if (course < 0 || course > 359.99) course = 0;
    wide.arrivalTime = static_cast<float>(course);

    double height = AskNumber(console, wide.departureTime, [&](double value) {
        console.Write("Höhe des niedrigsten Streckenpunktes : "_cp);
        console.Write(StrReal(value, 5, 0).View());
        console.WriteLn(" m");
        console.WriteLn();
        console.Write("Neue Höhe (0..1999 m) "_cp);
    });
    if (height < 0) height = 0;
    if (height > 1999) height = 1999;
    wide.departureTime = static_cast<float>(height);

    RestartGraphics(machine, screen);
}

void ClearRouteNames(RouteName& routeName, SectionNames& sectionNames,
                     SectionShortNames& sectionShortNames) {
    routeName = RouteName();
    sectionNames.fill(Text<20>());
    sectionShortNames.fill(Text<3>());
}
