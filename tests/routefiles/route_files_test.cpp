// The route-file set: byte layout, round trip, directory rule, failed and short files, clamped
// lengths, and the old feature code.
#include "routefiles/route_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "tests/temp_directory.h"

namespace {

// A route whose 2040 points carry varied values in every one of their 59 bytes.
void FillVaried(Route& route) {
    // The fixed seed makes each SlotData carry the same points on every run, so a failing point
    // can be reproduced. The 32-bit state wraps on overflow by design.
    std::uint32_t state = 12345;
    std::uint8_t bytes[routePointBytes];
    for (int i = 1; i <= routePoints; ++i) {
        // All 59 bytes are filled first and the restricted ones overwritten afterwards, so the
        // order matters. A top byte of 0x40 to 0x47 keeps a little-endian single finite, from 2 up
        // to below 131072. A NaN would compare unequal to itself and break the == checks on
        // points.
        for (std::uint8_t& b : bytes) {
            state = state * 1664525u + 1013904223u;
            // The top byte is taken because the low bits of such a generator repeat after a short
            // period.
            b = static_cast<std::uint8_t>(state >> 24);
        }
        // Singles that are numbers, texts of every length.
        for (int offset : {16, 20, 24, 28}) bytes[offset + 3] = 0x40 + i % 8;
        // These are the length bytes of the three short texts. They run through 0 to 3, so none
        // exceeds the capacity and clamping cannot change a point on its way through the file.
        for (int offset : {37, 42, 47}) bytes[offset] = static_cast<std::uint8_t>(i % 4);
        route[i] = DecodeRoutePoint(bytes);
    }
    // VersionMark() reads this field of the last point. A value other than 2.6201 lets a test tell
    // the mark put into the file from the value kept in memory.
    route[routePoints].planTime = 1.5f;  // not the version mark
}

// A complete set with the same contents each time it is constructed. Name lengths cycle through
// every legal value including empty: section 20 gets twenty U's, section 21 an empty name, and
// short names run from 0 to 3 characters.
struct SlotData : RouteSet {
    SlotData() {
        name = Cp437<79>("Nordstadt - Südhafen");
        attributes = {true, signalsHl};
        FillVaried(route);
        for (int k = 0; k < sectionCount; ++k) {
            sectionNames[k] = Text<20>(std::string(k % 21, static_cast<char>('A' + k % 26)));
            shortNames[k] = Text<3>(std::string(k % 4, static_cast<char>('a' + k % 26)));
        }
    }
};

// Returns -1 for a missing or unreadable file instead of throwing, so a size check reports an
// ordinary mismatch.
std::int64_t FileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

class RouteFilesTest : public ::testing::Test {
protected:
    std::string Path(std::string_view extension, char slot = 'A') const {
        return RouteFilePath(directory, currentSignature, slot, extension);
    }
    TempWorkDirectory work;
    HeadlessRig rig;
    // Must stay declared after work, because members are initialised in declaration order and this
    // one uses work.Path(). The closing slash is needed since file names are appended directly.
    std::string directory = work.Path() + "/STR0/";
};

TEST_F(RouteFilesTest, SavedSetReadsBackEveryField) {
    SlotData saved;
    ASSERT_TRUE(WriteRouteSet(directory, 'A', saved));
    // The sizes follow from the records: 2040 points of 59 bytes, 205 section names of 1 + 20, 205
    // short names of 1 + 3, two attribute bytes, and a route name of 1 + 79.
    EXPECT_EQ(FileSize(Path(".DAT")), 120360);
    EXPECT_EQ(FileSize(Path(".PKT")), 4305);
    EXPECT_EQ(FileSize(Path(".IDX")), 820);
    EXPECT_EQ(FileSize(Path(".MKM")), 2);
    EXPECT_EQ(FileSize(Path(".NAM")), 80);

    // Record i at (i - 1) * 59, point 2040 carrying the version mark 2.6201 as a single.
    const auto dat = FileBytes(Path(".DAT"));
    // An ASSERT, because the checks below index up to byte 120320 and would run past the end of a
    // shorter file.
    ASSERT_EQ(dat.size(), 120360u);
    std::uint8_t record[routePointBytes];
    for (int i : {1, 2, 1000, 2039}) {
        EncodeRoutePoint(saved.route[i], record);
        EXPECT_TRUE(std::equal(record, record + routePointBytes, dat.begin() + (i - 1) * 59))
            << "point " << i;
    }
    // Point 2040 starts at 2039 * 59 = 120301 and its planTime lies at offset 16, hence 120317.
    // The four bytes are 2.6201 as a little-endian single, 0x4027AFB8.
    EXPECT_EQ(dat[120317], 0xB8);
    EXPECT_EQ(dat[120318], 0xAF);
    EXPECT_EQ(dat[120319], 0x27);
    EXPECT_EQ(dat[120320], 0x40);
    EXPECT_EQ(saved.route.VersionMark(), 1.5f) << "the route in memory keeps its value";
    EXPECT_EQ(FileBytes(Path(".MKM")), (std::vector<std::uint8_t>{1, signalsHl}));
    EXPECT_EQ(FileBytes(Path(".NAM"))[0], saved.name.Length());

    // The constructor gives loaded the same contents as saved, so everything is cleared before
    // reading. Otherwise a read that did nothing would pass.
    SlotData loaded;
    loaded.route.ResetAll();
    loaded.sectionNames = {};
    loaded.shortNames = {};
    loaded.name = RouteName();
    loaded.attributes = {};
    ASSERT_TRUE(ReadRouteSet(directory, 'A', loaded));
    for (int i = 1; i < routePoints; ++i)
        ASSERT_TRUE(loaded.route[i] == saved.route[i]) << "point " << i;
    // The last point cannot equal the saved one, since the file holds the mark in its planTime.
    // All its other fields must still match.
    RoutePoint last = saved.route[routePoints];
    last.planTime = 2.6201f;
    EXPECT_TRUE(loaded.route[routePoints] == last);
    EXPECT_GT(static_cast<double>(loaded.route.VersionMark()), 2.62);
    EXPECT_EQ(loaded.sectionNames, saved.sectionNames);
    EXPECT_EQ(loaded.shortNames, saved.shortNames);
    EXPECT_EQ(loaded.name, saved.name);
    EXPECT_TRUE(loaded.attributes.electrified);
    EXPECT_EQ(loaded.attributes.signalSystem, signalsHl);
}

TEST_F(RouteFilesTest, ElectrifiedIsTheStoredByteOne) {
    ASSERT_TRUE(WriteAttributesFile(Path(".MKM"), {false, signalsKS}));
    EXPECT_EQ(FileBytes(Path(".MKM")), (std::vector<std::uint8_t>{0, signalsKS}));
    struct Case {
        std::uint8_t stored;
        bool electrified;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{255, false}}) {
        WriteFileBytes(Path(".MKM"), {c.stored, 7});
        // Starts as the opposite of the expected value, so the read has to set the flag in every
        // case.
        RouteAttributes attributes{!c.electrified, 0};
        ASSERT_TRUE(ReadAttributesFile(Path(".MKM"), attributes));
        EXPECT_EQ(attributes.electrified, c.electrified) << "stored " << int(c.stored);
        EXPECT_EQ(attributes.signalSystem, 7);
    }
}

TEST_F(RouteFilesTest, DirectoryRule) {
    const std::string root = "/";
    std::filesystem::current_path(root);
    EXPECT_EQ(RouteDirectory(0, 10), "/");
    EXPECT_EQ(RouteDirectory(0, 3), "/STR3/");
    // Leaves the root again, as the current directory belongs to the whole process and the
    // expectations below are built from the work directory.
    std::filesystem::current_path(work.Path());
    EXPECT_EQ(RouteDirectory(0, 10), work.Path() + "/");
    EXPECT_EQ(RouteDirectory(0, 0), work.Path() + "/STR0/");
    EXPECT_EQ(RouteDirectory(0, 9), work.Path() + "/STR9/");

    std::filesystem::create_directory(work.File("floppy"));
    ::setenv("KOLUMAR_DRIVE_A", work.File("floppy").c_str(), 1);
    ::unsetenv("KOLUMAR_DRIVE_B");
    // Drive 1 is looked up in KOLUMAR_DRIVE_A and drive 2 in KOLUMAR_DRIVE_B. The second is unset
    // explicitly, so a value inherited from the environment cannot make that drive ready.
    EXPECT_EQ(RouteDirectory(1, 2), work.File("floppy") + "/STR2/");
    EXPECT_EQ(RouteDirectory(2, 2), "") << "drive B: is not ready";
    ::unsetenv("KOLUMAR_DRIVE_A");

    // Only the root goes without a separator of its own, however short the path.
    struct Case {
        std::string_view current;
        int choice;
        std::string_view directory;
    };
    for (const Case c : {Case{"/", 10, "/"}, Case{"/a", 10, "/a/"}, Case{"/ab", 0, "/ab/STR0/"},
                         Case{"/abc", 10, "/abc/"}, Case{"/usr/sim", 3, "/usr/sim/STR3/"}})
        EXPECT_EQ(RouteDirectoryOf(c.current, c.choice), c.directory) << c.current;
    EXPECT_EQ(RouteFilePath("/x/STR0/", "KLRWY29", 'Q', ".DAT"), "/x/STR0/KLRWY29Q.DAT");
}

// The entries of a directory, by name.
std::vector<std::string> Entries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no particular order. Sorting by byte puts capitals before small
    // letters, which is the order the expected lists rely on.
    std::sort(names.begin(), names.end());
    return names;
}

// A save over a slot that holds a route, written in lower case, replaces its files under their
// own names with exactly the bytes a save into a free slot writes, and leaves nothing else.
TEST_F(RouteFilesTest, SaveReplacesAnOldSlotUnderItsNames) {
    SlotData saved;
    ASSERT_TRUE(WriteRouteSet(directory, 'A', saved));
    SlotData old;
    old.name = Cp437<79>("Alt");
    old.route[5].gradient = 7;
    ASSERT_TRUE(WriteRouteSet(directory, 'B', old));
    const auto lowerCase = [&](std::string_view extension) {
        std::string name = "klrwy29b" + std::string(extension);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return directory + name;
    };
    // Slot B now exists only under lower-case names. On a case-sensitive file system the save has
    // to find these names itself, or a second set in capitals would appear beside them.
    for (std::string_view extension : setExtensions)
        std::filesystem::rename(Path(extension, 'B'), lowerCase(extension));
    ASSERT_TRUE(WriteRouteSet(directory, 'B', saved));
    EXPECT_EQ(Entries(directory),
              (std::vector<std::string>{
                  "KLRWY29A.DAT", "KLRWY29A.IDX", "KLRWY29A.MKM", "KLRWY29A.NAM", "KLRWY29A.PKT",
                  "klrwy29b.dat", "klrwy29b.idx", "klrwy29b.mkm", "klrwy29b.nam", "klrwy29b.pkt"}));
    // Slot A was written from the same data into a free slot, so it serves as the reference. The
    // slot letter must therefore not influence the contents.
    for (std::string_view extension : setExtensions)
        EXPECT_EQ(FileBytes(lowerCase(extension)), FileBytes(Path(extension, 'A'))) << extension;
}

// A save that fails part-way writes nothing into the slot: an old route stays readable with its
// name and every byte, a free slot stays free, and no temporary file is left behind.
TEST_F(RouteFilesTest, FailedSaveKeepsTheSlotAsItWas) {
    struct Case {
        const char* name;
        bool oldSlot;
        // A directory under this name keeps the save from creating or moving a file there. Names
        // in .TMP are new files before they take their place, names in .ALT old files set aside.
        std::string_view blocked;  // made a directory: a file name of the save, or none
        // The number the save reports for the file it failed on: 0 for .DAT, 1 for .PKT, 2 for
        // .IDX, 3 for .MKM and 4 for .NAM.
        int failedFile;
    };
    const Case cases[] = {
        {"disk full in the points", true, "", 0},
        {"section names not created", true, ".PKT.TMP", 1},
        {"old attributes not moved aside", true, ".MKM.ALT", 3},
        {"free slot, disk full", false, "", 0},
        {"free slot, name not created", false, ".NAM.TMP", 4},
        {"free slot, a directory in place of the short names", false, ".IDX", 2},
    };
    SlotData old;
    old.name = Cp437<79>("Alte Strecke");
    old.route[5].gradient = 7;
    SlotData saved;
    for (const Case& c : cases) {
        std::filesystem::remove_all(directory);
        std::filesystem::create_directory(directory);
        std::vector<std::vector<std::uint8_t>> before;
        if (c.oldSlot) {
            ASSERT_TRUE(WriteRouteSet(directory, 'A', old));
            for (std::string_view extension : setExtensions)
                before.push_back(FileBytes(Path(extension)));
        }
        // Listed before the blocking directory is made. That directory is removed again after the
        // save, so both listings must agree exactly.
        const std::vector<std::string> entries = Entries(directory);
        if (!c.blocked.empty()) std::filesystem::create_directory(Path(c.blocked));
        std::vector<int> failed;
        bool written = false;
        {
            std::optional<FileSizeLimit> full;
            // 60000 bytes end the 120360-byte points file in its 1017th record, while the other
            // files, at most 4305 bytes, would fit. The optional lifts the limit at the end of
            // this block, before the results are checked.
            if (c.blocked.empty()) full.emplace(60000);
            written =
                WriteRouteSet(directory, 'A', saved, {}, [&](int file) { failed.push_back(file); });
        }
        EXPECT_FALSE(written) << c.name;
        // Exactly one report is expected, so the save must stop at the first failure and not go on
        // to later files.
        EXPECT_EQ(failed, std::vector<int>{c.failedFile}) << c.name;
        if (!c.blocked.empty()) std::filesystem::remove(Path(c.blocked));
        EXPECT_EQ(Entries(directory), entries) << c.name;
        if (!c.oldSlot) continue;
        for (std::size_t k = 0; k < setExtensions.size(); ++k)
            EXPECT_EQ(FileBytes(Path(setExtensions[k])), before[k])
                << c.name << " " << setExtensions[k];
        EXPECT_EQ(SlotRouteName(Path(".NAM")), old.name) << c.name;
    }
}

// Every file shorter than its records fails its read; one byte more than needed is fine.
TEST_F(RouteFilesTest, ShortFilesFailTheirRead) {
    SlotData saved;
    ASSERT_TRUE(WriteRouteSet(directory, 'A', saved));
    Route route;
    SectionNames names{};
    SectionShortNames shortNames{};
    RouteName name;
    RouteAttributes attributes;
    struct Case {
        std::string_view extension;
        std::function<bool()> read;
    };
    const Case cases[] = {
        {".DAT", [&] { return ReadRoutePointsFile(Path(".DAT"), route); }},
        {".PKT", [&] { return ReadSectionNamesFile(Path(".PKT"), names); }},
        {".IDX", [&] { return ReadShortNamesFile(Path(".IDX"), shortNames); }},
        {".MKM", [&] { return ReadAttributesFile(Path(".MKM"), attributes); }},
        {".NAM", [&] { return ReadRouteNameFile(Path(".NAM"), name); }},
    };
    for (const Case& c : cases) {
        const std::string path = Path(c.extension);
        auto bytes = FileBytes(path);
        EXPECT_TRUE(c.read()) << c.extension;
        bytes.push_back(0);
        WriteFileBytes(path, bytes);
        EXPECT_TRUE(c.read()) << c.extension << " one byte longer";
        // The buffer is one byte too long here, so taking off two leaves it one short. For .DAT
        // that is 120359 bytes: 2039 whole points and 58 bytes of the last.
        bytes.resize(bytes.size() - 2);
        WriteFileBytes(path, bytes);
        EXPECT_FALSE(c.read()) << c.extension << " one byte short";
        WriteFileBytes(path, {});
        EXPECT_FALSE(c.read()) << c.extension << " empty";
        std::filesystem::remove(path);
        EXPECT_FALSE(c.read()) << c.extension << " missing";
    }
    // Points read before the end of a short .DAT stay; the points after it are untouched.
    EXPECT_EQ(route[2039], saved.route[2039]);
}

TEST_F(RouteFilesTest, LengthBytesAreClampedToCapacity) {
    std::vector<std::uint8_t> nam(80, 'x');
    nam[0] = 255;
    WriteFileBytes(Path(".NAM"), nam);
    RouteName name;
    ASSERT_TRUE(ReadRouteNameFile(Path(".NAM"), name));
    EXPECT_EQ(name.Length(), 79);
    ASSERT_TRUE(SlotRouteName(Path(".NAM")).has_value());

    std::vector<std::uint8_t> pkt(4305, 'y');
    std::vector<std::uint8_t> idx(820, 'z');
    // Sets the length byte of every record, at steps of 21 and 4 bytes. The last record, 204,
    // starts at 4284 and 816 and ends exactly with its file.
    for (int k = 0; k < sectionCount; ++k) pkt[k * 21] = idx[k * 4] = 255;
    WriteFileBytes(Path(".PKT"), pkt);
    WriteFileBytes(Path(".IDX"), idx);
    SectionNames names{};
    SectionShortNames shortNames{};
    ASSERT_TRUE(ReadSectionNamesFile(Path(".PKT"), names));
    ASSERT_TRUE(ReadShortNamesFile(Path(".IDX"), shortNames));
    EXPECT_EQ(names[204], Text<20>(std::string(20, 'y')));
    EXPECT_EQ(shortNames[204], Text<3>("zzz"));

    // With every byte 255 the singles are NaN as well, so only the text lengths are compared.
    std::vector<std::uint8_t> dat(120360, 255);
    WriteFileBytes(Path(".DAT"), dat);
    Route route;
    ASSERT_TRUE(ReadRoutePointsFile(Path(".DAT"), route));
    EXPECT_EQ(route[2040].boardText.Length(), 3);
    EXPECT_EQ(route[1].announcerText.Length(), 3);
}

TEST(OldFeatureCode, ConvertsTensToSceneryAndUnitsToKind) {
    struct Case {
        std::uint8_t old;
        std::uint8_t converted;
    };
    // Tens go to the high half of the byte and units to the low half, with tens 9 becoming 7: 92
    // gives 0x72. From 128 on the byte counts as negative: 200 is -56, and -5 * 16 - 6 = -86 wraps
    // to 0xAA.
    const Case cases[] = {
        {92, 0x72},
        {54, 0x54},
        {7, 0x07},
        {0, 0x00},
        {90, 0x70},
        {99, 0x79},
        {61, 0x61},
        {19, 0x19},
        // Outside 0..99 the signed arithmetic wraps to a byte.
        {100, 0xA0},
        {127, 0xC7},
        {255, 0xFF},
        {200, 0xAA},
        {128, 0x38},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertOldFeatureByte(c.old), c.converted) << "old " << int(c.old);
}

TEST(OldFeatureCode, MarkIsComparedInDoublePrecision) {
    struct Case {
        float mark;
        bool converts;
    };
    // The single nearest to 2.62 lies slightly below the double 2.62, so 2.62f still counts as
    // old. Compared as singles the two would be equal.
    const Case cases[] = {
        {0.0f, true}, {2.6201f, false}, {2.62f, true}, {2.7f, false}, {-1.0f, true}};
    for (const Case& c : cases) {
        Route route;
        route[routePoints].planTime = c.mark;
        EXPECT_EQ(NeedsFeatureConversion(route), c.converts) << "mark " << c.mark;
    }
}

TEST(OldFeatureCode, ConvertsEveryPointOnce) {
    Route route;
    // Scenery is the high half of the old byte and stationKind the low half: 5 and 0xC make 0x5C,
    // which is 92.
    for (int i : {1, 1000, 2040}) route[i].scenery = 5, route[i].stationKind = 0xC;  // old 92
    route[500].scenery = 3, route[500].stationKind = 6;                              // old 54
    // A converted byte can look like another old one, as 0x54 is also 84, so a point does not show
    // whether it has been converted. Callers decide by the version mark.
    ConvertOldFeatureBytes(route);
    for (int i : {1, 1000, 2040}) {
        EXPECT_EQ(route[i].scenery, 7) << "point " << i;
        EXPECT_EQ(route[i].stationKind, 2) << "point " << i;
    }
    EXPECT_EQ(route[500].scenery, 5);
    EXPECT_EQ(route[500].stationKind, 4);
    EXPECT_EQ(route[2].scenery, 0);
}

}  // namespace
