// The stop sequence, the late tests and the delay, as pass-sequence tables on a small line:
// the start station at 20, a station at 200 (arrival 36354 s, departure 36414 s for length
// class 1), a halt at 300 and the END station at 450; main signals at 23, 183, 203, 433, 453.
#include "driving/station_stops.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "driving/train.h"
#include "lineside_fixture.h"

namespace {

using namespace lineside_fixture;

constexpr EndReason noEnd = endAborted;  // the drive goes on

struct Rig {
    Rig() : route(TwoStopLine(builder)) {
        PlanRun(route, 36000, 2, 1);
        punctuality.cabMessage = waitForOrderText;
        departureOrderTime = 35999;
    }
    void Pass(int head, int speed, double time) {
        UpdateStationMessage(route, endFlag, endReason, punctuality, departureOrderTime,
                             {static_cast<std::int16_t>(head), static_cast<std::int16_t>(speed),
                              maxSpeed, lengthClass, time, category});
    }
    std::string Message() const { return punctuality.cabMessage.Utf8(); }

    RouteBuilder builder;
    Route& route;
    bool endFlag = false;
    EndReason endReason = noEnd;
    Punctuality punctuality;
    double departureOrderTime = 0;
    std::uint8_t category = categoryIc;
    std::int16_t lengthClass = 1, maxSpeed = 160;
};

// One pass and what it leaves: the message, and the end reason (noEnd: the drive goes on).
struct Row {
    int head, speed;
    double time;
    const char* message;
    EndReason reason = noEnd;
    int clearSignal = 0;  // a point whose signal is set to clear before the pass
};

void RunRows(Rig& rig, std::initializer_list<Row> rows, const char* name) {
    int n = 0;
    for (const Row& row : rows) {
        ++n;
        if (row.clearSignal) rig.route[row.clearSignal].signalState = 3;
        rig.Pass(row.head, row.speed, row.time);
        EXPECT_EQ(rig.Message(), row.message) << name << " pass " << n;
        EXPECT_EQ(rig.endFlag, row.reason != noEnd) << name << " pass " << n;
        EXPECT_EQ(rig.endReason, row.reason) << name << " pass " << n;
    }
}

TEST(StationMessage, DepartureOrderAtTheStart) {
    {
        Rig rig;  // withheld while the exit signal at 23 shows stop, then given, then gone
        RunRows(rig,
                {{17, 0, 36000, "Abfahrauftrag abwarten"},
                 {17, 0, 36005, "Abfahrauftrag abwarten"},
                 {17, 0, 36006, "Abfahren", noEnd, 23},
                 {17, 0, 36007, "Abfahren"},
                 {17, 0, 36008, "Abfahren"},
                 {17, 0, 36008.1, " "}},
                "withheld");
        EXPECT_FALSE(rig.route[20].stopHere);
        EXPECT_EQ(rig.departureOrderTime, 36006);
    }
    {
        Rig rig;  // the first movement takes the order off the line
        RunRows(rig, {{17, 0, 36000, "Abfahren", noEnd, 23}, {17, 1, 36000.5, " "}}, "moving");
    }
    {
        Rig rig;  // 3 km/h while waiting is no start; 4 km/h is one before the order
        rig.departureOrderTime = 36100;
        RunRows(rig,
                {{17, 3, 36000, "Abfahrauftrag abwarten"},
                 {17, 4, 36001, "Abfahrauftrag abwarten", endEarlyDeparture}},
                "early start");
    }
    {
        Rig rig;  // an order time just before midnight is seen just after it
        rig.departureOrderTime = 86390;
        rig.route[23].signalState = 3;
        RunRows(rig, {{17, 0, 86380, "Abfahrauftrag abwarten"}, {17, 0, 60, "Abfahren"}},
                "midnight");
    }
}

TEST(StationMessage, StopAtAStation) {
    Rig rig;
    rig.punctuality.cabMessage = blankMessageText;
    RunRows(rig,
            {{191, 80, 36340, " "},
             {192, 80, 36342, "Halten kurz vor H"},
             {196, 20, 36352, "Halten kurz vor H"},
             {197, 0, 36354, "Abfahrauftrag abwarten"},
             {197, 0, 36414, "Abfahrauftrag abwarten"},
             {197, 0, 36415, "Abfahrauftrag abwarten"},  // the exit signal at 203 shows stop
             {197, 0, 36416, "Abfahren", noEnd, 203},
             {197, 10, 36417, " "},
             {198, 20, 36419, " "}},
            "station");
    EXPECT_EQ(rig.punctuality.lateCount, 0);
    EXPECT_FALSE(rig.route[200].stopHere);
}

// The departure order after a stop: 20 s (RB, S-Bahn) or 40 s after it, not before the planned
// departure; more than 60 s after the planned arrival is a late event.
TEST(StationMessage, DepartureOrderTimeAndLateArrival) {
    struct Case {
        std::uint8_t category;
        double arrival, departure, stopAt, orderAt;
        int late;
    };
    const Case cases[] = {
        {categoryIc, 36354, 36414, 36354, 36414, 0},
        {categoryIc, 36354, 36414, 36414, 36454, 0},
        {categoryIc, 36354, 36414, 36415, 36455, 1},
        {categoryRb, 36354, 36414, 36234, 36414, 0},  // 3 minutes before the departure
        {categoryRb, 36354, 36414, 36474, 36494, 1},  // 1 minute after it
        {categorySBahn, 36354, 36414, 36415, 36435, 1},
        // Across midnight: the planned departure counts when it is the later time.
        {categoryRe, 86380, 100, 86390, 100, 0},
        {categoryRe, 86380, 20, 86390, 86430, 0},
        {categoryRe, 86300, 86360, 10, 50, 1},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.category = c.category;
        rig.route[200].arrivalTime = static_cast<float>(c.arrival);
        rig.route[200].departureTime = static_cast<float>(c.departure);
        rig.punctuality.cabMessage = stopAheadText;
        rig.Pass(197, 0, c.stopAt);
        const std::string name =
            "category " + std::to_string(c.category) + " at " + std::to_string(c.stopAt);
        EXPECT_EQ(rig.Message(), "Abfahrauftrag abwarten") << name;
        EXPECT_EQ(rig.departureOrderTime, c.orderAt) << name;
        EXPECT_EQ(rig.punctuality.lateCount, c.late) << name;
    }
}

TEST(StationMessage, OverrunningTheStoppingPlace) {
    struct Case {
        EndReason before, after;
    };
    // A drive already ended at a red signal keeps that reason.
    const Case cases[] = {{noEnd, endStopMissed}, {endSignalPassed, endSignalPassed}};
    for (const Case& c : cases) {
        Rig rig;
        rig.punctuality.cabMessage = stopAheadText;
        rig.endReason = c.before;
        rig.Pass(197, 5, 36354);
        EXPECT_EQ(rig.endReason, c.before);
        rig.Pass(198, 5, 36356);
        EXPECT_EQ(rig.endFlag, c.after == endStopMissed) << c.before;
        EXPECT_EQ(rig.endReason, c.after) << c.before;
    }
}

TEST(StationMessage, PassengerTrainEndsStandingAtTheEndStation) {
    Rig rig;
    rig.punctuality.cabMessage = blankMessageText;
    RunRows(rig,
            {{442, 80, 36964, "Halten kurz vor H"},
             {447, 0, 36974, "Abfahrauftrag abwarten"},
             {447, 0, 36975, "Abfahrauftrag abwarten", endDestination}},
            "END");
}

// Freight: no stop sequence; the END test at the stop record of the head (class 4: the head
// itself) or up to two points behind it, standing only.
TEST(StationMessage, FreightEndsAtTheDestination) {
    struct Case {
        int head, speed;
        bool ends;
    };
    const Case cases[] = {
        {449, 0, false}, {450, 0, true}, {451, 0, true}, {452, 0, true}, {450, 1, false}};
    for (const Case& c : cases) {
        Rig rig;
        rig.category = categoryLightFreight;
        rig.lengthClass = 4;
        rig.maxSpeed = 120;
        rig.punctuality.cabMessage = blankMessageText;
        rig.Pass(c.head, c.speed, 36974);
        EXPECT_EQ(rig.endFlag, c.ends) << c.head << " at " << c.speed;
        EXPECT_EQ(rig.endReason, c.ends ? endDestination : noEnd) << c.head;
        EXPECT_EQ(rig.Message(), " ") << c.head;
    }
}

TEST(StationMessage, FreightDowngradeLimitAndStartMark) {
    Rig rig;
    rig.category = categoryHeavyFreight;
    rig.lengthClass = 4;
    rig.maxSpeed = 90;
    rig.route[100].gradient = -16;  // 90 + 2.5 * (-16 + 12) = 80 km/h
    rig.Pass(100, 81, 36200);
    EXPECT_EQ(rig.punctuality.cabMessage, DowngradeText(80));
    EXPECT_EQ(rig.Message(), "Gefälle max  80 km/h");
    rig.Pass(100, 80, 36201);
    EXPECT_EQ(rig.Message(), " ");
    EXPECT_TRUE(rig.route[20].stopHere);
    rig.Pass(20, 0, 36000);
    EXPECT_FALSE(rig.route[20].stopHere);
}

// The late tests at a main signal (point 183) and the delay with which signals clear.
TEST(StationMessage, LateAtAMainSignal) {
    struct Case {
        std::uint8_t category;
        double planned, now;
        int late;
        const char* message;
        double delay;
        EndReason reason;
    };
    const Case cases[] = {
        {categoryIc, 36000, 36200, 1, "Fahrzeit kürzen", 170, noEnd},
        {categoryIc, 36000, 36186, 0, " ", 156, noEnd},
        {categoryIc, 36000, 36060, 0, " ", 0, noEnd},
        {categoryIc, 36000, 36095, 0, " ", 65, noEnd},
        {categoryIc, 36000, 35400, 0, " ", -300, noEnd},
        {categoryIc, 36000, 35900, 0, " ", -100, noEnd},
        {categoryIc, 36000, 37861, 1, "Fahrzeit kürzen", 1831, endTooLate},
        {categoryLightFreight, 36000, 37861, 1, "Fahrzeit kürzen", 1831, endTooLate},
        {categoryHeavyFreight, 36000, 37980, 1, "Fahrzeit kürzen", 1950, noEnd},
        {categoryHeavyFreight, 36000, 37981, 1, "Fahrzeit kürzen", 1951, endTooLate},
        {categoryHeavyFreight, 36000, 36306, 0, " ", 276, noEnd},
        {categoryIc, 86350, 150, 1, "Fahrzeit kürzen", 170, noEnd},  // across midnight
        {categoryIc, 85800, 86000, 0, " ", 0, noEnd},  // the last 400 s of the day: no test
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.category = c.category;
        rig.maxSpeed = 90;
        rig.lengthClass = IsFreight(c.category) ? 4 : 1;
        rig.punctuality.cabMessage = blankMessageText;
        rig.route[183].planTime = static_cast<float>(c.planned);
        rig.Pass(183, 80, c.now);
        const std::string name =
            "category " + std::to_string(c.category) + " at " + std::to_string(c.now);
        EXPECT_EQ(rig.punctuality.lateCount, c.late) << name;
        EXPECT_EQ(rig.Message(), c.message) << name;
        EXPECT_DOUBLE_EQ(rig.punctuality.currentDelay, c.delay) << name;
        EXPECT_EQ(rig.endReason, c.reason) << name;
    }
}

TEST(StationMessage, OneLateEventPerSignal) {
    for (std::uint8_t category : {categoryLightFreight, categoryIc}) {
        Rig rig;
        rig.category = category;
        rig.lengthClass = 4;
        rig.punctuality.cabMessage = blankMessageText;
        for (int pass = 0; pass < 20; ++pass) rig.Pass(183, 0, 36700 + pass);
        EXPECT_EQ(rig.punctuality.lateCount, 1) << int(category);
        EXPECT_EQ(rig.Message(), "Fahrzeit kürzen") << int(category);
        rig.Pass(184, 10, 36721);
        EXPECT_EQ(rig.Message(), " ") << int(category);
        rig.Pass(203, 10, 36800);  // the next signal is a new event
        EXPECT_EQ(rig.punctuality.lateCount, 2) << int(category);
    }
}

TEST(StationMessage, LateCountStaysAtItsLargestValue) {
    Rig rig;
    rig.punctuality.cabMessage = blankMessageText;
    rig.punctuality.lateCount = 32767;
    rig.Pass(183, 80, 36700);
    EXPECT_EQ(rig.punctuality.lateCount, 32767);
    EXPECT_EQ(rig.Message(), "Fahrzeit kürzen");
}

}  // namespace
