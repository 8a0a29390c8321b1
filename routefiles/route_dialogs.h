// The editor's route save and load dialogs: drive, directory and slot choice, free-space check,
// the failure texts, and the conversion of routes of older versions after loading.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/route.h"
#include "common/route_names.h"
#include "platform/machine.h"
#include "routefiles/route_set.h"

// Free bytes a drive needs before the save dialog offers its slots (a set is 125567 bytes).
inline constexpr std::int64_t saveSpaceNeeded = 126000;
// Whether a drive with this much free space (negative: not ready) can be used by a dialog that
// needs `needed` bytes (0 for reading).
constexpr bool EnoughSpace(std::int64_t freeBytes, std::int64_t needed) {
    return freeBytes >= needed && freeBytes >= 0;
}

// Where the save dialog leads: back to editing (Enter) or back to the main menu (Esc).
enum class SaveDialogResult { BackToEditing, BackToMenu };
// How the load dialog ended: a slot was read, or the user gave up (Esc).
enum class LoadDialogResult { Loaded, GaveUp };

// Saves the route set into a slot of the current version (until saved or Esc), then asks
// whether to go on editing. The set is not changed.
SaveDialogResult SaveRouteDialog(Machine& machine, const RouteSet& set);

// Loads a slot of version `version` (0 "2.10", 1 "2.3x", 2 "2.4x", 3 "2.5x", 4 "2.7x",
// 5 "2.90") straight into the caller's set. A route whose version mark is below 2.62 gets its
// feature bytes converted.
LoadDialogResult LoadRouteDialog(Machine& machine, RouteSet& set, std::uint8_t version);

// What tells the slot dialogs apart: their texts, the slots they offer and the free space a drive
// needs. Texts are code page 437.
struct SlotDialogPage {
    // A line of the page of a drive that cannot be used, in colour 1 at x = 320.
    struct Line {
        int y;
        std::string_view text;
    };
    std::string_view title;  // at (320, 12) in size 6, followed by directory + signature + "*.*"
    std::string_view signature;
    std::string_view slots;
    std::int64_t freeBytesNeeded;  // below this (negative: not ready) the drive cannot be used
    std::span<const Line> driveLines;
    std::string_view driveKeyText;  // behind "[ ] ..." on both pages
    std::string_view driveEscText;  // behind "[ESC] ..." on the page of the unusable drive
    std::string_view keysLabel;     // at (25, 30) on the slot page
    std::string_view slotsEscText;  // behind "[ESC] ..." on the slot page
    int presentColour;              // of a slot's key and route name
    std::string_view absentText;    // in place of the name of a slot without one
    int absentColour;
};

// The drive, directory and slot choice of the save and load dialogs: passes of the page of an
// unusable drive or of the slot page, starting on the current drive with STR0, until Esc
// (false) or until `slotChosen`(directory, slot) succeeds (true); after a failed slot "Weiter
// ==> [Taste]" and the slot page again. Space changes the drive (0, 1, 2, 0), Enter the
// directory (0 .. 10, 0).
bool RunSlotDialog(Machine& machine, const SlotDialogPage& page,
                   const std::function<bool(const std::string& directory, char slot)>& slotChosen);

// The line of a slot being read or written: verb + directory + signature + slot + ".* ... Bitte
// etwas Geduld ..." at (320, 315) in colour 15; the failures that follow are drawn in colour 1.
void ShowSlotTransfer(Machine& machine, std::string_view verb, std::string_view directory,
                      std::string_view signature, char slot);
