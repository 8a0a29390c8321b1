// Tests of the train set-up: the train record of every category, the category menu, the wagon
// dialogue, the stop choice and the locomotive's limits.
#include "simulator/train_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "tests/support/loco_fixture.h"
#include "tests/support/test_routes.h"

namespace {

using namespace test_support;

// One complete set-up with its own machine, route, locomotive and train record, so no case sees
// the stops, keys or random state of another. Tests change the locomotive, route or seed first and
// then call Run.
struct Bench {
    HeadlessRig rig;
    Route route;
    SectionNames names{};
    Loco loco = EveryCategoryLoco();
    TrainData train;

    Bench() { SingleTrackLine(route); }
    // Queues the whole dialogue before the set-up starts, because nobody can type while it runs. A
    // key left over fails the test, so the key strings also prove which questions were asked: a
    // dialogue that is skipped leaves its key behind.
    void Run(std::string_view keys, bool sameTimetable = false) {
        rig.backend.Keys(keys);
        SetUpTrain(rig.machine, route, names, loco, train, sameTimetable);
        EXPECT_EQ(rig.backend.KeysLeft(), 0u) << keys;
    }
    std::string Screen() const { return rig.machine.console.ScreenText(); }
};

TEST(SetUpTrain, FillsTheRecordOfEveryCategory) {
    // Default wagons, a locomotive that limits nothing (250 km/h, dynamic brake 60 %, 80 t).
    struct Case {
        const char* keys;
        int category;
        double mass;
        int maxSpeed, brakePercentage;
        double brakeRate, magnetCheckTime;
        int magnetCheckSpeed, redSignalSpeed, firstNumber, lastNumber;
    };
    // The keys show the course of each dialogue: Enter accepts the wagons, N declines choosing the
    // stops. ICE has no wagon dialogue, and the last four categories have no stop question. The
    // mass is the default wagons plus the 80 t locomotive, for IC 10 * 50 + 80 = 580 t. A small
    // letter works like a capital one.
    const Case cases[] = {
        {"1N", 0, 670000, 250, 155, 18, 20, 95, 65, 500, 899},
        {"a\rN", 1, 330000, 200, 155, 17, 20, 95, 65, 500, 799},
        {"C\rN", 2, 580000, 200, 155, 17, 20, 95, 65, 500, 799},
        {"I\rN", 3, 395000, 200, 155, 17, 20, 95, 65, 2000, 2599},
        {"R\rN", 4, 350000, 160, 150, 17, 20, 95, 65, 3500, 3599},
        {"E\rN", 5, 290000, 140, 120, 16, 20, 95, 65, 3000, 3099},
        {"B\r", 6, 290000, 120, 115, 15, 20, 95, 65, 5200, 6199},
        {"S\r", 7, 220000, 120, 150, 17, 20, 95, 65, 4000, 4599},
        {"G\r", 8, 1280000, 120, 85, 8, 26, 75, 50, 21000, 22999},
        {"X\r", 9, 1680000, 90, 65, 4.5, 34, 60, 40, 27000, 28999},
    };
    for (const Case& c : cases) {
        Bench s;
        // Values left from an earlier train, which the set-up has to clear. The length stays 0
        // until DetermineTrainMass works it out.
        s.train.supervisedSpeed = 70;
        s.train.length = 300;
        s.Run(c.keys);
        const TrainData& t = s.train;
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(t.category, c.category);
        EXPECT_DOUBLE_EQ(t.mass, c.mass);
        EXPECT_EQ(t.maxSpeed, c.maxSpeed);
        EXPECT_EQ(t.brakePercentage, c.brakePercentage);
        EXPECT_DOUBLE_EQ(t.brakeRate, c.brakeRate);
        EXPECT_DOUBLE_EQ(t.magnetCheckTime, c.magnetCheckTime);
        EXPECT_EQ(t.magnetCheckSpeed, c.magnetCheckSpeed);
        EXPECT_EQ(t.redSignalSpeed, c.redSignalSpeed);
        // The number is drawn at random, so only its range is checked here; RE for example draws
        // from 100 numbers starting at 3500.
        EXPECT_GE(t.trainNumber, c.firstNumber);
        EXPECT_LE(t.trainNumber, c.lastNumber);
        EXPECT_EQ(t.supervisedSpeed, 0);
        EXPECT_EQ(t.length, 0);
    }
}

TEST(SetUpTrain, LocomotiveLimitsSpeedAndSupervision) {
    struct Case {
        int locoSpeed, dynamicBrake;
        const char* keys;
        int maxSpeed, magnetCheckSpeed, redSignalSpeed;
        double magnetCheckTime;
    };
    // The lower of the two top speeds applies, and the supervision values follow from the result.
    // The second and third rows differ only in the dynamic brake: 40 % brings an IC at 125 km/h
    // down to 75, 50 and 26, while 60 % leaves it the 95, 65 and 20 of its category.
    const Case cases[] = {
        {100, 60, "C\rN", 100, 75, 50, 26},  // below 120
        {125, 40, "C\rN", 125, 75, 50, 26},  // below 130 with a weak dynamic brake
        {125, 60, "C\rN", 125, 95, 65, 20},  // below 130 with a strong one
        {80, 60, "C\rN", 80, 60, 40, 34},    // below 90
        {80, 60, "X\r", 80, 60, 40, 34},
        {140, 60, "G\r", 120, 75, 50, 26},  // the category's own limits stay
    };
    for (const Case& c : cases) {
        Bench s;
        s.loco.maxSpeed = static_cast<std::int16_t>(c.locoSpeed);
        s.loco.maxDynamicBrake = static_cast<std::int16_t>(c.dynamicBrake);
        s.Run(c.keys);
        SCOPED_TRACE(std::to_string(c.locoSpeed) + " " + c.keys);
        EXPECT_EQ(s.train.maxSpeed, c.maxSpeed);
        EXPECT_EQ(s.train.magnetCheckSpeed, c.magnetCheckSpeed);
        EXPECT_EQ(s.train.redSignalSpeed, c.redSignalSpeed);
        EXPECT_DOUBLE_EQ(s.train.magnetCheckTime, c.magnetCheckTime);
    }
}

// The mass is that of the locomotive alone, and the brake values are those of an ICE in each of
// these categories, even for freight, which with wagons has 85 and 8.
TEST(SetUpTrain, MultipleUnitRunsAloneInEveryCategory) {
    // No wagon dialogue: the keys hold only the category (and the stop question).
    for (const char* keys : {"G", "1N", "S", "CN"}) {
        Bench s;
        s.loco.multipleUnit = true;
        s.Run(keys);
        SCOPED_TRACE(keys);
        EXPECT_DOUBLE_EQ(s.train.mass, 80000);
        EXPECT_EQ(s.train.brakePercentage, 155);
        EXPECT_DOUBLE_EQ(s.train.brakeRate, 18);
    }
}

TEST(SetUpTrain, CategoryTheLocomotiveRefusesStartsAgain) {
    Bench s;
    // The mask has one bit per category number, so this locomotive accepts RE and nothing else.
    s.loco.categoryMask = 1u << categoryRe;
    // X is read and runs through its wagon dialogue, then the menu comes again.
    s.Run("X\rR+\rN");
    // Nothing of the refused freight train may remain: the mass is made of seven RE wagons, the
    // default six and the one added with the plus key.
    EXPECT_EQ(s.train.category, categoryRe);
    EXPECT_DOUBLE_EQ(s.train.mass, 7 * 45000 + 80000);
}

TEST(ShowCategoryMenu, ShowsAllowedRowsWithTheirSpeeds) {
    HeadlessRig rig;
    Loco loco = EveryCategoryLoco();
    loco.maxSpeed = 140;
    loco.tilting = true;
    loco.categoryMask = 0b1011110001;  // ICE, RE, SE, RB, S-Bahn, heavy freight
    rig.backend.Keys("r");
    // The key is returned as a capital letter, so callers need to compare with only one form.
    EXPECT_EQ(ShowCategoryMenu(rig.machine, loco), 'R');
    const Console& console = rig.machine.console;
    const std::string screen = console.ScreenText();
    for (const char* line :
         {"Folgende Zugarten können Sie mit entsprechender Taste auswählen:",
          "[1] ... ICE-ZUG - InterCityExpress (keine Zwischenhalte) Vmax= 250 km/h",
          "[R] ... RE - Regionalexpreß  (wenige Zwischenhalte)      Vmax= 140 km/h",
          "[E] ... SE - Städteexpreß    (viele Zwischenhalte)       Vmax= 140 km/h",
          "[B] ... RB - Regionalbahn    (hält überall)              Vmax= 120 km/h",
          "[S] ... S - Bahn             (hält überall)              Vmax= 130 km/h",
          "[X] ... (\"schwerer\") Ganzgüterzug                        Vmax=  90 km/h",
          "Neigetechnik (Neitech) ermöglicht (in Kurven)",
          "bis zu 30% schneller zu fahren, also z.B. 100 statt 80, 130 statt 100.",
          "Die zulässige Vmax wird im Fahrzeug angezeigt."})
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    for (const char* absent : {"[A]", "[C]", "[I]", "[G]"})
        EXPECT_EQ(screen.find(absent), std::string::npos) << absent;
    // Rows 2 (the heading) and 4.. (the rows) in colour 7, the tilting notes in colour 15.
    EXPECT_EQ(console.RowText(2).rfind("Folgende", 0), 0u);
    EXPECT_EQ(console.RowText(4).rfind("[1]", 0), 0u);
    EXPECT_EQ(console.Cell(1, 4).attribute, 0x07);
    // Six categories are allowed. Starting at row 4 they take rows 4 to 9, which leaves row 10
    // between them and the notes.
    EXPECT_EQ(console.RowText(11), "Besonderheiten:");
    EXPECT_EQ(console.Cell(1, 11).attribute, 0x0F);
    // The bright colour of the notes must not stay set for whatever is written next.
    EXPECT_EQ(console.TextAttribute(), 0x07);
}

// The category allows 90 km/h and the locomotive 80, so the row has to show the lower value.
TEST(ShowCategoryMenu, SlowLocomotiveShowsItsOwnSpeed) {
    HeadlessRig rig;
    Loco loco = EveryCategoryLoco();
    loco.maxSpeed = 80;
    loco.categoryMask = 1u << categoryHeavyFreight;
    rig.backend.Keys("x");
    EXPECT_EQ(ShowCategoryMenu(rig.machine, loco), 'X');
    EXPECT_NE(rig.machine.console.ScreenText().find(
                  "[X] ... (\"schwerer\") Ganzgüterzug                        Vmax=  80 km/h"),
              std::string::npos);
}

TEST(ChooseTrainLength, StaysWithinTheCategoryLimits) {
    struct Case {
        std::uint8_t key;
        const char* keys;
        int wagons;
    };
    // Plus and minus stop at the limits of the category: IC starts at 10, and five plus keys end
    // at 14, not 15. In the S-Bahn row the keys beyond the minimum of 2 are not stored up, so a
    // single plus then gives 3. The space bar brings IR back to its default of 7, Esc accepts the
    // count as Enter does, and the unknown key x in the last row changes nothing.
    const Case cases[] = {
        {'A', "\r", 5},     {'C', "+++++\r", 14},      {'C', "-\x1b", 9},    {'I', "------\r", 4},
        {'I', "--- \r", 7}, {'X', "++++++++++\r", 28}, {'S', "-----+\r", 3}, {'G', "x+\r", 16},
    };
    for (const Case& c : cases) {
        HeadlessRig rig;
        rig.backend.Keys(c.keys);
        // The count passed in does not matter: the function starts from the default of the
        // category, here from -1 and in the next test from 0.
        std::int16_t wagons = -1;
        ChooseTrainLength(rig.machine, wagons, c.key);
        EXPECT_EQ(wagons, c.wagons) << c.key << " " << c.keys;
        EXPECT_EQ(rig.backend.KeysLeft(), 0u);
    }
}

TEST(ChooseTrainLength, ShowsCountAndWeight) {
    HeadlessRig rig;
    rig.backend.Keys("+\r");
    std::int16_t wagons = 0;
    ChooseTrainLength(rig.machine, wagons, 'C');
    const Console& console = rig.machine.console;
    EXPECT_EQ(console.RowText(1), "Zuglänge wählen ... (Anzahl der Wagen)");
    EXPECT_EQ(console.RowText(2), "Taste [+] ...              Wagen hinzufügen");
    EXPECT_EQ(console.Cell(1, 2).attribute, 0x0F);
    EXPECT_EQ(console.RowText(6), "    [Enter] oder [Esc] ... Zuglänge übernehmen, weiter");
    EXPECT_EQ(console.RowText(8), "gewählte Zuglänge : 11 Wagen (zu je 50t)");
    EXPECT_EQ(console.Cell(1, 8).attribute, 0x07);
    // The weight shown is that of the wagons only, 11 * 50 = 550 t, without the locomotive.
    EXPECT_EQ(console.RowText(9), "Zuggewicht (t)    :   550");
    EXPECT_EQ(console.RowText(11), "Eventuell wird der Zug bei der Fahrplanermittlung gekürzt,");
}

// A line with one stop of each sort; stopHere preset on a plain point must be cleared.
struct StopLine : Bench {
    // Covers the cases the stop choice tells apart: stations with one siding track (200 and 600)
    // and with two (300), a halt (400) and a passing station (500). Start and END come from the
    // line itself, at 20 and 1900.
    StopLine() {
        AddStation(route, 200, intermediateStation);
        StationTracks(route, 200, true, false);
        AddStation(route, 300, 3);
        StationTracks(route, 300, true, true);
        AddHalt(route, 400);
        AddStation(route, 500, passingStation);
        AddStation(route, 600, 4);
        StationTracks(route, 600, true, false);
        route[250].stopHere = true;
        // A dwell left from an earlier timetable. A new choice has to clear it, while keeping the
        // timetable must preserve it.
        route[300].departureTime = 120;
    }
    // Goes through all points and not just the stop records, so a mark wrongly left on plain point
    // 250 appears in the text. The numbers come in route order, each followed by a blank, as the
    // expected strings have them.
    std::string Stops() const {
        std::string s;
        for (int i = 1; i <= routePoints; ++i)
            if (route[i].stopHere) s += std::to_string(i) + " ";
        return s;
    }
};

TEST(SetUpTrain, RandomStopsByCategory) {
    struct Case {
        const char* keys;
        const char* stops;
    };
    const Case cases[] = {
        {"B\r", "20 200 300 400 600 1900 "},  // RB and S-Bahn stop everywhere but passing
        {"S\r", "20 200 300 400 600 1900 "},
        {"1N", "20 1900 "},   // ICE: only start and END
        {"G\r", "20 1900 "},  // freight never at an intermediate stop
        {"X\r", "20 1900 "},
    };
    // For these categories the outcome must not depend on the draw, so every seed has to give the
    // same stops.
    for (const Case& c : cases)
        for (std::uint32_t seed : {1u, 77u, 4711u, 123456789u}) {
            StopLine s;
            s.rig.machine.random.Seed(seed);
            s.Run(c.keys);
            EXPECT_EQ(s.Stops(), c.stops) << c.keys << " seed " << seed;
            EXPECT_EQ(s.route[300].departureTime, 0);
        }
}

// The order of the draws is part of the behaviour: one draw more, fewer or elsewhere would change
// every later stop for the same seed.
TEST(SetUpTrain, DrawsTheNumberFirstThenOneDrawPerStopInRouteOrder) {
    // RE (R 83, G 25) on the stop line: every stop record draws, whatever its weight.
    const int weights[][2] = {{20, 260},   {200, 50}, {300, 90},  {400, 0},
                              {500, -100}, {600, 50}, {1900, 260}};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        StopLine s;
        s.rig.machine.random.Seed(seed);
        RandomGenerator replay;
        replay.Seed(seed);
        const int number = 3500 + replay.Random(100);
        std::string stops;
        // The draw is at most 82, so the start station always stops (260 - 25 - 82 = 153), while
        // the halt and the passing station never do. Station 200 stops for draws 0 to 24, station
        // 300 for 0 to 64. The draw has to be made even where it cannot change the result, since
        // the next stop takes the number after it.
        for (const auto& [k, w] : weights)
            if (w - 25 - replay.Random(83) > 0) stops += std::to_string(k) + " ";
        s.Run("R\rN");
        EXPECT_EQ(s.train.trainNumber, number) << seed;
        EXPECT_EQ(s.Stops(), stops) << seed;
        // Equal states show that the set-up made no further draw after the last stop.
        EXPECT_EQ(s.rig.machine.random.State(), replay.State()) << seed;
    }
}

TEST(SetUpTrain, IntercityStopsAtBigStationsOneTimeInFive) {
    // 40 stations with tracks C and D, 40 with track C only, over 10 seeds.
    int withBoth = 0, withOne = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Bench s;
        // The two sorts alternate every 20 points, from 100 up to 1680, so no station overwrites
        // another and all lie before END.
        for (int k = 0; k < 40; ++k) {
            AddStation(s.route, 100 + 40 * k, 2);
            StationTracks(s.route, 100 + 40 * k, true, true);
            AddStation(s.route, 120 + 40 * k, 2);
            StationTracks(s.route, 120 + 40 * k, true, false);
        }
        s.rig.machine.random.Seed(seed);
        s.Run("C\rN");
        for (int k = 0; k < 40; ++k) {
            withBoth += s.route[100 + 40 * k].stopHere;
            withOne += s.route[120 + 40 * k].stopHere;
        }
    }
    EXPECT_EQ(withOne, 0);
    // With a chance of one in five the spread of 400 draws is about 8, so the bounds lie nearly
    // four spreads away from 80. The seeds are fixed, so the result is the same on every run.
    EXPECT_GT(withBoth, 50);  // 80 expected of 400
    EXPECT_LT(withBoth, 110);
}

TEST(SetUpTrain, UserChoosesStopsAndDwells) {
    StopLine s;
    s.names[19] = Text<20>("Altdorf");  // (200 - 3) div 10
    // Station 300 has no section name, so the question falls back to the board text three points
    // before it and shows it without quotation marks.
    s.route[297].boardText = Text<3>("XY");
    AddStation(s.route, 700, 12);
    StationTracks(s.route, 700, true, true);  // no kind 2 to 8: always proposed, never asked
    // SE proposes every station with a siding track; the user keeps 200 with 3 minutes,
    // refuses 300 and keeps 600 with the standard dwell.
    s.Run("E\rJJ3NJ0");
    EXPECT_EQ(s.Stops(), "20 200 600 700 1900 ");
    // The dwell is entered in minutes and stored in seconds, 3 * 60 = 180; 0 stands for the
    // standard dwell.
    EXPECT_EQ(s.route[200].departureTime, 180);
    EXPECT_EQ(s.route[600].departureTime, 0);
    const std::string screen = s.Screen();
    EXPECT_NE(screen.find("Wollen Sie die Haltebahnhöfe selbst bestimmen ?  [J]/[N] J"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Am Bahnhof \"Altdorf\" halten ? (Vorschlag: JA)  [J]/[N] J"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Aufenthalt [0]...Standard, [1] [2] [3] [4] [5] Min. ?"),
              std::string::npos);
    EXPECT_NE(screen.find("Am Bahnhof XY halten ? (Vorschlag: JA)  [J]/[N] N"), std::string::npos)
        << screen;
}

TEST(SetUpTrain, NoStopQuestionForCategoriesThatMayNotChoose) {
    // RB never asks; RE asks only when the locomotive allows it (here it does not, so the
    // menu comes again after RE's dialogue).
    StopLine s;
    s.loco.categoryMask = 1u << categoryRb;
    // No key here answers a stop question, so it must not appear for RB, nor for RE before it is
    // refused.
    s.Run("R\rB\r");
    EXPECT_EQ(s.train.category, categoryRb);
    EXPECT_EQ(s.Screen().find("selbst bestimmen"), std::string::npos);
}

TEST(SetUpTrain, SameTimetableKeepsStopsAndDrawsANewNumber) {
    StopLine s;
    // The category menu is skipped in this mode, so the category has to be in the train record
    // already.
    s.train.category = categoryRb;
    s.route[200].stopHere = true;
    s.route[200].departureTime = 120;
    s.route[300].stopHere = false;
    s.rig.machine.random.Seed(99);
    RandomGenerator expected;
    expected.Seed(99);
    s.Run("\r", true);  // only the wagon dialogue
    EXPECT_EQ(s.train.category, categoryRb);
    EXPECT_EQ(s.train.trainNumber, 5200 + expected.Random(1000));
    // Only the train number is drawn. A draw for any stop would move the generator on and make the
    // states differ.
    EXPECT_EQ(s.rig.machine.random.State(), expected.State());
    EXPECT_TRUE(s.route[200].stopHere);
    EXPECT_EQ(s.route[200].departureTime, 120);
    // Even the mark on a plain point stays, since the stops are not touched at all in this mode; a
    // new choice would have cleared it.
    EXPECT_TRUE(s.route[250].stopHere);
    EXPECT_FALSE(s.route[300].stopHere);
    EXPECT_EQ(s.route[300].departureTime, 120);
}

}  // namespace
