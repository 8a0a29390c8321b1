// The printed route-book timetable (BUCHFAHRPLAN): its bytes and the printout.
#include "simulator/buchfahrplan.h"

#include <array>

#include "common/keys.h"
#include "common/time_text.h"
#include "platform/numbers.h"
#include "simulator/fahrplan_screens.h"

namespace {

// Code page 437 frame characters.
constexpr std::uint8_t horizontal = 196, topTee = 194, cross = 197, rightTee = 180, vertical = 179;
constexpr std::uint8_t formFeed = 12;
constexpr std::string_view lineEnd = "\r\n";
const std::string indent = "     ";
// The counter compared with this in BuchfahrplanBytes runs two ahead of the lines really printed
// on the page. One pass can add two lines, so a full page closes at 61 or 62 printed lines.
constexpr int pageLines = 62;

// A text from a file with every control byte printed as a blank, padded or cut to `width`
// (width 0: as it is).
std::string Printable(std::string_view text, int width = 0) {
    std::string out(text.substr(0, width > 0 ? width : text.size()));
    // Where char is signed, a code page 437 letter such as 0x94 is negative and would count as a
    // control byte without the cast. A line feed or form feed left inside a name would break the
    // row and upset the line count.
    for (char& c : out)
        if (static_cast<std::uint8_t>(c) < 32 || c == 127) c = ' ';
    if (width > 0) out.resize(width, ' ');
    return out;
}

// Appends to a string it only refers to, so that string must outlive the Book. Line and Columns
// end their line themselves, Chars and Byte do not. Lines are not counted here; the caller does
// that.
class Book {
public:
    explicit Book(std::string& out) : out(out) {}

    void Line(std::string_view text) {
        out += text;
        out += lineEnd;
    }
    void Chars(std::uint8_t c, int n) { PrintChars(out, c, static_cast<std::int16_t>(n)); }
    void Byte(std::uint8_t c) { out += static_cast<char>(c); }

    // Five blanks, then the five columns (5, 4, 25, 5 and 7 wide) filled with `fills` and
    // separated by `joints`.
    void Columns(const std::array<std::uint8_t, 5>& fills,
                 const std::array<std::uint8_t, 4>& joints) {
        // The bars in HeadRow and TableRow must stand at these widths, or they miss the joints of
        // the frame. A full line is 5 + 46 + 4 = 55 characters.
        static constexpr int widths[5] = {5, 4, 25, 5, 7};
        out += indent;
        for (int column = 0; column < 5; ++column) {
            if (column > 0) Byte(joints[column - 1]);
            Chars(fills[column], widths[column]);
        }
        out += lineEnd;
    }
    void Frame(std::uint8_t joint) {
        Columns({horizontal, horizontal, horizontal, horizontal, horizontal},
                {joint, joint, joint, joint});
    }
    // The rule crosses the km and speed columns only; the right tee closes it, and the station and
    // time columns run on unbroken.
    void SpeedSeparator() {
        Columns({horizontal, horizontal, ' ', ' ', ' '}, {cross, rightTee, vertical, vertical});
    }
    void HeadRow() {
        const char bar = static_cast<char>(vertical);
        Line(std::string("     km.  ") + bar + "Vmax" + bar + "BF. / Betr.stelle        " + bar +
             "Ank. " + bar + " Abf.");
    }
    void TableHead() {
        Frame(topTee);
        HeadRow();
        Frame(cross);
    }

private:
    std::string& out;
};

// One table row for point c: km, speed when it changes, and the stop, signal or empty columns.
std::string TableRow(const Route& route, const SectionNames& sectionNames, int c, bool firstRow) {
    const std::string bar(1, static_cast<char>(vertical));
    std::string row(indent);
    // Point 17 is km 0 and twenty points make a kilometre: c = 57 prints 2.00, and the first point
    // looked at, c = 15, prints -0.10.
    row += StrReal((c - 17) / 20.0, 5, 2).View();
    row += bar;
    const RoutePoint& point = route[c];
    if (point.lineSpeed != route[c - 1].lineSpeed || firstRow)
        row += std::string(StrInt(point.lineSpeed, 3).View()) + " ";
    else
        row += "    ";
    row += bar;
    // The stop is looked up three points ahead, while km, board text and section name come from
    // point c. A stop at point 60 is thus printed from c = 57, with km 2.00 and section 5.
    const RoutePoint& stop = route[c + 3];
    if (stop.IsStop()) {
        row += Printable(point.boardText, 5);
        const int section = c / 10;
        row += Printable(section < sectionCount ? sectionNames[section].View() : "", 20);
        row += bar;
        // There is no arrival at the start station or at a station passed without stopping. The
        // latter still shows its departure time below, in brackets.
        if (stop.stationKind == startStation || !stop.stopHere)
            row += "  -  ";
        else
            row += HoursMinutes(stop.arrivalTime).View();
        row += bar;
        if (stop.stationKind == endStation)
            row += "   -   ";
        else if (stop.stopHere)
            row += " " + HoursMinutes(stop.departureTime) + " ";
        else
            row += "(" + HoursMinutes(stop.departureTime) + ")";
        return row;
    }
    if (point.mainSignal) {
        bool siding = false;
        // The turnout speed is printed only if track C or D exists at one of the 16 points after
        // the signal, which is 800 m at 50 m per point.
        for (int j = c + 1; j <= c + 16; ++j)
            siding = siding || route[j].trackPresent[trackC] || route[j].trackPresent[trackD];
        row += "                Sig.";
        row += siding ? std::string(StrInt(point.turnoutSpeed, 3).View()) : std::string("   ");
        row += "  ";
    } else {
        row += std::string(25, ' ');
    }
    return row + bar + std::string(5, ' ') + bar + std::string(7, ' ');
}

}  // namespace

void PrintChars(std::string& out, std::uint8_t character, std::int16_t n) {
    if (n > 0) out.append(static_cast<std::size_t>(n), static_cast<char>(character));
}

// Writes the heading data, then walks the route once and lets TableRow turn each point with a
// stop, signal or speed change into a line. Nothing is sent here; PrintBuchfahrplan does that with
// the finished string.
std::string BuchfahrplanBytes(const RouteSet& set, const Loco& loco, const TrainData& train) {
    const Route& route = set.route;
    const SectionNames& sectionNames = set.sectionNames;
    std::string out;
    Book book(out);
    const std::string nameLine = Printable(RouteName(indent + set.name).View());
    const std::string label(TrainLabel(train).View());

    book.Line(indent + std::string(StrReal(loco.unitCount, 0, 0).View()) + "x TFZ Baureihe " +
              Printable(loco.seriesName));
    book.Line("");
    book.Line("     ZUGDATEN :");
    book.Line(indent + label);
    // The mass is in kg and the tonnes are cut, not rounded: 459900 prints as 459.
    book.Line(Cp437<27>("     Zuggewicht  (t)     : ") + StrInt(Trunc(train.mass / 1000), 4));
    book.Line(Cp437<27>("     Höchstgeschw.(km/h) : ") + StrInt(train.maxSpeed, 4));
    book.Line(Cp437<27>("     Zuglänge (m)        : ") + StrReal(train.length, 4, 0));
    book.Line("");
    book.Line("     STRECKE : ");
    book.Line(nameLine);
    book.Line("");
    book.Line(set.attributes.electrified ? "     Strecke ist elektrifiziert."
                                         : "     Strecke ist nicht elektrifiziert.");
    book.Line(std::string("     Installiertes Signalsystem : ") +
              std::string(SignalSystemName(set.attributes.signalSystem)));
    book.Line("");
    book.Line("     BUCHFAHRPLAN :");
    book.TableHead();

    // Eighteen lines are out by now, fifteen of heading and three of table head; the count starts
    // two higher, as it does with 7 after the five lines of a continuation head.
    int lines = 20;
    bool firstRow = true;
    // The bound keeps the look-ahead to c + 3 inside the route when no end station stops the loop
    // earlier.
    for (int c = 15; c + 3 <= routePoints; ++c) {
        const RoutePoint& point = route[c];
        if (route[c + 3].IsStop() || point.lineSpeed != route[c - 1].lineSpeed ||
            point.mainSignal) {
            book.Line(TableRow(route, sectionNames, c, firstRow));
            ++lines;
            firstRow = false;
        }
        // The rule goes below the last point of the old speed; the next point then prints a row
        // with the new one. Before the first row of a page there is nothing to separate.
        if (point.lineSpeed != route[c + 1].lineSpeed && !firstRow) {
            book.SpeedSeparator();
            ++lines;
        }
        if (lines > pageLines) {
            book.Byte(formFeed);
            book.Line("     BUCHFAHRPLAN -Forts.-:" + indent + label);
            book.Line(nameLine);
            book.TableHead();
            lines = 7;
            // Makes the first row of the new page repeat the speed even if it has not changed.
            firstRow = true;
        }
        if (route[c + 3].stationKind == endStation) break;
    }
    book.Byte(formFeed);
    return out;
}

void PrintBuchfahrplan(Machine& machine, const RouteSet& set, const Loco& loco,
                       const TrainData& train) {
    if (!WaitForPrinter(machine)) return;
    const std::string bytes = BuchfahrplanBytes(set, loco, train);
    // Line by line, so that a printer going off line ends the printout at the failed write.
    std::size_t from = 0;
    while (from < bytes.size()) {
        // Each piece includes its line feed or form feed, so CR and LF go out together. Stepping
        // past the found character also makes every round advance.
        std::size_t to = bytes.find_first_of("\n\f", from);
        to = to == std::string::npos ? bytes.size() : to + 1;
        if (!machine.PrinterWrite(std::string_view(bytes).substr(from, to - from))) return;
        from = to;
    }
}
