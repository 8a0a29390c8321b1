// The editor's profile and map pages on a generated route, with the cursor inside and outside
// the drawn stretch.
#include <gtest/gtest.h>

#include <memory>

#include "common/graphics_start.h"
#include "common/route_pages.h"
#include "editor/new_route.h"
#include "generator/generator.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/screens.h"

using test_support::TextsNamed;

namespace {

// A generated ordinary line of about 50 km, through the pipeline and the fix-up.
struct PagesFixture {
    // The fixed seed makes the route the same from run to run, so the cursor limits tested below
    // do not drift. ApplyNewRouteKey fills length, stations and type by reference and therefore
    // has to run before BuildNewRoute; FinishRouteSetup then works on the built route. Rig and
    // generator are locals, and what remains afterwards is `set`.
    PagesFixture() {
        RandomGenerator random;
        random.Seed(515);
        bool beepOn = false;
        NameParts prefixes{}, suffixes{};
        FillNameParts(prefixes, suffixes);
        HeadlessRig rig;
        const EditTools tools{rig.machine, random, beepOn, prefixes, suffixes};
        std::int16_t length = 0, stations = 0;
        RouteType type = ordinaryLine;
        ApplyNewRouteKey('5', random, length, stations, type);
        BuildNewRoute(tools, set, type, length, stations);
        FinishRouteSetup(tools, set.route, set.shortNames, 'N');
    }
    RouteSet set;
};

enum class Page { Profile, Map };

// Each picture gets its own rig, so the recorded texts and pixels belong to one drawing call and
// two pictures can be compared.
std::unique_ptr<HeadlessRig> Draw(const RouteSet& set, Page page, int cursor) {
    auto rig = std::make_unique<HeadlessRig>();
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(rig->machine, registered, maxX, maxY, aspect);
    // Queued before the page is drawn, because the drawing call takes a key; the check for zero
    // keys left confirms that it did.
    rig->backend.Keys(" ");
    if (page == Page::Profile)
        DrawRouteProfileWithCursor(rig->machine, set.route, set.sectionNames, set.name,
                                   set.attributes, cursor);
    else
        DrawRouteMapWithCursor(rig->machine, set.route, set.name, cursor);
    EXPECT_EQ(rig->backend.KeysLeft(), 0u);
    return rig;
}

bool SamePage(const HeadlessRig& a, const HeadlessRig& b) {
    return a.machine.graphics.Page(0).pixels == b.machine.graphics.Page(0).pixels;
}

TEST(EditorPages, CursorOutsideTheStretchLeavesTheSimulatorsPage) {
    const PagesFixture f;
    const int end = f.set.route.EndStation();
    ASSERT_GT(end, 100);
    for (Page page : {Page::Profile, Page::Map}) {
        // Cursor 0 lies outside the stretch as well, so this picture without a mark is the
        // reference for both loops.
        const auto plain = Draw(f.set, page, 0);
        // These cursors and the next list meet at the borders: 16 and end - 2 are just outside, 17
        // and end - 3 just inside.
        for (int cursor : {16, end - 2, 1990, 2040}) {
            const auto rig = Draw(f.set, page, cursor);
            EXPECT_TRUE(TextsNamed(rig->backend, "EDITOR-Pos.").empty()) << cursor;
            EXPECT_TRUE(SamePage(*plain, *rig)) << "page " << int(page) << " cursor " << cursor;
        }
        for (int cursor : {17, 400, end - 3}) {
            const auto rig = Draw(f.set, page, cursor);
            EXPECT_EQ(TextsNamed(rig->backend, "EDITOR-Pos.").size(), 1u) << cursor;
            EXPECT_FALSE(SamePage(*plain, *rig)) << "page " << int(page) << " cursor " << cursor;
        }
    }
}

TEST(EditorPages, CursorOnANamePointStandsUnderTheStationsFlag) {
    const PagesFixture f;
    int stations = 0;
    for (int k = 21; k <= f.set.route.EndStation(); ++k) {
        if (!f.set.route[k].station || f.set.route[k].stationKind == passingStation) continue;
        ++stations;
        // The name board stands three points before the station point, so the cursor goes there: a
        // station at 412 is tested with cursor 409.
        const auto rig = Draw(f.set, Page::Profile, k - 3);
        const auto mark = TextsNamed(rig->backend, "EDITOR-Pos.");
        const auto flag = TextsNamed(rig->backend, f.set.route[k - 3].boardText.Utf8());
        ASSERT_EQ(mark.size(), 1u) << k;
        ASSERT_FALSE(flag.empty()) << k;
        EXPECT_EQ(mark[0].x, flag[0].x) << "station " << k;
        EXPECT_GT(mark[0].y, flag[0].y) << "station " << k;  // below the profile, flag above
        EXPECT_EQ(mark[0].colour, 5);
    }
    // Without this count the test would pass on a route where the loop skipped every point.
    EXPECT_GE(stations, 2);
}

}  // namespace
