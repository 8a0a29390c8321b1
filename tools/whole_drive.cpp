// Whole drives for the tests and the picture tool: the set-up of the main cycle and the scripted
// driver.
#include "tools/whole_drive.h"

#include <algorithm>
#include <cmath>

#include "cabview/daylight.h"
#include "cabview/scenery_bytes.h"
#include "common/keys.h"
#include "driving/station_stops.h"
#include "platform/key_codes.h"
#include "platform/numbers.h"
#include "simulator/drive_loop.h"
#include "simulator/simulator.h"
#include "simulator/train_setup.h"
#include "tools/loco_text.h"
#include "tools/sample_routes.h"

namespace whole_drive {

std::optional<Loco> DescribedLoco(std::string_view text, std::string& error) {
    LocoDescription description;
    if (!ParseLocoText(text, description, error)) return std::nullopt;
    // The round trip through the file record leaves the values as a loaded file would give them.
    // The encoded temporary lives until the end of this statement, long enough for the pointer
    // from data().
    Loco loco = DecodeLoco(EncodeLoco(description.loco).data());
    // A scale below 0.5 counts as left open. For a top speed of 200 the derived value is 260 /
    // 209, about 1.244.
    if (loco.speedoScale < 0.5) loco.speedoScale = RoundToReal48(260.0 / (loco.maxSpeed + 9));
    return loco;
}

// The members are built in the order of their declaration, which matters here: machine needs
// backend, and sim needs machine.
WholeDrive::WholeDrive(int routeIndex, const Loco& locomotive, std::string_view setUpKeys,
                       TimeOfDay start, Date date, std::uint32_t seed)
    : backend(start, date), machine(backend), sim(std::make_unique<Simulator>(machine)) {
    backend.Attach(machine);
    backend.SetMaxIdleMs(24 * 3600 * 1000);
    // Seeded before the scenery bytes are drawn from the same generator, so that equal seeds give
    // equal scenery.
    machine.random.Seed(seed);
    // The cycle start, as the main program makes it.
    StartCycle(sim->drive, machine.SecondsOfDay());
    StartDisplayCycle(sim->display);
    MakeSceneryBytes(sim->display.sceneryBytes, machine.random);
    ComputeSunTimes(machine, sim->display.daylight);
    // Moves the route set out of the builder, which must not be used for this route afterwards.
    sim->routeSet = std::move(BuildSampleRoute(builder, routeIndex));
    sim->loco = std::make_unique<Loco>(locomotive);

    // The set-up: train and stops, tracks, mass and timetable.
    Route& route = sim->routeSet.route;
    Loco& loco = *sim->loco;
    // The keys are queued first because the set-up reads them as it runs.
    backend.Keys(setUpKeys);
    SetUpTrain(machine, route, sim->routeSet.sectionNames, loco, sim->train, false);
    MakeFahrplan(*sim);
    PrepareDrive(*sim);
}

std::vector<int> WholeDrive::PlannedStops() const {
    std::vector<int> planned;
    const Route& route = sim->routeSet.route;
    // Starts past point 20, where the start station lies. The numbers come out ascending and use
    // the same numbering as stopRecord in `stops`, so the two lists can be compared.
    for (int k = 21; k <= routePoints; ++k)
        if (route[k].stopHere) planned.push_back(k);
    return planned;
}

void WholeDrive::Start() {
    StartDrive(*sim);
    // Keeps a message that is already showing at the start from being counted as a stop by the
    // first pass.
    lastMessage = sim->drive.punctuality.cabMessage;
}

// Keys add up until the next pass, which sends them all and leaves out the driver's own key.
void WholeDrive::Press(std::uint8_t character, std::uint8_t scanCode) {
    pressed.push_back({character, scanCode});
}

// The driver's key for the coming pass: magnets and SIFA first, then the lever and the brake
// valve towards the highest speed that lets the train stop for every limit, signal at stop
// and required stop ahead.
std::optional<KeyEvent> WholeDrive::ChooseKey() const {
    const Drive& d = sim->drive;
    const Route& route = sim->routeSet.route;
    const TrainData& train = sim->train;
    const Motion& m = d.motion;
    const DriverControls& c = d.controls;
    const double v = m.velocity, x = m.trainPosition;
    // Distance in points from the head of the train to the stop record it serves. With length
    // class 2 it is 2, so a train with its head at 98 stands for record 100.
    const int head = m.headPoint, c4 = 4 - train.lengthClass;

    const bool ignoring = rules.ignoreMagnetsFrom > 0 && head >= rules.ignoreMagnetsFrom;
    if (!ignoring && d.magnets.magnetPending && !d.protection.ackPressed)
        return KeyEvent{key::enter, 0};
    if (m.speedKmh >= 11 && d.clock.simTime - d.protection.lastSifaTime > rules.sifaSeconds)
        return KeyEvent{' ', 0};

    // Gives the key that moves the brake valve to apply (1), hold (0) or release (-1), or nothing
    // if it is there already. Upper and lower case are different keys.
    const auto brakeTo = [&](std::int16_t command) -> std::optional<KeyEvent> {
        if (command == 1 && c.brakeCommand != 1) return KeyEvent{'b', 0};
        if (command == -1 && c.brakeCommand != -1 && c.brakeApplication > 0)
            return KeyEvent{'B', 0};
        if (command == 0 && c.brakeCommand != 0 && c.brakeCommand != 25) return KeyEvent{'6', 0};
        return std::nullopt;
    };
    const auto powerOff = [&]() -> std::optional<KeyEvent> {
        if (c.powerSetting != 0) return KeyEvent{'n', 0};
        return std::nullopt;
    };

    // Standing for the departure order.
    if (d.punctuality.cabMessage == waitForOrderText) {
        // One key per pass: power goes off first, and the brake follows in a later pass.
        if (auto key = powerOff()) return key;
        return brakeTo(1);
    }

    // The speed allowed here: the train, the speed in force under the whole train, LZB and a
    // running magnet check.
    double allowed = std::min(train.maxSpeed, static_cast<std::int16_t>(rules.cruiseKmh)) / 3.6;
    // A limit holds until the tail has left its point, so the lowest one under the train counts. A
    // limit of 80 gives 77 km/h, or 21.4 m/s.
    for (int p = std::max<int>(1, m.tailPoint); p <= head; ++p)
        allowed = std::min(allowed, (route[p].trackSpeed - 3) / 3.6);
    if (d.protection.lzbActive && d.lzb.lzbPermittedSpeed > 0)
        allowed = std::min(allowed, (d.lzb.lzbPermittedSpeed - 3) / 3.6);
    if (d.magnets.restrictiveWindow && train.supervisedSpeed > 0)
        allowed = std::min(allowed, (train.magnetCheckSpeed - 8) / 3.6);

    // The deceleration needed to meet each target ahead.
    double needed = 0;
    bool stopNow = false;  // a stopping place reached or a signal at stop close ahead
    // Constant deceleration to a target is (v² - speed²) / 2d: from 40 m/s to a stop in 1000 m it
    // takes 0.8 m/s². The floor of 0.5 m avoids dividing by zero at the target or behind it.
    const auto target = [&](double at, double speed) {
        const double distance = std::max(at - x, 0.5);
        if (speed == 0 && at - x < 20) stopNow = true;
        if (v > speed) needed = std::max(needed, (v * v - speed * speed) / (2 * distance));
    };
    // Looks 3 km ahead for limits but 2 km for signals. Aiming 15 m short of a signal, with
    // stopNow 20 m before that, starts the final braking 35 m ahead of it.
    for (int p = head + 1; p <= std::min(head + 60, routePoints); ++p) {
        target(50.0 * p - 5, (route[p].trackSpeed - 3) / 3.6);
        if (rules.obeySignals && p <= head + 40 && route[p].signalState == 1)
            target(50.0 * p - 15, 0);
    }
    for (int k = std::max(head + c4, 1); k <= std::min(head + 70, routePoints); ++k)
        if (route[k].stopHere && k - c4 >= head) {
            // Aims at the middle of the head's point: record 100 with an offset of 2 gives 4925 m.
            // Only the nearest stop counts.
            target(50.0 * (k - c4) + 25, 0);
            break;
        }

    const double deceleration = -m.acceleration;
    if (stopNow) {
        if (auto key = powerOff()) return key;
        return brakeTo(1);
    }
    if (needed > 0.3 || v > allowed + 0.3) {
        if (auto key = powerOff()) return key;
        // The band around the wanted value keeps the valve from hunting: for 0.5 it brakes harder
        // below 0.45, eases above 0.75 and holds in between. Overspeed alone asks for 0.3.
        const double wanted = std::max(needed, v > allowed + 0.3 ? 0.3 : 0.0);
        if (deceleration < wanted - 0.05) return brakeTo(1);
        if (deceleration > wanted + 0.25) return brakeTo(-1);
        return brakeTo(0);
    }
    // Coasts when mild braking is due soon or the speed is within 1.5 m/s of the allowed one,
    // instead of adding power just before braking.
    if (needed > 0.12 || v > allowed - 1.5) {
        if (auto key = powerOff()) return key;
        return brakeTo(-1);
    }
    if (auto key = brakeTo(-1)) return key;
    // Between 0.7 and 0.85 m/s² the lever is left alone, so the two keys don't alternate.
    if (m.acceleration > 0.85 && c.powerSetting > 20) return KeyEvent{'2', 0};
    if (c.powerSetting < 100 && m.acceleration < 0.7) return KeyEvent{0, scan::up};
    return std::nullopt;
}

void WholeDrive::Pass() {
    // Taken before the sleep below, so the keys carry the time at which the pass begins.
    const std::int64_t now = backend.NowMs();
    for (const KeyEvent& key : pressed) backend.KeyAt(now, key);
    if (pressed.empty())
        if (const auto key = ChooseKey()) backend.KeyAt(now, *key);
    pressed.clear();
    // The work of a slower machine: the clock step then measures the longer pass.
    if (passMs > 0) backend.SleepMs(passMs);
    DrivePass(*sim);
    ++passCount;
    const Drive& d = sim->drive;
    topSpeed = std::max(topSpeed, d.motion.speedKmh);
    forcedBrakeSeen = forcedBrakeSeen || d.protection.forcedBrake;
    const Text<40>& message = d.punctuality.cabMessage;
    // Only the change to this message counts, so a long wait over many passes records one stop.
    if (message != lastMessage && message == waitForOrderText)
        stops.push_back({d.motion.headPoint + 4 - sim->train.lengthClass, d.clock.simTime});
    lastMessage = message;
}

bool WholeDrive::RunUntil(const std::function<bool(const WholeDrive&)>& until, int passes) {
    // The end flag is tested before a pass and `until` only after one: nothing runs once the drive
    // has ended, and a condition met in the final pass still returns true.
    for (int i = 0; i < passes && !sim->drive.protection.endFlag; ++i) {
        Pass();
        if (until(*this)) return true;
    }
    return false;
}

bool WholeDrive::RunToEnd(int passes) {
    RunUntil([](const WholeDrive&) { return false; }, passes);
    // RunUntil returns false both at the end and when the passes run out, so the flag decides.
    return sim->drive.protection.endFlag;
}

void WholeDrive::End() {
    // The longer key sequence applies from point 50 on.
    backend.Keys(sim->drive.motion.headPoint > 49 ? "eedd" : "ee");
    EndDrive(*sim);
}

bool WholeDrive::SaveScreen(const std::string& path) {
    machine.graphics.SetVisualPage(sim->display.shownPage);
    machine.Present();
    return backend.SavePng(path);
}

}  // namespace whole_drive
