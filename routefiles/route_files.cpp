// The route-file set: directory rule, record codecs, and the readers and writers of every file
// of the current and the old layouts.
#include "routefiles/route_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"

namespace {

// A text of capacity N as stored: its length byte and N characters.
template <int N>
void EncodeText(const Text<N>& text, std::uint8_t* bytes) {
    // The stored size is N + 1 bytes whatever the length, because the characters beyond the length
    // are copied too. This keeps every field at a fixed offset within its record.
    bytes[0] = static_cast<std::uint8_t>(text.Length());
    std::memcpy(bytes + 1, text.Data(), N);
}

// The text stored at bytes + skip: its length byte and N characters.
template <int N>
void DecodeText(const std::uint8_t* bytes, Text<N>& text, int skip = 0) {
    // `skip` passes over bytes in front of the length, such as a flag. With bytes = in + 5 and
    // skip = 1, the length is in[6] and the characters start at in[7].
    std::memcpy(text.Data(), bytes + skip + 1, N);
    text.SetLength(bytes[skip]);
}

// Creates `path` and writes one record of `size` bytes.
bool WriteSingleRecord(const std::string& path, int size, const void* record) {
    RecordFile file;
    if (!file.Create(path, size)) return false;
    const bool written = file.Write(record);
    // Close stands first so that the file is closed even when the write failed. Its own result
    // counts as well, so an error that shows only on closing makes the whole write fail.
    return file.Close() && written;
}

// Opens `path` and reads one record of `size` bytes into `record`.
bool ReadSingleRecord(const std::string& path, int size, void* record) {
    RecordFile file;
    if (!file.Open(path, size)) return false;
    const bool read = file.Read(record);
    file.Close();
    // After false the contents of `record` must not be used; the callers decode only after true
    // and so leave their output unchanged on failure.
    return read;
}

// Reads records of one byte each into `out`; false at the first that is missing.
bool ReadBytes(RecordFile& file, std::uint8_t* out, int count) {
    for (int k = 0; k < count; ++k)
        if (!file.Read(out + k)) return false;
    return true;
}

}  // namespace

std::string RouteDirectory(int drive, int choice) {
    const Text<255> current = CurrentDirectory(drive);
    // An empty result is the sign for an unusable drive, on which RunSlotDialog shows its drive
    // page.
    if (current.Empty()) return {};
    return RouteDirectoryOf(current.View(), choice);
}

std::string RouteDirectoryOf(std::string_view current, int choice) {
    std::string directory = DirectoryPrefix(current);
    // Choice 3 appends "STR3/". Any choice outside 0 to 9, such as the 10 of the dialogs, leaves
    // the prefix alone.
    if (choice >= 0 && choice <= 9) {
        directory += "STR";
        directory += static_cast<char>('0' + choice);
        directory += '/';
    }
    return directory;
}

// Joins the parts without adding anything, so the directory must bring its closing separator and
// the extension its dot.
std::string RouteFilePath(std::string_view directory, std::string_view signature, char slot,
                          std::string_view extension) {
    std::string path(directory);
    path += signature;
    path += slot;
    path += extension;
    return path;
}

void EncodeSectionNames(const SectionNames& names, std::uint8_t* bytes) {
    // The stride of 21 is one length byte plus 20 characters, so name 2 starts at byte 42. The
    // buffer must hold sectionCount * 21 bytes.
    for (int k = 0; k < sectionCount; ++k) EncodeText(names[k], bytes + k * 21);
}

void DecodeSectionNames(const std::uint8_t* bytes, SectionNames& names) {
    for (int k = 0; k < sectionCount; ++k) DecodeText(bytes + k * 21, names[k]);
}

void EncodeShortNames(const SectionShortNames& names, std::uint8_t* bytes) {
    // One length byte plus three characters make a stride of 4, so short name 5 starts at byte 20.
    for (int k = 0; k < sectionCount; ++k) EncodeText(names[k], bytes + k * 4);
}

void DecodeShortNames(const std::uint8_t* bytes, SectionShortNames& names) {
    for (int k = 0; k < sectionCount; ++k) DecodeText(bytes + k * 4, names[k]);
}

void EncodeRouteName(const RouteName& name, std::uint8_t* bytes) {
    EncodeText(name, bytes);
}

void DecodeRouteName(const std::uint8_t* bytes, RouteName& name) {
    DecodeText(bytes, name);
}

bool WriteRoutePointsFile(const std::string& path, const Route& route,
                          const RouteProgress& progress) {
    RecordFile file;
    if (!file.Create(path, routePointBytes)) return false;
    bool written = true;
    std::uint8_t record[routePointBytes];
    // Points count from 1, so route[0] is not stored. The loop ends at the first record that
    // cannot be written.
    for (int i = 1; i <= routePoints && written; ++i) {
        // An empty std::function throws when called, so callers that want no progress may pass
        // none.
        if (progress) progress(i);
        if (i == routePoints) {
            // The last record carries the version mark in its planTime. Setting it in a copy
            // leaves the caller's route alone, and a route loaded with an older mark is still
            // stored with the current one.
            RoutePoint last = route[i];
            last.planTime = static_cast<float>(versionMarkValue);
            EncodeRoutePoint(last, record);
        } else {
            EncodeRoutePoint(route[i], record);
        }
        written = file.Write(record);
    }
    return file.Close() && written;
}

bool WriteSectionNamesFile(const std::string& path, const SectionNames& names) {
    std::uint8_t record[sectionNamesBytes];
    EncodeSectionNames(names, record);
    return WriteSingleRecord(path, sectionNamesBytes, record);
}

bool WriteShortNamesFile(const std::string& path, const SectionShortNames& names) {
    std::uint8_t record[sectionShortNamesBytes];
    EncodeShortNames(names, record);
    return WriteSingleRecord(path, sectionShortNamesBytes, record);
}

bool WriteAttributesFile(const std::string& path, const RouteAttributes& attributes) {
    RecordFile file;
    if (!file.Create(path, 1)) return false;
    // Stored as two records of one byte: first 1 or 0 for electrified, then the signal system.
    // ReadAttributesFile expects the same order.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(attributes.electrified ? 1 : 0),
                                   attributes.signalSystem};
    const bool written = file.Write(&bytes[0]) && file.Write(&bytes[1]);
    return file.Close() && written;
}

// With writeRecord false the file is created but left empty, and a failure to create it is still
// reported. An empty name file does not read as a name, so SlotRouteName treats such a slot as
// having none.
bool WriteRouteNameFile(const std::string& path, const RouteName& name, bool writeRecord) {
    RecordFile file;
    if (!file.Create(path, routeNameBytes)) return false;
    bool written = true;
    if (writeRecord) {
        std::uint8_t record[routeNameBytes];
        EncodeRouteName(name, record);
        written = file.Write(record);
    }
    return file.Close() && written;
}

bool ReadRouteNameFile(const std::string& path, RouteName& name) {
    std::uint8_t record[routeNameBytes];
    if (!ReadSingleRecord(path, routeNameBytes, record)) return false;
    DecodeRouteName(record, name);
    return true;
}

bool ReadRoutePointsFile(const std::string& path, Route& route, const RouteProgress& progress) {
    RecordFile file;
    if (!file.Open(path, routePointBytes)) return false;
    std::uint8_t record[routePointBytes];
    bool read = true;
    for (int i = 1; i <= routePoints && read; ++i) {
        if (progress) progress(i);
        read = file.Read(record);
        // A file that is too short leaves the points before the gap already overwritten, so after
        // false the route is a mixture and must be reset or discarded.
        if (read) route[i] = DecodeRoutePoint(record);
    }
    file.Close();
    return read;
}

bool ReadSectionNamesFile(const std::string& path, SectionNames& names) {
    std::uint8_t record[sectionNamesBytes];
    if (!ReadSingleRecord(path, sectionNamesBytes, record)) return false;
    DecodeSectionNames(record, names);
    return true;
}

bool ReadShortNamesFile(const std::string& path, SectionShortNames& names) {
    std::uint8_t record[sectionShortNamesBytes];
    if (!ReadSingleRecord(path, sectionShortNamesBytes, record)) return false;
    DecodeShortNames(record, names);
    return true;
}

bool ReadAttributesFile(const std::string& path, RouteAttributes& attributes) {
    RecordFile file;
    if (!file.Open(path, 1)) return false;
    std::uint8_t bytes[2];
    const bool read = ReadBytes(file, bytes, 2);
    file.Close();
    if (!read) return false;
    // Only the value 1 counts as electrified; any other byte reads as false. Both fields are set
    // only after both bytes have arrived.
    attributes.electrified = bytes[0] == 1;
    attributes.signalSystem = bytes[1];
    return true;
}

std::optional<RouteName> SlotRouteName(const std::string& namePath) {
    RouteName name;
    if (!ReadRouteNameFile(namePath, name)) return std::nullopt;
    return name;
}

std::string OldRouteExtension(int fileNumber) {
    // Produces a single digit, so the file number must lie between 0 and 9.
    return std::string(".ST") + static_cast<char>('0' + fileNumber);
}

// Derives the turnout speed from the line speed, which is all .ST1 stores. 120 gives 60; values
// outside the three ranges, such as 70, 105 or 255, keep the current speed.
std::uint8_t OldTurnoutSpeed(std::uint8_t lineSpeed, std::uint8_t current) {
    if (lineSpeed >= 80 && lineSpeed <= 100) return 40;
    if (lineSpeed >= 110 && lineSpeed <= 150) return 60;
    if (lineSpeed >= 160 && lineSpeed <= 250) return 70;
    return current;
}

// Each file fills only its own fields, so a complete route takes one call for each number from 0
// to 6, in points that were reset beforehand. Points beyond the count of the old version are not
// touched.
bool ReadOldRouteFile(const std::string& path, int fileNumber, int version, Route& route,
                      const RouteProgress& progress) {
    if (version < 0 || version > 1 || fileNumber < 0 || fileNumber > 6) return false;
    // Record size and records per point of each old file; .ST2 holds one flag more in 2.3x.
    static constexpr int recordSize[7] = {1, 2, 1, 4, 5, 1, 1};
    const int perPoint[7] = {3, 1, version == 0 ? 6 : 7, 1, 3, 4, 4};
    RecordFile file;
    if (!file.Open(path, recordSize[fileNumber])) return false;
    const int points = routeFileVersions[version].points;
    bool read = true;
    // Holds all records of one point. The largest case is file 4 with three records of 5 bytes, 15
    // in all.
    std::uint8_t in[8 * 5];
    for (int i = 1; i <= points && read; ++i) {
        if (progress) progress(i);
        // Record r lands at r times the record size, so the three records of file 4 start at
        // in[0], in[5] and in[10], the offsets used in the switch.
        for (int r = 0; r < perPoint[fileNumber] && read; ++r)
            read = file.Read(in + r * recordSize[fileNumber]);
        // Leaves before anything is stored, so a point with a missing record keeps its former
        // values.
        if (!read) break;
        RoutePoint& p = route[i];
        switch (fileNumber) {
            case 0:
                // Curvature and gradient are signed bytes: a stored 0xFF means -1, not 255.
                p.curvature = static_cast<std::int8_t>(in[0]);
                p.gradient = static_cast<std::int8_t>(in[1]);
                // A stored decimal 23 is 0x17 and gives stationKind 7 and scenery 1 for now.
                // ConvertOldFeatureBytes joins the halves to 23 again and turns them into kind 3
                // and scenery 2.
                p.stationKind = in[2] & 0x0F;  // the old decimal code, split as stored
                p.scenery = in[2] >> 4;
                break;
            case 1:
                p.lineSpeed = in[0];
                p.turnoutSpeed = OldTurnoutSpeed(in[0], p.turnoutSpeed);
                break;
            case 2: {
                // A set platform flag also clears both lineside marks; a zero leaves all three
                // fields as they were.
                if (in[0] != 0) {
                    p.platform = 1;
                    p.linesideLeft = p.linesideRight = false;
                }
                bool* flags[] = {&p.lzb,     &p.magnetMark,    &p.stopHere,
                                 &p.station, &p.crossoverMark, &p.halt};
                // in[0] is the platform flag, so flag k - 1 comes from in[k]. Version 0 has six
                // records and fills the flags up to crossoverMark; the seventh record of version 1
                // fills halt.
                for (int k = 1; k < perPoint[2]; ++k) *flags[k - 1] = in[k] != 0;
                break;
            }
            case 3:
                p.mainSignal = in[0] != 0;
                p.distantSignal = in[1] != 0;
                p.distantDistance = in[2];
                p.signalState = in[3];
                break;
            case 4:
                // Each record of file 4 is a flag byte, a length byte and the characters, hence
                // the skip of 1 when decoding the text.
                p.speedAnnouncer = in[0] != 0;
                DecodeText(in + 0, p.announcerText, 1);
                p.speedIndicator = in[5] != 0;
                DecodeText(in + 5, p.indicatorText, 1);
                p.board = in[10] != 0;
                DecodeText(in + 10, p.boardText, 1);
                break;
            case 5:
                for (int k = 0; k < 4; ++k) p.trackPresent[k] = in[k] != 0;
                break;
            case 6:
                for (int k = 0; k < 4; ++k) p.trackOffset[k] = static_cast<std::int8_t>(in[k]);
                break;
        }
    }
    file.Close();
    return read;
}

bool ReadOldAttributesFile(const std::string& path, RouteAttributes& attributes) {
    return ReadAttributesFile(path, attributes);
}

bool NeedsFeatureConversion(const Route& route) {
    // A mark equal to featureCodeMark needs no conversion. The conversion itself does not change
    // the mark, so this still returns true for a route already converted in memory and cannot
    // serve as a check for that.
    return featureCodeMark > static_cast<double>(route.VersionMark());
}

std::uint8_t ConvertOldFeatureByte(std::uint8_t oldByte) {
    // Taken as a signed byte, so values from 128 upwards become negative, and division and
    // remainder then both round toward zero.
    int v = static_cast<std::int8_t>(oldByte);
    // Tens digit 9 is moved to 7: 95 becomes 75 and is stored as 0x75. Other values only change
    // from decimal to hexadecimal digits, as 23 to 0x23.
    if (v / 10 == 9) v -= 20;
    return static_cast<std::uint8_t>((v / 10) * 16 + v % 10);
}

void ConvertOldFeatureBytes(Route& route) {
    for (int i = 1; i <= routePoints; ++i) {
        RoutePoint& p = route[i];
        // Joins the two halves into the byte as it was stored, since the decimal digits cannot be
        // recovered from either half alone.
        const std::uint8_t converted =
            ConvertOldFeatureByte(static_cast<std::uint8_t>(p.scenery << 4 | p.stationKind));
        p.stationKind = converted & 0x0F;
        p.scenery = converted >> 4;
    }
}

// All five files are first written under temporary names, and the slot's own files are replaced
// only when every one succeeded. A write that fails, on a full drive for example, therefore leaves
// the slot's earlier files in place.
bool WriteRouteSet(std::string_view directory, char slot, const RouteSet& set,
                   const RouteProgress& progress, const RouteFileFailure& failed) {
    std::vector<FileReplacement> files;
    for (std::string_view extension : setExtensions) {
        std::string target = RouteFilePath(directory, currentSignature, slot, extension);
        // Members in braces are initialised from left to right, so the temporary name is built
        // from `target` before the move empties it. Swapping the two would break this.
        files.push_back({target + std::string(temporarySuffix), std::move(target)});
    }
    bool saved = true;
    const auto check = [&](int file, bool written) {
        if (written) return;
        saved = false;
        if (failed) failed(file);
    };
    // The numbers passed to `check` are positions in setExtensions and also what `failed`
    // receives, so the order of files here, in that table and in the caller's texts must agree.
    check(0, WriteRoutePointsFile(files[0].temporary, set.route, progress));
    check(1, WriteSectionNamesFile(files[1].temporary, set.sectionNames));
    check(2, WriteShortNamesFile(files[2].temporary, set.shortNames));
    check(3, WriteAttributesFile(files[3].temporary, set.attributes));
    // Comes last because `saved` now tells whether the four files before it worked; the name
    // record is written only if they did.
    check(4, WriteRouteNameFile(files[4].temporary, set.name, saved));
    if (saved) {
        // The result is the position of a file that could not be replaced, reported like a write
        // failure; no value means that all were replaced.
        if (const std::optional<std::size_t> refused = ReplaceFiles(files))
            check(static_cast<int>(*refused), false);
    }
    // Also runs after a refused replacement, so no temporary file is left over from either kind of
    // failure.
    if (!saved)
        for (const FileReplacement& file : files) RemoveFile(file.temporary);
    return saved;
}

// Reads the current layout only. It neither resets the set first nor converts old feature bytes,
// so a caller that needs either has to do it, and after false the set may be partly filled.
bool ReadRouteSet(std::string_view directory, char slot, RouteSet& set) {
    const auto path = [&](std::string_view extension) {
        return RouteFilePath(directory, currentSignature, slot, extension);
    };
    bool loaded = ReadRouteNameFile(path(nameExtension), set.name);
    // The read stands before `&& loaded` so that it runs even after an earlier failure; the other
    // way round, the remaining files would be skipped.
    loaded = ReadRoutePointsFile(path(pointsExtension), set.route) && loaded;
    loaded = ReadSectionNamesFile(path(sectionNamesExtension), set.sectionNames) && loaded;
    loaded = ReadShortNamesFile(path(shortNamesExtension), set.shortNames) && loaded;
    loaded = ReadAttributesFile(path(attributesExtension), set.attributes) && loaded;
    return loaded;
}
