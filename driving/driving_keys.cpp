// The driving keys of a pass and the cab mirror.
#include "driving/driving_keys.h"

#include <algorithm>

#include "platform/key_codes.h"

namespace {

// The brake valve of Left (apply) and Right (release): a running command stops once the
// application has reached 25 %.
void BrakeValve(DriverControls& controls, BrakeCommand direction) {
    // While a command runs at 30 %, either key only stops it, and a second press then starts its
    // own direction. Below 25 % a press takes effect at once, even when it reverses the running
    // command.
    if (controls.brakeCommand != brakeHold && controls.brakeApplication >= 25)
        controls.brakeCommand = brakeHold;
    else
        controls.brakeCommand = direction;
}

// The status display and the brightness level sit in the carried state and so outlast a cycle
// start; the other switches here return to their defaults then.
void ExtendedKey(std::uint8_t code, DriverControls& controls, CarriedState& carried) {
    std::int16_t& power = controls.powerSetting;
    switch (code) {
        case scan::f1: carried.showStatus = !carried.showStatus; break;
        case scan::f2: controls.showMessage = !controls.showMessage; break;
        case scan::f4: controls.soundOff = !controls.soundOff; break;
        case scan::f5: controls.showSectionName = !controls.showSectionName; break;
        case scan::f6: controls.altProjection = !controls.altProjection; break;
        case scan::f7: controls.weatherFactor = 1.0; break;
        case scan::shiftF7: controls.weatherFactor = 0.85; break;
        case scan::altF7: controls.weatherFactor = 0.7; break;
        case scan::f8: controls.manualBrightness = false; break;
        case scan::f9:
            controls.manualBrightness = true;
            --carried.brightnessLevel;
            break;
        case scan::f10:
            controls.manualBrightness = true;
            ++carried.brightnessLevel;
            break;
        case scan::shiftF9:
            controls.manualBrightness = true;
            carried.brightnessLevel = 0;
            break;
        case scan::shiftF10:
            controls.manualBrightness = true;
            carried.brightnessLevel = 9;
            break;
        // From 85 up a step of 20 would overshoot, so the lever goes to its stop: 70 becomes 90,
        // and 90 becomes 100.
        case scan::up: power = power >= 85 ? 100 : static_cast<std::int16_t>(power + 20); break;
        // A dynamic-brake setting also satisfies this test, so Down takes -40 straight to 0 and
        // never increases the braking.
        case scan::down: power = power <= 15 ? 0 : static_cast<std::int16_t>(power - 20); break;
        case scan::left: BrakeValve(controls, brakeApply); break;
        case scan::right: BrakeValve(controls, brakeRelease); break;
        default: break;
    }
}

void PlainKey(std::uint8_t key, DriverControls& controls, Protection& protection, CabLayout& cab,
              const Loco& loco, double simTime) {
    std::int16_t& power = controls.powerSetting;
    switch (key) {
        case key::backspace: MirrorCabShapes(cab); break;
        case key::enter: protection.ackPressed = true; break;
        case key::escape: protection.abortQuestion = true; break;
        case '-': controls.sandOn = !controls.sandOn; break;
        case '+': controls.whistleOn = !controls.whistleOn; break;
        case '8':
        // Unlike the key pair 'E' and '7', this one carries on through 0, from dynamic brake into
        // traction.
        case 'F': power = std::min<std::int16_t>(power + 5, 100); break;
        case '4':
        case '5':
        case 'n':
        case 'N': power = 0; break;
        case '2':
        case 'f':
            // Takes back traction only: from 5 the lever goes to 0, where further presses do
            // nothing.
            if (power > 0) power -= 5;
            break;
        case 'E':
        case '7':
            // The counterpart for the dynamic brake: from -5 to 0 and no further.
            if (power < 0) power += 5;
            break;
        case 'e':
        // Passes through 0 into dynamic brake as far as the loco allows; with a limit of 0 the
        // lever stops at 0.
        case '1': power = std::max<std::int16_t>(power - 5, -loco.maxDynamicBrake); break;
        case 'b':
        case '3': controls.brakeCommand = brakeApply; break;
        case 'V':
        case 'v':
        case '6':
            // At 22 % this selects the light brake, which BuildUpBrake turns into a hold in the
            // same pass because 20 % is already reached.
            controls.brakeCommand = controls.brakeApplication > 25 ? brakeHold : brakeLight;
            break;
        case 'B':
        case '9': controls.brakeCommand = brakeRelease; break;
        case '0':
        case ' ':
            // One key serves two purposes: it acknowledges the SIFA and also withdraws an open
            // abort question, so the drive goes on.
            protection.lastSifaTime = simTime;
            protection.abortQuestion = false;
            break;
        case 'j':
        case 'J':
            // Counts only while the question is open. `endReason` is left alone; a cycle starts
            // with it at `endAborted`.
            if (protection.abortQuestion) protection.endFlag = true;
            break;
        // Clears the flag only. The brake command, the application and the sand that the forced
        // brake set remain until something else changes them.
        case '!': protection.forcedBrake = false; break;
        default: break;
    }
}

}  // namespace

void ApplyDrivingKey(DrivingKey key, DriverControls& controls, Protection& protection,
                     CarriedState& carried, CabLayout& cab, const Loco& loco, double simTime) {
    if (key.key == 0)
        ExtendedKey(key.ext, controls, carried);
    else if (key.key != '~')
        PlainKey(key.key, controls, protection, cab, loco, simTime);
    // F9 and F10 step the level without a check, so -1 is brought back to 0 and 10 to 9 here. This
    // runs on passes without a key too.
    carried.brightnessLevel = std::clamp<std::int16_t>(carried.brightnessLevel, 0, 9);
}

void MirrorCabShapes(CabLayout& cab) {
    cab.eyeLateral = -cab.eyeLateral;
    // A point at 100 moves to 410, and one at 255 stays.
    for (CabShape& shape : cab.cabShapes)
        for (std::int16_t& x : shape.x) x = static_cast<std::int16_t>(cabViewWidth - x);
}
