// Tests of the route-point record codec and the route's access and lifecycle.
#include "common/route.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using Record = std::array<std::uint8_t, routePointBytes>;

// A byte the encoder skips stays 0xAA and so differs from the zero in FreshRecord, which lets
// whole-record comparisons catch gaps as well as wrong values.
Record Encode(const RoutePoint& p) {
    Record r;
    r.fill(0xAA);  // so that a byte left unwritten shows
    EncodeRoutePoint(p, r.data());
    return r;
}

// The record of a new point: zeros, and the three texts one blank long.
Record FreshRecord() {
    Record r{};
    // Each text takes four bytes, a length followed by three characters, so 37 covers 37 to 40.
    // The bytes between the texts, 41 and 46, are flags and stay zero here.
    for (int offset : {37, 42, 47}) {
        r[offset] = 1;
        r[offset + 1] = ' ';
    }
    return r;
}

TEST(RoutePoint, NewPointIsAllZeroWithBlankTexts) {
    const RoutePoint p;
    EXPECT_EQ(Encode(p), FreshRecord());
    EXPECT_EQ(p.boardText, Text<3>(" "));
    EXPECT_FALSE(p.IsStop());
}

// Each case changes one field of a new point and compares the whole record, so a byte written at a
// wrong place fails just like a wrong value. Decoding the same record must then give the point
// back.
TEST(RoutePoint, EachFieldLandsAtItsOffset) {
    struct Case {
        const char* field;
        std::function<void(RoutePoint&)> set;
        int offset;
        std::vector<std::uint8_t> bytes;
    };
    // The expected bytes are written out by hand, so they pin the stored format. Signed values are
    // two's complement: -13 is 256 - 13 = 243 = 0xF3. Floats are stored low byte first: 1.0f is
    // 0x3F800000 and appears as 00 00 80 3F.
    const Case cases[] = {
        {"curvature", [](RoutePoint& p) { p.curvature = -13; }, 0, {0xF3}},
        {"gradient", [](RoutePoint& p) { p.gradient = -30; }, 1, {0xE2}},
        {"kind and scenery",
         [](RoutePoint& p) {
             // Two fields share byte 2: the kind 9 is the low half and the scenery the high half,
             // giving 0x79.
             p.stationKind = 9;
             p.scenery = tunnel;
         },
         2,
         {0x79}},
        {"lineSpeed", [](RoutePoint& p) { p.lineSpeed = 250; }, 3, {250}},
        {"turnoutSpeed", [](RoutePoint& p) { p.turnoutSpeed = 40; }, 4, {40}},
        {"trackUsed", [](RoutePoint& p) { p.trackUsed = 3; }, 5, {3}},
        {"trackSpeed", [](RoutePoint& p) { p.trackSpeed = 60; }, 6, {60}},
        {"terrain", [](RoutePoint& p) { p.terrain = 99; }, 7, {99}},
        {"platform and lineside",
         [](RoutePoint& p) {
             // Byte 8 is shared too: 0x01 from the platform plus 0x10 and 0x20 for the two
             // lineside flags make 0x31. Both flags together could not show a swap, so the next
             // case sets the right one alone.
             p.platform = 1;
             p.linesideLeft = p.linesideRight = true;
         },
         8,
         {0x31}},
        {"linesideRight alone", [](RoutePoint& p) { p.linesideRight = true; }, 8, {0x20}},
        {"lzb", [](RoutePoint& p) { p.lzb = true; }, 9, {1}},
        {"magnetMark", [](RoutePoint& p) { p.magnetMark = true; }, 10, {1}},
        {"stopHere", [](RoutePoint& p) { p.stopHere = true; }, 11, {1}},
        {"station", [](RoutePoint& p) { p.station = true; }, 12, {1}},
        {"crossoverMark", [](RoutePoint& p) { p.crossoverMark = true; }, 13, {1}},
        {"halt", [](RoutePoint& p) { p.halt = true; }, 14, {1}},
        {"platformSide", [](RoutePoint& p) { p.platformSide = true; }, 15, {1}},
        {"planTime", [](RoutePoint& p) { p.planTime = 2.6201f; }, 16, {0xB8, 0xAF, 0x27, 0x40}},
        {"signalClearTime",
         [](RoutePoint& p) { p.signalClearTime = 1.0f; },
         20,
         {0x00, 0x00, 0x80, 0x3F}},
        {"arrivalTime", [](RoutePoint& p) { p.arrivalTime = -2.0f; }, 24, {0x00, 0x00, 0x00, 0xC0}},
        {"departureTime",
         [](RoutePoint& p) { p.departureTime = 86400.0f; },
         28,
         {0x00, 0xC0, 0xA8, 0x47}},
        {"mainSignal", [](RoutePoint& p) { p.mainSignal = true; }, 32, {1}},
        {"distantSignal", [](RoutePoint& p) { p.distantSignal = true; }, 33, {1}},
        {"distantDistance", [](RoutePoint& p) { p.distantDistance = 20; }, 34, {20}},
        {"signalState", [](RoutePoint& p) { p.signalState = 2; }, 35, {2}},
        {"speedAnnouncer", [](RoutePoint& p) { p.speedAnnouncer = true; }, 36, {1}},
        {"announcerText",
         [](RoutePoint& p) { p.announcerText = Text<3>("12"); },
         37,
         {2, '1', '2', 0}},
        {"speedIndicator", [](RoutePoint& p) { p.speedIndicator = true; }, 41, {1}},
        {"indicatorText",
         [](RoutePoint& p) { p.indicatorText = Text<3>("6"); },
         42,
         {1, '6', 0, 0}},
        {"board", [](RoutePoint& p) { p.board = true; }, 46, {1}},
        {"boardText",
         [](RoutePoint& p) { p.boardText = Cp437<3>("Übf"); },
         47,
         {3, 0x9A, 'b', 'f'}},
        {"empty boardText", [](RoutePoint& p) { p.boardText = Text<3>(""); }, 47, {0, 0, 0, 0}},
        {"trackPresent",
         [](RoutePoint& p) {
             p.trackPresent = {true, false, true, true};
         },
         51,
         {1, 0, 1, 1}},
        {"trackOffset",
         [](RoutePoint& p) {
             // One signed byte per track: -2 becomes 0xFE and -10 becomes 0xF6. Mixed signs and
             // four different values show both a lost sign and a wrong track order.
             p.trackOffset = {2, -2, -10, 7};
         },
         55,
         {2, 0xFE, 0xF6, 7}},
    };
    for (const Case& c : cases) {
        RoutePoint p;
        c.set(p);
        Record expected = FreshRecord();
        // Only the bytes of this field are laid over the fresh record; the rest, including the
        // blank texts, must remain as in a new point.
        for (std::size_t i = 0; i < c.bytes.size(); ++i) expected[c.offset + i] = c.bytes[i];
        const Record record = Encode(p);
        EXPECT_EQ(record, expected) << c.field;
        EXPECT_EQ(DecodeRoutePoint(record.data()), p) << c.field;
    }
}

// With many fields set together, one that overwrites its neighbour shows up, which the
// single-field cases could miss when the neighbour is zero.
TEST(RoutePoint, EveryFieldSetRoundTrips) {
    RoutePoint p;
    p.curvature = 7;
    p.gradient = -4;
    p.stationKind = 2;
    p.scenery = levelCrossing;
    p.lineSpeed = 120;
    p.turnoutSpeed = 60;
    p.trackUsed = 2;
    p.trackSpeed = 60;
    p.terrain = 44;
    p.platform = 1;
    p.linesideLeft = true;
    p.lzb = p.magnetMark = p.stopHere = p.station = p.crossoverMark = p.halt = true;
    p.platformSide = true;
    p.planTime = 30000.5f;
    p.signalClearTime = 29990.25f;
    p.arrivalTime = 30010.0f;
    p.departureTime = 30060.0f;
    p.mainSignal = p.distantSignal = p.speedAnnouncer = p.speedIndicator = p.board = true;
    p.distantDistance = 28;
    p.signalState = 3;
    p.announcerText = Text<3>("8");
    p.indicatorText = Text<3>("4");
    // The literal is split because a hex escape takes in all hex digits that follow: "\xFB60"
    // would be read as one oversized character.
    p.boardText = Text<3>(
        "\xFB"
        "60");
    p.trackPresent = {true, true, true, true};
    p.trackOffset = {2, -2, -6, 6};
    const Record record = Encode(p);
    EXPECT_EQ(DecodeRoutePoint(record.data()), p);
    // Comparing the bytes as well as the points shows that writing a decoded record again does not
    // alter it.
    Record again;
    EncodeRoutePoint(DecodeRoutePoint(record.data()), again.data());
    EXPECT_EQ(again, record);
}

TEST(RoutePoint, DecodingOutsideInputIsClampedAndNormalised) {
    Record r = FreshRecord();
    // The length is cut to the capacity of 3, so the text becomes "ABC" and does not run on into
    // the flag at byte 41.
    r[37] = 200;  // a length beyond the capacity
    r[38] = 'A';
    r[39] = 'B';
    r[40] = 'C';
    r[42] = 1;  // characters behind the length are not kept
    r[43] = 'X';
    r[44] = 0xFF;
    r[45] = 0xFF;
    // 0xF1 holds the platform value 1, both lineside bits 0x10 and 0x20, and the two spare bits.
    // Dropping the spare ones gives 0x31 when the point is written again.
    r[8] = 0xF1;  // bits 6 and 7 carry nothing
    r[12] = 2;    // any non-zero byte is true
    const RoutePoint p = DecodeRoutePoint(r.data());
    EXPECT_EQ(p.announcerText, Text<3>("ABC"));
    EXPECT_EQ(p.indicatorText, Text<3>("X"));
    EXPECT_EQ(p.platform, 1);
    EXPECT_TRUE(p.linesideLeft && p.linesideRight);
    EXPECT_TRUE(p.station);

    const Record written = Encode(p);
    EXPECT_EQ(written[37], 3);
    // The end of the range is exclusive, so this compares bytes 42 to 45: the length, the X, and
    // zeros where the 0xFF bytes stood.
    EXPECT_EQ((std::vector<std::uint8_t>(written.begin() + 42, written.begin() + 46)),
              (std::vector<std::uint8_t>{1, 'X', 0, 0}));
    EXPECT_EQ(written[8], 0x31);
    EXPECT_EQ(written[12], 1);
}

TEST(Route, AccessOutsideThePointsIsSafeAndIsolated) {
    Route route;
    route[1].lineSpeed = 80;
    route[2040].lineSpeed = 160;
    // 0 and 2041 lie directly beside the valid range 1 to 2040; the others are far outside, on
    // both sides.
    for (int i : {0, -1, 2041, 100000, -100000}) {
        route[i].lineSpeed = 99;  // goes to the scratch point only
        // The 99 just written is already gone: a further access outside the range yields a new
        // point again, so nothing can be kept there.
        EXPECT_EQ(route[i].lineSpeed, 0) << i;
        const Route& view = route;
        EXPECT_EQ(view[i], RoutePoint()) << i;
    }
    // The points next to the two limits keep their speeds, so the outside writes did not land on
    // them.
    EXPECT_EQ(route[1].lineSpeed, 80);
    EXPECT_EQ(route[2040].lineSpeed, 160);
    EXPECT_FALSE(Route::Valid(0));
    EXPECT_TRUE(Route::Valid(1));
    EXPECT_TRUE(Route::Valid(2040));
    EXPECT_FALSE(Route::Valid(2041));
}

// Releasing a route does not make it unusable: its points can still be read and written, and they
// read as new.
TEST(Route, AllocateAndReleaseLeaveEveryPointNew) {
    Route route;
    for (int i = 1; i <= routePoints; ++i) route[i].gradient = 2;
    route[500].boardText = Text<3>("Hp");
    ReleaseRoute(route);
    // ASSERT stops at the first wrong point instead of reporting up to 2040 failures.
    for (int i = 1; i <= routePoints; ++i) ASSERT_EQ(route[i], RoutePoint()) << i;
    // Setting a point after the release gives AllocateRoute something to clear, so its reset is
    // tested separately.
    route[7].halt = true;
    AllocateRoute(route);
    EXPECT_EQ(route[7], RoutePoint());
}

// The time fields of the last point carry values for the whole route, so code that treats point
// 2040 as an ordinary stop would misread or overwrite them.
TEST(Route, PointTwentyFortyHoldsTheRouteWideValues) {
    Route route;
    route[2040].planTime = 2.6201f;
    route[2040].arrivalTime = 271.5f;
    route[2040].departureTime = 1234.0f;
    EXPECT_FLOAT_EQ(route.VersionMark(), 2.6201f);
    EXPECT_FLOAT_EQ(route.StartCourse(), 271.5f);
    EXPECT_FLOAT_EQ(route.LowestHeight(), 1234.0f);
}

TEST(Route, EndStationIsTheFirstKindNineUpToPointNineteenNinety) {
    struct Case {
        const char* name;
        std::vector<int> endPoints;
        int expected;
    };
    // The result is the lowest matching index, whatever the order of setting: 900 and 400 give
    // 400. Point 1990 still counts, 1991 does not, and 0 means that no END station was found.
    const Case cases[] = {
        {"none", {}, 0},
        {"one", {400}, 400},
        {"the first of two", {900, 400}, 400},
        {"at the limit", {1990}, 1990},
        {"beyond the limit", {1991, 2040}, 0},
    };
    for (const Case& c : cases) {
        Route route;
        route[20].stationKind = startStation;
        for (int k : c.endPoints) route[k].stationKind = endStation;
        // Another kind of station on the way must be passed over; in the case with the END station
        // at 1990 it lies before the match.
        route[1500].stationKind = intermediateStation;
        EXPECT_EQ(route.EndStation(), c.expected) << c.name;
    }
}

TEST(Route, MovingTakesThePointsAndLeavesFreshOnes) {
    Route a;
    a[10].curvature = 5;
    Route b(std::move(a));
    EXPECT_EQ(b[10].curvature, 5);
    EXPECT_EQ(a[10].curvature, 0);  // NOLINT(bugprone-use-after-move): defined as fresh
    Route c;
    // The target holds a point of its own, so the assignment has to replace old contents and not
    // merely add the moved ones.
    c[3].halt = true;
    c = std::move(b);
    EXPECT_EQ(c[10].curvature, 5);
    EXPECT_FALSE(c[3].halt);
    // Had the assignment just swapped the two routes, the halt that c held at point 3 would now
    // show up here.
    EXPECT_EQ(b[3], RoutePoint());  // NOLINT(bugprone-use-after-move)
}

// The name point lies 3 points before the stop record, 400 - 3 = 397. Head point 1 coincides with
// it, and head point 4 is the record itself.
TEST(StopRecord, NamesAndHeadPointsLieBehindTheRecord) {
    EXPECT_EQ(StopNamePoint(400), 397);
    EXPECT_EQ(StopSection(400), 39);
    EXPECT_EQ(StopHeadPoint(400, 1), 397);
    EXPECT_EQ(StopHeadPoint(400, 4), 400);
}

}  // namespace
