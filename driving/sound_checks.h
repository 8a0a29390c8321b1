// The sound of a pass, the SIFA lamps, the overspeed mark, the release of the forced brake at
// low speed, and the end checks for a signal passed at danger, derailment and rolling back.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "driving/drive_state.h"
#include "driving/loco.h"
#include "driving/train.h"
#include "platform/random.h"
#include "platform/text.h"

// The sounds a pass may choose, in the order that decides between them.
enum class PassSound : std::uint8_t {
    silence = 0,
    brakeSqueal = 1,
    strongBrakeSqueal = 2,
    wheelSlip = 3,
    departure = 4,
    running = 5,  // silence, or the curve noise in a sharp curve
    whistle = 6,
    traction = 7,
    sifaAlarm = 8,
    magnet = 9,
    overspeed = 10
};

// The sound chosen and the frequency the speaker plays until the next pass (0: silent).
struct PassTone {
    PassSound sound = PassSound::silence;
    int frequencyHz = 0;
};

// What the sound step reads of the pass, taken before the call.
struct SoundInputs {
    double brakeApplication = 0;  // percent
    double simTime = 0;           // s of day
    std::int16_t speedKmh = 0;
    std::int16_t traction = 0;  // whole part of tractionActual
    std::int16_t lzbPermittedSpeed = 0;
    std::int16_t headPoint = 0, tailPoint = 0;
};

// The inputs as the drive holds them after the kilometre tally of the pass.
SoundInputs MakeSoundInputs(const Drive& drive);

// One pass of sounds and checks. Writes `sifaAlarm`, `sifaWarnLamp`, `lastSifaTime` (below
// 11 km/h), `endFlag` and `endReason` (1, 5, 7), `forcedBrake` (released), the magnets'
// `restrictiveWindow`, `overspeedFlag` and the train's `supervisedSpeed`. The random frequency
// of a sound is drawn only for the sound played.
PassTone UpdateSoundAndChecks(const Route& route, Protection& protection, CarriedState& carried,
                              MagnetState& magnets, std::int16_t& overspeedFlag, TrainData& train,
                              const Loco& loco, bool soundOff, bool whistleOn,
                              const Text<40>& cabMessage, SoundInputs in, RandomSource& random);
