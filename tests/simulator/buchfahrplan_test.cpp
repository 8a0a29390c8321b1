// The printed route book byte for byte against a golden file, and the printout through the
// printer check.
#include "simulator/buchfahrplan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/headless/headless_backend.h"
#include "tests/support/loco_fixture.h"
#include "tests/support/test_routes.h"

using namespace test_support;

namespace {

constexpr double hour = 3600, minute = 60;
const std::string goldenPath = std::string(KOLUMAR_TEST_DATA) + "/buchfahrplan.prn";

// A line with every kind of row: the start, a station stopped at and one passed, a halt, a
// passing station, speed changes (one at a main signal), a main signal with a siding behind
// it, enough block signals for a second page, and the END station. Names from files with
// control bytes in them.
struct BookFixture {
    BookFixture() {
        set.attributes = {true, signalsKS};
        TimetableLine(route, 400, 100);
        SetSpeed(route, 60, 139, 120);
        SetSpeed(route, 140, routePoints, 80);
        AddStation(route, 100, intermediateStation, "MI", true);
        AddStation(route, 160, intermediateStation, "PA", false);
        AddHalt(route, 200, "Hp", true);
        AddStation(route, 230, passingStation, "UE", false);
        route[20].departureTime = 8 * hour;
        route[100].arrivalTime = 8 * hour + 15 * minute + 20;
        route[100].departureTime = 8 * hour + 17 * minute;
        route[160].departureTime = 8 * hour + 21 * minute + 40;
        route[200].arrivalTime = 8 * hour + 25 * minute + 10;
        route[200].departureTime = 8 * hour + 25 * minute + 40;
        route[230].departureTime = 8 * hour + 27 * minute;
        route[400].arrivalTime = 8 * hour + 59 * minute;
        route[400].departureTime = 9 * hour;
        for (int p : {50, 90, 140}) route[p].mainSignal = true;
        route[90].turnoutSpeed = 60;
        for (int p = 95; p <= 110; ++p) route[p].trackPresent[2] = true;
        for (int p = 240; p <= 396; p += 4) route[p].mainSignal = true;

        sections[1] = Text<20>("Altenbach");
        sections[9] = Text<20>("Mittelstadt Hbf");
        sections[15] = Cp437<20>("Passau-Nord Güterbf.");
        sections[19] = Text<20>(
            "Hinter\x07"
            "dorf");
        sections[22] = Cp437<20>("Überholbahnhof");
        sections[39] = Text<20>("Zielstadt");
        routeName = RouteName("Altenbach - Zielstadt\x1b");

        loco = IdealLoco();
        loco.seriesName = Text<20>("103.1");
        loco.unitCount = 2;
        train = Train(categoryIc, 612845, 287.6, 160);
        train.trainNumber = 523;
    }
    std::string Bytes() const { return BuchfahrplanBytes(set, loco, train); }
    void Print(Machine& machine) const { PrintBuchfahrplan(machine, set, loco, train); }

    RouteSet set;
    Route& route = set.route;
    SectionNames& sections = set.sectionNames;
    RouteName& routeName = set.name;
    Loco loco;
    TrainData train;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Set KOLUMAR_UPDATE_GOLDENS=1 to write the golden file from the current output.
TEST(Buchfahrplan, MatchesTheGoldenPrintout) {
    const std::string bytes = BookFixture().Bytes();
    if (std::getenv("KOLUMAR_UPDATE_GOLDENS")) std::ofstream(goldenPath, std::ios::binary) << bytes;
    const std::string golden = ReadFile(goldenPath);
    ASSERT_FALSE(golden.empty()) << goldenPath;
    // Compare line by line, so a failure names the line.
    std::istringstream got(bytes), want(golden);
    std::string a, b;
    for (int line = 1; std::getline(want, b); ++line) {
        ASSERT_TRUE(std::getline(got, a)) << "missing line " << line;
        ASSERT_EQ(cp437::ToUtf8(a), cp437::ToUtf8(b)) << "line " << line;
    }
    EXPECT_EQ(bytes, golden);
}

TEST(Buchfahrplan, FileTextsCannotSendControlBytes) {
    const std::string bytes = BookFixture().Bytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(bytes[i]);
        if (c == '\r' || c == '\n' || c == 12) continue;
        ASSERT_TRUE(c >= 32 && c != 127) << "byte " << int(c) << " at " << i;
    }
}

TEST(PrintChars, RunsOfOneCharacter) {
    std::string out = "x";
    PrintChars(out, 196, 3);
    PrintChars(out, 'a', 0);
    PrintChars(out, 'b', -4);
    EXPECT_EQ(out, "x\xC4\xC4\xC4");
}

TEST(PrintBuchfahrplan, PrintsAfterTheReadinessLine) {
    HeadlessRig rig;
    const BookFixture book;
    book.Print(rig.machine);
    EXPECT_EQ(rig.backend.printed, "\r\n" + book.Bytes());
}

TEST(PrintBuchfahrplan, GivingUpAtThePrinterPromptPrintsNothing) {
    HeadlessRig rig;
    rig.backend.printerReady = false;
    rig.backend.Keys("xq");  // other keys are ignored; q is read as Q
    BookFixture().Print(rig.machine);
    EXPECT_EQ(rig.backend.printed, "");
    EXPECT_EQ(rig.machine.console.RowText(1), "Bitte Drucker druckbereit machen !");
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
}

// A printer that fails a given number of writes, then accepts `accepted` writes, then fails.
class FlakyPrinter : public HeadlessBackend {
public:
    FlakyPrinter(int failFirst, int accepted) : failFirst(failFirst), accepted(accepted) {}
    std::ptrdiff_t PrinterWrite(std::string_view bytes) override {
        if (failFirst > 0) return --failFirst, -1;
        if (accepted <= 0) return -1;
        --accepted;
        return HeadlessBackend::PrinterWrite(bytes);
    }

private:
    int failFirst, accepted;
};

TEST(PrintBuchfahrplan, NotReadyShowsTheRetryScreenUntilReady) {
    FlakyPrinter backend(2, 100000);
    Machine machine(backend);
    backend.Attach(machine);
    backend.Keys("WW");
    const BookFixture book;
    book.Print(machine);
    EXPECT_EQ(machine.console.RowText(1), "Bitte Drucker druckbereit machen !");
    EXPECT_EQ(machine.console.RowText(2),
              "Dann : [W]...Weiter  oder  [Q]...(Drucken) abbrechen (Quit)");
    EXPECT_EQ(backend.printed, "\r\n" + book.Bytes());
}

TEST(PrintBuchfahrplan, PrinterGoingOffLineEndsThePrintoutQuietly) {
    FlakyPrinter backend(0, 4);  // the readiness line and three lines
    Machine machine(backend);
    backend.Attach(machine);
    const BookFixture book;
    book.Print(machine);  // no key in the script: a prompt would fail the test
    const std::string bytes = book.Bytes();
    std::size_t third = 0;
    for (int n = 0; n < 3; ++n) third = bytes.find('\n', third) + 1;
    EXPECT_EQ(backend.printed, "\r\n" + bytes.substr(0, third));
}

}  // namespace
