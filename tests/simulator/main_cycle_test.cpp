// Tests of the simulator's main program in the headless backend: the main cycle from the title
// through the route pages, the catalogue and the set-up, and each way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "routefiles/route_files.h"
#include "simulator/simulator.h"
#include "tests/support/screens.h"
#include "tests/temp_directory.h"
#include "tools/loco_text.h"
#include "tools/route_builder.h"

namespace {

namespace fs = std::filesystem;

// An electric locomotive for RE and freight that may run in multiple traction; a multiple
// unit for RE and RB; a diesel for freight only.
constexpr const char* locoTexts[] = {
    R"(file = LOKAA.V29
seriesName = EL Probe
maxSpeed = 160
axleCount = 4
maxDynamicBrake = 60
cabViewX = 64
powerConstant = 20000
maxTractiveEffort = 280
locoMass = 84000
adhesiveMass = 84000
locoLength = 19.5
resistA = 1700
resistB = 12
resistC = 0.55
resistSpeedOffset = 15
eyeHeight = 3.4
eyeLateral = 0.6
multiTraction = yes
categories = RE Sg
)",
    R"(file = LOKAB.V29
seriesName = ET Probe
maxSpeed = 140
axleCount = 8
maxDynamicBrake = 50
cabViewX = 64
powerConstant = 9000
maxTractiveEffort = 200
locoMass = 120000
adhesiveMass = 60000
locoLength = 70
resistA = 1500
resistB = 10
resistC = 0.5
resistSpeedOffset = 15
eyeHeight = 3.2
eyeLateral = 0.5
multipleUnit = yes
tilting = yes
categories = RE RB
)",
    R"(file = LOKAC.V29
seriesName = DL Probe
maxSpeed = 100
axleCount = 6
maxDynamicBrake = 30
cabViewX = 64
powerConstant = 8000
maxTractiveEffort = 250
locoMass = 100000
adhesiveMass = 100000
locoLength = 18
resistA = 1800
resistB = 12
resistC = 0.6
resistSpeedOffset = 15
eyeHeight = 3.3
eyeLateral = 0.6
categories = Sg
)",
};

// A working directory with one short electrified route in STR0 slot A and the three
// locomotives in LOKS; the test runs inside it.
class MainCycle : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work / "LOKS");
        RouteBuilder builder;
        builder.Name("Probestrecke")
            .Electrified(true)
            .StartStation("Altstadt", "Alt")
            .Station(200, "Mitte", "Mit")
            .EndStation(400, "Endhausen", "End")
            .Speed(1, 400, 100)
            .BlockSignals(40, 390, 45);
        const RouteSet& set = builder.Build();
        ASSERT_TRUE(WriteRouteSet((work / "STR0").string() + "/", 'A', set));
        for (const char* text : locoTexts) {
            std::string error;
            ASSERT_TRUE(WriteLocoText((work / "LOKS").string(), text, error)) << error;
        }
        sim = std::make_unique<Simulator>(rig.machine);
    }

    // Runs the main program with the keys; its exit code.
    int Run(std::string_view keys) {
        rig.backend.Keys(keys);
        const int code = SimulatorMain(*sim);
        EXPECT_EQ(rig.backend.KeysLeft(), 0u) << rig.backend.ScreenSummary();
        return code;
    }
    int TimesDrawn(std::string_view text) const {
        return static_cast<int>(test_support::TextsNamed(rig.backend, text).size());
    }
    bool Drawn(std::string_view prefix) const {
        return std::any_of(rig.backend.texts.begin(), rig.backend.texts.end(),
                           [&](const DrawnText& t) { return t.text.rfind(prefix, 0) == 0; });
    }
    void ExpectFarewell() const {
        const Console& console = rig.machine.console;
        EXPECT_EQ(console.RowText(1), "Auf Wiedersehen beim nächsten KOLUMAR !");
        EXPECT_EQ(console.RowText(2), "");
        EXPECT_EQ(console.Cell(1, 1).attribute, 0x07);
        EXPECT_FALSE(rig.machine.InGraphicsMode());
    }

    TempWorkDirectory directory;  // the current one
    const fs::path work = directory.Path();
    HeadlessRig rig;
    std::unique_ptr<Simulator> sim;
};

// Keys of the screens up to the catalogue: title, slot A, profile, map, Enter, no printout.
constexpr std::string_view toCatalogue = " A  \rN";

TEST_F(MainCycle, EscInTheRouteDialogSaysGoodbye) {
    EXPECT_EQ(Run(" \x1b"), 0);
    EXPECT_EQ(TimesDrawn("KOLUMAR"), 1);
    EXPECT_TRUE(Drawn("STRECKE LADEN  von  "));
    ExpectFarewell();
}

TEST_F(MainCycle, EscInTheCatalogueSaysGoodbye) {
    // Esc after the route pages chooses another route first.
    EXPECT_EQ(Run(std::string(" A  \x1b") + std::string(toCatalogue.substr(1)) + "\x1b"), 0);
    EXPECT_EQ(TimesDrawn("[ESC] ... andere Strecke auswählen"), 2);
    EXPECT_FALSE(sim->drive.protection.endFlag) << "the quit is not the drive's end";
    EXPECT_EQ(sim->routeSet.name, Text<79>("Probestrecke"));
    ExpectFarewell();
}

TEST_F(MainCycle, SetUpToTheEndAndBackToTheTitle) {
    const std::string keys = std::string(toCatalogue) +
                             "AA "
                             "2"       // EL Probe in double traction
                             "R\rN"    // RE, 6 wagons, stops at random
                             "\x1b"    // another vehicle for this timetable:
                             "AC "     //   the diesel may not pull RE: the catalogue comes again
                             "AB "     //   the multiple unit: no wagons, no questions
                             "\r\r"    // keep the vehicle, keep train and timetable
                             "\x1bj"   // the drive: the abort question, and yes
                             "x"       // let through in the drive's last pass; dropped
                             "ee"      // the end of the drive, then the evaluation page
                             " \x1b";  // the next cycle's title, then quit
    EXPECT_EQ(Run(keys), 0);
    ExpectFarewell();
    EXPECT_EQ(TimesDrawn("KOLUMAR"), 2);

    const Simulator& s = *sim;
    ASSERT_TRUE(s.loco);
    EXPECT_EQ(s.loco->seriesName, Text<20>("ET Probe"));
    EXPECT_TRUE(s.setUp.timetableMade);
    EXPECT_EQ(s.setUp.chosenCategory, categoryRe);
    EXPECT_EQ(s.train.category, categoryRe);
    EXPECT_DOUBLE_EQ(s.train.mass, 120000);  // a multiple unit alone
    EXPECT_EQ(s.train.brakePercentage, 155);
    EXPECT_EQ(s.train.maxSpeed, 140);
    EXPECT_DOUBLE_EQ(s.train.length, 70);
    EXPECT_EQ(s.train.lengthClass, 1);
    EXPECT_FALSE(s.drive.protection.tiltSupervision);        // cleared at the start of the drive
    EXPECT_DOUBLE_EQ(s.setUp.brakeCurveDecel, 155.0 / 190);  // tilting
    EXPECT_DOUBLE_EQ(s.setUp.autoBrakeDecel, 155.0 / 160);
    EXPECT_DOUBLE_EQ(s.drive.controls.weatherFactor, 1.0);
    EXPECT_GT(s.setUp.plan.energy, 0);
    // Three passes of the drive: the pages were swapped three times.
    EXPECT_EQ(s.display.drawPage, 1);
    EXPECT_EQ(s.display.shownPage, 0);
    // The next cycle has begun: the train stands at 1025 m again.
    EXPECT_DOUBLE_EQ(s.drive.motion.trainPosition, 1025);
    EXPECT_EQ(s.drive.motion.headPoint, 20);
    EXPECT_EQ(s.drive.motion.tailPoint, 20);
    EXPECT_EQ(s.drive.punctuality.cabMessage, Text<40>(" "));
    EXPECT_EQ(s.drive.protection.endReason, -1);
    EXPECT_TRUE(rig.backend.printed.empty());
}

TEST_F(MainCycle, PrintedRouteBookAfterTheSetUp) {
    const std::string keys = std::string(toCatalogue.substr(0, 5)) + "J" +
                             "AA "
                             "1"
                             "G\r"
                             "\r\r"
                             "\x1bjxee"
                             " \x1b";
    EXPECT_EQ(Run(keys), 0);
    EXPECT_EQ(sim->train.category, categoryLightFreight);
    EXPECT_EQ(sim->drive.punctuality.cabMessage, Text<40>(" "));
    EXPECT_NE(rig.backend.printed.find("BUCHFAHRPLAN"), std::string::npos);
}

TEST_F(MainCycle, EscAtTheCatalogueOfTheKeptTimetable) {
    const std::string keys = std::string(toCatalogue) +
                             "AA 2"
                             "R\rN"
                             "\x1b"
                             "\x1b";
    EXPECT_EQ(Run(keys), 0);
    ExpectFarewell();
    // The set-up of double traction with six RE wagons stands as it was made.
    const Simulator& s = *sim;
    EXPECT_EQ(s.train.category, categoryRe);
    EXPECT_DOUBLE_EQ(s.train.mass, 6 * 45000 + 2 * 84000);
    EXPECT_NEAR(s.train.length, 6 * 26.4 + 39, 1e-9);
    EXPECT_EQ(s.train.lengthClass, 2);
    EXPECT_DOUBLE_EQ(s.drive.motion.trainPosition, 925);
    EXPECT_EQ(s.drive.motion.headPoint, 18);
    EXPECT_EQ(s.drive.motion.tailPoint, 14);  // (925 - 197.4) * 0.02 = 14.55
    EXPECT_EQ(s.drive.punctuality.cabMessage, Text<40>("Abfahrauftrag abwarten"));
    EXPECT_GT(s.routeSet.route[20].departureTime, 0);
}

TEST_F(MainCycle, NewTrainAndTimetable) {
    // Esc at the last question: the catalogue and the category menu come again.
    const std::string keys = std::string(toCatalogue) +
                             "AA 1"
                             "R\rN"
                             "\r\x1b"
                             "AC "
                             "G\r"
                             "\r\r"
                             "\x1bjxee"
                             " \x1b";
    EXPECT_EQ(Run(keys), 0);
    EXPECT_EQ(sim->train.category, categoryLightFreight);
    EXPECT_EQ(sim->loco->seriesName, Text<20>("DL Probe"));
    EXPECT_EQ(sim->train.lengthClass, 4);
}

TEST(SetUpQuestions, TextsColoursAndKeys) {
    HeadlessRig rig;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(rig.machine, registered, maxX, maxY, aspect);
    Graphics& graphics = rig.machine.graphics;
    graphics.SetColor(4);
    rig.backend.Keys("x\r\x1b");  // keys outside the set do not count
    EXPECT_EQ(AskOtherRoute(rig.machine), ChoiceAnswer::Keep);
    ASSERT_EQ(rig.backend.texts.size(), 2u);
    const DrawnText& esc = rig.backend.texts[0];
    const DrawnText& enter = rig.backend.texts[1];
    EXPECT_EQ(esc.text, "[ESC] ... andere Strecke auswählen");
    EXPECT_EQ(esc.x * 1000 + esc.y, 320100);
    EXPECT_EQ(esc.colour, 15);
    EXPECT_EQ(esc.size, 6);
    EXPECT_EQ(enter.text, "[ENTER] ... weiter");
    EXPECT_EQ(enter.x * 1000 + enter.y, 320170);
    EXPECT_EQ(enter.colour, 13);
    EXPECT_EQ(enter.size, 6);
    EXPECT_EQ(graphics.CurrentTextSize(), 4);
    EXPECT_EQ(AskOtherRoute(rig.machine), ChoiceAnswer::ChooseAnew);

    // The two text-mode questions, one after the other at the cursor.
    HeadlessRig text;
    Console& console = text.machine.console;
    text.backend.Keys("n\x1b\r");
    EXPECT_EQ(ConfirmVehicleChoice(text.machine), ChoiceAnswer::ChooseAnew);
    EXPECT_EQ(ConfirmTrainAndFahrplan(text.machine), ChoiceAnswer::Keep);
    EXPECT_EQ(text.backend.KeysLeft(), 0u);
    const char* rows[] = {
        "",
        "[ESC]...anderen Fahrzeuge für DIESE ZUGGATTUNG und DIESEN FAHRPLAN auswählen",
        "[ENTER]...weiter mit dieser Auswahl",
        "",
        "[ESC]...Neue Auswahl für Zug und Fahrplan",
        "[ENTER]...weiter mit dieser Auswahl"};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(console.RowText(row), rows[row - 1]) << row;
        if (row % 3 != 1) {
            EXPECT_EQ(console.Cell(1, row).attribute, row % 3 == 0 ? 0x0F : 0x07) << row;
        }
    }
    EXPECT_EQ(console.TextAttribute(), 0x07);
}

TEST_F(MainCycle, FailedGraphicsStartEndsWithCodeOne) {
    rig.backend.SetDisplayAvailable(false);
    try {
        SimulatorMain(*sim);
        FAIL() << "the program went on without graphics";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    ASSERT_EQ(rig.backend.stdoutLines.size(), 1u);
    EXPECT_EQ(rig.backend.stdoutLines[0].rfind("EGA/VGA: ", 0), 0u) << rig.backend.stdoutLines[0];
}

}  // namespace
