// Drives, case-insensitive path lookup, fixed-record files and the printer file.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

bool IsDirectory(const std::string& path) {
    // stat follows symbolic links, so a link to a directory counts as one.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The absolute directory of a drive, or nothing when the drive is not ready. A path longer
// than a program text can hold counts as not ready: cutting it would name another place.
std::optional<std::string> DrivePath(int drive) {
    std::string path;
    if (drive == 0) {
        char buffer[PATH_MAX];
        if (!::getcwd(buffer, sizeof buffer)) return std::nullopt;
        path = buffer;
    } else if (drive == 1 || drive == 2) {
        // Drives 1 and 2 are directories named in the environment; an unset or empty variable
        // means there is no disk in the drive.
        const char* named = std::getenv(drive == 1 ? "KOLUMAR_DRIVE_A" : "KOLUMAR_DRIVE_B");
        if (!named || !*named) return std::nullopt;
        char buffer[PATH_MAX];
        // Makes the path absolute and resolves links; it fails when the place does not exist.
        if (!::realpath(named, buffer)) return std::nullopt;
        path = buffer;
    } else {
        return std::nullopt;
    }
    if (!IsDirectory(path)) return std::nullopt;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // 255 is the capacity of the text CurrentDirectory returns.
    if (path.size() > 255) return std::nullopt;
    return path;
}

char Lower(char c) {
    // Folds only ASCII letters, independent of the locale; other bytes have to match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The entry of `directory` named `name` ignoring case: the exact name when it exists, else the
// first match in byte order, else nothing.
std::optional<std::string> FindEntry(const std::string& directory, std::string_view name) {
    // The directory is either empty or already ends in a slash, so the name can simply be
    // appended.
    const std::string exact = directory + std::string(name);
    struct stat st;
    // lstat does not follow links, so a link with a missing target still counts as an existing
    // entry.
    if (::lstat(exact.c_str(), &st) == 0) return std::string(name);
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        // Taking the smallest match makes the result independent of the order readdir delivers:
        // for "data.dat", "DATA.DAT" wins over "Data.dat".
        if (SameIgnoringCase(candidate, name) && (!best || candidate < *best))
            best = std::string(candidate);
    }
    ::closedir(dir);
    return best;
}

// Resolves one component at a time, each inside the directory found so far: "saves/route.dat"
// becomes "SAVES/Route.dat" if the disk holds those names. A path that does not exist yet is still
// returned, so it can be used to create a file.
std::string ResolvePathString(std::string_view path) {
    std::string resolved;
    std::size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    // The equal case handles a path ending in a slash: its last component is empty and the slash
    // is kept.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(start, end - start);
        const bool last = end == path.size();
        if (component.empty() || component == "." || component == "..") {
            // Empty parts, "." and ".." are copied without a lookup, so the path keeps its form
            // and is not shortened.
            resolved += component;
        } else if (std::optional<std::string> found = FindEntry(resolved, component)) {
            resolved += *found;
        } else {
            // Nothing matches: the rest of the path is new, as given.
            resolved += path.substr(start);
            break;
        }
        if (last) break;
        resolved += '/';
        start = end + 1;
    }
    return resolved;
}

}  // namespace

Text<255> CurrentDirectory(int drive) {
    // A drive that is not ready gives an empty text, the caller's only sign of it.
    const std::optional<std::string> path = DrivePath(drive);
    return path ? Text<255>(*path) : Text<255>();
}

std::int64_t DiskFree(int drive) {
    const std::optional<std::string> path = DrivePath(drive);
    struct statvfs fs;
    // -1 stands for a drive that is not ready, so it can be told apart from a full disk with 0.
    if (!path || ::statvfs(path->c_str(), &fs) != 0) return -1;
    // Counts the blocks open to ordinary users, and widens both factors before multiplying so that
    // large disks do not overflow.
    return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

std::string ResolvePath(std::string_view path) {
    return ResolvePathString(path);
}

// Opens an existing file and creates none. The members are set only after all checks, so after a
// failure the object is closed.
bool RecordFile::Open(std::string_view path, int size) {
    Close();
    if (size < 1) return false;
    const std::string resolved = ResolvePathString(path);
    std::FILE* f = std::fopen(resolved.c_str(), "r+b");
    // A file that may only be read still opens; writing it then fails.
    if (!f && (errno == EACCES || errno == EROFS)) f = std::fopen(resolved.c_str(), "rb");
    if (!f) return false;
    struct stat st;
    // Seeking and counting records need a regular file, so devices and pipes are refused.
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return false;
    }
    file = f;
    recordSize = size;
    writing = false;
    return true;
}

// Empties a file that already exists under this name, in whatever case it is found.
bool RecordFile::Create(std::string_view path, int size) {
    Close();
    if (size < 1) return false;
    const std::string resolved = ResolvePathString(path);
    if (IsDirectory(resolved)) return false;
    file = std::fopen(resolved.c_str(), "w+b");
    recordSize = size;
    writing = false;
    return file != nullptr;
}

// On a stream open for both, C requires a positioning call between reading and writing. Read and
// Write both come through here, and a seek to the current place is made only when the direction
// changes.
bool RecordFile::Prepare(bool toWrite) {
    if (!file) return false;
    if (toWrite != writing) {
        if (std::fseek(file, 0, SEEK_CUR) != 0) return false;
        writing = toWrite;
    }
    return true;
}

bool RecordFile::Read(void* record) {
    // Asks for one whole record, so a cut-off record at the end of the file counts as a failure.
    return Prepare(false) && std::fread(record, static_cast<std::size_t>(recordSize), 1, file) == 1;
}

bool RecordFile::Write(const void* record) {
    return Prepare(true) && std::fwrite(record, static_cast<std::size_t>(recordSize), 1, file) == 1;
}

bool RecordFile::Seek(std::int64_t recordIndex) {
    if (!file || recordIndex < 0) return false;
    // The positioning below also permits a change of direction, so the state can start again as
    // reading; a following Write merely seeks once more on the spot.
    writing = false;
    // Records count from 0: index 3 with 128 bytes each starts at byte 384.
    return ::fseeko(file, static_cast<off_t>(recordIndex * recordSize), SEEK_SET) == 0;
}

std::int64_t RecordFile::RecordCount() const {
    if (!file) return 0;
    // Records still in the buffer are not in the size fstat reports, so they are written out
    // first.
    std::fflush(file);
    struct stat st;
    if (::fstat(::fileno(file), &st) != 0) return 0;
    // An incomplete last record is not counted: 1000 bytes at 128 each give 7.
    return static_cast<std::int64_t>(st.st_size) / recordSize;
}

bool RecordFile::Close() {
    if (!file) return false;
    // Buffered data may be written only now, so a full disk can show up here first. The stream is
    // gone even after a failure, hence the pointer is cleared either way.
    const bool ok = std::fclose(file) == 0;
    file = nullptr;
    return ok;
}

bool RemoveFile(std::string_view path) {
    const std::string resolved = ResolvePathString(path);
    struct stat st;
    if (::lstat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(resolved.c_str()) == 0;
}

std::optional<std::size_t> ReplaceFiles(std::span<const FileReplacement> replacements) {
    struct Done {
        std::string temporary, target, kept;  // kept: empty when there was no old file
    };
    std::vector<Done> done;
    // Takes back what is done, last first: each new file returns to its temporary name and the
    // old one to its own name.
    const auto undo = [&] {
        for (auto step = done.rbegin(); step != done.rend(); ++step) {
            ::rename(step->target.c_str(), step->temporary.c_str());
            if (!step->kept.empty()) ::rename(step->kept.c_str(), step->target.c_str());
        }
    };
    for (std::size_t k = 0; k < replacements.size(); ++k) {
        Done step{ResolvePathString(replacements[k].temporary),
                  ResolvePathString(replacements[k].target),
                  {}};
        struct stat st;
        bool failed = false;
        if (::lstat(step.target.c_str(), &st) == 0) {
            step.kept = ResolvePathString(step.target + ".ALT");
            failed = !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) ||
                     ::rename(step.target.c_str(), step.kept.c_str()) != 0;
            if (failed) step.kept.clear();
        } else if (errno != ENOENT) {
            failed = true;
        }
        if (!failed && ::rename(step.temporary.c_str(), step.target.c_str()) != 0) {
            if (!step.kept.empty()) ::rename(step.kept.c_str(), step.target.c_str());
            failed = true;
        }
        if (failed) {
            undo();
            return k;
        }
        done.push_back(std::move(step));
    }
    for (const Done& step : done)
        if (!step.kept.empty()) ::unlink(step.kept.c_str());
    return std::nullopt;
}

std::ptrdiff_t WriteToPrinterFile(std::string_view bytes) {
    const char* named = std::getenv("KOLUMAR_PRINTER");
    const std::string path = named && *named ? std::string(named) : ResolvePathString("LPT1.PRN");
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    // A FIFO that nobody reads yet takes nothing for now.
    if (fd < 0) return errno == ENXIO ? 0 : -1;
    // A reader that goes away in the middle of a write makes it fail with EPIPE; the signal
    // that comes with it is held back and taken, so it cannot end the program.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    std::size_t done = 0;
    bool failed = false;
    bool brokenPipe = false;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Busy (a full pipe or device) ends this attempt; any other error fails it.
        failed = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
        brokenPipe = n < 0 && errno == EPIPE;
        break;
    }
    if (brokenPipe) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (::close(fd) != 0 || failed) return -1;
    return static_cast<std::ptrdiff_t>(done);
}

std::string DirectoryPrefix(std::string_view directory) {
    std::string prefix(directory);
    if (!directory.empty() && directory.back() != '/') prefix += '/';
    return prefix;
}
