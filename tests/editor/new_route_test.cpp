// The new-route menu and the names of new routes on scripted draws.
#include "editor/new_route.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "common/graphics_start.h"
#include "driving/drive_state.h"
#include "platform/headless/headless_backend.h"
#include "routefiles/route_files.h"
#include "simulator/route_dialog.h"
#include "simulator/timetable.h"
#include "simulator/track_assignment.h"
#include "simulator/train_mass.h"
#include "tests/support/drawn_checks.h"
#include "tests/support/loco_fixture.h"
#include "tests/support/route_invariants.h"
#include "tests/support/screens.h"
#include "tests/temp_directory.h"
#include "tools/generated_routes.h"

namespace {

// Gives queued integers to Random(n) and records every n asked for.
class DrawScript final : public RandomSource {
public:
    explicit DrawScript(std::initializer_list<std::int32_t> values) : queue(values) {}
    // A queued whole number counts as hundredths here, so 37 comes back as 0.37. The 0 recorded in
    // asked tells this kind of draw from Random(n).
    double Random() override {
        asked.push_back(0);
        return Next() / 100.0;
    }
    // The queued value is returned as it is, without a check against n. A case must therefore
    // queue values below the n it expects.
    std::int32_t Random(std::int32_t n) override {
        asked.push_back(n);
        return Next();
    }
    std::vector<std::int32_t> asked;  // n of each draw, 0 for Random()

private:
    // An empty queue gives 0 instead of failing. A draw too many is noticed only through the extra
    // entry in asked.
    std::int32_t Next() {
        if (queue.empty()) return 0;
        const std::int32_t v = queue.front();
        queue.pop_front();
        return v;
    }
    std::deque<std::int32_t> queue;
};

struct MenuRun {
    // The odd length of 777 is a marker: where a key must leave the length alone, the case expects
    // 777 back.
    std::int16_t length = 777, stations = 0;
    RouteType type = ordinaryLine;
    std::vector<std::int32_t> asked;
    // The rig travels with the result, so that a test can still look at the texts drawn after the
    // menu has returned.
    std::unique_ptr<HeadlessRig> rig = std::make_unique<HeadlessRig>();
};

// Runs the menu once on a fresh rig, with the graphics started first and a single scripted draw.
// Length, stops and type come back through the menu's reference parameters.
MenuRun RunMenu(std::string_view keys, std::int32_t draw) {
    MenuRun run;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(run.rig->machine, registered, maxX, maxY, aspect);
    run.rig->backend.Keys(keys);
    DrawScript random{draw};
    NewRouteMenu(run.rig->machine, random, run.length, run.stations, run.type);
    // A menu that returned too early would leave keys in the queue. For "x#\r5" this shows that
    // the three ignored keys were read and that only the 5 ended the menu.
    EXPECT_EQ(run.rig->backend.KeysLeft(), 0u) << keys;
    run.asked = random.asked;
    return run;
}

TEST(NewRouteMenu, EachKeyGivesItsTypeLengthAndStops) {
    struct Case {
        const char* keys;
        // The draw is added to the base length of the key: for 7 a draw of 200 gives 1320 + 200 =
        // 1520.
        std::int32_t draw;
        // The points per stop differ between keys. At 90 points, 320 gives 3 stops for key 1, but
        // key 3 expects 7 stops on 720 points, where 90 would give 8. N has 6 stops at either
        // length, and E and Escape give 9 without touching the length.
        std::int16_t type, length, stations;
        std::int32_t spread;  // the n of the one draw; 0: no draw
    };
    const Case cases[] = {
        {"1", 0, 0, 120, 2, 201},   // Trunc(120 / 90) = 1, raised to 2
        {"1", 59, 0, 179, 2, 201},  // still 1 below 180 points
        {"1", 60, 0, 180, 2, 201},  // 2
        {"1", 200, 0, 320, 3, 201},   {"3", 0, 0, 520, 5, 201},       {"3", 200, 0, 720, 7, 201},
        {"5", 0, 0, 920, 8, 201},     {"5", 200, 0, 1120, 10, 201},   {"7", 0, 0, 1320, 11, 201},
        {"7", 200, 0, 1520, 12, 201}, {"9", 0, 0, 1720, 13, 201},     {"9", 200, 0, 1920, 14, 201},
        {"0", 0, 0, 120, 2, 1800},    {"0", 1799, 0, 1919, 15, 1800}, {"S", 0, 2, 520, 6, 101},
        {"s", 100, 2, 620, 7, 101},   {"N", 0, 1, 1120, 6, 801},      {"n", 800, 1, 1920, 6, 801},
        {"E", 5, 98, 777, 9, 0},      {"e", 5, 98, 777, 9, 0},        {"\x1b", 5, 99, 777, 9, 0},
        {"x#\r5", 0, 0, 920, 8, 201},  // other keys ignored
    };
    for (const Case& c : cases) {
        const MenuRun run = RunMenu(c.keys, c.draw);
        EXPECT_EQ(run.type, c.type) << c.keys << " " << c.draw;
        EXPECT_EQ(run.length, c.length) << c.keys << " " << c.draw;
        EXPECT_EQ(run.stations, c.stations) << c.keys << " " << c.draw;
        // The comparison covers the number of draws as well as their range. One more draw in the
        // menu would shift all later draws from the same generator and so change the routes that a
        // seed gives.
        const std::vector<std::int32_t> asked =
            c.spread ? std::vector<std::int32_t>{c.spread} : std::vector<std::int32_t>{};
        EXPECT_EQ(run.asked, asked) << c.keys;
    }
}

TEST(NewRouteMenu, PageShowsEveryChoice) {
    // Escape leaves the menu without a draw, so the texts collected are those of the page alone.
    const MenuRun run = RunMenu("\x1b", 0);
    const std::vector<test_support::ExpectedText> lines = {
        {"Neue Strecken bilden :", 320, 20, 13, Font::Small},
        {"möglichen Fahrzeiten vom Start- zum Zielbahnhof an.", 320, 70, 15, Font::Small},
        {"Auswahltasten :", 120, 90, 15, Font::Small},
        {"[1] ... ca. 10 km (Fahrzeit min. 05 / max. 15 Minuten)", 320, 100, 15, Font::Small},
        {"[9] ... ca. 90 km (Fahrzeit min. 45 / max. 95 Minuten)", 320, 140, 15, Font::Small},
        {"[0] ... Zufallsstreckenlänge zwischen 10 und 90 km", 320, 170, 15, Font::Small},
        {"[S] ... S-Bahn Strecke", 320, 200, 15, Font::Small},
        {"[N] ... NBS (Schnellfahrstrecke)", 320, 220, 15, Font::Small},
        {"[E] ... Eigene Strecke neu editieren", 320, 250, 15, Font::Small},
        {"[ESC] ... Zurück zum Hauptmenü", 320, 290, 13, Font::Small},
    };
    test_support::ExpectTexts(run.rig->backend, lines);
    // Ten texts are checked word for word above. The other four are covered only by this count.
    EXPECT_EQ(run.rig->backend.texts.size(), 14u);
}

TEST(MakeRouteName, NumberSuffixAndOwnRoute) {
    struct Case {
        std::int16_t type;
        std::initializer_list<std::int32_t> draws;
        // The number is 100 + 5 * draw: 37 gives 285, and 179, the highest draw, gives 995, so it
        // has three digits throughout. Type 2 adds a dot and a second draw below 10 as the last
        // digit.
        const char* name;
        // Type 98 has a fixed name but still draws its number. The generator is thus in the same
        // state afterwards as with an ordinary line.
        std::vector<std::int32_t> asked;
    };
    const Case cases[] = {
        {0, {0}, "KBS 100", {180}},
        {0, {179}, "KBS 995", {180}},
        {0, {37}, "KBS 285", {180}},
        {1, {1}, "KBS 105 (NBS)", {180}},
        {2, {179, 7}, "KBS 995.7", {180, 10}},
        {2, {0, 0}, "KBS 100.0", {180, 10}},
        {98, {179}, "Neue Strecke", {180}},
    };
    for (const Case& c : cases) {
        DrawScript random(c.draws);
        // The name starts with other text, so a MakeRouteName that left it alone or appended to it
        // would fail.
        RouteName name("alt");
        MakeRouteName(name, static_cast<RouteType>(c.type), random);
        EXPECT_EQ(name.Utf8(), c.name) << c.type;
        EXPECT_EQ(random.asked, c.asked) << c.name;
    }
}

}  // namespace

// Whole new routes through the pipeline and the fix-up, over many seeds, then through the
// simulator's loader and its timetable.
namespace pipeline {

struct Made {
    std::unique_ptr<HeadlessRig> rig = std::make_unique<HeadlessRig>();
    RandomGenerator random;
    bool beepOn = true;
    NameParts prefixes{}, suffixes{};
    RouteSet set;
    std::int16_t length = 0, stations = 0;
    RouteType type = ordinaryLine;
};

// Builds a route as the menu does, from the key to the finished set-up. One generator serves all
// steps and is seeded before the first of them, so key and seed settle the route, and a changed
// order of draws anywhere changes everything after it.
std::unique_ptr<Made> MakeRoute(std::uint8_t key, std::uint32_t seed) {
    auto made = std::make_unique<Made>();
    FillNameParts(made->prefixes, made->suffixes);
    made->random.Seed(seed);
    const EditTools tools{made->rig->machine, made->random, made->beepOn, made->prefixes,
                          made->suffixes};
    // The key sets type, length and stops, which the build below takes as its input. A key that is
    // not accepted is reported here, but the build still runs.
    EXPECT_TRUE(ApplyNewRouteKey(key, made->random, made->length, made->stations, made->type));
    BuildNewRoute(tools, made->set, made->type, made->length, made->stations);
    FinishRouteSetup(tools, made->set.route, made->set.shortNames, 'N');
    return made;
}

// What the simulator does with the route: the loader through its dialog, then the tracks, the
// mass and the timetable of a regional train stopping everywhere.
void DriveInSimulator(const RouteSet& set, const std::string& what) {
    // The route goes through real files: it is written as slot K below a temporary directory, and
    // the dialog, which is given no path, picks it with the key k.
    TempWorkDirectory work;
    // A failed ASSERT leaves only this function. The calling test goes on with its next route.
    ASSERT_TRUE(WriteRouteSet(work.Path() + "/STR0/", 'K', set)) << what;
    HeadlessRig rig;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(rig.machine, registered, maxX, maxY, aspect);
    rig.backend.Keys("k");
    // Everything from here on uses the loaded copy, so a value that the files lose or change shows
    // up in the run.
    RouteSet loaded;
    ASSERT_EQ(ChooseAndLoadRoute(rig.machine, loaded), RouteDialogResult::Loaded) << what;
    Route& route = loaded.route;
    const int end = route.EndStation();
    // The start station at 20 is left out. Each later stop is marked for stopping with a departure
    // value of 60, except END, which gets 0 because the run finishes there.
    for (int i = 21; i <= end; ++i)
        if (route[i].IsStop()) {
            route[i].stopHere = true;
            route[i].departureTime = i == end ? 0 : 60;
        }
    const Loco loco = test_support::EveryCategoryLoco();
    TrainData train = test_support::Train(categoryRb, 200000, 100, 140);
    train.lengthClass = 1;
    AssignTracks(rig.machine, route, train);
    Motion motion;
    DetermineTrainMass(rig.machine, route, loco, train, motion);
    PlannedRun run;
    Text<40> cabMessage;
    // The timetable writes the clock times into the route, where they are read back from the start
    // point and from END.
    BuildFahrplan(rig.machine, route, loco, train, run, cabMessage);
    const double start = route[startStationPoint].departureTime;
    const double arrival = route[end].arrivalTime;
    EXPECT_TRUE(std::isfinite(start) && std::isfinite(arrival)) << what;
    // Times are seconds of the day, so a run past midnight gives a negative difference. A start at
    // 86000 and an arrival at 1200 give -84800, and with 86400 added a run of 1600 seconds.
    double elapsed = arrival - start;
    if (elapsed < 0) elapsed += 86400;
    // Wide limits of one minute and four hours: they catch a timetable that stands still or runs
    // away, not a slightly wrong one.
    EXPECT_GT(elapsed, 60) << what;
    EXPECT_LT(elapsed, 4 * 3600) << what;
}

TEST(NewRoutePipeline, GeneratedRoutesOfEveryClassHoldTheirRules) {
    // The two literals join into one string of eight keys, which with six seeds each makes 48
    // routes.
    for (const char key : std::string_view("13579"
                                           "0SN")) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // Adding the character code gives each key its own seed: seed 1 becomes 104778 for key
            // 1 and 104780 for key 3. Otherwise all keys would start from the same draws.
            const auto made = MakeRoute(key, seed * 104729 + key);
            const Route& route = made->set.route;
            const std::string what = std::string("key ") + key + " seed " + std::to_string(seed);

            const auto violations = RouteInvariantViolations(route, true);
            // This check comes first and ends the test on a failure, since the checks below and
            // the simulator run rely on a well-formed route.
            ASSERT_TRUE(violations.empty()) << what << ": " << InvariantReport(violations);
            EXPECT_TRUE(route[20].station && route[20].stationKind == startStation) << what;
            const int end = route.EndStation();
            EXPECT_GT(end, 20) << what;
            EXPECT_LE(end, 1990) << what;
            // 0 means that no stop has been met yet, so the first stop has no distance to check.
            int previous = 0;
            for (int i = 1; i <= routePoints; ++i) {
                if (!route[i].IsStop()) continue;
                if (previous) {
                    EXPECT_GE(i - previous, 32) << what << " stop " << i;
                }
                previous = i;
                if (made->type == highSpeedLine) {
                    EXPECT_FALSE(route[i].halt) << what << " " << i;
                }
            }
            // The type stands in the loop condition, so for other lines the loop ends before its
            // first point.
            for (int i = 1; made->type == sBahnLine && i <= routePoints; ++i)
                ASSERT_LE(route[i].lineSpeed, 160) << what << " point " << i;
            const float course = route.StartCourse(), height = route.LowestHeight();
            // Comparing with floor demands whole numbers: courses from 0 to 359 and heights from 0
            // to 499.
            EXPECT_TRUE(course >= 0 && course < 360 && course == std::floor(course)) << what;
            EXPECT_TRUE(height >= 0 && height < 500 && height == std::floor(height)) << what;
            EXPECT_TRUE(made->set.attributes.electrified) << what;
            EXPECT_LT(made->set.attributes.signalSystem, 3) << what;
            const std::string name = made->set.name.Utf8();
            const std::string suffix = made->type == highSpeedLine ? " (NBS)" : "";
            EXPECT_EQ(name.rfind("KBS ", 0), 0u) << name;
            // "KBS 100.0" has 9 characters, "KBS 100" has 7, and " (NBS)" adds 6 to make 13. The
            // fixed sizes hold because the number has three digits.
            EXPECT_EQ(name.size(), made->type == sBahnLine ? 9u : 7u + suffix.size()) << name;
            DriveInSimulator(made->set, what);
        }
    }
}

// The bytes the route-point file stores for the whole route, folded into one number (64-bit
// FNV-1a), so a test can pin every draw that shaped the route.
std::uint64_t PointBytesDigest(const Route& route) {
    std::uint64_t digest = 14695981039346656037u;
    std::uint8_t bytes[routePointBytes];
    for (int i = 1; i <= routePoints; ++i) {
        // Hashing the encoded record rather than the struct leaves out padding and whatever the
        // file does not store.
        EncodeRoutePoint(route[i], bytes);
        // The byte is mixed in before the multiplication, which is the order of the 1a variant,
        // and the unsigned product wraps modulo 2^64. Swapping the two steps would change every
        // digest in the table below.
        for (const std::uint8_t b : bytes) digest = (digest ^ b) * 1099511628211u;
    }
    return digest;
}

TEST(NewRoutePipeline, EachMenuClassMakesItsRouteFromAFixedSeed) {
    // One route per class of the menu. With state := state * 134775813 + 1 and
    // Random(n) = state * n div 2^32, the seed's first draw gives the length (and so the stops)
    // and its second the signal system; the digest pins every later draw of the pipeline.
    struct Case {
        char key;
        std::uint32_t seed;
        // Seed 14 traced: 14 * 134775813 + 1 = 1886861383, which is 0.43932 of 2^32. Times 201
        // that is 88.3, so the length is 120 + 88 = 208, and 208 / 90 gives 2 stops.
        std::int16_t length, stations;
        // The second draw picks one of three systems by its whole part: 0.64674 * 3 = 1.94 gives 1
        // (signalsKS), 0.13574 * 3 = 0.41 gives 0 (signalsHV) and 0.76751 * 3 = 2.30 gives 2
        // (signalsHl).
        std::uint8_t signalSystem;
        std::uint64_t digest;
    };
    // Seeds picked so that some routes meet draws close to the rarer thresholds (the stop slot,
    // the flattened gradient target).
    const Case cases[] = {
        {'1', 14, 208, 2, signalsKS, 0x46a68abb6b398ecf},     // 0.43932 * 201, 0.64674 * 3
        {'3', 17, 627, 6, signalsHV, 0x2fc5af7cf2638f34},     // 0.53346 * 201, 0.13574 * 3
        {'5', 72, 972, 8, signalsHl, 0x2a9131f4fc21af07},     // 0.25936 * 201, 0.76751 * 3
        {'7', 244, 1451, 12, signalsKS, 0xd54bbf87c4d78534},  // 0.65671 * 201, 0.47050 * 3
        {'9', 118, 1861, 14, signalsHl, 0xaf1e738904a1bcea},  // 0.70283 * 201, 0.93227 * 3
        {'0', 82, 1151, 9, signalsHV, 0x6e63033e53f02c72},    // 0.57316 * 1800, 0.06420 * 3
        {'S', 32, 520, 6, signalsKS, 0x026dcbd293ab8f5d},     // 0.00416 * 101, 0.58077 * 3
        {'N', 9, 1346, 6, signalsKS, 0xd52eb12585b6d4e1},     // 0.28242 * 801, 0.49840 * 3
    };
    for (const Case& c : cases) {
        const auto made = MakeRoute(static_cast<std::uint8_t>(c.key), c.seed);
        const Route& route = made->set.route;
        EXPECT_EQ(made->length, c.length) << c.key;
        EXPECT_EQ(made->stations, c.stations) << c.key;
        EXPECT_EQ(made->set.attributes.signalSystem, c.signalSystem) << c.key;
        // Tunnels are laid after the bridges and away from them: no bridge lies on the five
        // points before or the three after a portal or tunnel point.
        int bridgeNearTunnel = 0;
        // 0 stands for no bridge found. Any other value ends the search and is the point that the
        // failure message shows.
        for (int j = 1; j <= routePoints && !bridgeNearTunnel; ++j) {
            if (route[j].scenery != tunnel && route[j].scenery != tunnelPortal) continue;
            // For a tunnel point at 300 this looks at 295 .. 303.
            for (int k = j - 5; k <= j + 3; ++k)
                if (route[k].scenery == bridge) bridgeNearTunnel = k;
        }
        EXPECT_EQ(bridgeNearTunnel, 0) << c.key;
        EXPECT_EQ(PointBytesDigest(route), c.digest) << c.key;
    }
}

TEST(NewRoutePipeline, SameSeedSameRoute) {
    // Each call has its own rig and generator, so a difference could only come from state kept
    // outside them.
    const auto a = MakeRoute('7', 99), b = MakeRoute('7', 99);
    for (int i = 1; i <= routePoints; ++i) ASSERT_TRUE(a->set.route[i] == b->set.route[i]) << i;
    EXPECT_EQ(a->set.sectionNames, b->set.sectionNames);
    EXPECT_EQ(a->set.name, b->set.name);
}

TEST(NewRoutePipeline, OwnRouteDrivesInTheSimulator) {
    const auto made = MakeRoute('E', 1);
    EXPECT_EQ(made->set.name, RouteName("Neue Strecke"));
    EXPECT_TRUE(RouteInvariantViolations(made->set.route, true).empty());
    DriveInSimulator(made->set, "own route");
}

TEST(NewRoutePipeline, BundledGeneratedRoutesAreOneOfEachType) {
    const RouteType types[] = {ordinaryLine, highSpeedLine, sBahnLine};
    // types is indexed by slot below, so the two sizes must agree before the loop starts.
    ASSERT_EQ(generatedRouteSlots.size(), std::size(types));
    for (int i = 0; i < static_cast<int>(generatedRouteSlots.size()); ++i) {
        RouteSet set;
        BuildGeneratedRoute(i, set);
        const std::string what = std::string("slot ") + generatedRouteSlots[i];
        const auto violations = RouteInvariantViolations(set.route, true);
        EXPECT_TRUE(violations.empty()) << what << ": " << InvariantReport(violations);
        const std::string name = set.name.Utf8();
        // Comparing two truth values tests both directions: the suffix must be there on the
        // high-speed line and absent on the others. The dot of the S-Bahn number is tested in the
        // same way.
        EXPECT_EQ(name.find(" (NBS)") != std::string::npos, types[i] == highSpeedLine) << name;
        EXPECT_EQ(name.find('.') != std::string::npos, types[i] == sBahnLine) << name;
        DriveInSimulator(set, what);
        // Every build writes the same route.
        RouteSet again;
        BuildGeneratedRoute(i, again);
        for (int p = 1; p <= routePoints; ++p) ASSERT_TRUE(set.route[p] == again.route[p]) << p;
    }
}

}  // namespace pipeline
