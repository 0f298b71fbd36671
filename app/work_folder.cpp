#include "app/work_folder.h"

#include "platform/core/files.h"
#include "platform/core/unique_fd.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace app {

namespace {

constexpr mode_t kPrivateMode = 0700;

// Opens path as a directory without following a final link, checks that the
// effective user owns it and narrows its mode to owner-only.
bool claimPrivateFolder(const std::string& path) {
    const platform::UniqueFd folder(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid())
        return false;
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 07777) != kPrivateMode && ::fchmod(folder.get(), kPrivateMode) != 0)
        return false;
    return true;
}

std::string makeFreshFolder(const std::string& tempFolder) {
    for (const std::string& root : {tempFolder, std::string("/tmp/")})
        if (auto made = platform::files::makeUniqueFolder(root + "ic_temp-"))
            return std::move(*made);
    throw std::runtime_error("无法创建临时文件夹 " + tempFolder + "ic_temp");
}

} // namespace

WorkingFolder WorkingFolder::prepare(const std::string& tempFolder) {
    const std::string fixed = tempFolder + "ic_temp";
    // Failure (it exists already, say) is decided by the check below.
    ::mkdir(fixed.c_str(), kPrivateMode);
    WorkingFolder folder = claimPrivateFolder(fixed)
                               ? WorkingFolder(fixed + "/", false)
                               : WorkingFolder(makeFreshFolder(tempFolder), true);
    ClearWorkFolder(folder.path());
    platform::files::deleteFile(folder.path() + "mvtemp.ico");
    return folder;
}

WorkingFolder::WorkingFolder(WorkingFolder&& other) noexcept
    : path_(std::exchange(other.path_, std::string())), fresh_(std::exchange(other.fresh_, false)) {
}

WorkingFolder::~WorkingFolder() {
    if (fresh_ && !path_.empty())
        ::rmdir(path_.c_str()); // fails, as wanted, when something is left in it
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
