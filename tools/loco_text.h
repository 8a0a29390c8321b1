// Plain-text locomotive descriptions: the parser, and the writer of locomotive data files.
//
// A description is UTF-8 text, one setting per line as `key = value`; `#` starts a comment
// that runs to the end of the line, blank lines are ignored, keys are case-sensitive and each
// may appear once (except `shape`):
//
//   file = LOK1A.V29           the file to write: "LOK", a group key (0 1 2 4 6 or A..T), a
//                              letter A..Z, ".V29"
//   seriesName = EL Milan      at most 20 characters of code page 437
//   maxSpeed = 200             whole numbers: maxSpeed (km/h), axleCount, maxDynamicBrake (%),
//   axleCount = 4                cabViewX (0..129)
//   powerConstant = 23040      reals: powerConstant (kN*km/h, 3.6 x kW), maxTractiveEffort (kN),
//   locoMass = 84000             locoMass and adhesiveMass (kg), locoLength (m), resistA,
//   ...                          resistB, resistC, resistSpeedOffset, eyeHeight and eyeLateral
//                                (m, + right); optional: speedoScale (degrees per km/h,
//                                default 0: the catalogue derives it), unitCount (default 1)
//   hasLzb = yes               flags, yes or no (default no): hasLzb, antiSlip, sandOn,
//                                multipleUnit, tractionSound, multiTraction, tilting
//   categories = IC IR RE Sg   the train categories allowed, by label: ICE IC-Airport IC IR RE
//                                SE RB S-Bahn Sg Gag
//   shape = 4 12  0 0  60 0  95 145  0 145
//                              one cab shape per line, drawn in the order given (at most 15):
//                                kind (4 3 B L Z), colour (0..15), then the points it needs
//                                (4: four, 3: three, B: two corners, L: two ends, Z: four)
//
// Every key without a default must be given. Reals are stored as 6-byte reals; the record must
// pass the check that it can work, and its check value is computed when it is written.
#pragma once

#include <string>
#include <string_view>

#include "driving/loco.h"
#include "platform/text.h"

struct LocoDescription {
    Text<12> fileName;  // e.g. "LOK1A.V29"
    Loco loco;          // as it will be stored (checkWord not yet set)
};

// Parses a description. On failure returns false and sets `error` to "line N: what is wrong"
// (or a whole-text fault such as a missing key).
bool ParseLocoText(std::string_view text, LocoDescription& description, std::string& error);

// Whether `name` is a locomotive file name the catalogue can list ("LOK" + group + letter +
// ".V29", upper case).
bool IsLocoFileName(std::string_view name);

// Writes the sealed record as the file `path` (created or replaced); false when it cannot.
bool WriteLocoFile(const std::string& path, const Loco& loco);

// Parses a description and writes its file into `directory`; false with `error` set when the
// description is faulty or the file cannot be written.
bool WriteLocoText(const std::string& directory, std::string_view text, std::string& error);
