// The train-data and timetable screens as console snapshots.
#include "simulator/fahrplan_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_backend.h"
#include "tests/support/loco_fixture.h"
#include "tests/support/test_routes.h"

using namespace test_support;

namespace {

// Times on a route are seconds since midnight, held as doubles, so 14 * hour + 5 * minute is 50700
// and is shown as "14: 5".
constexpr double hour = 3600, minute = 60;

// The number is right-aligned after the category, in a field whose width depends on the category:
// three places for IC, four for RE, five for Gag. So 51 gives two spaces after "IC", and 2712
// gives two after "Gag".
TEST(TrainLabel, CategoryAndNumberInTheirColumns) {
    struct Case {
        std::uint8_t category;
        std::int16_t number;
        const char* label;
    };
    const Case cases[] = {
        {categoryIce, 7, "ICE   7"},
        {categoryIcAirport, 523, "IC 523"},
        {categoryIc, 51, "IC  51"},
        {categoryIr, 2012, "IR 2012"},
        {categoryRe, 35, "RE   35"},
        {categorySe, 3050, "SE 3050"},
        {categoryRb, 5201, "RB 5201"},
        {categorySBahn, 4000, "S 4000"},
        {categoryLightFreight, 21000, "Sg 21000"},
        {categoryHeavyFreight, 2712, "Gag  2712"},
    };
    for (const Case& c : cases) {
        TrainData train;
        train.category = c.category;
        train.trainNumber = c.number;
        EXPECT_EQ(std::string(TrainLabel(train).View()), c.label) << int(c.category);
    }
}

TEST(ShowTrainData, ClearsTheScreenAndWritesTheTrain) {
    HeadlessRig rig;
    // If the screen were not cleared first, this text would stay in row 1 and push the heading
    // down.
    rig.machine.console.WriteLn("left over");
    // The mass is in kg and is cut to whole tonnes, 612845 giving 612, while the length is
    // rounded, 287.6 m giving 288.
    TrainData train = Train(categoryIc, 612845, 287.6, 160);
    train.trainNumber = 523;
    ShowTrainData(rig.machine, train);
    const Console& console = rig.machine.console;
    EXPECT_EQ(console.RowText(1), "ZUGDATEN :");
    EXPECT_EQ(console.RowText(2), "IC 523");
    EXPECT_EQ(console.RowText(3), "Zuggewicht  (t)     :  612");
    EXPECT_EQ(console.RowText(4), "Höchstgeschw.(km/h) :  160");
    EXPECT_EQ(console.RowText(5), "Zuglänge (m)        :  288");
    EXPECT_EQ(console.RowText(6), "");
}

// Start, a station stopped at, a station passed, a passing station and a halt (no rows), END
// at point 1990.
void StationLine(Route& route) {
    // The km column counts from the start at point 20, with 50 m to a point: point 100 is 80 *
    // 0.05 = 4.00 and point 1990 is 98.50.
    TimetableLine(route, 1990);
    AddStation(route, 100, intermediateStation, "MI", true);
    AddStation(route, 160, intermediateStation, "PA", false);
    AddStation(route, 200, passingStation, "UE", false);
    AddHalt(route, 240, "Hp", true);
    // The start has a later time than the next station, so the table must follow the order of the
    // points and not sort by time.
    route[20].departureTime = 14 * hour + 5 * minute;
    route[100].arrivalTime = 9 * hour + 30 * minute + 45;
    route[100].departureTime = 9 * hour + 32 * minute;
    // The row of the station passed at point 160 takes its time from the plan time three points
    // before it. The 59.9 seconds are cut, so it shows 10: 7 in brackets and not 10: 8.
    route[157].planTime = 10 * hour + 7 * minute + 59.9;
    route[1990].arrivalTime = 23 * hour + 59 * minute;
}

TEST(ShowFahrplan, TableOfTheTrainsStations) {
    HeadlessRig rig;
    Route route;
    StationLine(route);
    ShowFahrplan(rig.machine, route);
    const char* expected[] = {
        "",
        "FAHRPLAN :",
        "+-----+-----+-----+-------+",
        "│ km  │ BF  │ an  │  ab   │",
        "+=====+=====+=====+=======+",
        "│ 0.00│   AB│  -  │ 14: 5 │",
        "│ 4.00│   MI│ 9:30│  9:32 │",
        "│ 7.00│   PA│  -  │(10: 7)│",
        "│98.50│   XY│23:59│   -   │",
        "+=====+=====+=====+=======+",
        "",
    };
    // Console rows count from 1 and the array from 0. The empty strings at both ends check that
    // the heading starts in row 2 and that nothing follows the closing line.
    for (int row = 1; row <= 11; ++row)
        EXPECT_EQ(rig.machine.console.RowText(row), expected[row - 1]) << "row " << row;
}

// Start, 19 stations and END: rows from line 6 to 20 fill the first screen.
void LongLine(Route& route) {
    TimetableLine(route, 440);
    // The stations lie 20 points, or 1 km, apart: point 40 is km 1.00 and point 400 is km 19.00.
    // With the start in row 6, the fourteenth station, at km 14.00, lands in row 20.
    for (int k = 40; k <= 400; k += 20) AddStation(route, k, intermediateStation, "ST", true);
}

TEST(ShowFahrplan, PausesWhenTheScreenIsFull) {
    HeadlessRig rig;
    Route route;
    LongLine(route);
    // With no key in the script, the wait at the full screen throws, which leaves the first page
    // and its prompt on the console to be checked.
    EXPECT_THROW(ShowFahrplan(rig.machine, route), ScriptExhausted);
    const Console& console = rig.machine.console;
    EXPECT_EQ(console.RowText(6), "│ 0.00│   AB│  -  │  0: 0 │");
    EXPECT_EQ(console.RowText(20), "│14.00│   ST│ 0: 0│  0: 0 │");
    EXPECT_EQ(console.RowText(21), "");
    EXPECT_EQ(console.RowText(22), "Weiter ==> [Taste]");
}

TEST(ShowFahrplan, GoesOnAtTheTopWithoutHead) {
    HeadlessRig rig;
    // One key is enough for the 21 rows: 15 stand on the first page, and the remaining six with
    // the closing line fit on the second, which ends without another pause.
    rig.backend.Keys(" ");
    Route route;
    LongLine(route);
    ShowFahrplan(rig.machine, route);
    const Console& console = rig.machine.console;
    EXPECT_EQ(console.RowText(1), "│15.00│   ST│ 0: 0│  0: 0 │");
    EXPECT_EQ(console.RowText(5), "│19.00│   ST│ 0: 0│  0: 0 │");
    EXPECT_EQ(console.RowText(6), "│21.00│   XY│ 0: 0│   -   │");
    EXPECT_EQ(console.RowText(7), "+=====+=====+=====+=======+");
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
}

TEST(ShowFahrplan, RouteWithoutEndStationEndsWithoutEndRow) {
    HeadlessRig rig;
    Route route;
    TimetableLine(route, 1990);
    // Turning the last station into one that is passed leaves the route without an END. The loop
    // must then stop at the end of the route by itself, and the closing line, which comes with the
    // END row, is not written.
    route[1990].stationKind = intermediateStation;
    route[1990].stopHere = false;
    ShowFahrplan(rig.machine, route);
    EXPECT_EQ(rig.machine.console.RowText(6), "│ 0.00│   AB│  -  │  0: 0 │");
    EXPECT_EQ(rig.machine.console.RowText(7), "│98.50│   XY│  -  │( 0: 0)│");
    EXPECT_EQ(rig.machine.console.RowText(8), "");
}

}  // namespace
