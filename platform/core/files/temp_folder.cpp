#include "platform/core/files/temp_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>
#include <utility>

namespace platform::files {

Expected<TempFolder> TempFolder::create(const std::string& prefix, Cleanup cleanup) {
    std::string pattern = prefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        const int cause = errno;
        Error error = makeError(prefix + "XXXXXX: cannot make a folder: " + std::strerror(cause));
        errno = cause;
        return error;
    }
    return TempFolder(pattern + "/", cleanup);
}

TempFolder::TempFolder(TempFolder&& other) noexcept
    : path_(std::exchange(other.path_, std::string())), cleanup_(other.cleanup_) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        cleanUp();
        path_ = std::exchange(other.path_, std::string());
        cleanup_ = other.cleanup_;
    }
    return *this;
}

TempFolder::~TempFolder() {
    cleanUp();
}

void TempFolder::cleanUp() noexcept {
    if (path_.empty())
        return;
    if (cleanup_ == Cleanup::Everything)
        removeFolderTree(path_);
    else
        ::rmdir(path_.c_str()); // fails, as wanted, when something is left in it
    path_.clear();
}

void removeFolderTree(const std::string& folder) noexcept {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Without its trailing "/", so that a link of that name is not followed.
    std::string name = folder;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const fs::path root(name);
    const fs::file_status status = fs::symlink_status(root, ignored);
    if (fs::is_directory(status)) {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        // Each folder is opened only after it got its permissions back.
        for (auto it = fs::recursive_directory_iterator(root, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored))
            if (!it->is_symlink(ignored) && it->is_directory(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, ignored);
}

} // namespace platform::files
