// Drives and fixed-record files, as the programs use DOS for them.
//
// Drive 0 is the current directory; drives 1 (A:) and 2 (B:) are the directories named by
// KOLUMAR_DRIVE_A and KOLUMAR_DRIVE_B, not ready when unset or missing. Path texts use '/' where
// the programs wrote a backslash. File names are matched case-insensitively in each directory,
// as on DOS; a new file is created with the name as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text.h"

// The current directory of a drive as an absolute path, no trailing '/' except for the root.
// Empty when the drive is not ready.
Text<255> CurrentDirectory(int drive);
// Free bytes on the drive, negative when it is not ready.
std::int64_t DiskFree(int drive);

// A directory text followed by the path separator, unless it is empty or already ends in one
// (the root). The programs append their separator only to texts longer than 3 characters, which
// on their drives singles out the root; here a short path need not be the root. Not cut: a
// directory of 255 characters keeps its separator.
std::string DirectoryPrefix(std::string_view directory);

// A file of fixed-size records. Every operation returns whether it succeeded, as the programs
// test the I/O result after each.
class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile() { Close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool Open(std::string_view path, int recordSize);    // existing file, read and write
    bool Create(std::string_view path, int recordSize);  // new or truncated
    bool Read(void* record);                             // one whole record
    bool Write(const void* record);
    bool Seek(std::int64_t recordIndex);
    std::int64_t RecordCount() const;
    bool Close();
    bool IsOpen() const { return file != nullptr; }

private:
    bool Prepare(bool writing);  // repositions between reading and writing
    std::FILE* file = nullptr;
    int recordSize = 1;
    bool writing = false;
};

// The existing file whose name matches `path` case-insensitively (component by component), or
// `path` itself when none does, at its full length.
std::string ResolvePath(std::string_view path);

// Removes the file that matches `path` case-insensitively; false when there is none or it
// cannot be removed. A directory is never removed.
bool RemoveFile(std::string_view path);

// A complete file under a temporary name that is to take the place of `target`.
struct FileReplacement {
    std::string temporary;
    std::string target;
};
// Puts every temporary file in place of its target, all of them or none. A target that exists
// (found case-insensitively) is replaced under its own name; a missing one is made with the name
// as given. The old file is moved aside under its name + ".ALT" until all are in place. Returns
// nothing when all were replaced; else the index of the one that failed (a target that is no
// file, a move the system refuses), and then every target is as it was and every temporary file
// is back under its temporary name.
std::optional<std::size_t> ReplaceFiles(std::span<const FileReplacement> replacements);

// The printer on the first parallel port: the file or device named by KOLUMAR_PRINTER, by
// default LPT1.PRN in the current directory, opened for appending for each write. Never
// blocks: returns how many bytes it took now (0 for a FIFO without a reader or a full one),
// negative when it cannot be opened or written (not ready).
std::ptrdiff_t WriteToPrinterFile(std::string_view bytes);
