// The new-route menu and the names of new routes on scripted draws.
#include "editor/new_route.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/screens.h"

namespace {

// Gives queued integers to Random(n) and records every n asked for.
class DrawScript final : public RandomSource {
public:
    explicit DrawScript(std::initializer_list<std::int32_t> values) : queue(values) {}
    double Random() override {
        asked.push_back(0);
        return Next() / 100.0;
    }
    std::int32_t Random(std::int32_t n) override {
        asked.push_back(n);
        return Next();
    }
    std::vector<std::int32_t> asked;  // n of each draw, 0 for Random()

private:
    std::int32_t Next() {
        if (queue.empty()) return 0;
        const std::int32_t v = queue.front();
        queue.pop_front();
        return v;
    }
    std::deque<std::int32_t> queue;
};

struct MenuRun {
    std::int16_t length = 777, stations = 0, type = 0;
    std::vector<std::int32_t> asked;
    std::unique_ptr<HeadlessRig> rig = std::make_unique<HeadlessRig>();
};

MenuRun RunMenu(std::string_view keys, std::int32_t draw) {
    MenuRun run;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(run.rig->machine, registered, maxX, maxY, aspect);
    run.rig->backend.Keys(keys);
    DrawScript random{draw};
    NewRouteMenu(run.rig->machine, random, run.length, run.stations, run.type);
    EXPECT_EQ(run.rig->backend.KeysLeft(), 0u) << keys;
    run.asked = random.asked;
    return run;
}

TEST(NewRouteMenu, EachKeyGivesItsTypeLengthAndStops) {
    struct Case {
        const char* keys;
        std::int32_t draw;
        std::int16_t type, length, stations;
        std::int32_t spread;  // the n of the one draw; 0: no draw
    };
    const Case cases[] = {
        {"1", 0, 0, 120, 2, 201},      // Trunc(120 / 90) = 1, raised to 2
        {"1", 59, 0, 179, 2, 201},     // still 1 below 180 points
        {"1", 60, 0, 180, 2, 201},     // 2
        {"1", 200, 0, 320, 3, 201},
        {"3", 0, 0, 520, 5, 201},      {"3", 200, 0, 720, 7, 201},
        {"5", 0, 0, 920, 8, 201},      {"5", 200, 0, 1120, 10, 201},
        {"7", 0, 0, 1320, 11, 201},    {"7", 200, 0, 1520, 12, 201},
        {"9", 0, 0, 1720, 13, 201},    {"9", 200, 0, 1920, 14, 201},
        {"0", 0, 0, 120, 2, 1800},     {"0", 1799, 0, 1919, 15, 1800},
        {"S", 0, 2, 520, 6, 101},      {"s", 100, 2, 620, 7, 101},
        {"N", 0, 1, 1120, 6, 801},     {"n", 800, 1, 1920, 6, 801},
        {"E", 5, 98, 777, 9, 0},       {"e", 5, 98, 777, 9, 0},
        {"\x1b", 5, 99, 777, 9, 0},    {"x#\r5", 0, 0, 920, 8, 201},  // other keys ignored
    };
    for (const Case& c : cases) {
        const MenuRun run = RunMenu(c.keys, c.draw);
        EXPECT_EQ(run.type, c.type) << c.keys << " " << c.draw;
        EXPECT_EQ(run.length, c.length) << c.keys << " " << c.draw;
        EXPECT_EQ(run.stations, c.stations) << c.keys << " " << c.draw;
        const std::vector<std::int32_t> asked =
            c.spread ? std::vector<std::int32_t>{c.spread} : std::vector<std::int32_t>{};
        EXPECT_EQ(run.asked, asked) << c.keys;
    }
}

TEST(NewRouteMenu, PageShowsEveryChoice) {
    const MenuRun run = RunMenu("\x1b", 0);
    struct Line {
        const char* text;
        int x, y, colour;
    };
    const Line lines[] = {
        {"Neue Strecken bilden :", 320, 20, 13},
        {"möglichen Fahrzeiten vom Start- zum Zielbahnhof an.", 320, 70, 15},
        {"Auswahltasten :", 120, 90, 15},
        {"[1] ... ca. 10 km (Fahrzeit min. 05 / max. 15 Minuten)", 320, 100, 15},
        {"[9] ... ca. 90 km (Fahrzeit min. 45 / max. 95 Minuten)", 320, 140, 15},
        {"[0] ... Zufallsstreckenlänge zwischen 10 und 90 km", 320, 170, 15},
        {"[S] ... S-Bahn Strecke", 320, 200, 15},
        {"[N] ... NBS (Schnellfahrstrecke)", 320, 220, 15},
        {"[E] ... Eigene Strecke neu editieren", 320, 250, 15},
        {"[ESC] ... Zurück zum Hauptmenü", 320, 290, 13},
    };
    for (const Line& l : lines) {
        const auto drawn = test_support::TextsNamed(run.rig->backend, l.text);
        ASSERT_EQ(drawn.size(), 1u) << l.text;
        EXPECT_EQ(std::make_tuple(drawn[0].x, drawn[0].y, drawn[0].colour, drawn[0].font),
                  std::make_tuple(l.x, l.y, l.colour, Font::Small))
            << l.text;
    }
    EXPECT_EQ(run.rig->backend.texts.size(), 14u);
}

TEST(MakeRouteName, NumberSuffixAndOwnRoute) {
    struct Case {
        std::int16_t type;
        std::initializer_list<std::int32_t> draws;
        const char* name;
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
        RouteName name("alt");
        MakeRouteName(name, c.type, random);
        EXPECT_EQ(name.Utf8(), c.name) << c.type;
        EXPECT_EQ(random.asked, c.asked) << c.name;
    }
}

}  // namespace
