// The sound of a pass, SIFA and the end checks.
#include "driving/sound_checks.h"

#include <algorithm>
#include <cstdlib>

#include "driving/elapsed.h"
#include "driving/station_stops.h"
#include "platform/numbers.h"

namespace {

// Tracks 0 and 1 count as main track; from 2 on the turnout speed limits apply in the derailment
// tests.
bool OnMainTrack(const RoutePoint& point) {
    return point.trackUsed < 2;
}

// Only track numbers 0 to 3 are used as an index; a higher one counts as offset 0.
int TrackOffset(const RoutePoint& point) {
    return point.trackUsed < 4 ? point.trackOffset[point.trackUsed] : 0;
}

int Frequency(PassSound sound, const RoutePoint& head, std::int16_t v, std::int16_t traction,
              RandomSource& random) {
    switch (sound) {
        case PassSound::brakeSqueal: return 1250 + random.Random(100);
        case PassSound::strongBrakeSqueal: return 1500 + random.Random(100);
        case PassSound::wheelSlip: return 20 + random.Random(10);
        case PassSound::departure: return 1900;
        case PassSound::running:
            // Curvature 8 at 80 km/h gives 640 and is heard; at 75 km/h it gives exactly 600 and
            // stays silent. The product is positive here, so v is too.
            if (std::abs(head.curvature) * v > 600) return 16 + random.Random(v / 5);
            return 0;
        case PassSound::whistle: return 440;
        // The pitch follows the size of the traction, not its sign: 330 and -330 both give 30 Hz.
        case PassSound::traction: return Round(std::abs(traction) / 33.0 + 20);
        case PassSound::sifaAlarm: return 400;
        case PassSound::magnet: return 200;
        case PassSound::overspeed: return 300;
        case PassSound::silence: break;
    }
    return 0;
}

}  // namespace

// The sound is settled by order: each later assignment replaces an earlier one, so moving a step
// changes its priority. The end checks work likewise: derailment replaces a passed signal as the
// reason, and rolling back replaces both.
PassTone UpdateSoundAndChecks(const Route& route, Protection& protection, CarriedState& carried,
                              MagnetState& magnets, std::int16_t& overspeedFlag, TrainData& train,
                              const Loco& loco, bool soundOff, bool whistleOn,
                              const Text<40>& cabMessage, SoundInputs in, RandomSource& random) {
    const std::int16_t v = in.speedKmh;
    const RoutePoint& head = route[in.headPoint];
    const RoutePoint& tail = route[in.tailPoint];

    PassSound sound = loco.tractionSound ? PassSound::traction : PassSound::running;
    if (carried.slipFlag)
        sound = PassSound::wheelSlip;
    else if (v > 0 && v < 10) {
        if (in.brakeApplication > 40) sound = PassSound::brakeSqueal;
        if (in.brakeApplication > 60) sound = PassSound::strongBrakeSqueal;
    }
    // Silences only what was chosen above; the magnet, SIFA, whistle and overspeed sounds are set
    // later and are still heard.
    if (soundOff) sound = PassSound::silence;

    // Both ends of a tilting train must be on main track for the higher factor. At a limit of 100
    // km/h it moves the overspeed mark from above 110 to above 135 km/h.
    const double f = loco.tilting && OnMainTrack(head) && OnMainTrack(tail) ? 1.35 : 1.1;

    if (head.signalState == 1) {
        protection.endReason = endSignalPassed;
        protection.endFlag = true;
    }

    if (magnets.restrictiveWindow && magnets.restrictiveTimer > train.magnetCheckTime - 0.8)
        sound = PassSound::magnet;
    else if (magnets.restrictiveWindow && train.supervisedSpeed == 0)
        magnets.restrictiveWindow = false;

    // The lamp warns between 24 and 27 s, and the alarm follows after 27 s. The timer reset below
    // comes after this test, so an alarm already due still sounds for one pass at low speed.
    const double sinceAck = Elapsed(in.simTime, protection.lastSifaTime);
    protection.sifaAlarm = sinceAck > 27;
    carried.sifaWarnLamp = sinceAck > 24 && sinceAck < 27;
    if (protection.sifaAlarm) sound = PassSound::sifaAlarm;
    // Below 11 km/h the dead-man timer does not run.
    if (v < 11) protection.lastSifaTime = in.simTime;

    const int limit = head.SpeedOfTrack(head.trackUsed);
    // The maximum keeps a higher mark that is already set.
    if (v > f * limit || v > train.maxSpeed + 10)
        overspeedFlag = std::max<std::int16_t>(overspeedFlag, 2);

    // With factor 1.1 the curve bound is 1353: curvature 10 holds at 135 km/h and derails at 136.
    // On a 60 km/h turnout the head derails from 77 km/h, the tail from 80 and only with a track
    // offset below 4.
    const bool headDerails = (!OnMainTrack(head) && v > head.turnoutSpeed + 16) ||
                             std::abs(head.curvature) * v > 1230 * f || v > 1.4 * train.maxSpeed;
    const bool tailDerails =
        (!OnMainTrack(tail) && v > tail.turnoutSpeed + 19 && std::abs(TrackOffset(tail)) < 4) ||
        std::abs(tail.curvature) * v > 1234 * f;
    if (headDerails || tailDerails) {
        protection.endReason = endDerailed;
        protection.endFlag = true;
    }

    // Rolling back at up to 3 km/h is tolerated, but a head point below 17 ends the drive at any
    // speed.
    if (v < -3 || in.headPoint < 17) {
        protection.endReason = endRolledBack;
        protection.endFlag = true;
    }

    if (cabMessage == departText && !soundOff) sound = PassSound::departure;
    // The release comes before the supervised speed is set to 0 at the end, so the pass that
    // releases the brake leaves that speed alone.
    if (protection.forcedBrake && v < 9 && in.brakeApplication > 20) protection.forcedBrake = false;
    if (whistleOn) sound = PassSound::whistle;
    // The blink phase makes this tone come and go.
    if (protection.blinkPhase && (protection.tiltSupervision || v > 162) &&
        v > in.lzbPermittedSpeed + 2)
        sound = PassSound::overspeed;
    if (protection.abortQuestion) sound = PassSound::silence;

    // Runs once the choice is final, so random numbers are drawn for the sound played and not for
    // one replaced on the way.
    const PassTone tone{sound, Frequency(sound, head, v, in.traction, random)};
    if (protection.forcedBrake) train.supervisedSpeed = 0;
    return tone;
}

// A copy of the values, so what UpdateSoundAndChecks writes does not change its inputs during the
// pass. Traction loses its fraction towards zero: -49.9 becomes -49.
SoundInputs MakeSoundInputs(const Drive& drive) {
    SoundInputs in;
    in.brakeApplication = drive.controls.brakeApplication;
    in.simTime = drive.clock.simTime;
    in.speedKmh = drive.motion.speedKmh;
    in.traction = static_cast<std::int16_t>(Trunc(drive.controls.tractionActual));
    in.lzbPermittedSpeed = drive.lzb.lzbPermittedSpeed;
    in.headPoint = drive.motion.headPoint;
    in.tailPoint = drive.motion.tailPoint;
    return in;
}
