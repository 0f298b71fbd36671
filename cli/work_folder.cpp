#include "cli/work_folder.h"

#include "platform/core/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace cli {

platform::Expected<WorkFolder> WorkFolder::create() {
    const std::string base = platform::files::userTempFolder();
    auto made = platform::files::makeUniqueFolder(base + "morvane-cli-");
    if (!made)
        return platform::makeError(base + ": cannot make a work folder: " + std::strerror(errno));
    return WorkFolder(std::move(*made));
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

WorkFolder::~WorkFolder() {
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace cli
