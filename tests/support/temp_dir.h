#pragma once
// Private scratch folders for tests, removed with everything in them when
// the test is done (read-only folders included; links are removed, never
// followed).

#include "platform/core/files/temp_folder.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace test_support {

// A new folder "<prefix>-XXXXXX" in the temporary folder. Throws
// std::runtime_error when none can be made.
inline platform::files::TempFolder newTempFolder(const std::string& prefix) {
    auto made = platform::files::TempFolder::create(
        (std::filesystem::temp_directory_path() / (prefix + "-")).string());
    if (!made)
        throw std::runtime_error(made.error().message);
    return std::move(*made);
}

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "morvane-test");

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& name) const { return root_ / name; }
    // The folder as the program names folders: with a trailing "/".
    const std::string& folder() const { return folder_.path(); }

private:
    platform::files::TempFolder folder_;
    std::filesystem::path root_;
};

} // namespace test_support
