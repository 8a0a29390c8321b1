// The run diagrams: coordinate maps, time labels and the tilting rule, and the two pages as
// drawn on the headless backend (text log and pixels).
#include "driving/run_diagrams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "driving/drive_state.h"
#include "driving/planned_run.h"
#include "driving/train.h"
#include "platform/headless/headless_backend.h"

namespace {

// The two maps scale differently. Distance on the time diagram is divided by n, so the last point
// stays below the full 280 pixels: 280 x 379 / 400 gives 265. On the speed diagram point n lies
// exactly at the right edge, 590.
TEST(DiagramMaps, PlaceTheOriginAndTheLastPoint) {
    struct Case {
        double startTime, simTime;
        int n;
        int yLast, xEnd;
    };
    // 280 pixels are spread over n points, the origin being point 21: the last point lies
    // 280 (n - 21) / n above the time axis.
    const Case cases[] = {
        {43200, 43200 + 1800, 400, 320 - 265, 590},
        {43200, 43200 + 1000, 49, 320 - 160, 590},
        {85800, 1200, 300, 320 - 260, 590},  // across midnight: simTime taken as 87600
    };
    for (const Case& c : cases) {
        const DistanceTimeMap map = MakeDistanceTimeMap(c.startTime, c.simTime, c.n);
        EXPECT_EQ(map.Y(21), 320) << c.n;
        EXPECT_EQ(map.Y(c.n), c.yLast) << c.n;
        EXPECT_EQ(map.X(c.startTime), 50) << c.n;
        // An end time smaller than the start means that the drive passed midnight, so a day is
        // added: 1200 becomes 87600, 1800 s after 85800.
        const double end = c.simTime < c.startTime ? c.simTime + 86400 : c.simTime;
        EXPECT_EQ(map.X(end), c.xEnd) << c.n;
        const SpeedDistanceMap speed = MakeSpeedDistanceMap(c.n);
        EXPECT_EQ(speed.X(21), 50) << c.n;
        EXPECT_EQ(speed.X(c.n), 590) << c.n;
    }
    // Half of the time lies at half of the 540 pixels: 50 + 270 = 320.
    EXPECT_EQ(MakeDistanceTimeMap(43200, 43200 + 600, 300).X(43200 + 300), 320);
    EXPECT_EQ(MakeDistanceTimeMap(43200, 43200 + 600, 300).Y(171), 320 - 140);  // 150 x 280 / 300
    // The base line stands for 30 km/h and not for 0. One km/h takes 1.08 pixels, so 100 km/h lies
    // 108 above 340.
    EXPECT_EQ(SpeedDistanceMap::Y(30), SpeedDistanceMap::baseLine);
    EXPECT_EQ(SpeedDistanceMap::Y(0), 340);
    EXPECT_EQ(SpeedDistanceMap::Y(250), 70);  // 340 - 270
    EXPECT_EQ(SpeedDistanceMap::Y(100), 232);
}

// Times may run past 86400 and are reduced to the time of day: 86700 is five minutes past
// midnight, "05", and 90000 is " 1:00". Hours below ten are padded with a blank.
TEST(TimeLabel, HoursAtTheFirstLabelAndAtFullHours) {
    struct Case {
        std::int32_t t;
        bool first;
        const char* text;
    };
    const Case cases[] = {{86100, true, "23:55"}, {86400, false, " 0:00"}, {86700, false, "05"},
                          {87600, false, "20"},   {45300, true, "12:35"},  {46800, false, "13:00"},
                          {45300, false, "35"},   {36000, false, "10:00"}, {3900, true, " 1:05"},
                          {90000, false, " 1:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeLabel(c.t, c.first).Utf8(), c.text) << c.t << " " << c.first;
}

// The tilting speed is 1.3 times the line speed, rounded down to tens: 120 gives 156 and so 150.
// Without LZB it is capped at 160 but does not fall below the line speed, so 170 stays 170. With
// LZB the cap is 250: 200 gives 260 and so 250.
TEST(TiltingSpeed, ByLineSpeedAndLzb) {
    struct Case {
        int lineSpeed;
        bool lzb;
        int tilting;
    };
    const Case cases[] = {{100, false, 130}, {120, false, 150}, {129, false, 160},
                          {130, false, 160}, {140, false, 160}, {160, false, 160},
                          {170, false, 170}, {200, false, 200}, {200, true, 250},
                          {160, true, 200},  {250, false, 250}, {40, false, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(TiltingSpeed(c.lineSpeed, c.lzb), c.tilting) << c.lineSpeed << " " << c.lzb;
}

TEST(LastDiagramPoint, OneLessForAnUnfinishedDriveAndOnlyRecordedPoints) {
    PointTimes times{};
    // Points after 300 keep the time 0, which marks them as not recorded.
    for (int k = 15; k <= 300; ++k) times[k] = 43000.0f + k;
    struct Case {
        int n;
        std::int16_t reason;
        int last;
    };
    // A reason other than 0 takes one point off, and then the search goes back to a recorded
    // point. The order matters: 302 with reason 5 becomes 301 and then 300, whereas searching
    // first would end at 299.
    const Case cases[] = {{300, 0, 300}, {300, 1, 299}, {300, -1, 299},
                          {303, 0, 300}, {302, 5, 300}, {2040, 0, 300}};
    for (const Case& c : cases)
        EXPECT_EQ(LastDiagramPoint(times, c.n, static_cast<EndReason>(c.reason)), c.last)
            << c.n << " " << c.reason;
}

// A level line with stops, planned and driven through at one point every
// 4 s from 12:00, and the recordings of such a drive.
struct DriveRecord {
    DriveRecord() {
        route[16].boardText = Text<3>("Alt");
        AddStop(103, 2, false, "Mit");  // station, name point 100
        AddStop(153, 0, true, "Hp");    // halt, name point 150
        AddStop(203, 0, false, "Ub");   // passing station, name point 200
        AddStop(353, 9, false, "End");  // END station, name point 350
        for (int k = 1; k <= routePoints; ++k) {
            route[k].lineSpeed = 120;
            route[k].turnoutSpeed = 40;
        }
        // The plan takes 4 s per point and the drive 5 s, so the two curves separate steadily: at
        // point 300 the drive is 279 s behind. Both start at point 21, the origin of the diagrams.
        for (int k = 21; k <= 900; ++k) {
            route[k].planTime = static_cast<float>(startTime + 4 * (k - 21));
            times[k] = static_cast<float>(startTime + 5 * (k - 21));
            speeds[k] = 80;
            planned[k] = 90;
        }
    }
    // The stop's flags lie at k, but its name lies three points before it, and the diagram places
    // label and line there. k must be at least 3.
    void AddStop(int k, std::uint8_t kind, bool halt, std::string_view name) {
        route[k].station = !halt;
        route[k].halt = halt;
        route[k].stationKind = kind;
        route[k - 3].boardText = Text<3>(name);
    }
    // The graphics must already be open. Text style and justification are set here because the
    // drawing functions are called directly, without ShowRunDiagrams around them.
    void Draw(int page1Or2, int n, double simTime) {
        Graphics& g = rig.machine.graphics;
        g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
        g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
        if (page1Or2 == 1)
            DrawDistanceTimeDiagram(rig.machine, route, times, simTime, n, 0);
        else
            DrawSpeedDistanceDiagram(rig.machine, route, speeds, planned, loco, n, 0, 160);
    }
    // Pixels of `colour` in the rectangle.
    int Count(int colour, int x1, int y1, int x2, int y2) const {
        // Both corners belong to the rectangle. With y1 above y2 the loop does not run and the
        // count is 0.
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) count += rig.machine.graphics.Page(0).At(x, y) == colour;
        return count;
    }
    std::vector<DrawnText> TextsAt(int y) const {
        std::vector<DrawnText> found;
        // The log also holds texts from earlier drawing on the same rig, so the tests make a new
        // DriveRecord for each diagram.
        for (const DrawnText& t : rig.backend.texts)
            if (t.y == y) found.push_back(t);
        return found;
    }
    static constexpr double startTime = 43200;
    HeadlessRig rig;
    Route route;
    PointTimes times{};
    PointSpeeds speeds{}, planned{};
    Loco loco;
};

TEST(DistanceTimeDiagram, TimeLabelsAcrossMidnight) {
    DriveRecord run;
    run.rig.machine.OpenGraphics();
    // Planned from 23:50 (85800) on; the drive ends at 00:20 (1200).
    for (int k = 21; k <= 400; ++k) {
        // The plan passes midnight between points 154 and 155, as 600 s / 4.5 s is 133.3 points
        // after 21. From there the stored times start again near 0, as in a real timetable.
        double t = 85800 + 4.5 * (k - 21);
        run.route[k].planTime = static_cast<float>(t > 86400 ? t - 86400 : t);
        t = 85800 + 4.75 * (k - 21);
        run.times[k] = static_cast<float>(t > 86400 ? t - 86400 : t);
    }
    run.Draw(1, 378, 1200);
    std::vector<std::string> labels;
    // The title of the axis stands on the same line as the labels and is left out.
    for (const DrawnText& t : run.TextsAt(325))
        if (t.text != "Zeit") labels.push_back(t.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"23:55", " 0:00", "05", "10", "15", "20"}));
    const DistanceTimeMap map = MakeDistanceTimeMap(85800, 1200, 378);
    for (const DrawnText& t : run.TextsAt(325))
        if (t.text == " 0:00") {
            // Midnight is 600 s into the 1800 s shown, so its label belongs at 50 + 180 = 230, not
            // at the left edge where a raw time of 0 would put it.
            EXPECT_EQ(t.x, map.X(86400));
        }
    // The driven curve ends at the end of the drive on the time axis, at the top: past
    // midnight every time is drawn a day on, never two.
    const int endX = map.X(85800 + 4.75 * 357), endY = map.Y(378);
    EXPECT_GT(run.Count(3, endX - 2, endY - 2, endX + 2, endY + 2), 0);
    // The plan ends one point before the drive, at 377. The margin of two pixels on either side
    // allows for rounding in the line drawing.
    const int planX = map.X(85800 + 4.5 * 356), planY = map.Y(377);
    EXPECT_GT(run.Count(1, planX - 2, planY - 2, planX + 2, planY + 2), 0);
    // The times the diagram was drawn from stay as the drive and the timetable left them.
    EXPECT_FLOAT_EQ(run.times[378], static_cast<float>(85800 + 4.75 * 357 - 86400));
    EXPECT_FLOAT_EQ(run.route[300].planTime, static_cast<float>(85800 + 4.5 * 279 - 86400));
}

TEST(DistanceTimeDiagram, StopsLinesAndLabels) {
    struct Case {
        int n;
        bool passingLabelled;
    };
    // At 360 points, neighbouring stops 50 points apart are about 39 pixels from each other; at
    // 800 points it is about 17. On the long diagram the names of stops with kind 0 are dropped,
    // but their lines remain.
    for (const Case& c : {Case{360, true}, Case{800, false}}) {
        DriveRecord run;
        run.rig.machine.OpenGraphics();
        // The end time follows from the 5 s per point, so the driven curve ends exactly at the
        // right edge.
        const double simTime = DriveRecord::startTime + 5 * (c.n - 21);
        run.Draw(1, c.n, simTime);
        const DistanceTimeMap map = MakeDistanceTimeMap(DriveRecord::startTime, simTime, c.n);
        // Names stand at x 38, left of the time axis. A missing name and a name in the wrong
        // colour both give false.
        const auto labelled = [&](const char* name, int k, int colour) {
            for (const DrawnText& t : run.TextsAt(map.Y(k)))
                if (t.text == name && t.x == 38) return t.colour == colour;
            return false;
        };
        EXPECT_TRUE(labelled("Mit", 100, 13)) << c.n;
        EXPECT_TRUE(labelled("End", 350, 13)) << c.n;
        EXPECT_EQ(labelled("Ub", 200, 15), c.passingLabelled) << c.n;
        EXPECT_EQ(labelled("Hp", 150, 15), c.passingLabelled) << c.n;
        // Every stop has its line across the page: solid for stations, dotted for the halt.
        EXPECT_GT(run.Count(13, 400, map.Y(100), 630, map.Y(100)), 200) << c.n;
        EXPECT_GT(run.Count(15, 400, map.Y(200), 630, map.Y(200)), 200) << c.n;
        // The strip is 231 pixels wide. A solid line fills more than 200 of them, while a dotted
        // one must lie clearly between nothing and solid.
        const int halt = run.Count(15, 400, map.Y(150), 630, map.Y(150));
        EXPECT_GT(halt, 20) << c.n;
        EXPECT_LT(halt, 200) << c.n;
        // The planned path stops one point short of n; the driven path reaches n.
        EXPECT_GT(run.Count(1, 50, map.Y(c.n - 2), 630, map.Y(c.n - 2)), 0);
        // The area ends one row above point n, because at 800 points the last two points are just
        // 0.35 pixels apart and can share a row.
        EXPECT_EQ(run.Count(1, 50, 45, 630, map.Y(c.n) - 1), 0) << c.n;
    }
}

TEST(SpeedDistanceDiagram, DriveBelow30DrawsNoDrivenSegment) {
    DriveRecord run;
    run.rig.machine.OpenGraphics();
    // The remainder runs from 0 to 30, so the speed touches the base line but does not rise above
    // it. Point 21 keeps the 80 from the constructor.
    for (int k = 22; k <= 300; ++k) run.speeds[k] = static_cast<std::int16_t>(k % 31);
    run.Draw(2, 300, 0);
    // Green only in the legend and in the label of the highest speed on the base line.
    EXPECT_EQ(run.Count(3, 0, 46, 639, 295), 0);
    EXPECT_EQ(run.Count(3, 51, SpeedDistanceMap::baseLine, 630, SpeedDistanceMap::baseLine), 0)
        << "nothing drawn along the base line either";
    // Guards against passing on an empty page.
    EXPECT_GT(run.Count(5, 0, 46, 639, 295), 0) << "the planned speed is drawn";
}

TEST(SpeedDistanceDiagram, HighestSpeedLabelAtItsFirstPoint) {
    DriveRecord run;
    run.rig.machine.OpenGraphics();
    // Two equal peaks stand out from the constant 80. The label must go to the earlier one, and
    // the count below makes sure that the second gets none.
    run.speeds[140] = 143;
    run.speeds[260] = 143;
    run.Draw(2, 300, 0);
    const SpeedDistanceMap map = MakeSpeedDistanceMap(300);
    EXPECT_EQ(HighestSpeedPoint(run.speeds, 300), 140);
    int labels = 0;
    for (const DrawnText& t : run.rig.backend.texts) {
        if (t.text != "143") continue;
        ++labels;
        EXPECT_EQ(t.x, map.X(140));
        // The label is centred six pixels above the peak so that it does not cover the line.
        EXPECT_EQ(t.y, SpeedDistanceMap::Y(143) - 6);
        EXPECT_EQ(t.colour, 3);
    }
    EXPECT_EQ(labels, 1);
    // The driven line rises to the peak there.
    EXPECT_GT(run.Count(3, map.X(140) - 1, SpeedDistanceMap::Y(143), map.X(140) + 1,
                        SpeedDistanceMap::Y(143) + 2),
              0);
}

TEST(SpeedDistanceDiagram, TiltingLineAndLegend) {
    for (bool tilting : {false, true}) {
        DriveRecord run;
        run.rig.machine.OpenGraphics();
        run.loco.tilting = tilting;
        run.Draw(2, 300, 0);
        const int tiltY = SpeedDistanceMap::Y(150);  // 1.3 x 120, rounded down to tens
        // The comparison covers both runs: the strip of 571 pixels must be mostly filled for a
        // tilting locomotive and must not be for another one.
        EXPECT_EQ(run.Count(9, 60, tiltY, 630, tiltY) > 400, tilting);
        EXPECT_GT(run.Count(1, 60, SpeedDistanceMap::Y(120), 630, SpeedDistanceMap::Y(120)), 400);
        bool limitInRed = false;
        for (const DrawnText& t : run.rig.backend.texts)
            if (t.text == "Streckenhöchstgeschwindigkeit:")
                limitInRed = t.colour == 1 && t.x == 320;
        // For a tilting locomotive this legend entry must differ in place or colour, as a second
        // limit line has to be explained too.
        EXPECT_EQ(limitInRed, !tilting);
    }
}

TEST(ShowRunDiagrams, TwoPagesEachWithAKey) {
    DriveRecord run;
    run.rig.machine.OpenGraphics();
    // One key is queued for each page. None may be left at the end, and a wait too many would find
    // the queue empty.
    run.rig.backend.Keys("  ");
    Drive drive;
    drive.recordings.timeAtPoint = run.times;
    drive.recordings.speedAtPoint = run.speeds;
    // This is the recorded time at point 300, 279 points after the origin, so clock, head point
    // and recordings describe the same moment.
    drive.clock.simTime = DriveRecord::startTime + 5 * 279;
    drive.motion.headPoint = 300;
    drive.protection.endReason = endDestination;
    TrainData train;
    train.maxSpeed = 160;
    PlannedRun plan;
    plan.speedAtPoint = run.planned;
    ShowRunDiagrams(run.rig.machine, run.route, drive, run.loco, train, plan, 0);
    EXPECT_EQ(run.rig.backend.KeysLeft(), 0u);
    int prompts = 0, titles = 0;
    for (const DrawnText& t : run.rig.backend.texts) {
        prompts += t.text == "Weiter ==> [Taste]" && t.x == 320 && t.y == 340 && t.colour == 15;
        titles += t.text == "WEG-ZEIT-DIAGRAMM (Bildfahrplan)" ||
                  t.text == "GESCHWINDIGKEITS-WEG-DIAGRAMM";
    }
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(titles, 2);
    // Palette at level 9.
    EXPECT_EQ(run.rig.machine.graphics.PaletteColour(13).red, PaletteRed(13, 9));
}

}  // namespace
