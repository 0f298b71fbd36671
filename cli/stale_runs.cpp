#include "cli/stale_runs.h"

#include "platform/core/files/files.h"
#include "platform/core/files/temp_folder.h"
#include "platform/core/files/unique_fd.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cli {

namespace files = platform::files;

namespace {

// A journal larger than this is not read: no run writes that many files.
constexpr std::size_t kMaxJournalBytes = std::size_t{64} << 20;

bool isWorkFolderName(const std::string& name) {
    const std::size_t prefix = std::strlen(kWorkFolderPrefix);
    return name.size() == prefix + 6 && name.starts_with(kWorkFolderPrefix);
}

// Removes the temporary files the journal names, where they are still
// there under a temporary file's name. Other entries are left alone.
void removeJournalled(const std::string& journal) {
    const auto bytes = files::readFile(journal, kMaxJournalBytes);
    if (!bytes)
        return;
    std::size_t start = 0;
    for (std::size_t end = 0; end < bytes->size(); ++end) {
        if ((*bytes)[end] != 0)
            continue;
        const std::string path(bytes->begin() + static_cast<std::ptrdiff_t>(start),
                               bytes->begin() + static_cast<std::ptrdiff_t>(end));
        start = end + 1;
        struct stat info {};
        if (path.starts_with("/") && files::isTemporaryName(files::extractFileName(path)) &&
            ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.c_str());
    }
}

// The folder when it is a run's that is gone: ours, a real folder (not a
// link), and free to lock. The lock is kept while the folder goes.
void removeIfStale(const std::string& folder) {
    const platform::UniqueFd fd(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid())
        return;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || opened.st_uid != ::geteuid())
        return;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return; // its run is still going
    // Still the folder that was locked, not one put in its place since.
    struct stat named {};
    if (::lstat(folder.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino)
        return;
    removeJournalled(folder + "/" + kJournalName);
    files::removeFolderTree(folder);
}

} // namespace

void removeStaleRuns(const std::string& temporaryFolder) {
    std::vector<std::string> candidates;
    {
        std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(temporaryFolder.c_str()),
                                                      &::closedir);
        if (!directory)
            return;
        while (const dirent* entry = ::readdir(directory.get()))
            if (isWorkFolderName(entry->d_name))
                candidates.emplace_back(entry->d_name);
    }
    for (const std::string& name : candidates)
        removeIfStale(temporaryFolder + name);
}

} // namespace cli
