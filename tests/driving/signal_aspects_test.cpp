// Signal aspects: clearing by time and delay, chained main and distant signals, the END rule,
// the look-ahead window, and the texts of speed indicators and announcers.
#include "driving/signal_aspects.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "lineside_fixture.h"

namespace {

using namespace lineside_fixture;

// The start station, the END station at 1000, and block signals where given.
Route& LineWithSignals(RouteBuilder& builder, std::initializer_list<int> signals) {
    builder.StartStation("Anfang", "Anf").EndStation(1000, "Ende", "End");
    for (int p : signals) builder.MainSignal(p);
    Route& route = builder.Build().route;
    AssignMainTrack(route);
    return route;
}

void Pass(Route& route, int head, bool blink, int page, double time, double delay = 0) {
    UpdateSignalAspects(route, {blink, static_cast<std::int16_t>(head),
                                static_cast<std::int16_t>(page), time, delay});
}

// The four passes that visit the whole look-ahead once.
void AllQuarters(Route& route, int head, double time) {
    for (bool blink : {true, false})
        for (int page : {0, 1}) Pass(route, head, blink, page, time);
}

// Head at 100: quarter 0 (blink, page 0) is 101..130, 1 is 131..160, 2 is 161..190, 3 is
// 191..220.
TEST(SignalAspects, MainSignalClearsAtTheFirstVisitAfterItsTimePlusDelay) {
    struct Row {
        bool blink;
        int page;
        double time;
        int aspect;
    };
    struct Sequence {
        const char* name;
        double clearTime, delay;
        std::vector<Row> rows;
    };
    const Sequence sequences[] = {
        {"by day",
         36000,
         120,
         {{true, 0, 36120, 1}, {true, 1, 36121, 1}, {false, 0, 36122, 1}, {true, 0, 36122, 3}}},
        {"across midnight", 86390, 30, {{true, 0, 86419, 1}, {true, 0, 16, 1}, {true, 0, 21, 3}}},
        {"the first 15 s of the day", 50000, 0, {{true, 0, 14.9, 3}}},
        {"late train", 36000, 300, {{true, 0, 36200, 1}, {true, 0, 36301, 3}}},
        {"early train", 36000, -300, {{true, 0, 35701, 3}}},
    };
    for (const Sequence& s : sequences) {
        RouteBuilder builder;
        Route& route = LineWithSignals(builder, {120});
        route[120].signalClearTime = static_cast<float>(s.clearTime);
        int n = 0;
        for (const Row& row : s.rows) {
            Pass(route, 100, row.blink, row.page, row.time, s.delay);
            EXPECT_EQ(route[120].signalState, row.aspect) << s.name << " pass " << ++n;
        }
    }
}

// Main signals at 120 and 130: 120 is the distant signal of 130, point 100 the distant-only
// signal of 120. Head at 95: 100 and 120 lie in quarter 0, 130 in quarter 1.
TEST(SignalAspects, ChainedMainAndDistantSignals) {
    RouteBuilder builder;
    Route& route = LineWithSignals(builder, {120, 130});
    ASSERT_TRUE(route[100].distantSignal && route[120].distantSignal);
    ASSERT_EQ(route[120].distantDistance, 10);
    route[120].signalClearTime = 36000;
    route[130].signalClearTime = 36100;
    struct Row {
        int page;
        double time;
        int at100, at120, at130;
    };
    const Row rows[] = {
        {0, 35999, 2, 1, 1},  // nothing cleared yet: the distant-only signal at caution
        {0, 36001, 2, 2, 1},  // 120 clears to caution while 130 stands at stop
        {0, 36002, 3, 2, 1},  // 100 follows at its next visit
        {1, 36101, 3, 2, 3},  // 130 clears
        {0, 36102, 3, 3, 3},  // and 120 follows
    };
    int n = 0;
    for (const Row& row : rows) {
        Pass(route, 95, true, row.page, row.time);
        ++n;
        EXPECT_EQ(route[100].signalState, row.at100) << "pass " << n;
        EXPECT_EQ(route[120].signalState, row.at120) << "pass " << n;
        EXPECT_EQ(route[130].signalState, row.at130) << "pass " << n;
    }
}

TEST(SignalAspects, ThreePointsBehindTheEndStationAlwaysStop) {
    RouteBuilder builder;
    Route& route = LineWithSignals(builder, {});
    ASSERT_TRUE(route[1003].mainSignal);
    route[1003].signalClearTime = 100;
    route[1004].signalState = 3;  // the rule holds at that point only
    AllQuarters(route, 980, 36000);
    EXPECT_EQ(route[1003].signalState, 1);
    route[1003].signalState = 3;
    AllQuarters(route, 980, 10);
    EXPECT_EQ(route[1003].signalState, 1);
    EXPECT_EQ(route[1004].signalState, 3);
}

TEST(SignalAspects, LookAheadOf160PointsAbove200KmhElse120) {
    struct Case {
        int headSpeed;
        int at220, at250;
    };
    const Case cases[] = {{200, 3, 1}, {210, 3, 3}};
    for (const Case& c : cases) {
        RouteBuilder builder;
        Route& route = LineWithSignals(builder, {220, 250});
        route[100].trackSpeed = static_cast<std::uint8_t>(c.headSpeed);
        AllQuarters(route, 100, 36000);
        EXPECT_EQ(route[220].signalState, c.at220) << c.headSpeed;
        EXPECT_EQ(route[250].signalState, c.at250) << c.headSpeed;
    }
}

// A speed indicator on the main signal at 120 is written once, when the signal no longer shows
// stop and the train is routed over the turnouts there.
TEST(SignalAspects, SpeedIndicatorTextIsWrittenOnce) {
    struct Case {
        int trackSpeed, turnoutSpeed;
        const char* text;
        const char* later;  // once routed over turnouts of 30 km/h
    };
    const Case cases[] = {
        {60, 60, "6", "6"}, {100, 100, "10", "10"}, {40, 40, "4", "4"}, {80, 60, " ", "3"}};
    for (const Case& c : cases) {
        RouteBuilder builder;
        Route& route = LineWithSignals(builder, {120});
        RoutePoint& signal = route[120];
        signal.speedIndicator = true;
        signal.trackSpeed = static_cast<std::uint8_t>(c.trackSpeed);
        signal.turnoutSpeed = static_cast<std::uint8_t>(c.turnoutSpeed);
        signal.signalClearTime = 36000;
        Pass(route, 100, true, 0, 35900);
        EXPECT_EQ(signal.indicatorText.Utf8(), " ") << c.trackSpeed << " at stop";
        Pass(route, 100, true, 0, 36001);
        EXPECT_EQ(signal.indicatorText.Utf8(), c.text) << c.trackSpeed;
        signal.trackSpeed = signal.turnoutSpeed = 30;
        Pass(route, 100, true, 0, 36002);
        EXPECT_EQ(signal.indicatorText.Utf8(), c.later) << c.trackSpeed << " later";
    }
}

// The announcer at 100 (distant signal of 120) copies the indicator text of 120 when the speed
// drops at 120 or the train leaves its track within 20 points after it.
TEST(SignalAspects, SpeedAnnouncerCopiesTheIndicator) {
    struct Case {
        const char* name;
        const char* indicator;
        bool speedDrop, trackChange;
        int announcerAspect;
        const char* first;
        const char* second;  // after the indicator changes to "8"
    };
    const Case cases[] = {
        {"speed drop", "6", true, false, 2, "6", "6"},
        {"track change", "6", false, true, 2, "6", "6"},
        {"neither", "6", false, false, 2, " ", " "},
        {"indicator unset", " ", true, false, 2, " ", "8"},
        {"160 km/h", "16", true, false, 2, "  ", "  "},
        {"announcer at stop", "6", true, false, 1, " ", " "},
    };
    for (const Case& c : cases) {
        RouteBuilder builder;
        Route& route = LineWithSignals(builder, {120});
        RoutePoint& announcer = route[100];
        ASSERT_TRUE(announcer.distantSignal);
        announcer.speedAnnouncer = true;
        announcer.signalState = static_cast<std::uint8_t>(c.announcerAspect);
        announcer.signalClearTime = 50000;
        route[120].indicatorText = Text<3>(c.indicator);
        if (c.speedDrop) route[120].trackSpeed = 60;
        if (c.trackChange) route[140].trackUsed = 2;
        route[120].signalClearTime = 50000;
        Pass(route, 95, true, 0, 36000);
        EXPECT_EQ(announcer.announcerText.Utf8(), c.first) << c.name;
        route[120].indicatorText = Text<3>("8");
        Pass(route, 95, true, 0, 36001);
        EXPECT_EQ(announcer.announcerText.Utf8(), c.second) << c.name << " later";
    }
}

// Near the route's end: points from 2021 on are never handled, and a point beyond the route
// is no change of track.
TEST(SignalAspects, NothingBeyondTheRoute) {
    RouteBuilder builder;
    Route& route = LineWithSignals(builder, {});
    route[2010].speedAnnouncer = true;  // announces 2030 (no distant signal: 20 points)
    route[2030].indicatorText = Text<3>("6");
    route[2030].trackUsed = 2;  // 2050 lies beyond the route
    route[2021].signalState = 1;
    route[2021].signalClearTime = 0;
    AllQuarters(route, 1995, 36000);
    EXPECT_EQ(route[2010].announcerText.Utf8(), " ");
    EXPECT_EQ(route[2021].signalState, 1);
}

TEST(SignalAspects, ResetRunTimeTextsBlanksEveryPoint) {
    Route route;
    for (int i : {1, 500, 2040}) {
        route[i].indicatorText = Text<3>("80");
        route[i].announcerText = Text<3>("6");
        route[i].boardText = Text<3>("Anf");
    }
    ResetRunTimeTexts(route);
    for (int i : {1, 500, 2040}) {
        EXPECT_EQ(route[i].indicatorText, std::string_view(" ")) << i;
        EXPECT_EQ(route[i].announcerText, std::string_view(" ")) << i;
        EXPECT_EQ(route[i].boardText, std::string_view("Anf")) << i;
    }
}

}  // namespace
