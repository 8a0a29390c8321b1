// Tests of the cab timetable panel: header, list rows and the refresh during the drive.
#include "cabview/fahrplan_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/route.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "screen_probe.h"

namespace {

constexpr int listX = 426, listY = 230, panelY = 172;

void Stop(Route& route, int record, std::uint8_t kind, bool stopHere, const char* name,
          double arrival, double departure) {
    route[record].station = true;
    route[record].stationKind = kind;
    route[record].stopHere = stopHere;
    route[record].arrivalTime = static_cast<float>(arrival);
    route[record].departureTime = static_cast<float>(departure);
    route[StopNamePoint(record)].boardText = Text<3>(name);
}

// 100 km/h, 80 from point 30; a main signal at 35 with track C at 40; a stop at Abc (stop
// record 43), a passing station Bcd (63) and the END station Cde (83).
void Stretch(Route& route) {
    for (int i = 1; i <= routePoints; ++i) route[i].lineSpeed = i < 30 ? 100 : 80;
    route[35].mainSignal = true;
    route[35].turnoutSpeed = 40;
    route[40].trackPresent[2] = true;
    Stop(route, 23, startStation, true, "Xyz", 0, 8 * 3600);
    Stop(route, 43, intermediateStation, true, "Abc", 8 * 3600 + 15 * 60, 8 * 3600 + 16 * 60);
    Stop(route, 63, passingStation, false, "Bcd", 0, 8 * 3600 + 20 * 60);
    Stop(route, 83, endStation, true, "Cde", 8 * 3600 + 30 * 60, 8 * 3600 + 31 * 60);
}

// The list's texts since `from` as "text@x,y" in list coordinates.
std::vector<std::string> Rows(const ScreenRig& rig, std::size_t from, int page = 0) {
    std::vector<std::string> rows;
    for (const DrawnText& t : rig.TextsSince(from, page))
        rows.push_back(t.text + "@" + std::to_string(t.x - listX) + "," +
                       std::to_string(t.y - listY));
    return rows;
}

std::vector<std::string> ListFrom(const Route& route, int first) {
    ScreenRig rig;
    SelectCabFahrplanList(rig.graphics);
    const std::size_t from = rig.backend.texts.size();
    DrawCabFahrplanList(rig.graphics, route, first);
    return Rows(rig, from);
}

TEST(CabFahrplanList, SpeedChangeSignalAndStops) {
    Route route;
    Stretch(route);
    const std::vector<std::string> expected = {
        "(100)@52,9",                                                     // the speed in force
        "  80 @52,20",  " 0.65@20,20",                                    // the change at 30
        "Sig 40@95,30", " 0.90@20,30",                                    // signal, siding ahead
        " 1.15@20,40",  "Abc@80,40",   " 8:15@120,40", " 8:16@160,40",    // a stop
        " 2.15@20,50",  "Bcd@80,50",   "-@120,50",     "( 8:20)@160,50",  // passed
        " 3.15@20,60",  "Cde@80,60",   " 8:30@120,60", "-@160,60",        // END: no "..."
    };
    EXPECT_EQ(ListFrom(route, 25), expected);
}

TEST(CabFahrplanList, FirstRowRules) {
    Route route;
    Stretch(route);
    // At set-up (p0 6) no speed in force; the start station has no arrival; a signal with no
    // siding within 14 points reads "Sig" and three blanks.
    route[40].trackPresent[2] = false;
    std::vector<std::string> rows = ListFrom(route, 6);
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[0], " 0.15@20,10");
    EXPECT_EQ(rows[1], "Xyz@80,10");
    EXPECT_EQ(rows[2], "-@120,10");
    EXPECT_EQ(rows[3], " 8:00@160,10");
    EXPECT_EQ(rows[4], "  80 @52,20");
    EXPECT_EQ(rows[6], "Sig   @95,30");
    // A refresh where the track used ten points on differs (up to the change): no speed in
    // force.
    for (int i = 35; i <= 40; ++i) route[i].trackUsed = 1;
    rows = ListFrom(route, 25);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "  80 @52,10");
}

TEST(CabFahrplanList, LongListEndsWithDotsAndClearsItsViewport) {
    Route route;
    for (int i = 1; i <= routePoints; ++i)
        route[i].lineSpeed = static_cast<std::uint8_t>(60 + i % 2 * 10);
    ScreenRig rig;
    SelectCabFahrplanList(rig.graphics);
    rig.graphics.SetFillStyle(FillStyle::Solid, 5);
    rig.graphics.Bar(0, 0, 213, 119);
    const std::size_t from = rig.backend.texts.size();
    DrawCabFahrplanList(rig.graphics, route, 100);
    const std::vector<std::string> rows = Rows(rig, from);
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], "  60 @52,10");
    EXPECT_EQ(rows[16], "  60 @52,90");
    EXPECT_EQ(rows.back(), "...@80,100");
    for (const auto& [x, y] : {std::pair{0, 0}, {212, 105}, {213, 119}, {5, 112}})
        EXPECT_EQ(rig.Pixel(0, listX + x, listY + y), 0) << x << "," << y;
}

TEST(CabFahrplanHeader, TractionTrainAndColumns) {
    ScreenRig rig;
    Loco loco;
    loco.seriesName = Text<20>("EL Milan");
    loco.unitCount = 2;
    TrainData train;
    train.category = categoryIc;
    train.trainNumber = 1234;
    train.length = 250.4;
    train.mass = 450900;
    train.maxSpeed = 160;
    SelectCabFahrplanPanel(rig.graphics);
    DrawCabFahrplanHeader(rig.graphics, loco, train);
    const std::vector<std::pair<std::string, int>> expected = {
        {"2x TFZ Baureihe EL Milan@100,10", 15},
        {"Fahrplan IC  1234@100,20", 15},
        {"250m , 450t ,max 160km/h@100,30", 13},
        {"km@20,50", 13},
        {"Vmax@50,50", 13},
        {"Bf.@80,50", 13},
        {"an@120,50", 13},
        {"ab@160,50", 13}};
    std::vector<std::pair<std::string, int>> drawn;
    for (const DrawnText& t : rig.TextsSince(0))
        drawn.push_back(
            {t.text + "@" + std::to_string(t.x - listX) + "," + std::to_string(t.y - panelY),
             t.colour});
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(rig.Pixel(0, listX + 90, panelY + 56), 13);
    // Every category has its prefix.
    const char* prefixes[] = {"ICE ", "IC ", "IC ", "IR ", "RE ",
                              "SE ",  "RB ", "S ",  "Sg ", "Gag "};
    for (int c = 0; c <= 9; ++c) {
        train.category = static_cast<std::uint8_t>(c);
        const std::size_t from = rig.backend.texts.size();
        DrawCabFahrplanHeader(rig.graphics, loco, train);
        EXPECT_EQ(rig.TextsSince(from)[1].text, std::string("Fahrplan ") + prefixes[c] + " 1234");
    }
}

// The refresh rule: decided on page-0 passes once the head has passed the last redraw point,
// drawn on that pass and the next page-1 pass, never on a platform point.
TEST(CabFahrplanPanel, RefreshIsDecidedOnPageZeroAndDrawnOnBoth) {
    Route route;
    Stretch(route);
    route[55].mainSignal = true;
    route[57].mainSignal = true;
    route[57].platform = 2;
    route[60].boardText = Text<3>::Char(251);  // a speed board
    route[62].board = true;
    route[62].boardText = Text<3>("H3");
    ScreenRig rig;
    FahrplanPanelState panel;
    struct Pass {
        int head, page;
        bool drawn;
        int refreshPoint;  // after the pass
    };
    const Pass passes[] = {
        {20, 0, false, 19}, {21, 1, false, 19},  // not 20 points on yet
        {39, 0, true, 19},  {40, 1, true, 40},   // 20 points on: both pages, remembers 40
        {40, 0, false, 40},                      // the head has not passed 40
        {55, 1, false, 40},                      // a signal seen on a page-1 pass
        {55, 0, true, 40},  {56, 1, true, 56},   // a signal on page 0
        {57, 0, false, 56}, {57, 1, false, 56},  // a signal on a platform point
        {60, 0, true, 56},  {61, 1, true, 61},   // a speed board
        {62, 0, false, 61}, {63, 1, false, 61},  // a stop board
    };
    for (const Pass& p : passes) {
        const std::size_t from = rig.backend.texts.size();
        rig.graphics.SetActivePage(p.page);
        UpdateCabFahrplanPanel(rig.graphics, panel, route, p.head, p.page);
        const std::vector<DrawnText> texts = rig.TextsSince(from);
        EXPECT_EQ(!texts.empty(), p.drawn) << "head " << p.head << " page " << p.page;
        for (const DrawnText& t : texts) {
            EXPECT_EQ(t.page, p.page);
            EXPECT_GE(t.x, listX);
            EXPECT_GE(t.y, listY);
        }
        EXPECT_EQ(panel.panelRefreshPoint, p.refreshPoint) << "head " << p.head;
    }
}

}  // namespace
