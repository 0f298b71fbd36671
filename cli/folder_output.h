#pragma once
// Many output files written straight into one folder, as extract makes
// them. A file whose name is free is made with one exclusive create, one
// write and one close: it replaces nothing, so there is nothing to lose and
// nothing to sync file by file; the folder is synced once at the end. The
// run's guard removes the file being written when the run is interrupted. A
// file that replaces another (--force) goes the safe way of writeOutput.
// write may be called from several threads at once, for different names.

#include "cli/output_files.h"
#include "platform/core/base/result.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>

namespace cli {

class FolderOutput {
public:
    // The names already taken in folder are read once; a folder that does
    // not exist yet is made.
    static platform::Expected<FolderOutput> open(const std::string& folder, Overwrite overwrite);

    // "<folder>/<name>"
    std::string pathOf(const std::string& name) const;

    // Fails when name may not be written: taken without --force, or a folder.
    platform::Expected<void> check(const std::string& name) const;

    platform::Expected<void> write(const std::string& name,
                                   std::span<const std::span<const std::uint8_t>> pieces);

    // Syncs the folder's entries once, when a file was made in it.
    void finish();

    FolderOutput(FolderOutput&& other) noexcept
        : folder_(std::move(other.folder_)), overwrite_(other.overwrite_),
          taken_(std::move(other.taken_)), created_(other.created_.load()) {}

private:
    FolderOutput(std::string folder, Overwrite overwrite, std::unordered_set<std::string> taken)
        : folder_(std::move(folder)), overwrite_(overwrite), taken_(std::move(taken)) {}

    std::string folder_;
    Overwrite overwrite_;
    std::unordered_set<std::string> taken_;
    std::atomic<bool> created_{false};
};

} // namespace cli
