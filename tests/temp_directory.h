// Fresh temporary directories for the tests, also one made the current directory (drive 0) for
// a file test, small helpers to read and write raw files in them, and a limit on file sizes that
// stands for a full disk.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// A fresh temporary directory, removed with everything in it on destruction.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kolumar-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = std::filesystem::canonical(pattern).string();
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return path; }
    // The absolute path of `relative` inside the directory.
    std::string File(std::string_view relative) const { return path + "/" + std::string(relative); }

private:
    std::string path;
};

// A fresh temporary directory made the current directory (drive 0) while it lives, with an
// empty STR0/ in it unless `withStr0` is false.
class TempWorkDirectory : public TempDirectory {
public:
    explicit TempWorkDirectory(bool withStr0 = true) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(Path());
        if (withStr0) std::filesystem::create_directory(File("STR0"));
    }
    ~TempWorkDirectory() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// While it lives, no file of the process can grow beyond `bytes`: a write past that fails, as
// on a disk that fills up, for root as for anyone.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = SIG_DFL;
};
