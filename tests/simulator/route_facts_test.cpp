// The route facts screen as console transcripts of small hand-made routes.
#include "simulator/route_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "route_fixture.h"

namespace {

using route_fixture::Lines;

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
    route_fixture::Rig rig;
    rig.backend.Keys(keys);
    FactsRun run;
    ShowRouteFacts(rig.machine, route, names, run.printBuchfahrplan, RouteName("Teststrecke"),
                   electrified, signalSystem);
    run.screens = rig.backend.screens;
    run.screens.push_back(rig.machine.console.ScreenText());  // after the answer
    return run;
}

TEST(RouteFacts, ListsSpeedChangesStopsAndJunctionSignals) {
    Route route;
    SectionNames names{};
    route_fixture::PlainLine(route, 80);
    route_fixture::SetSpeed(route, 1, 3, 40);
    route_fixture::SetSpeed(route, 4, 4, 60);  // listed only from point 5 on
    route_fixture::AddStation(route, 20, startStation, "Abc");
    names[1] = Text<20>("Abcstadt");
    // A junction signal with track C at the last of its 15 points, one with track C just past.
    route[30].mainSignal = route[30].speedIndicator = true;
    route[30].turnoutSpeed = 60;
    route_fixture::SetTrack(route, 45, 48, 2, -2);
    route[50].mainSignal = route[50].speedIndicator = true;
    route_fixture::SetTrack(route, 66, 69, 2, -2);
    route_fixture::SetSpeed(route, 91, 199, 120);  // 41 points after the last row
    route_fixture::AddHalt(route, 134, "Hlt");     // 40 points after that
    names[13] = Text<20>("Haltestelle");
    route_fixture::AddStation(route, 200, endStation, "End");
    route_fixture::SetSpeed(route, 200, 204, 160);   // on the END station's stop record
    route_fixture::SetSpeed(route, 205, 2040, 100);  // behind it: not listed

    const FactsRun run = ShowFacts(route, names, "j");

    ASSERT_EQ(run.screens.size(), 2u);
    const std::vector<std::string> expected = {
        "Teststrecke",
        "",
        "Strecke ist elektrifiziert.",
        "Installiertes Signalsystem : KS",
        "",
        "Strecken-Höchstgeschwindigkeiten :",
        "",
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
    route_fixture::PlainLine(route, 80);
    for (int i = 4; i <= 60; ++i) route[i].lineSpeed = i % 2 == 0 ? 80 : 90;  // rows 5..60
    route_fixture::AddStation(route, 100, endStation, "End");                 // row 97

    const FactsRun run = ShowFacts(route, names, "   n");

    ASSERT_EQ(run.screens.size(), 5u);  // three pages, the question, the answer
    // The header counts four lines for its seven, so the first page holds 17 rows, the others
    // 20, and the prompt of the first page scrolls the route name off the screen.
    const std::vector<std::string> first = Lines(run.screens[0]);
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(first[1], "Strecke ist elektrifiziert.");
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
        std::vector<std::string> lines;  // lines 3 to 6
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
          "Installiertes Signalsystem :", "Strecken-Höchstgeschwindigkeiten :", ""}},
    };
    Route route;
    route_fixture::PlainLine(route, 80);
    route_fixture::AddStation(route, 40, endStation, "End");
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
    route_fixture::PlainLine(route, 80);
    route_fixture::SetSpeed(route, 2037, 2037, 120);
    route_fixture::SetSpeed(route, 2038, 2040, 140);  // would need point 2041 and beyond
    route_fixture::AddHalt(route, 2040, "Hlt");

    const FactsRun run = ShowFacts(route, SectionNames{}, "n");

    const std::vector<std::string> lines = Lines(run.screens[0]);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "km 101.00  Hlt120 km/h");
    EXPECT_EQ(lines[9], "");
}

}  // namespace
