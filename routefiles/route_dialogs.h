// The editor's route save and load dialogs: drive, directory and slot choice, free-space check,
// the failure texts, and the conversion of routes of older versions after loading.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/route.h"
#include "common/route_names.h"
#include "platform/machine.h"
#include "routefiles/route_set.h"

// Free bytes a drive needs before the save dialog offers its slots (a set is 125567 bytes).
inline constexpr std::int64_t saveSpaceNeeded = 126000;
// Whether a drive with this much free space (negative: not ready) takes a save.
constexpr bool EnoughSpaceToSave(std::int64_t freeBytes) {
    return freeBytes >= saveSpaceNeeded;
}

// Saves the route set into a slot of the current version (until saved or Esc), then asks
// whether to go on editing: backToMenu := the answer was Esc. The set is not changed.
void SaveRouteDialog(Machine& machine, const RouteSet& set, bool& backToMenu);

// Loads a slot of version `version` (0 "2.10", 1 "2.3x", 2 "2.4x", 3 "2.5x", 4 "2.7x",
// 5 "2.90") straight into the caller's set: loaded is true when a slot was read, false after
// Esc. A route whose version mark is below 2.62 gets its feature bytes converted.
void LoadRouteDialog(Machine& machine, RouteSet& set, bool& loaded, std::uint8_t version);

// Pieces shared with the simulator's route dialog.
// The slot list: "[" + slot + "] ..." at (100, 60 + 9k) and the route name of slot k at
// (360, 60 + 9k), both in presentColour, or absentText in absentColour for a slot whose .NAM
// does not open or holds no whole name record.
void DrawSlotList(Machine& machine, std::string_view directory, std::string_view signature,
                  std::string_view slots, int presentColour, std::string_view absentText,
                  int absentColour);
// Drive choices cycle 0, 1, 2, 0; directory choices 0 .. 10, 0.
// A text at (x, y) in a colour, in the current font and justification.
void Say(Machine& machine, int colour, int x, int y, std::string_view text);
// The key lines of the page of a drive that is not ready: space and Esc with their texts.
void DrawNotReadyKeys(Machine& machine, std::string_view driveKeyText, std::string_view escText);
// The key lines above a slot list: Enter, space and Esc with their texts.
void DrawSlotPageKeys(Machine& machine, std::string_view keysLabel, std::string_view driveKeyText,
                      std::string_view escText);
// The line of a slot being read or written: verb + directory + signature + slot + ".* ... Bitte
// etwas Geduld ..." at (320, 315) in colour 15; the failures that follow are drawn in colour 1.
void ShowSlotTransfer(Machine& machine, std::string_view verb, std::string_view directory,
                      std::string_view signature, char slot);
int NextDriveChoice(int drive);
int NextDirectoryChoice(int choice);
