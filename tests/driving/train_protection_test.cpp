// Tests of the selection of the train protection: which supervision runs where, and what
// LZB and leaving it do to the head point, the traction and the published speeds.
#include "driving/train_protection.h"

#include <gtest/gtest.h>

#include "lineside_fixture.h"

namespace {

using namespace lineside_fixture;

// Each row calls the selection once on a fresh drive. LZB needs both the loco's equipment and an
// LZB point, and it takes precedence over tilting supervision, which in turn needs a tilting loco
// with its head beyond the start station.
TEST(TrainProtection, WhichSupervisionRunsWhere) {
    struct Case {
        const char* what;
        bool hasLzb, tilting, lzbPoint;
        int head;
        bool lzbActive, tiltSupervision;
    };
    const Case cases[] = {
        {"LZB loco on an LZB point", true, false, true, 100, true, false},
        {"LZB loco off LZB", true, false, false, 100, false, false},
        {"loco without LZB on an LZB point", false, false, true, 100, false, false},
        {"tilting at the start station", false, true, false, 20, false, false},
        {"tilting just beyond it", false, true, false, 21, false, true},
        {"tilting under LZB", true, true, true, 100, true, false},
        {"tilting loco without LZB on an LZB point", false, true, true, 100, false, true},
    };
    for (const Case& c : cases) {
        RouteBuilder builder;
        builder.StartStation("Anfang", "Anf").EndStation(1990, "Ende", "End").Speed(21, 1980, 120);
        Route& route = builder.Build().route;
        AssignMainTrack(route);
        for (int k = 1; k <= routePoints; ++k) route[k].lzb = c.lzbPoint;
        route[c.head].magnetMark = true;
        Loco loco;
        loco.hasLzb = c.hasLzb;
        loco.tilting = c.tilting;
        loco.maxDynamicBrake = 50;
        TrainData train;
        train.maxSpeed = 120;
        Drive drive;
        drive.motion.headPoint = drive.motion.tailPoint = static_cast<std::int16_t>(c.head);
        // Keeps position and head point consistent: 50 m per point plus 20, so 5020 for head 100.
        drive.motion.trainPosition = 50.0 * c.head + 20;
        drive.controls.powerSetting = 40;
        // 123 stands out from the 400 that the lever at 40 yields, so the checks can tell a
        // traction that was left alone from one taken over from the lever.
        drive.controls.tractionActual = 123;
        drive.lzb.lzbPermittedSpeed = 99;
        drive.lzb.lzbTargetSpeed = 98;

        TrainProtection(route, loco, train, drive, 0.5, 0.55);
        EXPECT_EQ(drive.protection.lzbActive, c.lzbActive) << c.what;
        EXPECT_EQ(drive.protection.tiltSupervision, c.tiltSupervision) << c.what;
        if (c.lzbActive) {
            // Under LZB the magnets are skipped and the traction follows the lever at once.
            EXPECT_FALSE(route[c.head].magnetMark) << c.what;
            EXPECT_EQ(drive.controls.tractionActual, 400) << c.what;
        } else {
            EXPECT_EQ(drive.controls.tractionActual, 123) << c.what;
        }
        // With neither supervision running, the speeds preset to 99 and 98 must be zeroed,
        // otherwise the values of a supervision just left would stay published. Rows with tilting
        // supervision are excluded because it works with a permitted speed too.
        if (!c.lzbActive && !c.tiltSupervision) {
            EXPECT_EQ(drive.lzb.lzbPermittedSpeed, 0) << c.what;
            EXPECT_EQ(drive.lzb.lzbTargetSpeed, 0) << c.what;
        }
    }
}

}  // namespace
