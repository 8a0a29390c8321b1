// The train set-up: the category menu, the wagon dialogue, the stop choice and the train record.
#include "simulator/train_setup.h"

#include <algorithm>
#include <cassert>

#include "common/keys.h"
#include "platform/key_codes.h"
#include "platform/numbers.h"

namespace {

// The menu line of each category up to "Vmax= "; the ICE line is complete.
constexpr std::array<Text<71>, 10> menuLines{
    Cp437<71>("[1] ... ICE-ZUG - InterCityExpress (keine Zwischenhalte) Vmax= 250 km/h"),
    Cp437<71>("[A] ... IC-Airport Expreß    (sehr wenige Zwischenhalte) Vmax= "),
    Cp437<71>("[C] ... IC-Zug - Intercity   (sehr wenige Zwischenhalte) Vmax= "),
    Cp437<71>("[I] ... IR-Zug - Interregio  (wenige Zwischenhalte)      Vmax= "),
    Cp437<71>("[R] ... RE - Regionalexpreß  (wenige Zwischenhalte)      Vmax= "),
    Cp437<71>("[E] ... SE - Städteexpreß    (viele Zwischenhalte)       Vmax= "),
    Cp437<71>("[B] ... RB - Regionalbahn    (hält überall)              Vmax= "),
    Cp437<71>("[S] ... S - Bahn             (hält überall)              Vmax= "),
    Cp437<71>("[G] ... (\"leichter\") Güterzug Sg                         Vmax= "),
    Cp437<71>("[X] ... (\"schwerer\") Ganzgüterzug                        Vmax= "),
};

// Weight of a stop record in the random stop choice: high at the start and END stations,
// higher at a station with more tracks, never enough at a passing station.
int StopWeight(const RoutePoint& point, int category) {
    // A passing station returns before the bonuses below, so extra tracks there never raise its
    // weight.
    if (point.stationKind == passingStation) return IsFreight(category) || point.halt ? 0 : -100;
    // The bonuses add up: an END station with the station mark and both sidings gets 250 + 10 + 40
    // + 40 = 340, an intermediate station with one siding 10 + 40 = 50.
    int weight = point.stationKind == startStation || point.stationKind == endStation ? 250 : 0;
    if (point.station) weight += 10;
    if (point.trackPresent[trackC]) weight += 40;
    if (point.trackPresent[trackD]) weight += 40;
    return weight;
}

// The question for one intermediate station; the random proposal is in stopHere.
void AskStop(Machine& machine, Route& route, const SectionNames& sectionNames, int i) {
    Console& console = machine.console;
    RoutePoint& point = route[i];
    console.WriteLn();
    // The integer division gives ten neighbouring points one name: i = 43 to 52 all read entry 4.
    // ChooseStops starts at point 15, so the smallest index is 1. An entry without a name falls
    // back to the board text three points before the stop record.
    const Text<20>& name = sectionNames[(i - 3) / 10];
    if (!name.Empty())
        console.Write("Am Bahnhof \"" + name + "\" halten ? ");
    else
        console.Write("Am Bahnhof " + route[i - 3].boardText + " halten ? ");
    console.Write(point.stopHere ? "(Vorschlag: JA) " : "(Vorschlag: NEIN) ");
    point.stopHere = AskYesNo(machine);
    if (point.stopHere) {
        console.WriteLn();
        console.Write("Aufenthalt [0]...Standard, [1] [2] [3] [4] [5] Min. ?");
        const std::uint8_t key = ReadKeyFromSet(machine, "012345");
        // Until BuildFahrplan runs, departureTime holds the dwell in seconds, not a clock time:
        // key 3 gives 180. Key 0 gives 0, which RecordStop takes as below 1 and replaces with the
        // standard dwell of the category.
        point.departureTime = static_cast<float>((key - '0') * 60);
    }
    console.WriteLn();
}

// Marks the stops of a new timetable on the route points, at random and, when the user wants
// to, by asking at every intermediate station.
void ChooseStops(Machine& machine, Route& route, const SectionNames& sectionNames, const Loco& loco,
                 int category) {
    Console& console = machine.console;
    const CategoryRow& row = categoryTable[category];
    console.ClrScr();
    bool userDecides = false;
    // SetUpTrain rejects a forbidden category only after this call, so the test on the locomotive
    // spares the user questions about stops that the next round would choose again.
    if (category <= categorySe && loco.AllowsCategory(category)) {
        console.Write("Wollen Sie die Haltebahnhöfe selbst bestimmen ? "_cp);
        userDecides = AskYesNo(machine);
        console.WriteLn();
    }
    for (int i = 15; i <= 2020; ++i) {
        RoutePoint& point = route[i];
        // The mark must be cleared on these points too: the look-ahead of the timetable tests
        // stopHere alone, and a mark left over here would make the planned train brake for it.
        if (!point.IsStop()) {
            point.stopHere = false;
            continue;
        }
        // Zero stands for the standard dwell. A clock time left in the field would be read as a
        // dwell of that many seconds.
        point.departureTime = 0;
        const int weight = StopWeight(point, category);
        // The comparison is strict: with weight 50 and offset 20, a draw of 29 leaves 1 and the
        // train stops, a draw of 30 leaves 0 and it passes. The draw is made even when the user
        // decides, as it supplies the proposal.
        point.stopHere = weight - row.stopOffset - machine.random.Random(row.stopRange) > 0;
        if (!userDecides) continue;
        // Only with the user deciding are the start and END stations forced to be stops; otherwise
        // their high weight has to win the draw. Stop records that fit neither branch keep the
        // drawn result.
        if (point.stationKind == startStation || point.stationKind == endStation)
            point.stopHere = true;
        else if (point.station && point.stationKind >= intermediateStation &&
                 point.stationKind <= 8)
            AskStop(machine, route, sectionNames, i);
    }
}

}  // namespace

std::uint8_t ShowCategoryMenu(Machine& machine, const Loco& loco) {
    Console& console = machine.console;
    console.WriteLn();
    console.WriteLn(Cp437<64>("Folgende Zugarten können Sie mit entsprechender Taste auswählen:"));
    console.WriteLn();
    // One index serves both tables, so menuLines must keep the row order of categoryTable.
    for (int c = 0; c < static_cast<int>(categoryTable.size()); ++c) {
        if (!loco.AllowsCategory(c)) continue;
        if (c == categoryIce) {
            console.WriteLn(menuLines[c]);
            continue;
        }
        const int vmax = std::min<int>(loco.maxSpeed, categoryTable[c].menuVmax);
        console.WriteLn(menuLines[c] + StrInt(vmax, 3) + " km/h");
    }
    console.WriteLn();
    if (loco.tilting) {
        console.TextColor(15);
        console.WriteLn("Besonderheiten:");
        console.WriteLn();
        console.WriteLn(Cp437<50>("Neigetechnik (Neitech) ermöglicht (in Kurven)"));
        console.WriteLn("bis zu 30% schneller zu fahren, also z.B. 100 statt 80, 130 statt 100.");
        console.WriteLn(Cp437<50>("Die zulässige Vmax wird im Fahrzeug angezeigt."));
        console.WriteLn();
        console.TextColor(7);
    }
    // The key set is the same for every locomotive, so the key of a category left out of the menu
    // can come back too; SetUpTrain then shows the menu again.
    return ReadKeyFromSet(machine, "1ABCEGIRSX");
}

void ChooseTrainLength(Machine& machine, std::int16_t& wagons, std::uint8_t categoryKey) {
    Console& console = machine.console;
    // A key without a category gives a negative number, which must not index the table; row 0 is
    // used instead.
    const int category = std::max(CategoryOfKey(categoryKey), 0);
    const CategoryRow& row = categoryTable[category];
    wagons = row.defaultWagons;
    for (;;) {
        console.ClrScr();
        console.TextColor(7);
        console.WriteLn(Cp437<40>("Zuglänge wählen ... (Anzahl der Wagen) "));
        console.TextColor(15);
        console.WriteLn(Cp437<50>("Taste [+] ...              Wagen hinzufügen"));
        console.WriteLn(Cp437<50>("      [ ] ... (space-bar)  Zug mittlerer Länge"));
        console.WriteLn(Cp437<50>("      [-] ...              Wagen abhängen"));
        console.WriteLn();
        console.WriteLn(Cp437<60>("    [Enter] oder [Esc] ... Zuglänge übernehmen, weiter"));
        console.WriteLn();
        console.TextColor(7);
        console.WriteLn(Cp437<30>("gewählte Zuglänge : ") + StrInt(wagons, 2) + " Wagen (zu je " +
                        StrInt(row.tonnesPerWagon, 2) + "t)");
        console.WriteLn("Zuggewicht (t)    : " + StrInt(wagons * row.tonnesPerWagon, 5));
        console.WriteLn();
        console.WriteLn("Eventuell wird der Zug bei der Fahrplanermittlung gekürzt,"_cp);
        console.WriteLn("wenn die Traktionsleistung nicht ausreicht (insbesondere am Berg)."_cp);
        const std::uint8_t key = ReadKeyFromSet(machine, "\r\x1b +-");
        if (key == '+') ++wagons;
        if (key == '-') --wagons;
        if (key == ' ') wagons = row.defaultWagons;
        // Clamping follows every key, including Enter and Esc, so the result always lies within
        // the row's bounds: with a maximum of 14, [+] at 14 gives 15 and falls back to 14.
        wagons = std::clamp(wagons, row.minWagons, row.maxWagons);
        if (key == key::enter || key == key::escape) return;
    }
}

void SetUpTrain(Machine& machine, Route& route, const SectionNames& sectionNames, const Loco& loco,
                TrainData& train, bool sameTimetable) {
    Console& console = machine.console;
    for (;;) {
        console.ClrScr();
        console.WriteLn(Cp437<21>("Es wurde die Lok Br. ") + loco.seriesName + " ausgewählt."_cp);
        // With the same timetable the recorded category is turned into its key, so both ways
        // continue alike. The bound of 9 keeps the index within the ten categories.
        const std::uint8_t key = sameTimetable ? categoryTable[std::min<int>(train.category, 9)].key
                                               : ShowCategoryMenu(machine, loco);
        const int category = CategoryOfKey(key);
        const CategoryRow& row = categoryTable[category];

        std::int16_t wagons = 0;
        // The wagon dialogue also runs for an unchanged timetable. Multiple units and the ICE skip
        // it and keep 0 wagons.
        if (!loco.multipleUnit && category != categoryIce) ChooseTrainLength(machine, wagons, key);

        train.category = static_cast<std::uint8_t>(category);
        train.brakePercentage = row.brakePercentage;
        train.maxSpeed = row.maxSpeed;
        train.magnetCheckSpeed = row.magnetCheckSpeed;
        train.redSignalSpeed = row.redSignalSpeed;
        train.magnetCheckTime = row.magnetCheckTime;
        train.brakeRate = row.brakeRate;
        train.trainNumber =
            static_cast<std::int16_t>(row.numberBase + machine.random.Random(row.numberRange));
        // This is the mass of the wagons alone; the locomotive is added further down, after the
        // stops are chosen.
        train.mass = category == categoryIce ? iceTrainMass : wagons * WagonMass(category);
        train.supervisedSpeed = 0;
        // DetermineTrainMass works out the length later from the mass.
        train.length = 0;

        if (!sameTimetable) ChooseStops(machine, route, sectionNames, loco, category);

        train.maxSpeed = std::min(train.maxSpeed, loco.maxSpeed);
        train.mass += loco.locoMass;
        // This must follow the addition above: a multiple unit weighs just its own mass, whatever
        // the category put there, and its brake values replace those of the row.
        if (loco.multipleUnit) {
            train.mass = loco.locoMass;
            train.brakePercentage = 155;
            train.brakeRate = 18;
        }
        // Speeds are only lowered and the time only raised, so stricter values of the category
        // survive. A locomotive with 120 km/h enters only if its maxDynamicBrake is below 50.
        if (loco.maxSpeed < 120 || (loco.maxSpeed < 130 && loco.maxDynamicBrake < 50)) {
            train.magnetCheckSpeed = std::min<std::int16_t>(train.magnetCheckSpeed, 75);
            train.redSignalSpeed = std::min<std::int16_t>(train.redSignalSpeed, 50);
            train.magnetCheckTime = std::max(train.magnetCheckTime, 26.0);
        }
        // Such a locomotive has passed the block above as well; a check speed of 85 goes to 75
        // there and to 60 here.
        if (loco.maxSpeed < 90) {
            train.magnetCheckSpeed = std::min<std::int16_t>(train.magnetCheckSpeed, 60);
            train.redSignalSpeed = std::min<std::int16_t>(train.redSignalSpeed, 40);
            train.magnetCheckTime = std::max(train.magnetCheckTime, 34.0);
        }
        if (loco.AllowsCategory(category)) return;
        // The caller guarantees the recorded category; never ask again for a fixed one.
        assert(!sameTimetable);
        // Where NDEBUG removes the assert, this return ends the loop, which would otherwise repeat
        // forever with the same recorded category.
        if (sameTimetable) return;
    }
}
