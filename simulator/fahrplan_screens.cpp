// The train-data and timetable screens shown after the timetable calculation (text mode).
#include "simulator/fahrplan_screens.h"

#include <cmath>

#include "common/keys.h"
#include "platform/numbers.h"

namespace {

// Writes the train data and the timetable as text to the console, leaving the train and the route
// unchanged. ShowTrainData clears the screen, while ShowFahrplan writes below what is there, so
// the train data has to come first if both are to be seen. ShowFahrplan walks along the route to
// the end station and builds one row per listed station.
constexpr std::string_view bar = "\xB3";  // vertical line, code page 437

// A time of day as hours and minutes, each in 2 columns ("14: 5").
TextExpr HoursMinutes(double t) {
    // Seconds are cut off: 50700 s gives 14 hours and a rest of 300 s, so 5 minutes.
    const std::int32_t seconds = Trunc(t);
    return StrInt(seconds / 3600, 2) + ":"_cp + StrInt(seconds % 3600 / 60, 2);
}

// A text right-aligned in `width` columns; a longer one in full.
TextExpr RightAligned(std::string_view text, int width) {
    TextExpr t;
    for (int n = static_cast<int>(text.size()); n < width; ++n) t += ' ';
    t += text;
    return t;
}

// km, name of the station whose stop record follows point p by 3 points.
TextExpr KmAndName(const Route& route, int p) {
    // Twenty points make a kilometre, with zero at point 17: point 57 gives 2.00.
    return bar + StrReal((p - 17) / 20.0, 5, 2) + bar + RightAligned(route[p].boardText, 5);
}

}  // namespace

TextExpr TrainLabel(const TrainData& train) {
    struct Label {
        std::string_view text;
        int width;
    };
    static constexpr Label labels[] = {{"ICE ", 3}, {"IC ", 3}, {"IC ", 3}, {"IR ", 4},
                                       {"RE ", 4},  {"SE ", 4}, {"RB ", 4}, {"S ", 4},
                                       {"Sg ", 5},  {"Gag ", 5}};
    // A category beyond the table gets no label, just the number in 5 columns.
    const Label label = train.category < 10 ? labels[train.category] : Label{"", 5};
    return TextExpr(label.text) + StrInt(train.trainNumber, label.width);
}

void ShowTrainData(Machine& machine, const TrainData& train) {
    Console& console = machine.console;
    console.ClrScr();
    console.WriteLn("ZUGDATEN :"_cp);
    console.WriteLn(TrainLabel(train));
    // The mass is held in kg and shown in whole tonnes, the rest cut off.
    console.WriteLn(Cp437<22>("Zuggewicht  (t)     : ") + StrInt(Trunc(train.mass / 1000), 4));
    console.WriteLn(Cp437<22>("Höchstgeschw.(km/h) : ") + StrInt(train.maxSpeed, 4));
    console.WriteLn(Cp437<22>("Zuglänge (m)        : ") + StrReal(train.length, 4, 0));
}

void ShowFahrplan(Machine& machine, const Route& route) {
    Console& console = machine.console;
    console.WriteLn();
    console.WriteLn("FAHRPLAN :"_cp);
    console.WriteLn("+-----+-----+-----+-------+"_cp);
    console.WriteLn(bar + " km  "_cp + bar + " BF  " + bar + " an  " + bar + "  ab   " + bar);
    console.WriteLn("+=====+=====+=====+=======+"_cp);

    int p = 3;
    // The bound is tested first, so a route without an end station is never read past its last
    // point.
    for (; p + 3 <= routePoints && route[p + 3].stationKind != endStation; ++p) {
        const RoutePoint& stop = route[p + 3];
        if (stop.station && stop.stationKind != passingStation) {
            TextExpr row = KmAndName(route, p);
            // The start station and stations passed without a stop have no arrival.
            if (stop.stationKind == startStation || !stop.stopHere)
                row += bar + "  -  "_cp;
            else
                row += bar + HoursMinutes(stop.arrivalTime);
            // A station without a stop shows the planned time of point p in brackets.
            if (stop.stopHere)
                row += bar + " "_cp + HoursMinutes(stop.departureTime) + " ";
            else
                row += bar + "("_cp + HoursMinutes(route[p].planTime) + ")";
            console.WriteLn(row + bar);
        }
        // Clearing puts the cursor back at the top, so the pause comes once per full screen.
        if (console.WhereY() > 20) {
            console.WriteLn();
            PromptContinueText(machine);
            console.ClrScr();
        }
    }
    if (p + 3 > routePoints) return;  // no END station
    console.WriteLn(KmAndName(route, p) + bar + HoursMinutes(route[p + 3].arrivalTime) + bar +
                    "   -   " + bar);
    console.WriteLn("+=====+=====+=====+=======+"_cp);
}
