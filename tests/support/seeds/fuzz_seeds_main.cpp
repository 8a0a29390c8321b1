// Makes the seed corpora of the fuzzers from the bundled data: one directory per fuzzer, named
// after it, each holding inputs of that fuzzer's own layout.
//
// Usage: fuzz-seeds WORK LOCO_TEXTS OUT, where WORK is a working directory with LOKS/ and STR0/,
// LOCO_TEXTS the folder of the locomotive descriptions and OUT the directory to fill.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/route.h"
#include "driving/loco.h"
#include "driving/train.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteSeed(const fs::path& directory, const std::string& name, const Bytes& bytes) {
    fs::create_directories(directory);
    std::ofstream out(directory / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void Append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// A big-endian 32-bit value, as the graphics fuzzer reads its coordinates.
void AppendInt(Bytes& to, int v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8)
        to.push_back(static_cast<std::uint8_t>(u >> shift));
}

void AppendWord(Bytes& to, int v) {
    to.push_back(static_cast<std::uint8_t>(v));
    to.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::vector<fs::path> Files(const fs::path& directory, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A bundled route: its five files.
struct RouteFiles {
    std::string name;
    Bytes nam, dat, pkt, idx, mkm;
};

std::vector<RouteFiles> Routes(const fs::path& work) {
    std::vector<RouteFiles> routes;
    for (const fs::path& dat : Files(work / "STR0", ".DAT")) {
        fs::path stem = dat;
        stem.replace_extension();
        const auto part = [&](const char* extension) {
            return ReadBytes(fs::path(stem.string() + extension));
        };
        routes.push_back({stem.filename().string(), part(".NAM"), ReadBytes(dat), part(".PKT"),
                          part(".IDX"), part(".MKM")});
    }
    return routes;
}

// The graphics calls that draw a locomotive's cab frame and its name, in the graphics fuzzer's
// layout: a viewport over the cab view, then per shape its fill and its polygon, bar or line.
Bytes CabFrameCalls(const Loco& loco) {
    Bytes calls;
    calls.push_back(0);  // SetViewPort
    AppendInt(calls, loco.cabViewX);
    AppendInt(calls, 0);
    AppendInt(calls, loco.cabViewX + 510);
    AppendInt(calls, 145);
    calls.push_back(1);
    for (const CabShape& shape : loco.cabShapes) {
        calls.insert(calls.end(), {7, 1, shape.colour});  // SetFillStyle solid
        const int points = shape.kind == '4' || shape.kind == 'Z' ? 4 : shape.kind == '3' ? 3 : 2;
        if (shape.kind == 'B') {
            calls.push_back(1);  // Bar
        } else if (shape.kind == 'L') {
            calls.push_back(2);  // Line
        } else {
            calls.push_back(5);  // polygon
            calls.push_back(static_cast<std::uint8_t>(points - 1));
        }
        for (int k = 0; k < points; ++k) {
            AppendInt(calls, shape.x[k]);
            AppendInt(calls, shape.y[k]);
        }
        if (shape.kind != 'B' && shape.kind != 'L') calls.push_back(shape.kind == 'Z' ? 0 : 1);
    }
    calls.insert(calls.end(), {9, 2, 0, 4, 1, 1});  // SetTextStyle, justification
    calls.push_back(10);                            // OutTextXY
    const std::string& name = std::string(loco.seriesName.View());
    calls.push_back(static_cast<std::uint8_t>(name.size()));
    calls.insert(calls.end(), name.begin(), name.end());
    AppendInt(calls, 255);
    AppendInt(calls, 70);
    calls.insert(calls.end(), {13, 1, 1});  // pages
    return calls;
}

// The keys of the set-up for a locomotive, in the drive fuzzer's layout: the route facts' pages
// and the route book, the catalogue's group, file and page, traction, category, wagons and the
// stop question.
Bytes SetUpKeys(const Loco& loco, int variant) {
    std::string keys(12, ' ');
    keys += variant % 2 ? "J" : "N";
    keys += "IA ";
    if (loco.multiTraction) keys += static_cast<char>('1' + variant % 3);
    for (int c = 0; c < static_cast<int>(categoryTable.size()); ++c) {
        const int category = (c + variant) % static_cast<int>(categoryTable.size());
        if (!loco.AllowsCategory(category)) continue;
        keys += static_cast<char>(categoryTable[category].key);
        break;
    }
    keys += variant % 3 ? "+\r" : "\r";
    keys += "N";
    return Bytes(keys.begin(), keys.end());
}

// One key per pass: power up and brake released, SIFA now and then, brake before the end; every
// other drive is ended early with Esc and J.
Bytes PassKeys(int variant) {
    Bytes keys(400, 0);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k < 12) keys[k] = 0x80 | 72;        // Up: more power
        if (k == 12 || k == 13) keys[k] = 'B';  // brake released
        if (k % 50 == 25) keys[k] = ' ';        // SIFA
        if (k % 97 == 40) keys[k] = '\r';       // magnet acknowledgement
        if (k == 200 + static_cast<std::size_t>(variant) * 20) keys[k] = 'b';           // brake
        if (k == 150) keys[k] = static_cast<std::uint8_t>(0x80 | (59 + variant % 10));  // F1..F10
    }
    if (variant % 2) {
        keys[90] = 27;
        keys[91] = 'J';
    }
    return keys;
}

// Editing keys, each as (character, scan code): moves up the route, places and removes objects
// of every selection, speeds, curves, gradients, track, terrain, trees and names.
Bytes EditorKeys(int variant) {
    Bytes keys;
    const auto plain = [&](char c) { keys.insert(keys.end(), {static_cast<std::uint8_t>(c), 0}); };
    const auto extended = [&](int scan) {
        keys.insert(keys.end(), {0, static_cast<std::uint8_t>(scan)});
    };
    for (int k = 0; k < 4 + variant * 3; ++k) extended(73);  // PgUp
    for (int selection = 0; selection < 8; ++selection) {
        extended(77);                               // Right: the next selection
        extended(82);                               // Ins
        for (int k = 0; k < 6; ++k) extended(132);  // Ctrl+PgUp
    }
    extended(83);  // Del
    const char digits[] = {'5', '0', '9', '1'};
    plain(digits[variant % 4]);
    extended(65 + variant % 3 * 25);  // F7, Shift+F7 (90) or Alt+F7 (115: Ctrl+Right)
    plain('<');
    plain('>');
    plain('+');
    plain('L');
    extended(89);  // Shift+F6: single or double track
    plain('E');
    plain('h');
    plain('!');
    plain(' ');
    extended(62);               // F4: trees
    extended(79);               // End
    extended(80);               // Down
    extended(91);               // Shift+F8
    if (variant % 2) plain(8);  // Backspace: mirror
    if (variant % 2) plain('J');
    return keys;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz-seeds WORK LOCO_TEXTS OUT\n");
        return 2;
    }
    const fs::path work = argv[1], texts = argv[2], out = argv[3];
    const std::vector<RouteFiles> routes = Routes(work);
    std::vector<Bytes> locoFiles;
    for (const fs::path& file : Files(work / "LOKS", ".V29")) locoFiles.push_back(ReadBytes(file));
    if (routes.empty() || locoFiles.empty()) {
        std::fprintf(stderr, "no bundled routes or locomotives in %s\n", argv[1]);
        return 1;
    }

    // The locomotive readers: the files and the descriptions.
    for (std::size_t i = 0; i < locoFiles.size(); ++i)
        WriteSeed(out / "loco_reader_fuzz", "loco" + std::to_string(i), locoFiles[i]);
    for (const fs::path& text : Files(texts, ".txt"))
        WriteSeed(out / "loco_reader_fuzz", text.filename().string(), ReadBytes(text));

    for (std::size_t r = 0; r < routes.size(); ++r) {
        const RouteFiles& route = routes[r];
        const int v = static_cast<int>(r);
        // Route readers: the current version, every file at its full size, the points as the
        // payload.
        Bytes reader = {5, 0, 0, 0, 0, 0};
        Append(reader, route.dat);
        WriteSeed(out / "route_reader_fuzz", route.name, reader);
        // Single points from along the route.
        for (int point : {1, 15, 20, 100, 500, 1000, 1500, 2040}) {
            const auto from = route.dat.begin() + (point - 1) * routePointBytes;
            if (route.dat.end() - from < routePointBytes) continue;
            WriteSeed(out / "route_point_fuzz", route.name + "-" + std::to_string(point),
                      Bytes(from, from + routePointBytes));
        }
        // Route operations: random seed, two points, two operations, then the points.
        for (int op = 0; op < 16; op += 4) {
            const int first = 100 + 137 * (v + op), second = 400 + 211 * (v + op);
            Bytes operations = {static_cast<std::uint8_t>(v),
                                static_cast<std::uint8_t>(op),
                                static_cast<std::uint8_t>(first + 30),
                                static_cast<std::uint8_t>(second + 30),
                                static_cast<std::uint8_t>((first + 30) >> 8),
                                static_cast<std::uint8_t>((second + 30) >> 8),
                                static_cast<std::uint8_t>(op + v % 4),
                                static_cast<std::uint8_t>(op + 2 + v % 2)};
            Append(operations, route.dat);
            WriteSeed(out / "route_operations_fuzz", route.name + "-" + std::to_string(op),
                      operations);
        }
        // Generator: seed, length, stations, type, flags, first point, the points, short names.
        Bytes generator;
        AppendWord(generator, 1990 + v);
        AppendWord(generator, 0);
        AppendWord(generator, 800 + 200 * v);
        AppendWord(generator, 3 + v);
        generator.push_back(static_cast<std::uint8_t>(v % 4));
        generator.push_back(static_cast<std::uint8_t>(v % 4));
        AppendWord(generator, 0);
        Append(generator, route.dat);
        for (std::size_t k = 0; k < 205 && 4 * k + 1 < route.idx.size(); ++k)
            generator.push_back(route.idx[4 * k + 1]);
        WriteSeed(out / "generator_fuzz", route.name, generator);

        // Editor: seed, the number of keys, the keys, then the points.
        const Bytes keys = EditorKeys(v);
        Bytes editor;
        AppendWord(editor, 12345 + v);
        editor.push_back(static_cast<std::uint8_t>(keys.size() / 2));
        Append(editor, keys);
        Append(editor, route.dat);
        WriteSeed(out / "editor_fuzz", route.name, editor);
    }

    // Graphics: the cab frames of the locomotives. Drives: every route with a locomotive.
    for (std::size_t i = 0; i < locoFiles.size(); ++i) {
        if (locoFiles[i].size() != static_cast<std::size_t>(locoRecordBytes)) continue;
        const Loco loco = DecodeLoco(locoFiles[i].data());
        WriteSeed(out / "graphics_fuzz", "cab" + std::to_string(i), CabFrameCalls(loco));
    }
    for (std::size_t n = 0; n < std::max(routes.size(), locoFiles.size()); ++n) {
        const RouteFiles& route = routes[n % routes.size()];
        const Bytes& locoFile = locoFiles[n % locoFiles.size()];
        if (locoFile.size() != static_cast<std::size_t>(locoRecordBytes)) continue;
        const int v = static_cast<int>(n);
        // Header: random seed, pass time, start hour, number of passes, time of the set-up.
        const auto byte = [](int b) { return static_cast<std::uint8_t>(b); };
        Bytes drive = {byte(v),         7, 0, 0, byte(60 + v % 3 * 70), byte(6 + 3 * v), byte(v),
                       byte(v * 7 % 40)};
        Bytes keys = SetUpKeys(DecodeLoco(locoFile.data()), v);
        keys.resize(48, 0);
        Append(drive, keys);
        Append(drive, PassKeys(v));
        Append(drive, locoFile);
        Append(drive, route.nam);
        Append(drive, route.mkm);
        Append(drive, route.pkt);
        Append(drive, route.dat);
        WriteSeed(out / "drive_fuzz", route.name + "-" + std::to_string(n), drive);
    }
    return 0;
}
