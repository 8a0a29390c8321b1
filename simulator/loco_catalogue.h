// The locomotive catalogue: the text-mode screens on which the user picks a group and a file,
// and the constructor of the locomotive object that runs them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "driving/loco.h"
#include "platform/machine.h"
#include "platform/text.h"

// Creates a new locomotive object and runs the catalogue. Returns the object with the record
// loaded, or null when the user left the group menu with Esc to end the program. `electrified`
// decides which groups are offered.
std::unique_ptr<Loco> LocoInit(Machine& machine, bool electrified);

// The catalogue directory of a drive (0 current, 1 A:, 2 B:): its current directory, the
// separator unless the directory is the root, then "LOKS/". Paths are never cut: a drive whose
// directory is too long for a program text is not ready instead.
std::string LocoDirectory(int drive);
// directory + "LOK" + group key + letter + ".V29".
std::string LocoFileName(std::string_view directory, std::uint8_t groupKey, std::uint8_t letter);
// One listing row of an existing file: "[A] ... " + name + power + speed (+ " LZB").
TextExpr LocoListingRow(std::uint8_t letter, const Loco& loco);

// Loads the chosen file into `loco`: writes "Laden von <file> ... Bitte etwas Geduld ..." on
// line 24 and "LESEFEHLER" behind it when the file cannot be opened or read or holds a record
// that cannot work. Returns the record loaded, nothing when it failed.
std::optional<LocoFileRecord> LoadLocoFile(Machine& machine, std::string_view fileName);
