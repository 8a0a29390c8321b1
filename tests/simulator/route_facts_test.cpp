// The route facts screen as console transcripts of small hand-made routes.
#include "simulator/route_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/support/screens.h"
#include "tests/support/test_routes.h"

namespace {

using namespace test_support;

// A row's left part, then its section name from column 50 on.
std::string WithName(const std::string& left, const std::string& name) {
    return left + std::string(49 - left.size(), ' ') + name;
}

struct FactsRun {
    std::vector<std::string> screens;  // the text screen at every wait
    bool printBuchfahrplan = false;
};

FactsRun ShowFacts(const Route& route, const SectionNames& names, std::string_view keys,
                   bool electrified = true, std::uint8_t signalSystem = signalsKS) {
    HeadlessRig rig;
    rig.backend.Keys(keys);
    FactsRun run;
    RouteSet set;
    CopyPoints(route, set.route);
    set.sectionNames = names;
    set.name = RouteName("Teststrecke");
    set.attributes = {electrified, signalSystem};
    run.printBuchfahrplan = ShowRouteFacts(rig.machine, set) == BuchfahrplanChoice::Print;
    run.screens = rig.backend.consoleScreens;
    run.screens.push_back(rig.machine.console.ScreenText());  // after the answer
    return run;
}

TEST(RouteFacts, ListsSpeedChangesStopsAndJunctionSignals) {
    Route route;
    SectionNames names{};
    PlainLine(route, {80});
    SetSpeed(route, 1, 3, 40);
    SetSpeed(route, 4, 4, 60);  // listed only from point 5 on
    AddStation(route, 20, startStation, "Abc");
    names[1] = Text<20>("Abcstadt");
    // A junction signal with track C at the last of its 15 points, one with track C just past.
    route[30].mainSignal = route[30].speedIndicator = true;
    route[30].turnoutSpeed = 60;
    SetTrack(route, 45, 48, 2, -2);
    route[50].mainSignal = route[50].speedIndicator = true;
    SetTrack(route, 66, 69, 2, -2);
    SetSpeed(route, 91, 199, 120);  // 41 points after the last row
    AddHalt(route, 134, "Hlt");     // 40 points after that
    names[13] = Text<20>("Haltestelle");
    AddStation(route, 200, endStation, "End");
    SetSpeed(route, 200, 204, 160);   // on the END station's stop record
    SetSpeed(route, 205, 2040, 100);  // behind it: not listed

    const FactsRun run = ShowFacts(route, names, "j");

    ASSERT_EQ(run.screens.size(), 2u);
    const std::vector<std::string> expected = {
        "Teststrecke",
        "",
        "Strecke ist elektrifiziert.",
        "Installiertes Signalsystem : KS",
        "",
        "Strecken-Höchstgeschwindigkeiten :",
        "km -0.60        80 km/h",
        WithName("km  0.00  Abc", "Abcstadt"),
        "km  0.65                   Abzweig  60km/h",
        "km  1.65",
        "",
        "km  3.70       120 km/h",
        WithName("km  5.70  Hlt", "Haltestelle"),
        "",
        "km  9.00  End",
        "km  9.15       160 km/h",
        "",
        "Buchfahrplan ausdrucken (nach allen Auswahlen)  [J]/[N]",
    };
    EXPECT_EQ(Lines(run.screens[0]), expected);
    EXPECT_EQ(Lines(run.screens[1]).back(),
              "Buchfahrplan ausdrucken (nach allen Auswahlen)  [J]/[N] J");
    EXPECT_TRUE(run.printBuchfahrplan);
}

TEST(RouteFacts, PagesAfterTwentyCountedLines) {
    Route route;
    SectionNames names{};
    PlainLine(route, {80});
    for (int i = 4; i <= 60; ++i) route[i].lineSpeed = i % 2 == 0 ? 80 : 90;  // rows 5..60
    AddStation(route, 100, endStation, "End");                                // row 97

    const FactsRun run = ShowFacts(route, names, "   n");

    ASSERT_EQ(run.screens.size(), 5u);  // three pages, the question, the answer
    // The header counts four lines for its six, so the first page holds 17 rows, the others
    // 20, and the first page with its prompt fills the 25 lines of the screen exactly.
    const std::vector<std::string> first = Lines(run.screens[0]);
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(first[0], "Teststrecke");
    EXPECT_EQ(first[2], "Strecke ist elektrifiziert.");
    EXPECT_EQ(first[5], "Strecken-Höchstgeschwindigkeiten :");
    EXPECT_EQ(first[6], "km -0.60        90 km/h");   // point 5
    EXPECT_EQ(first[22], "km  0.20        90 km/h");  // point 21
    EXPECT_EQ(first[23], "");
    EXPECT_EQ(first[24], "Weiter ==> [Taste]");

    const std::vector<std::string> second = Lines(run.screens[1]);
    ASSERT_EQ(second.size(), 22u);
    EXPECT_EQ(second[0], "km  0.25        80 km/h");   // point 22
    EXPECT_EQ(second[19], "km  1.20        90 km/h");  // point 41
    EXPECT_EQ(second[20], "");
    EXPECT_EQ(second[21], "Weiter ==> [Taste]");

    // Rows 42..60 and the END station's row fill the third page; the question has its own.
    const std::vector<std::string> third = Lines(run.screens[2]);
    ASSERT_EQ(third.size(), 22u);
    EXPECT_EQ(third[19], "km  4.00  End");
    const std::vector<std::string> question = Lines(run.screens[3]);
    EXPECT_EQ(question, (std::vector<std::string>{
                            "", "Buchfahrplan ausdrucken (nach allen Auswahlen)  [J]/[N]"}));
    EXPECT_FALSE(run.printBuchfahrplan);
}

TEST(RouteFacts, HeaderNamesElectrificationAndSignalSystem) {
    struct Case {
        bool electrified;
        std::uint8_t signalSystem;
        std::vector<std::string> lines;  // lines 3 to 6 (the first row behind a short header)
    };
    const Case cases[] = {
        {false,
         signalsHV,
         {"Strecke ist nicht elektrifiziert.", "Installiertes Signalsystem : H/V", "",
          "Strecken-Höchstgeschwindigkeiten :"}},
        {true,
         signalsHl,
         {"Strecke ist elektrifiziert.", "Installiertes Signalsystem : Hl", "",
          "Strecken-Höchstgeschwindigkeiten :"}},
        // An unknown system: the empty line ends the signal line instead.
        {true,
         7,
         {"Strecke ist elektrifiziert.",
          "Installiertes Signalsystem :", "Strecken-Höchstgeschwindigkeiten :", "km  1.00  End"}},
    };
    Route route;
    PlainLine(route, {80});
    AddStation(route, 40, endStation, "End");
    for (const Case& c : cases) {
        const FactsRun run = ShowFacts(route, SectionNames{}, "n", c.electrified, c.signalSystem);
        const std::vector<std::string> lines = Lines(run.screens[0]);
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 6), c.lines)
            << "signal system " << int(c.signalSystem);
    }
}

TEST(RouteFacts, RouteWithoutEndStationIsListedUpToPoint2037) {
    Route route;
    PlainLine(route, {80});
    SetSpeed(route, 2037, 2037, 120);
    SetSpeed(route, 2038, 2040, 140);  // would need point 2041 and beyond
    AddHalt(route, 2040, "Hlt");

    const FactsRun run = ShowFacts(route, SectionNames{}, "n");

    const std::vector<std::string> lines = Lines(run.screens[0]);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "km 101.00  Hlt120 km/h");
    EXPECT_EQ(lines[8], "");
}

}  // namespace
