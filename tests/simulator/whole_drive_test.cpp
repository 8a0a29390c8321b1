// Whole drives of the bundled routes on the headless backend, from the set-up to the diagrams,
// with a scripted driver who reacts to the cab message, the signals and the limits ahead.
#include "tests/simulator/whole_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "simulator/drive_loop.h"
#include "tests/support/screens.h"

namespace {

using whole_drive::BundledDrive;
using whole_drive::WholeDrive;

const char* const waitText = "Abfahrauftrag abwarten";

// The texts drawn on a page, in order.
std::vector<DrawnText> TextsOnPage(const HeadlessBackend& backend, std::string_view text) {
    return test_support::TextsNamed(backend, text);
}

// The first main signal after `from` that the timetable clears, and the distant signal proper
// (at least ten points before it) that announces it; 0 for either when there is none.
struct SignalPair {
    int main = 0, distant = 0;
};
SignalPair FirstAnnouncedMainSignal(const Route& route, int from) {
    for (int p = from; p <= routePoints - 20; ++p) {
        if (!route[p].mainSignal) continue;
        for (int q = p - 30; q < p - 9; ++q)
            if (q > 20 && route[q].distantSignal && q + route[q].distantDistance == p)
                return {p, q};
    }
    return {};
}

TEST(WholeDriveStart, FixedPartsOnBothPagesOfAFreshScreen) {
    // The first graphics start of the program is the drive's own: the areas of the fixed parts
    // come from the screen size it reports.
    BundledDrive drive(2, "et_libelle.txt", "S");
    ASSERT_EQ(drive.sim->screen.screenMaxX, 0);
    drive.Start();
    const Graphics& graphics = drive.machine.graphics;
    for (int page = 0; page < 2; ++page) {
        int rings = 0;
        for (int y = 174; y < 350; ++y)
            for (int x = 0; x <= 426; ++x) rings += graphics.Page(page).At(x, y) == 15;
        EXPECT_GT(rings, 500) << "page " << page;
        // The left ring's leftmost point and the panel header's column titles.
        EXPECT_EQ(graphics.Page(page).At(106 - 66, 174 + 87), 15) << "page " << page;
    }
    for (const char* text : {"x0.01 m/s²", "km/h", "Bf."}) {
        const std::vector<DrawnText> drawn = TextsOnPage(drive.backend, text);
        ASSERT_EQ(drawn.size(), 2u) << text;
        EXPECT_NE(drawn[0].page, drawn[1].page) << text;
    }
}

TEST(WholeDriveToTheEnd, ObeysTheCabAndArrivesWithEveryStopMade) {
    // The S-Bahn line with its seven stops, each at its stopping place and none missed.
    BundledDrive drive(2, "et_libelle.txt", "S");
    const std::vector<int> planned = drive.PlannedStops();
    ASSERT_EQ(planned.size(), 7u);
    EXPECT_EQ(drive.sim->drive.punctuality.cabMessage, Text<40>(waitText));
    drive.Start();
    ASSERT_TRUE(drive.RunToEnd());
    const Drive& d = drive.sim->drive;
    const TrainData& train = drive.sim->train;
    ASSERT_EQ(d.protection.endReason, endDestination);

    std::vector<int> made;
    for (const whole_drive::StopMade& s : drive.stops) made.push_back(s.stopRecord);
    EXPECT_EQ(made, planned);
    const Route& route = drive.sim->routeSet.route;
    const int end = route.EndStation();
    EXPECT_EQ(end, 520);
    EXPECT_EQ(d.motion.headPoint, end - 4 + train.lengthClass);
    EXPECT_EQ(d.motion.speedKmh, 0);
    // Every departure waited for its order: never more than the planned dwell after the
    // arrival, and the train kept to its speed and never overran.
    EXPECT_FALSE(drive.forcedBrakeSeen);
    EXPECT_LE(drive.topSpeed, train.maxSpeed);
    EXPECT_GT(drive.topSpeed, 100);
    EXPECT_EQ(d.tally.kmFlags.overspeedFlag, 0);
    // About 26 minutes for 25 km with seven stops; the recordings cover the whole way.
    const double minutes = (d.clock.simTime - 43200) / 60;
    EXPECT_GT(minutes, 20);
    EXPECT_LT(minutes, 40);
    for (int p = 20; p <= d.motion.headPoint; ++p)
        EXPECT_GT(d.recordings.timeAtPoint[p], 43200) << p;

    // The evaluation: the destination line, and the comment as worked out from the arrival.
    drive.End();
    const std::vector<DrawnText> reached =
        TextsOnPage(drive.backend, "Sie haben den Zielbahnhof erreicht.");
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].colour, 13);
    EXPECT_EQ(reached[0].x * 1000 + reached[0].y, 320010);
    const double late = (d.clock.simTime - route[end].arrivalTime) / 60;
    const int minutesLate = std::max(0, static_cast<int>(Trunc(late)));
    const std::string comment =
        minutesLate == 0   ? "Sie sind pünktlich angekommen. Gut so!"
        : minutesLate == 1 ? "Sie sind 1 Minute verspätet."
                           : "Sie sind " + std::to_string(minutesLate) + " Minuten verspätet.";
    const std::vector<DrawnText> commentDrawn = TextsOnPage(drive.backend, comment);
    ASSERT_EQ(commentDrawn.size(), 1u) << comment;
    EXPECT_EQ(commentDrawn[0].colour, minutesLate == 0 ? 3 : minutesLate == 1 ? 2 : 1);
    // The safety line: no kilometre with an overspeed mark.
    EXPECT_EQ(TextsOnPage(drive.backend, "Sicherheit Ihrer Fahrt: 100 %").size(), 1u);
    // Both diagram pages, each with its axis texts and its own "Weiter".
    EXPECT_EQ(TextsOnPage(drive.backend, "km/Bf").size(), 1u);
    EXPECT_EQ(TextsOnPage(drive.backend, "Zeit").size(), 1u);
    EXPECT_EQ(TextsOnPage(drive.backend, "km/h").size(), 1u);
    EXPECT_EQ(TextsOnPage(drive.backend, "Weiter ==> [Taste]").size(), 4u);
}

TEST(WholeDriveToTheEnd, MainLineUnderLzbOnASlowMachine) {
    // The main line with an IC behind the EL Milan, on a machine whose passes take 0.2 s: LZB
    // between Querfeld and Immenwerder, the viaduct, the tunnel and the terminus.
    BundledDrive drive(0, "el_milan.txt", "C\rN");
    drive.passMs = 200;
    const std::vector<int> planned = drive.PlannedStops();
    drive.Start();
    bool lzbSeen = false;
    drive.RunUntil([&](const WholeDrive& w) {
        lzbSeen = lzbSeen ||
                  (w.sim->drive.protection.lzbActive && w.sim->drive.lzb.lzbPermittedSpeed > 160);
        return false;
    });
    const Drive& d = drive.sim->drive;
    ASSERT_EQ(d.protection.endReason, endDestination);
    std::vector<int> made;
    for (const whole_drive::StopMade& s : drive.stops) made.push_back(s.stopRecord);
    EXPECT_EQ(made, planned);
    EXPECT_TRUE(lzbSeen);
    EXPECT_GT(drive.topSpeed, 180);
    EXPECT_FALSE(drive.forcedBrakeSeen);
    EXPECT_NEAR(d.carried.frameDt, 0.2, 1e-9);
    drive.End();
    EXPECT_EQ(TextsOnPage(drive.backend, "Sie haben den Zielbahnhof erreicht.").size(), 1u);
}

TEST(WholeDriveFaults, AnIgnoredMagnetBrakesThreeSecondsAfterIt) {
    // A main signal that stays at stop: its distant signal shows caution, and a driver who
    // does not press Enter there is braked by the magnet.
    BundledDrive drive(2, "et_libelle.txt", "S");
    Route& route = drive.sim->routeSet.route;
    const SignalPair pair = FirstAnnouncedMainSignal(route, 90);
    ASSERT_GT(pair.distant, 0);
    route[pair.main].signalClearTime = 86000;
    drive.rules.ignoreMagnetsFrom = pair.distant;
    drive.Start();
    double atDistant = 0;
    ASSERT_TRUE(drive.RunUntil([&](const WholeDrive& w) {
        const Drive& d = w.sim->drive;
        if (atDistant == 0 && d.motion.headPoint == pair.distant) atDistant = d.clock.simTime;
        return d.protection.forcedBrake;
    }));
    const Drive& d = drive.sim->drive;
    EXPECT_EQ(route[pair.distant].signalState, 2);
    ASSERT_GT(atDistant, 0);
    // The acknowledgement time of 3 s, counted from the first pass on the magnet.
    EXPECT_NEAR(d.clock.simTime - atDistant, 3.0, 0.05);
    EXPECT_FALSE(d.protection.endFlag);
    // The forced brake stops the train short of the signal; then the driver gives up.
    ASSERT_TRUE(
        drive.RunUntil([](const WholeDrive& w) { return w.sim->drive.motion.speedKmh == 0; }));
    EXPECT_LT(drive.sim->drive.motion.headPoint, pair.main);
    drive.Press(27);
    drive.Pass();
    drive.Press('j');
    drive.Pass();
    EXPECT_EQ(d.protection.endReason, endAborted);
    drive.End();
    EXPECT_EQ(TextsOnPage(drive.backend, "Sie haben Ihre Fahrt abgebrochen.").size(), 1u);
}

TEST(WholeDriveFaults, PassingASignalAtStopEndsWithReasonOne) {
    // Slowly, so that the overspeed brake before the signal does not act: the head on the
    // signal's point ends the drive.
    BundledDrive drive(2, "et_libelle.txt", "S");
    Route& route = drive.sim->routeSet.route;
    const SignalPair pair = FirstAnnouncedMainSignal(route, 90);
    ASSERT_GT(pair.main, 0);
    route[pair.main].signalClearTime = 86000;
    drive.rules.obeySignals = false;
    drive.rules.cruiseKmh = 50;
    drive.Start();
    ASSERT_TRUE(drive.RunToEnd());
    const Drive& d = drive.sim->drive;
    EXPECT_EQ(d.protection.endReason, endSignalPassed);
    EXPECT_EQ(d.motion.headPoint, pair.main);
    EXPECT_EQ(route[pair.main].signalState, 1);
    EXPECT_FALSE(drive.forcedBrakeSeen);
    drive.End();
    const auto line = TextsOnPage(drive.backend, "Sie haben ein HALT-Signal überfahren !!");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].colour, 1);
    EXPECT_EQ(TextsOnPage(drive.backend, " katastrophal !").size(), 1u);
}

TEST(WholeDriveFaults, DepartingBeforeTheOrderEndsWithReasonThree) {
    // Brake released and full power at once, while the order is still awaited.
    BundledDrive drive(2, "et_libelle.txt", "S");
    drive.Start();
    const double start = drive.sim->drive.clock.simTime;
    for (int i = 0; i < 600 && !drive.sim->drive.protection.endFlag; ++i) {
        drive.Press(i == 0 ? 'B' : 0, i == 0 ? 0 : scan::up);
        drive.Pass();
    }
    ASSERT_TRUE(drive.sim->drive.protection.endFlag);
    const Drive& d = drive.sim->drive;
    EXPECT_EQ(d.protection.endReason, endEarlyDeparture);
    // Ended at the first pass faster than 3 km/h, within seconds, before the planned start.
    EXPECT_EQ(d.motion.speedKmh, 4);
    EXPECT_LT(d.clock.simTime, drive.sim->setUp.plan.departureOrderTime);
    EXPECT_LT(d.clock.simTime - start, 10);
    drive.End();
    EXPECT_EQ(TextsOnPage(drive.backend, "Sie sind vor ABFAHRAUFTRAG abgefahren.").size(), 1u);
    EXPECT_EQ(TextsOnPage(drive.backend, "Bitte nicht ungeduldig werden!").size(), 1u);
}

}  // namespace
