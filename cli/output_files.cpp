#include "cli/output_files.h"

#include "platform/core/files.h"

#include <filesystem>
#include <system_error>

namespace cli {

namespace fs = std::filesystem;
using platform::Expected;
using platform::makeError;

Expected<void> checkOutputAllowed(const std::string& path, Overwrite overwrite) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        return makeError("is a directory");
    // A dangling link counts as taken: writing would create its target.
    const bool taken = fs::exists(status) || fs::is_symlink(fs::symlink_status(path, error));
    if (taken && overwrite == Overwrite::Refuse)
        return makeError("already exists (use --force to replace it)");
    return {};
}

Expected<void> writeOutput(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    std::string target = path;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path resolved = fs::weakly_canonical(path, error);
        if (error)
            return makeError("cannot follow the link: " + error.message());
        target = resolved.string();
    }
    auto written = platform::files::writeFileAtomically(target, bytes);
    if (!written && target != path)
        return makeError(written.error().message);
    return written;
}

int writeLastOutput(const Console& console, const std::string& path,
                    std::span<const std::uint8_t> bytes) {
    if (auto written = writeOutput(path, bytes); !written)
        return console.report(fileFailure(path, written.error()));
    return kExitSuccess;
}

Expected<void> ensureFolder(const std::string& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error))
        return {};
    if (fs::exists(fs::symlink_status(folder, error)))
        return makeError("is not a folder");
    fs::create_directories(folder, error);
    if (error)
        return makeError("cannot make the folder: " + error.message());
    return {};
}

} // namespace cli
