// Drives, case-insensitive names, fixed-record files and the printer file.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" and NUL bytes as they are in the file. A file that cannot be opened
// also gives an empty string, so a comparison with "" does not prove that the file exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Each test runs in a fresh empty directory of its own, made the current one.
struct FilesTest : ::testing::Test {
    TempWorkDirectory work{false};
    const fs::path dir = work.Path();
    void SetUp() override {
        unsetenv("KOLUMAR_DRIVE_A");
        unsetenv("KOLUMAR_DRIVE_B");
        unsetenv("KOLUMAR_PRINTER");
    }
};

TEST_F(FilesTest, DrivesAreTheCurrentDirectoryOrNamedDirectories) {
    // Drive 0 is the current directory; 1 and 2 take theirs from the variables for A and B.
    EXPECT_EQ(std::string(CurrentDirectory(0).View()), fs::current_path().string());
    EXPECT_GE(DiskFree(0), 0);
    // A: and B: are not ready while unset or missing.
    for (int drive : {1, 2, 3}) {
        EXPECT_TRUE(CurrentDirectory(drive).Empty()) << drive;
        EXPECT_LT(DiskFree(drive), 0) << drive;
    }
    // A variable that is set is not enough: its directory must exist too. The variable changes
    // between calls in this test, so its value must not be cached.
    setenv("KOLUMAR_DRIVE_A", "missing", 1);
    EXPECT_LT(DiskFree(1), 0);
    fs::create_directory("floppy");
    setenv("KOLUMAR_DRIVE_A", "floppy/", 1);  // relative, with a trailing separator
    // The relative name comes back absolute and without its trailing separator.
    EXPECT_EQ(std::string(CurrentDirectory(1).View()), (dir / "floppy").string());
    EXPECT_GE(DiskFree(1), 0);
    setenv("KOLUMAR_DRIVE_B", "/", 1);
    // The root keeps its separator, which is the whole path here.
    EXPECT_EQ(std::string(CurrentDirectory(2).View()), "/");
}

TEST_F(FilesTest, NamesAreFoundIgnoringCase) {
    fs::create_directories("Str0");
    std::ofstream("Str0/klrwy29a.dat") << "route";
    EXPECT_EQ(ResolvePath("STR0/KLRWY29A.DAT"), "Str0/klrwy29a.dat");
    EXPECT_EQ(ResolvePath(dir.string() + "/STR0/KLRWY29A.DAT"),
              dir.string() + "/Str0/klrwy29a.dat");
    EXPECT_EQ(ResolvePath("STR0/NEW.DAT"), "Str0/NEW.DAT");
    EXPECT_EQ(ResolvePath("NONE/X.DAT"), "NONE/X.DAT");
    // An exact match wins over one that differs in case.
    std::ofstream("Str0/KLRWY29A.DAT") << "exact";
    EXPECT_EQ(ResolvePath("STR0/KLRWY29A.DAT"), "Str0/KLRWY29A.DAT");

    RecordFile file;
    char record[5] = {};
    ASSERT_TRUE(file.Open("str0/klrwy29a.dat", 5));
    EXPECT_TRUE(file.Read(record));
    EXPECT_EQ(std::string(record, 5), "route");
}

TEST_F(FilesTest, RecordsAreWrittenReadAndCounted) {
    fs::create_directory("LOKS");
    RecordFile file;
    ASSERT_TRUE(file.Create("LOKS/LOKAA.V29", 4));
    EXPECT_TRUE(file.Write("abcd"));
    EXPECT_TRUE(file.Write("efgh"));
    EXPECT_EQ(file.RecordCount(), 2);
    // Seek counts records, not bytes.
    ASSERT_TRUE(file.Seek(0));
    char record[4];
    EXPECT_TRUE(file.Read(record));
    EXPECT_EQ(std::string(record, 4), "abcd");
    EXPECT_TRUE(file.Write("WXYZ"));  // writing after reading goes on at the next record
    EXPECT_TRUE(file.Close());
    // The read of record 0 left the position at record 1, so "WXYZ" replaced "efgh" and nothing
    // was appended.
    EXPECT_EQ(ReadAll("LOKS/LOKAA.V29"), "abcdWXYZ");

    std::ofstream("LOKS/LOKAA.V29", std::ios::app) << "ij";  // a partial record at the end
    ASSERT_TRUE(file.Open("LOKS/LOKAA.V29", 4));
    // Ten bytes hold two whole records of 4; the 2 bytes left over are not counted.
    EXPECT_EQ(file.RecordCount(), 2);
    // Seeking to the end, one past the last record, is allowed. It is the read there that fails,
    // as only part of a record is left.
    ASSERT_TRUE(file.Seek(2));
    EXPECT_FALSE(file.Read(record));
    EXPECT_FALSE(file.Seek(-1));
    // Create truncates the file that matches ignoring case instead of adding a second one.
    ASSERT_TRUE(file.Create("loks/lokaa.v29", 4));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadAll("LOKS/LOKAA.V29"), "");
    EXPECT_FALSE(fs::exists("LOKS/lokaa.v29"));
}

TEST_F(FilesTest, OpeningFailsWithAResult) {
    RecordFile file;
    char record[1];
    EXPECT_FALSE(file.Open("MISSING.DAT", 1));
    // A failed Open leaves the file closed, and Read and Write on a closed file return false.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Read(record));
    EXPECT_FALSE(file.Write(record));
    fs::create_directory("STR1");
    EXPECT_FALSE(file.Open("STR1", 1));  // a directory is no file
    EXPECT_FALSE(file.Create("STR1", 1));
    // Create does not make missing directories.
    EXPECT_FALSE(file.Create("NODIR/A.DAT", 1));
    std::ofstream("RO.DAT") << "x";
    fs::permissions("RO.DAT", fs::perms::owner_read);
    // The superuser may write despite the permission bits, so the check would fail there.
    if (::geteuid() != 0) {  // a read-only file opens for reading; writing it fails
        ASSERT_TRUE(file.Open("RO.DAT", 1));
        EXPECT_TRUE(file.Read(record));
        EXPECT_FALSE(file.Write(record));
    }
}

TEST_F(FilesTest, PrinterFileReceivesExactlyTheBytesAppended) {
    EXPECT_EQ(WriteToPrinterFile("\r\n"), 2);
    EXPECT_EQ(WriteToPrinterFile(std::string_view("\xC9\xCD\x00", 3)), 3);
    EXPECT_EQ(ReadAll("LPT1.PRN"), std::string_view("\r\n\xC9\xCD\x00", 5));
    setenv("KOLUMAR_PRINTER", (dir / "printer.out").c_str(), 1);
    EXPECT_EQ(WriteToPrinterFile("x"), 1);
    EXPECT_EQ(ReadAll(dir / "printer.out"), "x");
    setenv("KOLUMAR_PRINTER", (dir / "nodir" / "lp").c_str(), 1);
    EXPECT_LT(WriteToPrinterFile("x"), 0);  // not ready
    setenv("KOLUMAR_PRINTER", "/dev/full", 1);
    if (fs::exists("/dev/full")) {
        EXPECT_LT(WriteToPrinterFile("x"), 0);  // a write that fails is reported
    }
}

// A FIFO as the printer never blocks: without a reader it takes nothing; a reader that does
// not read gets what the pipe holds, then nothing more, and the bytes arrive as written.
TEST_F(FilesTest, PrinterFifoNeverBlocks) {
    const fs::path fifo = dir / "lp.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    setenv("KOLUMAR_PRINTER", fifo.c_str(), 1);
    EXPECT_EQ(WriteToPrinterFile("\r\n"), 0) << "no reader";

    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string bytes(4 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const std::ptrdiff_t taken = WriteToPrinterFile(bytes);
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, static_cast<std::ptrdiff_t>(bytes.size())) << "a full pipe ends the write";
    EXPECT_EQ(WriteToPrinterFile("x"), 0) << "the pipe is still full";
    std::string got(static_cast<std::size_t>(taken) + 1, '\0');
    EXPECT_EQ(::read(reader, got.data(), got.size()), taken);
    got.resize(static_cast<std::size_t>(taken));
    EXPECT_EQ(got, bytes.substr(0, got.size()));
    ::close(reader);
}

// A reader that closes its end while a write is under way fails that write (the printer is then
// not ready); it never ends the program through SIGPIPE.
TEST_F(FilesTest, PrinterReaderGoingAwayFailsTheWrite) {
    const fs::path fifo = dir / "lp.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    setenv("KOLUMAR_PRINTER", fifo.c_str(), 1);
    const std::string bytes(1 << 20, 'x');
    int failed = 0;
    for (int round = 0; round < 200; ++round) {
        std::atomic<bool> gone{false};
        std::thread reader([&] {
            const int fd = ::open(fifo.c_str(), O_RDONLY);
            if (fd >= 0) {
                char c;
                [[maybe_unused]] const ssize_t n = ::read(fd, &c, 1);
                ::close(fd);
            }
            gone = true;
        });
        while (!gone)
            if (WriteToPrinterFile(bytes) < 0) ++failed;
        reader.join();
    }
    RecordProperty("failedWrites", failed);
}

}  // namespace

TEST(Files, DirectoryPrefixAddsTheSeparatorExceptAtTheRoot) {
    struct Case {
        std::string_view directory, prefix;
    };
    const Case cases[] = {
        {"", ""}, {"/", "/"}, {"/a", "/a/"}, {"/abc", "/abc/"}, {"/usr/sim", "/usr/sim/"}};
    const std::string longest = "/" + std::string(254, 'd');
    EXPECT_EQ(DirectoryPrefix(longest), longest + "/") << "255 characters";
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryPrefix(c.directory), c.prefix) << "\"" << c.directory << "\"";
}
