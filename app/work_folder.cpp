#include "app/work_folder.h"

#include "platform/core/files/files.h"
#include "platform/core/files/unique_fd.h"

#include <fcntl.h>
#include <sys/file.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace app {

namespace {

constexpr mode_t kPrivateMode = 0700;

// Opens path as a directory without following a final link, checks that the
// effective user owns it, takes the exclusive lock that says this copy of
// the program uses it and narrows its mode to owner-only. An invalid handle
// when any of that fails.
platform::UniqueFd claimPrivateFolder(const std::string& path) {
    platform::UniqueFd folder(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid())
        return {};
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    // Held by another copy of the program: its files are not ours to touch.
    if (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0)
        return {};
    if ((info.st_mode & 07777) != kPrivateMode && ::fchmod(folder.get(), kPrivateMode) != 0)
        return {};
    return folder;
}

constexpr const char* kFreshPrefix = "ic_temp-";

// True when the folder opened as handle is still the one named path: a run
// sweeping at the same moment may take a fresh folder made but not yet
// locked for a stale one and remove it.
bool stillNamed(const platform::UniqueFd& handle, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(handle.get(), &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A fresh folder of this run, locked for as long as the run lasts, so that
// a later run can tell a folder still in use from one a run that is gone
// left behind.
std::pair<platform::files::TempFolder, platform::UniqueFd>
makeFreshFolder(const std::string& tempFolder, const platform::Translator& words) {
    for (const std::string& root : {tempFolder, std::string("/tmp/")})
        for (int attempt = 0; attempt < 4; ++attempt) {
            auto made = platform::files::TempFolder::create(
                root + kFreshPrefix, platform::files::TempFolder::Cleanup::WhenEmpty);
            if (!made)
                break;
            std::string path = made->path();
            path.pop_back();
            platform::UniqueFd lock(
                ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!lock.valid() || ::flock(lock.get(), LOCK_EX) != 0)
                break;
            if (stillNamed(lock, path))
                return {std::move(*made), std::move(lock)};
        }
    //: followed by the folder's path
    throw std::runtime_error(words.translate("WorkingFolder", "无法创建临时文件夹 ") + tempFolder +
                             "ic_temp");
}

} // namespace

void removeStaleFreshFolders(const std::string& tempFolder) {
    for (const std::string& name : platform::files::findFiles(tempFolder, "ic_temp-*")) {
        const std::string path = tempFolder + name;
        if (!isPrivateFolder(path))
            continue;
        platform::UniqueFd folder(
            ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // A lock held means a run that still uses the folder.
        if (!folder.valid() || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0 ||
            !stillNamed(folder, path))
            continue;
        ClearWorkFolder(path + "/");
        ::rmdir(path.c_str());
    }
}

WorkingFolder WorkingFolder::prepare(const std::string& tempFolder,
                                     const platform::Translator& words) {
    const std::string fixed = tempFolder + "ic_temp";
    // Failure (it exists already, say) is decided by the check below.
    ::mkdir(fixed.c_str(), kPrivateMode);
    removeStaleFreshFolders(tempFolder);
    platform::UniqueFd lock = claimPrivateFolder(fixed);
    std::optional<platform::files::TempFolder> fresh;
    if (!lock.valid()) {
        auto [made, freshLock] = makeFreshFolder(tempFolder, words);
        fresh.emplace(std::move(made));
        lock = std::move(freshLock);
    }
    std::string path = fresh ? fresh->path() : fixed + "/";
    WorkingFolder folder(std::move(path), std::move(lock), std::move(fresh));
    ClearWorkFolder(folder.path());
    platform::files::deleteFile(folder.path() + "mvtemp.ico");
    return folder;
}

bool isPrivateFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

void ClearWorkFolder(const std::string& folder) {
    for (const std::string& name : platform::files::findFiles(folder, "*.*")) {
        const std::string path = folder + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        platform::files::deleteFile(path);
    }
}

} // namespace app
