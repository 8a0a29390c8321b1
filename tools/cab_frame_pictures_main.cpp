// cab-frame-pictures OUTDIR file.txt...: draws the driving screen around a plain view ahead
// (sky, ground, both tracks, signals on the right) with the cab frame of each plain-text
// locomotive description, by day, at night and in heavy rain, and writes it as
// OUTDIR/<file>.png, <file>-night.png and <file>-rain.png; the first locomotive with a wiper
// is also drawn at day, dusk and night of a December date and in heavy rain (day.png,
// dusk.png, night.png, rain.png).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cabview/cab_overlay.h"
#include "cabview/daylight.h"
#include "cabview/driving_screen_start.h"
#include "cabview/fahrplan_panel.h"
#include "cabview/instruments.h"
#include "common/graphics_start.h"
#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/train.h"
#include "platform/headless/headless_backend.h"
#include "simulator/timetable.h"
#include "simulator/track_assignment.h"
#include "tools/loco_text.h"
#include "tools/sample_routes.h"

namespace {

// Screen point of something `height` m above the rails, `lateral` m right of the centre of
// main track 1, `distance` m ahead, on straight level double track, seen from the loco's eye.
Point ViewPoint(const Loco& loco, double distance, double lateral, double height) {
    // At distance d a metre covers 769/d pixels across and 419/(0.775·d) upwards; at 60 m that is
    // about 12.8 by 9.0. The distance is a divisor, so it must be above zero.
    const double aspect = 0.775;
    const double hs = 769 / distance, vs = 419 / (aspect * distance);
    // The eye's sideways offset shifts near points more than far ones: with eyeLateral 1 the track
    // centre lies near x = 286 at 10 m and approaches 363 far ahead.
    const double xc = 255 + 108.33 * loco.eyeLateral + hs * (0 - loco.eyeLateral);
    // Far away the rail approaches the horizon at 87.5, where DrawPlainView's sky ends and its
    // ground begins. Rail and height are rounded separately, so everything at one distance stands
    // on the same rail row.
    const double yRail = std::nearbyint(87.5 + vs * loco.eyeHeight);
    return {static_cast<int>(std::nearbyint(xc + hs * lateral)),
            static_cast<int>(yRail - std::nearbyint(height * vs))};
}

// The plain view ahead in the cab view's viewport, its sky grey in rain as in the cab view.
void DrawPlainView(Graphics& g, const Loco& loco, double weather) {
    // From here on coordinates count from the view's left edge, which is why ViewPoint leaves
    // cabViewX out.
    g.SetViewPort(loco.cabViewX, 0, loco.cabViewX + cabViewWidth, 145, true);
    g.SetFillStyle(FillStyle::Solid, weather <= 0.9 ? 12 : 6);
    g.Bar(0, 0, cabViewWidth, 87);
    g.SetFillStyle(FillStyle::Solid, 5);
    g.Bar(0, 88, cabViewWidth, 145);
    // The second track's centre is 4 m to the left. A straight rail is also straight on the
    // screen, so its points at 12 m and 1250 m are enough to draw it.
    for (double track : {0.0, -4.0})
        for (double rail : {-0.72, 0.72}) {
            g.SetColor(12);
            const Point near = ViewPoint(loco, 12, track + rail, 0);
            const Point far = ViewPoint(loco, 1250, track + rail, 0);
            g.Line(near.x, near.y, far.x, far.y);
        }
    for (double d : {60.0, 180.0, 450.0}) {
        const double hs = 769 / d;
        // The board reaches from 2.55 to 3.45 m right of the track and from 4.4 to 5.7 m above the
        // rails, about 12 pixels square at 60 m.
        const Point top = ViewPoint(loco, d, 3.0 - 0.45, 5.7);
        const Point bottom = ViewPoint(loco, d, 3.0 + 0.45, 4.4);
        g.SetFillStyle(FillStyle::Solid, 0);
        g.Bar(top.x, top.y, bottom.x, bottom.y);
        const Point lamp = ViewPoint(loco, d, 3.0, 5.22);
        g.SetFillStyle(FillStyle::Solid, 1);
        g.SetColor(colourRed);
        // At 180 m the radius would be 0.43, cut to 0; the lower bound of 1 keeps the distant
        // lamps visible.
        g.PieSlice(lamp.x, lamp.y, 0, 360, std::max(1, static_cast<int>(0.1 * hs)));
    }
}

// A short scripted drive on a bundled route: the train starts from the start station and
// accelerates; the screen is drawn pass by pass as the driving loop draws it.
class PictureDrive {
public:
    // In the body `loco` means the parameter, while the other methods use the member copied from
    // it.
    PictureDrive(const Loco& loco, TimeOfDay start, Date date, double weather)
        : backend(start, date), machine(backend), loco(loco) {
        backend.Attach(machine);
        StartGraphics(machine, registered, maxX, maxY, aspect);
        set = &BuildSampleRoute(builder, 0);
        Route& route = set->route;
        for (int i = 1; i <= routePoints; ++i)
            if (route[i].IsStop()) route[i].stopHere = route[i].stationKind != passingStation;
        train.category = categoryRe;
        train.mass = 350000;
        train.length = 180;
        train.maxSpeed = 140;
        train.trainNumber = 3517;
        AssignTracks(machine, route, train);
        train.lengthClass = lengthClass;
        // Being static, this one plan serves every PictureDrive in the process; each constructor
        // hands it to BuildFahrplan again.
        static PlannedRun plan;
        BuildFahrplan(machine, route, loco, train, plan, drive.punctuality.cabMessage);
        drive.motion.trainPosition = 925;
        drive.motion.headPoint = 18;
        // The simulated time comes from the start time given to the backend. It must be set before
        // the daylight palette is completed, which takes it as input.
        drive.clock.simTime = machine.SecondsOfDay();
        drive.controls.weatherFactor = weather;
        drive.carried.showStatus = true;
        ComputeSunTimes(machine, daylight);
        CompleteDaylightPalette(machine, daylight, drive.carried.brightnessLevel,
                                drive.clock.simTime, weather, false);
        machine.graphics.SetVisualPage(0);
        DrawDrivingScreenStart(machine.graphics, tables, loco, train, route, aspect);
    }

    // One pass: the train moves on by `metres` at `kmh`, and the screen is drawn.
    void Pass(double metres, int kmh) {
        // Distance and speed are independent inputs: a pass lasts 0.1 s, so DrawDrive's 2.5 m per
        // pass amounts to 90 km/h whatever speed the instruments are given.
        Graphics& g = machine.graphics;
        Route& route = set->route;
        Motion& m = drive.motion;
        m.trainPosition += metres;
        m.headPoint = static_cast<std::int16_t>(PointAt(m.trainPosition));
        // Compares with the speed of the previous pass, so it has to stand before speedKmh is
        // overwritten.
        m.acceleration = kmh > m.speedKmh ? 0.4 : 0;
        m.speedKmh = static_cast<std::int16_t>(kmh);
        m.tractiveForce = kmh > 0 ? 120000 : 0;
        drive.controls.powerSetting = kmh > 0 ? 60 : 0;
        drive.controls.brakeApplication = kmh > 0 ? 0 : 50;
        drive.clock.simTime += 0.1;
        drive.carried.frameDt = 0.1;
        // The phase changes every two thirds of a second: at 43200.0 s the product is 64800, even,
        // so true; at 43200.7 s it is cut to 64801, odd, so false.
        drive.protection.blinkPhase = !(static_cast<int>(drive.clock.simTime * 1.5) % 2);
        drive.protection.limitAtHead = route[m.headPoint].trackSpeed;
        DaylightPaletteStep(machine, daylight, drive.carried.brightnessLevel, drive.clock.simTime,
                            drive.controls.weatherFactor, false);
        // Shows the page finished by the previous pass and draws on the other one; the swap at the
        // end of the pass exchanges their roles.
        g.SetVisualPage(shownPage);
        g.SetActivePage(drawPage);
        UpdateCabFahrplanPanel(g, panel, route, m.headPoint, drawPage);
        g.SetViewPort(0, 174, 426, 349, true);
        // One section name serves ten route points: head point 18 takes entry 1.
        UpdateInstruments(g, tables, needles, loco, train, drive.punctuality.cabMessage,
                          set->sectionNames[m.headPoint / 10],
                          MakeInstrumentInputs(drive, route, loco, lengthClass));
        // The plain view fills its whole area with sky and ground, so the cab overlay has to
        // follow it or be painted over.
        DrawPlainView(g, loco, drive.controls.weatherFactor);
        DrawCabOverlay(g, MakeCabOverlayInputs(drive, route), CabLayoutOf(loco));
        std::swap(drawPage, shownPage);
    }

    // After the swap shownPage is the page just drawn but not yet displayed. Without selecting it
    // here the picture would show the pass before the last.
    bool Save(const std::string& path) {
        machine.graphics.SetVisualPage(shownPage);
        machine.Present();
        return backend.SavePng(path);
    }

private:
    // Members are constructed in the order of declaration, and the machine is built on the
    // backend, so the backend must stay first.
    HeadlessBackend backend;
    Machine machine;
    Loco loco;
    RouteBuilder builder;
    RouteSet* set = nullptr;
    TrainData train;
    Drive drive;
    Daylight daylight;
    DialTables tables;
    NeedleRecords needles;
    FahrplanPanelState panel;
    std::int16_t registered = 0, maxX = 0, maxY = 0, lengthClass = 2;
    double aspect = 0;
    int drawPage = 0, shownPage = 1;
};

bool DrawDrive(const Loco& loco, TimeOfDay start, Date date, double weather,
               const std::string& path) {
    PictureDrive drive(loco, start, date, weather);
    // The train covers 1500 m in 60 simulated seconds. Speed rises by 1 km/h every fourth pass and
    // reaches 100 at pass 400, so the saved picture shows steady running with no acceleration.
    for (int pass = 0; pass < 600; ++pass) drive.Pass(2.5, std::min(100, pass / 4));
    return drive.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cab-frame-pictures OUTDIR file.txt...\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::error_code ec;
    // The error code is not examined here; a directory that could not be made shows up when the
    // first picture cannot be written.
    std::filesystem::create_directories(outDir, ec);
    std::vector<Loco> locos;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        LocoDescription description;
        std::string error;
        // An unreadable file is not parsed, and the message below makes the same distinction: the
        // parser's error is printed only if the file could be read.
        if (!in || !ParseLocoText(text.str(), description, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], in ? error.c_str() : "cannot be read");
            return 1;
        }
        Loco& loco = description.loco;
        // A scale below 0.5 is replaced by one derived from the top speed: 140 km/h gives 260/149,
        // about 1.74. This happens before the copy into locos, so the December scenes use it too.
        if (loco.speedoScale < 0.5) loco.speedoScale = 260.0 / (loco.maxSpeed + 9);
        locos.push_back(loco);
        const struct {
            const char* suffix;
            TimeOfDay start;
            double weather;
        } lights[] = {{"", {12, 0, 0, 0}, 1.0},
                      {"-night", {23, 0, 0, 0}, 1.0},
                      {"-rain", {12, 0, 0, 0}, 0.7}};
        // Each picture gets a drive of its own, built from the start, so clock, position and
        // weather do not carry over from one light to the next.
        for (const auto& light : lights) {
            const std::string path =
                outDir + "/" + std::string(description.fileName.View()) + light.suffix + ".png";
            if (!DrawDrive(loco, light.start, {2026, 6, 15, 1}, light.weather, path)) {
                std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
                return 1;
            }
        }
    }
    const Date december{2026, 12, 15, 2};
    // The choice goes by the eye position alone: the first locomotive, in command-line order,
    // whose eye is less than 1 m from the centre.
    const auto wiper = std::find_if(locos.begin(), locos.end(),
                                    [](const Loco& l) { return std::abs(l.eyeLateral) < 1; });
    // The argument check guarantees at least one description, and a failed one ends the program,
    // so front() has an element to return.
    const Loco& sceneLoco = wiper != locos.end() ? *wiper : locos.front();
    const struct {
        const char* name;
        TimeOfDay start;
        double weather;
    } scenes[] = {{"day", {12, 0, 0, 0}, 1.0},
                  {"dusk", {16, 40, 0, 0}, 1.0},
                  {"night", {22, 0, 0, 0}, 1.0},
                  {"rain", {12, 0, 0, 0}, 0.7}};
    for (const auto& scene : scenes) {
        const std::string path = outDir + "/" + scene.name + ".png";
        if (!DrawDrive(sceneLoco, scene.start, december, scene.weather, path)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
