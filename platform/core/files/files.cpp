#include "platform/core/files/files.h"

#include "platform/core/files/gather_write.h"
#include "platform/core/files/regular_file.h"
#include "platform/core/files/unique_fd.h"
#include "platform/core/files/write_all.h"

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <memory>
#include <optional>
#include <random>
#include <stdio.h> // renameat2
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

constexpr std::size_t kRandomLength = 10;

std::string randomSuffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        suffix += digits[generator() % 36];
    return suffix;
}

} // namespace

namespace {

// What to do with a file larger than the bytes asked for.
enum class Overlong { Refuse, ReadStart };

Expected<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t maxBytes,
                                                    Overlong overlongPolicy) {
    MORVANE_TRY(const RegularFile file, openRegularFile(path));
    const bool overlong = file.size > maxBytes;
    if (overlong && overlongPolicy == Overlong::Refuse)
        return Error{path + ": file too large"};
    std::vector<std::uint8_t> bytes(overlong ? maxBytes : static_cast<std::size_t>(file.size));
    MORVANE_TRY(const std::size_t done, readInto(file, bytes, path));
    bytes.resize(done);
    return bytes;
}

} // namespace

Expected<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes) {
    return readRegularFile(path, maxBytes, Overlong::Refuse);
}

Expected<std::vector<std::uint8_t>> readFileStart(const std::string& path, std::size_t maxBytes) {
    return readRegularFile(path, maxBytes, Overlong::ReadStart);
}

Expected<void> writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::span<const std::uint8_t> pieces[] = {bytes};
    return writeFilePieces(path, pieces);
}

namespace {

// How a finished temporary file takes the target's name.
enum class Placement {
    Replace,  // rename over whatever holds the name
    Exclusive // only when nothing holds it; an existing target is never touched
};

// Moves temporary to path without ever replacing an entry of that name:
// renameat2 with RENAME_NOREPLACE, or, where the file system lacks it, a
// hard link (which fails when the name is taken) and the temporary's
// removal. Gives false with errno EEXIST when the name is taken.
bool renameWithoutReplacing(const std::string& temporary, const std::string& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    if (::link(temporary.c_str(), path.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

// Whether the new file and its folder entry reach the disk before the call
// returns.
enum class Durability { Synced, Unsynced };

std::string temporaryNameWithin(const std::string& path, std::size_t limit);
std::size_t nameLimitOf(const std::string& folder);

// Writes the pieces to a new file in path's folder and gives it path's name
// as placement says. mode is the new file's permissions; without one it is
// made with 0666 less the umask, as the system applies it. An Exclusive
// placement gives false when the name is taken.
Expected<bool> placeNewFile(const std::string& path,
                            std::span<const std::span<const std::uint8_t>> pieces,
                            std::optional<mode_t> mode, Placement placement,
                            Durability durability, TemporaryFileWatch* watch) {
    const std::string folder = extractFilePath(path);
    // The whole name first: only a name the folder finds too long costs a
    // look at the folder's limit.
    std::string temporary = temporaryNameWithin(path, SIZE_MAX);
    UniqueFd fd;
    for (int attempt = 0;; ++attempt) {
        // The watch hears of the name before the file exists, so that no
        // moment passes in which the file is there and nobody knows of it.
        if (watch)
            watch->creating(temporary);
        fd = UniqueFd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             mode ? 0600 : 0666));
        if (fd.valid() || errno != ENAMETOOLONG || attempt == 1)
            break;
        if (watch)
            watch->finished(temporary);
        temporary = temporaryNameWithin(path, nameLimitOf(folder));
    }
    struct TellWatchWhenDone {
        TemporaryFileWatch* watch;
        const std::string& temporary;
        ~TellWatchWhenDone() {
            if (watch)
                watch->finished(temporary);
        }
    } tell{watch, temporary};

    if (!fd.valid())
        return systemError(path, "cannot create a temporary file in its folder");

    // Whatever happens below, the half-written new file must not stay behind.
    struct RemoveUnlessPlaced {
        const std::string& path;
        bool placed = false;
        ~RemoveUnlessPlaced() {
            if (!placed)
                ::unlink(path.c_str());
        }
    } cleanup{temporary};

    MORVANE_TRY_VOID(writeAll(fd.get(), pieces, path));
    if (mode)
        ::fchmod(fd.get(), *mode);
    if (durability == Durability::Synced && ::fsync(fd.get()) != 0)
        return systemError(path, "cannot write");
    if (!fd.close())
        return systemError(path, "cannot write");
    if (placement == Placement::Exclusive) {
        if (!renameWithoutReplacing(temporary, path)) {
            if (errno == EEXIST)
                return false;
            return systemError(path, "cannot create");
        }
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return systemError(path, "cannot replace");
    }
    cleanup.placed = true;

    // Make the rename itself durable.
    if (durability == Durability::Synced) {
        UniqueFd directory(
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (directory.valid())
            ::fsync(directory.get());
    }
    return true;
}

Expected<void> placeNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                            mode_t mode, Placement placement, TemporaryFileWatch* watch = nullptr) {
    const std::span<const std::uint8_t> pieces[] = {bytes};
    MORVANE_TRY(const bool placed,
                placeNewFile(path, pieces, mode, placement, Durability::Synced, watch));
    if (!placed)
        return Error{path + ": file already exists", EEXIST};
    return {};
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

Expected<void> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                   TemporaryFileWatch* watch) {
    mode_t mode = newFileMode();
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        // A read-only file stays as it is, as on the program's original
        // platform: renaming over it would replace it all the same.
        if ((old.st_mode & S_IWUSR) == 0)
            return Error{path + ": the file is read-only"};
        mode = old.st_mode & 07777;
    }
    return placeNewFile(path, bytes, mode, Placement::Replace, watch);
}

Expected<bool> placeNewFilePieces(const std::string& path,
                                  std::span<const std::span<const std::uint8_t>> pieces,
                                  TemporaryFileWatch* watch) {
    return placeNewFile(path, pieces, std::nullopt, Placement::Exclusive, Durability::Unsynced,
                        watch);
}

namespace {

constexpr const char* kTemporaryEnd = ".tmp";

// The longest name the folder allows; 255 where it does not say.
std::size_t nameLimitOf(const std::string& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{255};
}

} // namespace

std::string temporaryNameFor(const std::string& path) {
    return temporaryNameWithin(path, nameLimitOf(extractFilePath(path)));
}

namespace {

// The temporary name for path, no longer than limit.
std::string temporaryNameWithin(const std::string& path, std::size_t limit) {
    const std::string folder = extractFilePath(path);
    const std::string name = extractFileName(path);
    // "." name "." random ".tmp"
    const std::size_t added = 2 + kRandomLength + std::strlen(kTemporaryEnd);
    std::size_t kept = std::min(name.size(), limit > added ? limit - added : 0);
    // Not in the middle of a UTF-8 character.
    while (kept > 0 && kept < name.size() &&
           (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    return (folder.empty() ? std::string("./") : folder) + "." + name.substr(0, kept) + "." +
           randomSuffix() + kTemporaryEnd;
}

} // namespace

bool isTemporaryName(const std::string& fileName) {
    const std::size_t end = std::strlen(kTemporaryEnd);
    if (fileName.size() < 2 + kRandomLength + end || fileName.front() != '.' ||
        !fileName.ends_with(kTemporaryEnd))
        return false;
    const std::size_t dot = fileName.size() - end - kRandomLength - 1;
    if (fileName[dot] != '.')
        return false;
    for (std::size_t i = dot + 1; i < dot + 1 + kRandomLength; ++i) {
        const char c = fileName[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

Expected<void> copyFile(const std::string& source, const std::string& target, bool failIfExists) {
    // The early test only spares reading the source; the exclusive placement
    // is what keeps a target that appears meanwhile.
    if (failIfExists && ::access(target.c_str(), F_OK) == 0)
        return Error{target + ": file already exists"};
    MORVANE_TRY(auto bytes, readFile(source));
    if (failIfExists)
        return placeNewFile(target, bytes, newFileMode(), Placement::Exclusive);
    return writeFileAtomically(target, bytes);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool directoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool deleteFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
        return false;
    // A read-only file is kept, whoever runs the program (root included).
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        return false;
    return ::unlink(path.c_str()) == 0;
}

int fileGetAttr(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    return (info.st_mode & S_IWUSR) ? 0 : faReadOnly;
}

bool fileSetAttr(const std::string& path, int attributes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    mode_t mode = info.st_mode & 07777;
    if (attributes & faReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return ::chmod(path.c_str(), mode) == 0;
}

std::vector<std::string> findFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.empty() ? "." : folder.c_str()),
                                                  &::closedir);
    if (!directory)
        return names;
    const bool everything = pattern == "*.*" || pattern == "*";
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string name = entry->d_name;
        if (everything || ::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0)
            names.push_back(name);
    }
    return names;
}

std::string extractFileName(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string extractFilePath(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

std::string extractFileExt(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return fileName.substr(dot);
}

std::string changeFileExt(const std::string& fileName, const std::string& extension) {
    const std::string current = extractFileExt(fileName);
    return fileName.substr(0, fileName.size() - current.size()) + extension;
}

std::string lowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string userTempFolder() {
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value && *value && directoryExists(value)) {
            std::string folder = value;
            if (folder.back() != '/')
                folder += '/';
            return folder;
        }
    }
    return "/tmp/";
}

} // namespace platform::files
