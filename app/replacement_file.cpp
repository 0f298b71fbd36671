/*
 * Builds a new file in a temporary folder beside the target and swaps it in with a rename. The
 * caller gets the object from beside(), writes to path(), closes the file and then calls commit().
 * The folder belongs to the object, so its removal follows the object's lifetime.
 */
#include "app/replacement_file.h"

#include "platform/core/files/files.h"
#include "platform/core/files/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace files = platform::files;

namespace {

platform::Error systemError(const std::string& what, const std::string& path) {
    return platform::makeError(what + " " + path + ": " + std::strerror(errno));
}

} // namespace

platform::Expected<ReplacementFile> ReplacementFile::beside(const std::string& target) {
    const std::string folder = files::extractFilePath(target);
    // For icons/a.ico the folder's name begins with icons/.a.ico.new-, and a target without a
    // folder gets ./ in front. Staying beside the target matters because rename() does not work
    // across file systems.
    auto made = files::TempFolder::create((folder.empty() ? std::string("./") : folder) + "." +
                                          files::extractFileName(target) + ".new-");
    if (!made)
        return systemError("cannot make a folder beside", target);
    std::string path = made->path() + files::extractFileName(target);
    return ReplacementFile(target, std::move(*made), std::move(path));
}

ReplacementFile::ReplacementFile(std::string target, files::TempFolder folder, std::string path)
    : target_(std::move(target)), folder_(std::move(folder)), path_(std::move(path)) {}

platform::Expected<void> ReplacementFile::commit() {
    struct stat old {};
    // When there is no target yet, this step is skipped and the rename simply creates it.
    if (::stat(target_.c_str(), &old) == 0) {
        // A read-only target stays as it is, as a plain write would leave it.
        if ((old.st_mode & S_IWUSR) == 0)
            return platform::Error{target_ + ": the file is read-only"};
        ::chmod(path_.c_str(), old.st_mode & 07777);
    }
    {
        // The data is flushed before the rename, so that a crash cannot leave the target's name on
        // unwritten contents. If nothing was written to path_, the open fails and the target
        // stays.
        platform::UniqueFd written(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
        if (!written.valid() || ::fsync(written.get()) != 0)
            return systemError("cannot write", path_);
    }
    if (::rename(path_.c_str(), target_.c_str()) != 0)
        return systemError("cannot replace", target_);
    const std::string folder = files::extractFilePath(target_);
    platform::UniqueFd directory(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The rename has already taken effect, so flushing the folder entry is an extra whose failure
    // is not reported.
    if (directory.valid())
        ::fsync(directory.get());
    return {};
}

} // namespace app
