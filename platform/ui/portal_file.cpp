#include "platform/ui/portal_file.h"

#include "platform/core/files/files.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::ui {

namespace {

// True when folder is inside (or is) outer; both are taken as they are on
// disk, links resolved, so neither ".." nor a link leads out of outer.
bool liesWithin(const std::filesystem::path& folder, const std::filesystem::path& outer) {
    std::error_code error;
    const std::filesystem::path inner = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    const std::filesystem::path base = std::filesystem::canonical(outer, error);
    if (error)
        return false;
    const auto [baseEnd, innerAt] =
        std::mismatch(base.begin(), base.end(), inner.begin(), inner.end());
    return baseEnd == base.end();
}

} // namespace

std::vector<std::filesystem::path> portalScratchFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* value = std::getenv("TMPDIR"); value != nullptr && *value != '\0')
        folders.emplace_back(value);
    folders.emplace_back("/tmp");
    return folders;
}

bool isPortalScratchFile(const std::filesystem::path& file,
                         std::span<const std::filesystem::path> scratchFolders) {
    struct stat info {};
    // The name itself, not what a link would lead to.
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    const std::filesystem::path folder = file.parent_path();
    return std::any_of(
        scratchFolders.begin(), scratchFolders.end(),
        [&](const std::filesystem::path& scratch) { return liesWithin(folder, scratch); });
}

Expected<std::vector<std::uint8_t>>
takePortalFile(const std::filesystem::path& file,
               std::span<const std::filesystem::path> scratchFolders) {
    auto bytes = files::readFile(file.string());
    if (bytes && isPortalScratchFile(file, scratchFolders)) {
        std::error_code ignored; // left behind at worst, as before
        std::filesystem::remove(file, ignored);
    }
    return bytes;
}

} // namespace platform::ui
