#include "cli/work_folder.h"

#include "platform/core/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace cli {

platform::Expected<WorkFolder> WorkFolder::create() {
    const std::string base = platform::files::userTempFolder();
    std::string pattern = base + "morvane-cli-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        return platform::makeError(base + ": cannot make a work folder: " + std::strerror(errno));
    return WorkFolder(std::string(name.data()) + "/");
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

WorkFolder::~WorkFolder() {
    if (path_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace cli
