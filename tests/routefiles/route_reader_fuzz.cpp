// Fuzz target for the route readers of every version: the input becomes the files of one slot,
// which are read and converted as the load dialogs do; nothing may crash or leave a text longer
// than its capacity.
//
// Input: byte 0 picks the version (mod 6); then one byte per file of that version says how it
// is laid down: 0 at its full size, 1..253 that many bytes short, 254 empty, 255 missing. The
// rest is the payload the files' bytes are taken from, repeated as needed, each file starting
// at its own offset.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "routefiles/route_files.h"
#include "tests/temp_directory.h"

namespace {

// One directory per run, made once and removed at the end: writing the inputs there is all the
// file system sees.
const std::string& FuzzPath() {
    static const TempDirectory directory;
    static const std::string path = directory.Path() + "/";
    return path;
}

struct SlotFile {
    std::string extension;
    std::size_t fullSize;
};

std::vector<SlotFile> FilesOf(int version) {
    const RouteFileVersion& v = routeFileVersions[version];
    const std::size_t n = static_cast<std::size_t>(v.points);
    if (!v.oldLayout)
        return {{".NAM", 80},
                {".DAT", routePointsFileBytes},
                {".PKT", sectionNamesBytes},
                {".IDX", sectionShortNamesBytes},
                {".MKM", 2}};
    std::vector<SlotFile> files = {
        {".NAM", 80},    {".ST0", 3 * n},  {".ST1", 2 * n}, {".ST2", (version == 0 ? 6 : 7) * n},
        {".ST3", 4 * n}, {".ST4", 15 * n}, {".ST5", 4 * n}, {".ST6", 4 * n}};
    if (version == 1) files.push_back({".ST7", 2});
    return files;
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

template <int N>
void CheckText(const Text<N>& text) {
    Check(text.Length() <= N);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int version = data[0] % routeFileVersionCount;
    const RouteFileVersion& v = routeFileVersions[version];
    const std::vector<SlotFile> files = FilesOf(version);
    if (size < 1 + files.size()) return 0;
    const std::uint8_t* payload = data + 1 + files.size();
    const std::size_t payloadSize = size - 1 - files.size();

    const std::string stem = FuzzPath() + std::string(v.signature) + "A";
    std::vector<std::uint8_t> bytes;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::string path = stem + files[f].extension;
        const std::uint8_t mode = data[1 + f];
        std::remove(path.c_str());
        if (mode == 255) continue;
        const std::size_t full = files[f].fullSize;
        const std::size_t length = mode == 254 ? 0 : full - std::min<std::size_t>(mode, full);
        bytes.assign(length, 0);
        if (payloadSize > 0 && length > 0) {
            // One period of the payload rotated to this file's offset, then doubled.
            const std::size_t from = f * 977 % payloadSize;
            std::vector<std::uint8_t> period(payload + from, payload + payloadSize);
            period.insert(period.end(), payload, payload + from);
            std::size_t filled = std::min(length, payloadSize);
            std::memcpy(bytes.data(), period.data(), filled);
            while (filled < length) {
                const std::size_t chunk = std::min(filled, length - filled);
                std::memcpy(bytes.data() + filled, bytes.data(), chunk);
                filled += chunk;
            }
        }
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) std::abort();
        if (length > 0) std::fwrite(bytes.data(), 1, length, out);
        std::fclose(out);
    }

    Route route;
    RouteName name;
    SectionNames sectionNames{};
    SectionShortNames shortNames{};
    RouteAttributes attributes;
    ReadRouteNameFile(stem + ".NAM", name);
    if (const auto listed = SlotRouteName(stem + ".NAM")) CheckText(*listed);
    if (v.oldLayout) {
        for (int n = 0; n <= 6; ++n)
            ReadOldRouteFile(stem + OldRouteExtension(n), n, version, route);
        if (version == 1) ReadOldAttributesFile(stem + ".ST7", attributes);
    } else {
        ReadRoutePointsFile(stem + ".DAT", route);
        ReadSectionNamesFile(stem + ".PKT", sectionNames);
        ReadShortNamesFile(stem + ".IDX", shortNames);
        ReadAttributesFile(stem + ".MKM", attributes);
    }
    if (NeedsFeatureConversion(route)) ConvertOldFeatureBytes(route);

    CheckText(name);
    for (const auto& text : sectionNames) CheckText(text);
    for (const auto& text : shortNames) CheckText(text);
    // Walk the route as its users do, following the distances the points give.
    int reached = route.EndStation();
    for (int i = 1; i <= routePoints; ++i) {
        const RoutePoint& p = route[i];
        CheckText(p.announcerText);
        CheckText(p.indicatorText);
        CheckText(p.boardText);
        Check(p.stationKind <= 15 && p.scenery <= 15 && p.platform <= 15);
        reached += route[i + p.distantDistance].lineSpeed + route[i - p.distantDistance].gradient;
        reached += p.trackOffset[p.trackUsed & 3];
    }
    asm volatile("" : : "r"(reached));  // keeps the walk
    return 0;
}
