// Trackside boards: gradient changes, stop names and stop boards, passing stations, speed boards.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "generator/generator.h"

namespace {

// The boards of from .. to as point -> text (UTF-8).
std::map<int, std::string> Boards(const Route& route, int from, int to) {
    // Points without a board are left out, so comparing with an expected map finds missing and
    // surplus boards as well as wrong texts.
    std::map<int, std::string> boards;
    for (int i = from; i <= to; ++i)
        if (route[i].board) boards[i] = route[i].boardText.Utf8();
    return boards;
}

std::string Describe(const std::map<int, std::string>& boards) {
    std::string s;
    for (const auto& [point, text] : boards) s += std::to_string(point) + ":" + text + " ";
    return s;
}

// A board on 100 needs a gradient change there that has grown enough by point 102: 0 on 99 to 6 on
// 102 gives one, 0 to 4 does not. The sign is kept, so -10 to -4 is a rise. A change already on 99
// prevents the board, and so does a present track C at 3, 5 or 7 m; at 2 m, at 8 m or without its
// presence flag it does not.
TEST(PlaceBoards, GradientChanges) {
    struct Case {
        const char* label;
        int a, b, c, d;  // gradient up to 98, on 99, on 100 and 101, from 102 on
        int offsetC;     // track C on 100 at this offset (0: none)
        bool present;
        const char* text;  // on point 100, "" for none
    };
    const Case cases[] = {
        {"rise by 6", 0, 0, 2, 6, 0, false, "/\\"},
        {"rise by 4", 0, 0, 2, 4, 0, false, ""},
        {"fall by 6", 0, 0, -2, -6, 0, false, "\\/"},
        {"fall by 4", 0, 0, -2, -4, 0, false, ""},
        {"signed", -10, -10, -8, -4, 0, false, "/\\"},
        {"change right after a change", 2, 0, 2, 6, 0, false, ""},
        {"in a turnout", 0, 0, 2, 6, -5, true, ""},
        {"turnout at 3 m", 0, 0, 2, 6, 3, true, ""},
        {"turnout at 7 m", 0, 0, 2, 6, -7, true, ""},
        {"siding at 8 m", 0, 0, 2, 6, -8, true, "/\\"},
        {"crossover at 2 m", 0, 0, 2, 6, 2, true, "/\\"},
        {"absent track", 0, 0, 2, 6, -5, false, "/\\"},
    };
    for (const Case& c : cases) {
        Route route;
        for (int i = 1; i <= routePoints; ++i)
            route[i].gradient = static_cast<std::int8_t>(i <= 98    ? c.a
                                                         : i == 99  ? c.b
                                                         : i <= 101 ? c.c
                                                                    : c.d);
        route[100].trackPresent[2] = c.present;
        route[100].trackOffset[2] = static_cast<std::int8_t>(c.offsetC);
        PlaceBoards(route, SectionShortNames{});
        // A missing board reads as an empty text here, which is how the table writes "none".
        const std::string text = route[100].board ? route[100].boardText.Utf8() : "";
        EXPECT_EQ(text, c.text) << c.label;
    }
}

// Stations with a kind above 0 get four name boards, s - 6 to s - 3, and H1 to H4 on s - 2 to s +
// 1. A halt has three of each, ending with H3 on s, and keeps that layout even with kind 2. A
// station of kind 0 has just two name boards, on s - 3 and s + 1. Without a short name a default
// text stands in, chosen by the kind of stop.
TEST(PlaceBoards, StopBoards) {
    struct Case {
        const char* label;
        bool station, halt;
        std::uint8_t kind;
        const char* shortName;              // in the stop's sections
        std::map<int, std::string> boards;  // relative to the stop record s
    };
    const Case cases[] = {
        {"start",
         true,
         false,
         1,
         "",
         {{-6, "SBf"},
          {-5, "SBf"},
          {-4, "SBf"},
          {-3, "SBf"},
          {-2, "H1"},
          {-1, "H2"},
          {0, "H3"},
          {1, "H4"}}},
        {"END",
         true,
         false,
         9,
         "",
         {{-6, "EBf"},
          {-5, "EBf"},
          {-4, "EBf"},
          {-3, "EBf"},
          {-2, "H1"},
          {-1, "H2"},
          {0, "H3"},
          {1, "H4"}}},
        {"intermediate",
         true,
         false,
         2,
         "",
         {{-6, "ZBf"},
          {-5, "ZBf"},
          {-4, "ZBf"},
          {-3, "ZBf"},
          {-2, "H1"},
          {-1, "H2"},
          {0, "H3"},
          {1, "H4"}}},
        {"kind 5, named",
         true,
         false,
         5,
         "Hoh",
         {{-6, "Hoh"},
          {-5, "Hoh"},
          {-4, "Hoh"},
          {-3, "Hoh"},
          {-2, "H1"},
          {-1, "H2"},
          {0, "H3"},
          {1, "H4"}}},
        {"halt",
         false,
         true,
         0,
         "",
         {{-5, "Hp"}, {-4, "Hp"}, {-3, "Hp"}, {-2, "H1"}, {-1, "H2"}, {0, "H3"}}},
        {"halt, named",
         false,
         true,
         2,
         "Alb",
         {{-5, "Alb"}, {-4, "Alb"}, {-3, "Alb"}, {-2, "H1"}, {-1, "H2"}, {0, "H3"}}},
        {"passing station", true, false, 0, "", {{-3, "Übf"}, {1, "Übf"}}},
        {"passing station, named", true, false, 0, "Grh", {{-3, "Grh"}, {1, "Grh"}}},
    };
    const int s = 1205;  // sections 120 (s - 7, s - 3) and 120 (s + 1)
    for (const Case& c : cases) {
        Route route;
        route[s].station = c.station;
        route[s].halt = c.halt;
        route[s].stationKind = c.kind;
        SectionShortNames shortNames{};
        // With s = 1205, (s - 3) / 10 and (s + 1) / 10 are both 120 and (s - 7) / 10 is 119. The
        // name boards from 1199 to 1202 span these two sections, so the result does not depend on
        // which of them supplies the name.
        shortNames[(s - 3) / 10] = shortNames[(s + 1) / 10] = shortNames[(s - 7) / 10] =
            Text<3>(cp437::FromUtf8(c.shortName));
        PlaceBoards(route, shortNames);
        std::map<int, std::string> expected;
        for (const auto& [offset, text] : c.boards) expected[s + offset] = text;
        // The whole route is compared, so a board away from the stop fails the case too.
        EXPECT_EQ(Boards(route, 1, routePoints), expected)
            << c.label << ": " << Describe(Boards(route, 1, routePoints));
    }
}

TEST(PlaceBoards, PassingStationReadsTheSectionOfEachBoard) {
    // A passing station at 1209: its boards on 1206 and 1210 read sections 120 and 121.
    Route route;
    route[1209].station = true;
    SectionShortNames shortNames{};
    // Section 120 stays empty, so the board on 1206 falls back to the default text while the one
    // on 1210 shows the name.
    shortNames[121] = Text<3>("Neu");
    PlaceBoards(route, shortNames);
    EXPECT_EQ(Boards(route, 1, routePoints),
              (std::map<int, std::string>{{1206, "Übf"}, {1210, "Neu"}}));
}

// The mark is a single CP437 byte before the digits; converting it to UTF-8 gives the same form as
// the texts from Boards.
std::string SpeedBoard(std::uint8_t mark, const char* digits) {
    return cp437::ToUtf8(std::string(1, static_cast<char>(mark)) + digits);
}

void Speeds(Route& route, int from, int to, int speed) {
    for (int i = from; i <= to; ++i) route[i].lineSpeed = static_cast<std::uint8_t>(speed);
}

// A drop on 1000 gives two boards, mark 253 twenty points ahead on 980 and mark 251 on 1000, both
// with a tenth of the new speed: 160 to 120 writes 12. The new speed decides, not the old: 200 to
// 160 is a drop, but 160 is not below 160. Rises and equal speeds give none.
TEST(PlaceBoards, SpeedBoardsAtDropsBelow160) {
    struct Case {
        int before, after;
        const char* digits;  // "" for no boards
    };
    const Case cases[] = {{120, 80, "8"}, {160, 120, "12"}, {250, 150, "15"}, {200, 160, ""},
                          {250, 200, ""}, {80, 120, ""},    {90, 90, ""}};
    for (const Case& c : cases) {
        Route route;
        Speeds(route, 1, 999, c.before);
        Speeds(route, 1000, routePoints, c.after);
        PlaceBoards(route, SectionShortNames{});
        std::map<int, std::string> expected;
        if (*c.digits) {
            expected[980] = SpeedBoard(253, c.digits);
            expected[1000] = SpeedBoard(251, c.digits);
        }
        EXPECT_EQ(Boards(route, 1, routePoints), expected)
            << c.before << " to " << c.after << ": " << Describe(Boards(route, 1, routePoints));
    }
}

// Both searches go backwards. From 980: 980 is taken and 979 has offset 5, so 978 gets the board.
// From 1000: offset -3 is in a turnout and -8 on 999 is not. Unlike for gradient boards, the
// offset counts without the presence flag.
TEST(PlaceBoards, SpeedBoardsMoveBackFromTakenPointsAndTurnouts) {
    Route route;
    Speeds(route, 1, 999, 120);
    Speeds(route, 1000, routePoints, 80);
    route[980].board = true;  // taken
    route[980].boardText = Text<3>("x");
    route[979].trackOffset[3] = 5;  // in a turnout, even without the presence flag
    route[1000].trackOffset[2] = -3;
    route[999].trackOffset[2] = -8;  // 8 m away: free
    PlaceBoards(route, SectionShortNames{});
    EXPECT_EQ(Boards(route, 970, 1010),
              (std::map<int, std::string>{
                  {978, SpeedBoard(253, "8")}, {980, "x"}, {999, SpeedBoard(251, "8")}}));

    // A second run without clearing places each speed board once more, one point further back.
    PlaceBoards(route, SectionShortNames{});
    EXPECT_EQ(Boards(route, 970, 1010), (std::map<int, std::string>{{977, SpeedBoard(253, "8")},
                                                                    {978, SpeedBoard(253, "8")},
                                                                    {980, "x"},
                                                                    {998, SpeedBoard(251, "8")},
                                                                    {999, SpeedBoard(251, "8")}}));
}

TEST(PlaceBoards, FreePointSearchEndsAtPoint1) {
    Route route;
    Speeds(route, 1, 9, 100);
    Speeds(route, 10, routePoints, 80);
    for (int i = 1; i <= 10; ++i) {
        route[i].board = true;
        route[i].boardText = Text<3>("x");
    }
    PlaceBoards(route, SectionShortNames{});
    // With 1 to 10 all taken, the search from 10 stops at 1 and writes there over the old text.
    EXPECT_EQ(route[1].boardText.Utf8(), SpeedBoard(251, "8"));
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(route[i].boardText, Text<3>("x")) << i;
}

}  // namespace
