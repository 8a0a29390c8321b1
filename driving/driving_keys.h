// The driving keys: the one key a pass reads without waiting, and the cab mirror behind
// Backspace.
#pragma once

#include <cstdint>

#include "driving/drive_state.h"
#include "driving/loco.h"

// The key of a pass as the keyboard poll left it: '~' when no key came, 0 and the scan code
// in `ext` for an extended key, otherwise the key's character.
struct DrivingKey {
    std::uint8_t key = '~';
    std::uint8_t ext = '~';
};

// Applies the key of a pass to the levers, sand, the display switches, the protection flags
// and the drive's cab (mirror), then brings `brightnessLevel` into 0..9. Reads the brake
// application and the loco's dynamic-brake limit; `simTime` is the time a SIFA
// acknowledgement records.
void ApplyDrivingKey(DrivingKey key, DriverControls& controls, Protection& protection,
                     CarriedState& carried, CabLayout& cab, const Loco& loco, double simTime);

// Mirrors the cab frame about x = 255 of the cab view (x := 510 - x for all four points of
// every shape) and moves the driver's eye to the other side; a second call restores it.
void MirrorCabShapes(CabLayout& cab);
