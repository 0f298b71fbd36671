/*
 * Runs a small Windows program under wine and turns its report into drawings the tests can
 * compare. hasWindowsReader makes the wine prefix once, under a file lock shared between
 * processes, and remembers the answer. readWithWindows sends the program two Windows paths, reads
 * its lines of index and word, and loads the PPM files it left in the folder. It does not check
 * for the programs or the prefix itself, so hasWindowsReader must have returned true first.
 */
#include "tests/cli/tool/windows_reader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace clitest {

namespace fs = std::filesystem;

namespace {

const fs::path kPrefix = MORVANE_WINE_PREFIX;

// Wine without a display (its null driver), quiet, and with neither Mono
// nor Gecko to offer, in the build's prefix.
std::string wine(const std::string& arguments) {
    // The arguments go into the command as they are, so callers quote each one. Error output is
    // dropped, which leaves them standard output and the exit status.
    return "env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=" + shellQuoted(kPrefix) +
           " WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= " + shellQuoted(MORVANE_WINE64) + " " +
           arguments + " 2>/dev/null";
}

// The same path as a Windows program names it (wine's drive Z: is /).
std::string windowsPath(const fs::path& path) {
    // The path must be absolute before the drive is put in front: /tmp/a.ico becomes Z:\tmp\a.ico.
    std::string text = "Z:" + fs::absolute(path).string();
    for (char& c : text)
        if (c == '/')
            c = '\\';
    return text;
}

// An exclusive lock on a file, held while the object lives.
class FileLock {
public:
    // O_CLOEXEC matters because a flock belongs to the open file: a wine process that inherited
    // the descriptor would keep the lock after this object closed its own.
    explicit FileLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        // Waits until another holder lets go. A failed lock ends as -1, like a failed open, so
        // held() covers both.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // A copy would close the same descriptor a second time.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

bool prefixReady() {
    const fs::path ready = kPrefix / "morvane-ready";
    // Beside the prefix and not in it, so the lock can be taken before the prefix exists.
    const fs::path lockFile = kPrefix.string() + ".lock";
    std::error_code error;
    // The error is not looked at: without the folder the lock file cannot be opened, and held()
    // reports that.
    fs::create_directories(lockFile.parent_path(), error);
    const FileLock lock(lockFile);
    if (!lock.held())
        return false;
    // Looked for only under the lock, so a process that waited finds the marker of the one before
    // it and skips wineboot.
    if (fs::exists(ready))
        return true;
    if (!test_support::run(wine("wineboot -i >/dev/null")))
        return false;
    // Written only after wineboot succeeded, so a setup that broke off is tried again by the next
    // process.
    std::ofstream(ready) << "made by wineboot\n";
    return fs::exists(ready);
}

// A binary PPM (P6, 255) as opaque RGBA.
std::optional<Pixels> readPpm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    // The size limit is tested before the buffer is made and keeps it to 4096 * 4096 * 3 bytes.
    if (!(in >> magic >> width >> height >> maximum) || magic != "P6" || maximum != 255 || width <= 0 ||
        height <= 0 || width > 4096 || height > 4096)
        return std::nullopt;
    // Just one whitespace byte ends the header. Skipping more could swallow pixel bytes that look
    // like whitespace.
    in.get();
    std::vector<char> rgb(static_cast<std::size_t>(width) * height * 3);
    if (!in.read(rgb.data(), static_cast<std::streamsize>(rgb.size())))
        return std::nullopt;
    Pixels picture{.mode = "RGB", .width = width, .height = height, .rgba = {}};
    for (std::size_t p = 0; p < rgb.size(); p += 3)
        picture.rgba.insert(picture.rgba.end(), {std::uint8_t(rgb[p]), std::uint8_t(rgb[p + 1]),
                                                 std::uint8_t(rgb[p + 2]), 255});
    return picture;
}

} // namespace

bool hasWindowsReader() {
    // Worked out once per process, a failure included. The prefix is made only if both programs
    // exist.
    static const bool present =
        fs::exists(MORVANE_WINDOWS_ICON_READER) && fs::exists(MORVANE_WINE64) && prefixReady();
    return present;
}

std::map<int, std::optional<Drawings>> readWithWindows(const fs::path& file, const fs::path& folder) {
    fs::create_directories(folder);
    std::map<int, std::optional<Drawings>> seen;
    // A command that gives no output value leaves the map empty, which differs from an image
    // marked nullopt.
    const auto output = shellOutput(wine(shellQuoted(MORVANE_WINDOWS_ICON_READER) + " " +
                                         shellQuoted(windowsPath(file)) + " " +
                                         shellQuoted(windowsPath(folder))));
    if (!output)
        return seen;
    std::istringstream lines(*output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int index = 0;
        std::string what;
        if (!(words >> index >> what))
            continue;
        // For example, the line "3 failed" stores nullopt under index 3.
        if (what == "failed") {
            seen[index] = std::nullopt;
            continue;
        }
        Drawings drawings;
        for (const std::uint32_t rgb : {0x000000u, 0xFFFFFFu}) {
            if (what == "other")
                break;
            char name[32];
            // Index 2 over white is read from 2-ffffff.ppm, the name under which the reader
            // program has to save it.
            std::snprintf(name, sizeof name, "%d-%06x.ppm", index, rgb);
            if (auto drawn = readPpm(folder / name))
                drawings[rgb] = std::move(*drawn);
        }
        // A single missing or unreadable drawing makes the whole image count as not loaded. Only
        // "other" may store an empty map.
        if (what == "other" || drawings.size() == 2)
            seen[index] = std::move(drawings);
        else
            seen[index] = std::nullopt;
    }
    return seen;
}

} // namespace clitest
