// A fresh temporary directory made the current directory (drive 0) for a file test, small
// helpers to read and write raw files in it, and a limit on file sizes that stands for a full disk.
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

class TempWorkDirectory {
public:
    TempWorkDirectory() : previous(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kolumar-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = std::filesystem::canonical(pattern).string();
        std::filesystem::current_path(path);
        std::filesystem::create_directory(path + "/STR0");
    }
    ~TempWorkDirectory() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempWorkDirectory(const TempWorkDirectory&) = delete;
    TempWorkDirectory& operator=(const TempWorkDirectory&) = delete;

    const std::string& Path() const { return path; }
    // The absolute path of `relative` inside the directory.
    std::string File(std::string_view relative) const { return path + "/" + std::string(relative); }

private:
    std::filesystem::path previous;
    std::string path;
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
