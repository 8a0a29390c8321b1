// The bundled routes: an electrified main line with a high-speed stretch under LZB, a branch
// line without catenary through the hills, and a short electrified S-Bahn line.
#include "tools/sample_routes.h"

namespace {

// Uhlenkoog - Wintergemünd: 69 km of main line across the marsh and the heath, 200 km/h with
// LZB between Querfeld and Immenwerder, a viaduct and a tunnel before the terminus.
void LayMainLine(RouteBuilder& b) {
    // The three bundled routes each use a different signal system: KS here, HV on the branch line
    // and Hl on the S-Bahn. Changing one of them drops that system from the set.
    b.Name("KBS 415 Uhlenkoog - Querfeld - Wintergemünd")
        .Electrified(true)
        .Signals(signalsKS)
        .StartCourse(75)
        .LowestHeight(4);

    // Positions are route points of 50 m. The end at 1400 and a length of 69 km put the start at
    // point 20: 1380 points of 50 m are 69,000 m.
    b.StartStation("Uhlenkoog Hbf", "Ukh")
        .Halt(140, "Uhlenkoog Süd", "UkS", true)
        .Station(330, "Querfeld", "Qfd", {true, true, true, 60, false})
        .PassingStation(620, "Tormühle", "Tmh", {true, false, true, 80, false})
        .Station(900, "Immenwerder", "Imw", {true, true, false, 50, true})
        .Halt(1080, "Vierhain", "Vhn")
        .EndStation(1400, "Wintergemünd Hbf", "Wgm");

    // The ranges include both ends and join without a gap (45, then 46), so each point from 1 to
    // 1400 has exactly one limit; split a range to add another. LZB reaches past both ends of the
    // 200 km/h range, starting 11 points before it and ending 20 after, so the fast stretch lies
    // wholly under LZB.
    b.Speed(1, 45, 80)
        .Speed(46, 300, 140)
        .Speed(301, 370, 100)
        .Speed(371, 860, 200)
        .Speed(861, 940, 120)
        .Speed(941, 1330, 160)
        .Speed(1331, 1400, 80)
        .Lzb(360, 880);

    b.Curve(60, 100, 5)
        .Curve(200, 255, -6)
        .Curve(420, 520, 2)
        .Curve(700, 780, -3)
        .Curve(980, 1060, 4)
        .Curve(1160, 1190, -5)
        .Curve(1250, 1300, 3)
        .Curve(1350, 1375, -8);

    // Positive values climb. Summing length times slope gives 420, 260, 1140, 340, 880, -20 and
    // finally -220, so the terminus, not the start, is the lowest place of this line.
    b.Gradient(100, 170, 6)
        .Gradient(260, 300, -4)
        .Gradient(450, 560, 8)
        .Gradient(700, 800, -8)
        .Gradient(1100, 1145, 12)
        .Gradient(1200, 1290, -10)
        .Gradient(1320, 1370, -4);

    b.BlockSignals(40, 1390, 45);

    // Structures share their points with other chains: the bridge with the section name at 1010,
    // the tunnel with the names at 1150 and 1190 and with the break in the terrain. Move them
    // together.
    b.Bridge(1010, 1016).Tunnel(1150, 1195).LevelCrossing(250).LevelCrossing(1305);

    // No terrain is laid from 1150 to 1195, the points of the tunnel.
    b.Terrain(1, 1100, 1, 1)
        .Terrain(1100, 1149, 4, 5)
        .Terrain(1196, 1240, 5, 4)
        .Terrain(1241, 1400, 2, 3)
        .Trees(150, 240, treesBoth)
        .Trees(480, 560, treeRight)
        .Trees(960, 1000, treeRight)
        .Trees(1200, 1260, treeLeft)
        .Buildings(5, 40, true, true)
        .Buildings(305, 345, true, true)
        .Buildings(880, 915, false, true)
        .Buildings(1370, 1410, true, true);

    b.SectionName(70, "Uhlenkooger Marsch")
        .SectionName(250, "Koogweg")
        .SectionName(500, "Querfelder Heide")
        .SectionName(760, "Tormühler Forst")
        .SectionName(1010, "Querbach-Viadukt")
        .SectionName(1150, "Hohenleite-Tunnel")
        .SectionName(1190, "Hohenleite-Tunnel");
}

// Zollbeuren - Lauterkreuz: 49 km of branch line without catenary, single track through the
// valley of the Kornbach, then up to a summit tunnel and down to the terminus.
void LayBranchLine(RouteBuilder& b) {
    b.Name("KBS 762 Zollbeuren - Sommerrade - Lauterkreuz (Nebenbahn)")
        .Electrified(false)
        .Signals(signalsHV)
        .StartCourse(200)
        .LowestHeight(312);

    b.StartStation("Zollbeuren", "Zbn", true)
        .Halt(120, "Zollbeuren Ost", "ZbO")
        .Station(260, "Papenstedt", "Pst", {true, true, false, 40, true})
        .Halt(400, "Kornrode", "Krd")
        .Station(620, "Sommerrade", "Srd", {true, true, true, 40, false})
        .Halt(820, "Wildmühle", "Wmh", true)
        .EndStation(1000, "Lauterkreuz", "Lkz");

    // The single track lies between the stations at 260 and 620 and touches neither; only the halt
    // at 400 stands on it.
    b.SingleTrack(300, 570);

    // The 70 km/h range from 291 to 600 spans the four curves between 320 and 540, among them the
    // -10 at 380, the largest curve value of the three routes.
    b.Speed(1, 40, 60)
        .Speed(41, 240, 100)
        .Speed(241, 290, 80)
        .Speed(291, 600, 70)
        .Speed(601, 650, 60)
        .Speed(651, 960, 90)
        .Speed(961, 1000, 60);

    b.Curve(70, 110, -4)
        .Curve(320, 360, 8)
        .Curve(380, 395, -10)
        .Curve(440, 470, 6)
        .Curve(500, 540, -9)
        .Curve(680, 700, 7)
        .Curve(780, 800, -7)
        .Curve(860, 880, 5)
        .Curve(930, 960, -6);

    // The line climbs until 760, runs level to 790 and then falls. The running sum of length times
    // slope stays above zero, with a low of 140 at point 380, so here the start is the lowest
    // place.
    b.Gradient(60, 200, 4)
        .Gradient(310, 380, -6)
        .Gradient(420, 560, 10)
        .Gradient(660, 760, 25)
        .Gradient(790, 880, -20)
        .Gradient(920, 980, -6);

    b.BlockSignals(40, 990, 60);

    b.Tunnel(700, 745)
        .Bridge(430, 436)
        .Bridge(890, 893)
        .LevelCrossing(200)
        .LevelCrossing(350)
        .LevelCrossing(480)
        .LevelCrossing(905);

    // As on the main line, the terrain breaks off for the tunnel, 700 to 745. The trees keep clear
    // of it too, ending at 699 and resuming at 750.
    b.Terrain(1, 300, 3, 3)
        .Terrain(301, 600, 5, 2)
        .Terrain(601, 699, 6, 7)
        .Terrain(746, 900, 7, 6)
        .Terrain(901, 1000, 3, 4)
        .Trees(60, 110, treesBoth)
        .Trees(300, 340, treeLeft)
        .Trees(500, 560, treesBoth)
        .Trees(650, 699, treesBoth)
        .Trees(750, 810, treeRight)
        .Buildings(10, 35, true, false)
        .Buildings(240, 270, true, true)
        .Buildings(985, 1005, true, true);

    b.SectionName(330, "Kornbachtal")
        .SectionName(430, "Kornbachbrücke")
        .SectionName(700, "Rodenberg-Tunnel")
        .SectionName(740, "Rodenberg-Tunnel")
        .SectionName(890, "Lauterbrücke");
}

// S-Bahn Ostersand - Rosenfurt: 25 km of suburban line with close stops.
void LaySBahnLine(RouteBuilder& b) {
    b.Name("S 3 Ostersand - Neuenlohe - Rosenfurt")
        .Electrified(true)
        .Signals(signalsHl)
        .StartCourse(130)
        .LowestHeight(45);

    // The halts at 80, 140 and 200 are 60 points apart, which is 3 km.
    b.StartStation("Ostersand", "Osd")
        .Halt(80, "Ostersand Mitte", "OsM", true)
        .Halt(140, "Grasbek", "Gbk")
        .Halt(200, "Eichhorst", "Ehs", true)
        .Station(280, "Neuenlohe", "Nlh", {true, false, true, 60, false})
        .Halt(350, "Blankenort", "Bko")
        .Halt(410, "Stammfeld", "Sfd", true)
        .EndStation(520, "Rosenfurt", "Rft");

    b.Speed(1, 40, 80)
        .Speed(41, 260, 100)
        .Speed(261, 300, 80)
        .Speed(301, 480, 120)
        .Speed(481, 520, 80);

    b.Curve(100, 125, 6).Curve(230, 250, -7).Curve(320, 340, 4).Curve(450, 470, -5);

    b.Gradient(90, 130, 5).Gradient(300, 330, -6).Gradient(430, 460, 8);

    b.BlockSignals(40, 510, 40);

    b.Bridge(440, 448).LevelCrossing(470);

    // Without a tunnel, one terrain range can cover the whole line. The last buildings run 5
    // points past the end station at 520.
    b.Terrain(1, 520, 2, 2)
        .Trees(150, 190, treesBoth)
        .Trees(360, 400, treeLeft)
        .Buildings(5, 100, true, true)
        .Buildings(130, 215, true, false)
        .Buildings(270, 300, true, true)
        .Buildings(400, 420, false, true)
        .Buildings(500, 525, true, true);

    b.SectionName(440, "Sandbachbrücke");
}

}  // namespace

// The reference points into the builder, so it must not outlive it. A caller may move the route
// set out, as WholeDrive does, but then needs a new builder for another route.
RouteSet& BuildSampleRoute(RouteBuilder& builder, int index) {
    switch (index) {
        case 0: LayMainLine(builder); break;
        case 1: LayBranchLine(builder); break;
        // Takes index 2 and any value outside the range as well, so a fourth slot would get the
        // S-Bahn again until it has a case of its own.
        default: LaySBahnLine(builder); break;
    }
    return builder.Build();
}
