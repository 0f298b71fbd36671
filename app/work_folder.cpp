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

platform::files::TempFolder makeFreshFolder(const std::string& tempFolder,
                                            const platform::Translator& words) {
    for (const std::string& root : {tempFolder, std::string("/tmp/")})
        if (auto made = platform::files::TempFolder::create(
                root + "ic_temp-", platform::files::TempFolder::Cleanup::WhenEmpty))
            return std::move(*made);
    //: followed by the folder's path
    throw std::runtime_error(words.translate("WorkingFolder", "无法创建临时文件夹 ") + tempFolder +
                             "ic_temp");
}

} // namespace

WorkingFolder WorkingFolder::prepare(const std::string& tempFolder,
                                     const platform::Translator& words) {
    const std::string fixed = tempFolder + "ic_temp";
    // Failure (it exists already, say) is decided by the check below.
    ::mkdir(fixed.c_str(), kPrivateMode);
    platform::UniqueFd lock = claimPrivateFolder(fixed);
    std::optional<platform::files::TempFolder> fresh;
    if (!lock.valid())
        fresh = makeFreshFolder(tempFolder, words);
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
