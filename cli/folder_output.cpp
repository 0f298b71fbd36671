/*
 * Writes many files into one folder whose entries are listed a single time, when the object is
 * opened. check and write both look a name up in that set: a name outside it is tried as a new
 * file, a name inside it has to pass the overwrite rules. The set does not change after open, so
 * the one thing that concurrent writes change in the object is the atomic created_. finish belongs
 * after the last write, because it syncs for the files made up to then.
 */
#include "cli/folder_output.h"

#include "cli/run_guard.h"
#include "platform/core/files/gather_write.h"
#include "platform/core/files/unique_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>


namespace cli {

using platform::Expected;
using platform::makeError;

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// One pass over the folder's entries, of any kind.
Expected<std::unordered_set<std::string>> entryNames(const std::string& folder) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        return makeError(folder + ": cannot read the folder: " + std::strerror(errno));
    std::unordered_set<std::string> names;
    // readdir also lists "." and "..", so those two count as taken names.
    while (const dirent* entry = ::readdir(dir.get()))
        names.emplace(entry->d_name);
    return names;
}

std::vector<std::uint8_t> joined(std::span<const std::span<const std::uint8_t>> pieces) {
    std::vector<std::uint8_t> bytes;
    for (const auto piece : pieces)
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

} // namespace

Expected<FolderOutput> FolderOutput::open(const std::string& folder, Overwrite overwrite) {
    // The folder has to exist before entryNames can list it; a new one gives an empty start.
    MORVANE_TRY_VOID(ensureFolder(folder));
    MORVANE_TRY(auto taken, entryNames(folder));
    return FolderOutput(folder, overwrite, std::move(taken));
}

std::string FolderOutput::pathOf(const std::string& name) const {
    // "out" and "a.png" give "out/a.png", "out/" gives the same, and "/" gives "/a.png" without a
    // doubled slash.
    if (folder_.empty() || folder_.ends_with("/"))
        return folder_ + name;
    return folder_ + "/" + name;
}

Expected<void> FolderOutput::check(const std::string& name) const {
    if (!taken_.contains(name))
        return {};
    return checkOutputAllowed(pathOf(name), overwrite_);
}

Expected<void> FolderOutput::write(const std::string& name,
                                   std::span<const std::span<const std::uint8_t>> pieces) {
    const std::string path = pathOf(name);
    if (!taken_.contains(name)) {
        MORVANE_TRY(const bool created,
                    platform::files::writeNewFilePieces(path, pieces, runWatch()));
        if (created) {
            created_ = true;
            return {};
        }
        // Someone made the name since the folder was read.
        MORVANE_TRY_VOID(checkOutputAllowed(path, overwrite_));
    }
    // writeOutput is handed one run of bytes, so the pieces are copied together on this road only.
    return writeOutput(path, joined(pieces));
}

void FolderOutput::finish() {
    if (!created_)
        return;
    const platform::UniqueFd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
    // A second finish with no new file in between returns at once.
    created_ = false;
}

} // namespace cli
