// Station names from random name parts, and the editor's help page.
#include <string_view>

#include "common/graphics_start.h"
#include "common/keys.h"
#include "generator/generator.h"
#include "platform/machine.h"

namespace {

// Prefixes and suffixes are drawn with the same namePartCount, so both tables need the same number
// of entries; each holds 53. The parts are CP437 bytes, one per letter, so an umlaut counts as one
// character when names are cut or measured.
constexpr NameParts prefixes = {
    Cp437<20>("Achter"),  Cp437<20>("Alt"),     Cp437<20>("Alten"),  Cp437<20>("Bären"),
    Cp437<20>("Blauen"),  Cp437<20>("Blanken"), Cp437<20>("Block"),  Cp437<20>("Breiten"),
    Cp437<20>("Cloppen"), Cp437<20>("Diep"),    Cp437<20>("Eich"),   Cp437<20>("Fern"),
    Cp437<20>("Frei"),    Cp437<20>("Freuden"), Cp437<20>("Gras"),   Cp437<20>("Groß"),
    Cp437<20>("Großen"),  Cp437<20>("Grün"),    Cp437<20>("Guten"),  Cp437<20>("Hoch"),
    Cp437<20>("Hohen"),   Cp437<20>("Immen"),   Cp437<20>("Kalten"), Cp437<20>("Klein"),
    Cp437<20>("Korn"),    Cp437<20>("Langen"),  Cp437<20>("Lauter"), Cp437<20>("Lichten"),
    Cp437<20>("Mein"),    Cp437<20>("Mitten"),  Cp437<20>("Neuen"),  Cp437<20>("Nord"),
    Cp437<20>("Ober"),    Cp437<20>("Ost"),     Cp437<20>("Papen"),  Cp437<20>("Quer"),
    Cp437<20>("Roten"),   Cp437<20>("Rosen"),   Cp437<20>("Schön"),  Cp437<20>("Sommer"),
    Cp437<20>("Stamm"),   Cp437<20>("Süd"),     Cp437<20>("Tor"),    Cp437<20>("Uhlen"),
    Cp437<20>("Unter"),   Cp437<20>("Vier"),    Cp437<20>("Wasser"), Cp437<20>("Weißen"),
    Cp437<20>("Wester"),  Cp437<20>("Wild"),    Cp437<20>("Winter"), Cp437<20>("Witten"),
    Cp437<20>("Zoll")};

constexpr NameParts suffixes = {
    Cp437<20>("ach"),    Cp437<20>("au"),     Cp437<20>("bach"),    Cp437<20>("bek"),
    Cp437<20>("berg"),   Cp437<20>("beuren"), Cp437<20>("brück"),   Cp437<20>("buch"),
    Cp437<20>("büttel"), Cp437<20>("burg"),   Cp437<20>("deich"),   Cp437<20>("dorf"),
    Cp437<20>("en"),     Cp437<20>("feld"),   Cp437<20>("fels"),    Cp437<20>("furt"),
    Cp437<20>("garten"), Cp437<20>("gemünd"), Cp437<20>("hafen"),   Cp437<20>("haven"),
    Cp437<20>("hagen"),  Cp437<20>("hain"),   Cp437<20>("hausen"),  Cp437<20>("heim"),
    Cp437<20>("hofen"),  Cp437<20>("holz"),   Cp437<20>("horst"),   Cp437<20>("ing"),
    Cp437<20>("ingen"),  Cp437<20>("koog"),   Cp437<20>("kirchen"), Cp437<20>("kreuz"),
    Cp437<20>("land"),   Cp437<20>("leben"),  Cp437<20>("lohe"),    Cp437<20>("mühle"),
    Cp437<20>("mund"),   Cp437<20>("nest"),   Cp437<20>("ort"),     Cp437<20>("rade"),
    Cp437<20>("rath"),   Cp437<20>("rode"),   Cp437<20>("sand"),    Cp437<20>("see"),
    Cp437<20>("stadt"),  Cp437<20>("stedt"),  Cp437<20>("stein"),   Cp437<20>("tal"),
    Cp437<20>("wald"),   Cp437<20>("weg"),    Cp437<20>("werder"),  Cp437<20>("werk"),
    Cp437<20>("zell")};

// The blank inside these two prefixes and the two HBF/BBF endings is part of the text, since
// NameStation joins the pieces without a separator.
constexpr auto badText = Cp437<4>("Bad ");
constexpr auto neuText = Cp437<4>("Neu ");
constexpr auto hbfText = Cp437<4>(" HBF");
constexpr auto bbfText = Cp437<4>(" BBF");
// In CP437 the Ü is a single byte, so this text fills exactly four characters.
constexpr auto uebfText = Cp437<4>("ÜBF.");
constexpr auto uestText = Cp437<4>("ÜST.");
constexpr auto helpText = Cp437<60>("Detaillierte Hilfe finden Sie im Handbuch zum Editor.");

// True when the section is the own section of a stop other than the one at `point`: the stop
// records 10 s + 3 .. 10 s + 12.
bool OtherStopsSection(const Route& route, int section, int point) {
    // The ten-point windows of neighbouring sections meet without overlap: section 4 covers 43 ..
    // 52 and section 5 covers 53 .. 62. Valid guards the windows that reach past the ends of the
    // route.
    for (int q = 10 * section + 3; q <= 10 * section + 12; ++q)
        if (q != point && Route::Valid(q) && route[q].IsStop()) return true;
    return false;
}

// Copies the names of section s to section t, unless t belongs to another stop.
void CopyNames(const Route& route, SectionNames& names, SectionShortNames& shortNames, int s, int t,
               int point) {
    // The test looks at the stops of the route, not at names already written, so a section with a
    // stop of its own is left alone even when that stop has not been named yet.
    if (t == s || t < 0 || t >= sectionCount || OtherStopsSection(route, t, point)) return;
    // Section s must already hold its final names here, because they are copied as they stand.
    names[t] = names[s];
    shortNames[t] = shortNames[s];
}

}  // namespace

// Copies the built-in parts into the caller's tables. NameStation draws from the tables passed to
// it and not from the constants above, so they have to be filled before the first name is made.
void FillNameParts(NameParts& namePrefixes, NameParts& nameSuffixes) {
    namePrefixes = prefixes;
    nameSuffixes = suffixes;
}

// Names the stop at one point and writes the result to its section and, where free, to a
// neighbouring one. It reads trackPresent to choose the station texts, so the tracks have to be
// laid first.
void NameStation(const Route& route, SectionNames& sectionNames,
                 SectionShortNames& sectionShortNames, const NameParts& namePrefixes,
                 const NameParts& nameSuffixes, int point, RandomSource& random) {
    // All three refusals come before the first draw, so a point without a stop leaves the random
    // sequence untouched.
    if (!Route::Valid(point)) return;
    const RoutePoint& stop = route[point];
    if (!stop.IsStop()) return;
    const int s = StopSection(point);
    if (s < 0 || s >= sectionCount) return;

    const int a = random.Random(namePartCount);
    const int b = random.Random(namePartCount);
    Text<20> name = namePrefixes[a] + nameSuffixes[b];
    // The short name is taken from the bare parts, before any addition: "Alt" and "bach" give
    // "Alb", even if the station ends up as "Bad Altbach".
    sectionShortNames[s] = namePrefixes[a].Sub(0, 2) + nameSuffixes[b].Sub(0, 1);

    // Of the ten values two give "Bad " and two give "Neu "; the other six leave the name as it
    // is.
    const int r = random.Random(10);
    if (r == 0 || r == 1)
        name = badText + name;
    else if (r == 2 || r == 3)
        name = neuText + name;

    // Halts skip this block and keep the plain name; only stations get an operating text.
    if (stop.station) {
        const bool c = stop.trackPresent[2], d = stop.trackPresent[3];
        const int kind = stop.stationKind;
        // With both extra tracks the start and end stations get " HBF" without a draw, while kinds
        // 2 .. 8 get it in six of ten cases. That draw happens only when this branch is reached,
        // so the number of draws per stop varies.
        if (c && d) {
            if (kind == startStation || kind == endStation)
                name += hbfText;
            else if (kind == passingStation)
                name += bbfText;
            else if (kind >= 2 && kind <= 8 && random.Random() < 0.6)
                name += hbfText;
        } else if (kind == passingStation) {
            // A passing station with one extra track becomes "ÜBF.", with none "ÜST.". The text
            // goes in front of everything added so far, as in "ÜST.Bad Altbach".
            name = (c || d ? uebfText : uestText) + name;
        }
    }
    sectionNames[s] = name;

    // A stop near the edge of its section also names the neighbour. Point 52 in section 4 gives 53
    // / 10 = 5 here, the next section; point 43 gives 36 / 10 = 3 below, the previous one. For
    // point 47 both results are 4, and CopyNames does nothing.
    CopyNames(route, sectionNames, sectionShortNames, s, (point + 1) / 10, point);
    CopyNames(route, sectionNames, sectionShortNames, s, (point - 7) / 10, point);
}

// Goes through the points in rising order, so when two stops copy their names to the same free
// section between them, the later one wins: stops at 52 and 63 both reach section 5, which keeps
// the name from 63.
void NameAllStations(const Route& route, SectionNames& sectionNames,
                     SectionShortNames& sectionShortNames, const NameParts& namePrefixes,
                     const NameParts& nameSuffixes, RandomSource& random) {
    for (int p = 15; p <= 2025; ++p)
        NameStation(route, sectionNames, sectionShortNames, namePrefixes, nameSuffixes, p, random);
}

void ShowEditorHelp(Machine& machine) {
    ClearGraphicsScreen(machine);
    // Style and alignment stay set in the graphics state, so they must be chosen before the text
    // is drawn; with centre alignment, 320 is the middle of the 640 pixel line.
    machine.graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    machine.graphics.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    machine.graphics.OutTextXY(320, 120, helpText);
    PromptContinueAt(machine, 320, 300);
}
