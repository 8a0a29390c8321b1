// The route-file set: five files per slot, their directory, names and record layouts, the
// orders of writing and reading, the version mark, and the older layouts the editor still reads.
//
// Words used here:
// - slot: one character after the signature ("A" .. "Z"; the 2.10 version "A" .. "D", "0" .. "9");
// - set: the five files of one slot (.DAT points, .PKT section names, .IDX short names,
//   .MKM attributes, .NAM route name), each a sequence of fixed records without a header.
//
// Every file function handles one file on its own: it opens (or creates) it, moves all of its
// records and closes it, and returns false when any of that fails, a short file included.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/route.h"
#include "common/route_names.h"
#include "platform/text.h"
#include "routefiles/route_set.h"

// The signature of the current version, written by the save dialog and read by the simulator.
inline constexpr std::string_view currentSignature = "KLRWY29";
// Stored as a single in point 2040's planTime by every writer of the current version.
inline constexpr double versionMarkValue = 2.6201;
// A route whose stored mark is below this (compared in double precision) carries the old
// decimal feature code.
inline constexpr double featureCodeMark = 2.62;

// Record sizes and file sizes of the current layout.
inline constexpr int sectionNamesBytes = sectionCount * 21;      // 4305
inline constexpr int sectionShortNamesBytes = sectionCount * 4;  // 820
inline constexpr int routeNameBytes = 80;
inline constexpr int routePointsFileBytes = routePoints * routePointBytes;  // 120360
inline constexpr int attributesFileBytes = 2;
inline constexpr std::int64_t routeSetBytes = routePointsFileBytes + sectionNamesBytes +
                                              sectionShortNamesBytes + attributesFileBytes +
                                              routeNameBytes;  // 125567

// The extensions of the current layout.
inline constexpr std::string_view pointsExtension = ".DAT", sectionNamesExtension = ".PKT",
                                  shortNamesExtension = ".IDX", attributesExtension = ".MKM",
                                  nameExtension = ".NAM";

// One version of the set as the editor's load dialog offers it (index = the version argument).
struct RouteFileVersion {
    std::string_view label;      // "2.10" .. "2.90"
    std::string_view signature;  // 7 characters
    bool oldLayout;              // one file per group of point fields (.ST0 .. .ST7)
    int points;                  // points held by the files
    std::string_view slots;      // slot characters in listing order
};
inline constexpr int routeFileVersionCount = 6;
inline constexpr std::string_view letterSlots = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::array<RouteFileVersion, routeFileVersionCount> routeFileVersions = {{
    {"2.10", "KL21RWY", true, 1300, "ABCD0123456789"},
    {"2.3x", "KL23RWY", true, routePoints, letterSlots},
    {"2.4x", "KLRWY24", false, routePoints, letterSlots},
    {"2.5x", "KLRWY25", false, routePoints, letterSlots},
    {"2.7x", "KLRWY27", false, routePoints, letterSlots},
    {"2.90", "KLRWY29", false, routePoints, letterSlots},
}};

// Directory of drive choice `drive` (0 current, 1 A:, 2 B:) and directory choice `choice`
// (0..9 "STR<n>/" below it, 10 the directory itself): RouteDirectoryOf the drive's current
// directory. Empty when the drive is not ready.
std::string RouteDirectory(int drive, int choice);
// `current` with a '/' appended unless it is the root (which already ends in one), then
// "STR<n>/" for choices 0..9. On DOS "longer than 3 characters" singled out the root; here a
// short path such as "/ab" is not the root and gets its separator too.
std::string RouteDirectoryOf(std::string_view current, int choice);
// directory + signature + slot + extension.
std::string RouteFilePath(std::string_view directory, std::string_view signature, char slot,
                          std::string_view extension);

// Called with step i just before point i is read or written (the progress pixel).
using RouteProgress = std::function<void(int step)>;

// Record codecs of the current layout. Decoding clamps every length byte to its capacity.
void EncodeSectionNames(const SectionNames& names, std::uint8_t* bytes);  // 4305 bytes
void DecodeSectionNames(const std::uint8_t* bytes, SectionNames& names);
void EncodeShortNames(const SectionShortNames& names, std::uint8_t* bytes);  // 820 bytes
void DecodeShortNames(const std::uint8_t* bytes, SectionShortNames& names);
void EncodeRouteName(const RouteName& name, std::uint8_t* bytes);  // 80 bytes
void DecodeRouteName(const std::uint8_t* bytes, RouteName& name);

// Writers of the current layout; each creates its file afresh.
// The points 1..2040, point 2040 with versionMarkValue in place of its planTime (the route
// itself is not changed).
bool WriteRoutePointsFile(const std::string& path, const Route& route,
                          const RouteProgress& progress = {});
bool WriteSectionNamesFile(const std::string& path, const SectionNames& names);
bool WriteShortNamesFile(const std::string& path, const SectionShortNames& names);
// Electrified as the byte 1 or 0, then the signal system.
bool WriteAttributesFile(const std::string& path, const RouteAttributes& attributes);
// Creates the .NAM; writes the name record only when `writeRecord` (a failed save leaves the
// file empty).
bool WriteRouteNameFile(const std::string& path, const RouteName& name, bool writeRecord);

// Readers of the current layout. On failure what was read before the failure stays in place.
bool ReadRouteNameFile(const std::string& path, RouteName& name);
bool ReadRoutePointsFile(const std::string& path, Route& route, const RouteProgress& progress = {});
bool ReadSectionNamesFile(const std::string& path, SectionNames& names);
bool ReadShortNamesFile(const std::string& path, SectionShortNames& names);
// electrified := (first byte = 1); signalSystem := second byte.
bool ReadAttributesFile(const std::string& path, RouteAttributes& attributes);

// The name a slot listing shows: present when the .NAM opens and holds its whole record.
std::optional<RouteName> SlotRouteName(const std::string& namePath);

// The old per-field layout of versions 0 (2.10) and 1 (2.3x): `path` is file .ST<fileNumber>
// (0..6), read for points 1..routeFileVersions[version].points, with progress per point.
bool ReadOldRouteFile(const std::string& path, int fileNumber, int version, Route& route,
                      const RouteProgress& progress = {});
// .ST7 of version 1: electrified := (first byte = 1); signalSystem := second byte.
bool ReadOldAttributesFile(const std::string& path, RouteAttributes& attributes);
// Extension of old file n: ".ST0" .. ".ST7".
std::string OldRouteExtension(int fileNumber);

// Turnout speed an old line speed implies: 40 for 80..100, 60 for 110..150, 70 for 160..250,
// else `current`.
std::uint8_t OldTurnoutSpeed(std::uint8_t lineSpeed, std::uint8_t current);
// Whether the route's version mark asks for the feature-code conversion (2.62 > mark).
bool NeedsFeatureConversion(const Route& route);
// The feature byte of the old decimal code in the current nibbles (old tunnel 9 becomes 7),
// the arithmetic wrapped to a byte.
std::uint8_t ConvertOldFeatureByte(std::uint8_t oldByte);
// Converts the feature byte of every point 1..2040.
void ConvertOldFeatureBytes(Route& route);

// The five files of the current layout in their order of writing.
inline constexpr std::array<std::string_view, 5> setExtensions = {
    pointsExtension, sectionNamesExtension, shortNamesExtension, attributesExtension,
    nameExtension};
// A file being saved is first written under its own name with this appended, beside it.
inline constexpr std::string_view temporarySuffix = ".TMP";
// Called with the index (in setExtensions) of every file of a save that failed.
using RouteFileFailure = std::function<void(int file)>;

// Writes a whole slot of the current version: directory + "KLRWY29" + slot, the five files in
// their order, each under its temporary name. Only when all five are complete do they replace
// the slot's files, all together and under the names those already have; otherwise the
// temporary files are removed and the slot stays as it was (a free slot stays free). Every file
// that cannot be written or put in place is reported to `failed`; false when any was.
bool WriteRouteSet(std::string_view directory, char slot, const RouteSet& set,
                   const RouteProgress& progress = {}, const RouteFileFailure& failed = {});
// Reads a whole slot of the current version back in the editor's order (.NAM, .DAT, .PKT,
// .IDX, .MKM), without converting anything. False when any file failed.
bool ReadRouteSet(std::string_view directory, char slot, RouteSet& set);
