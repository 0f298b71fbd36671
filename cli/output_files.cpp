/*
 * Decides whether an output name may be used, then puts finished bytes there as a new file, a
 * replacement or a stream to standard output. The check functions write nothing and hand an error
 * back, while writeLastOutput reports its own and returns an exit status. writeOutput knows
 * nothing of Overwrite and will replace an existing file, so checkOutputAllowed has to come before
 * it. Nor does it treat "-" specially; writeLastOutput takes that name out first.
 */
#include "cli/output_files.h"

#include "cli/run_guard.h"
#include "platform/core/files/files.h"
#include "platform/core/files/gather_write.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace cli {

namespace fs = std::filesystem;
using platform::Expected;
using platform::makeError;

Expected<void> checkOutputAllowed(const std::string& path, Overwrite overwrite) {
    if (path == kStandardOutput)
        return {};
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A folder is refused even with Overwrite::Allow, since --force only covers replacing a file.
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
    // A free name is made straight under itself (one exclusive create, one
    // write, one close; the run's guard removes it if the run is cut short):
    // it replaces nothing, so it needs no temporary file and no journal.
    if (!fs::exists(fs::symlink_status(path, error))) {
        // The writer takes a list of pieces, so the whole output is passed as a list of one; the
        // inner span is a named local because the outer one points at it.
        const std::span<const std::uint8_t> whole = bytes;
        auto made = platform::files::writeNewFilePieces(path, std::span(&whole, 1), runWatch());
        if (!made)
            return made.error();
        // A false value, as opposed to an error, means the name was taken between the check above
        // and the exclusive create.
        if (!*made)
            return makeError("was made by another program meanwhile: left as it is");
        return {};
    }
    std::string target = path;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        // The rename must land on the link's target, or it would replace the link itself. The weak
        // form also resolves a dangling link, whose target does not exist yet.
        const fs::path resolved = fs::weakly_canonical(path, error);
        if (error)
            return makeError("cannot follow the link: " + error.message());
        target = resolved.string();
    }
    auto written = platform::files::writeFileAtomically(target, bytes, runWatch());
    if (!written && target != path)
        return makeError(written.error().message);
    return written;
}

int writeLastOutput(const Console& console, const std::string& path,
                    std::span<const std::uint8_t> bytes) {
    if (path == kStandardOutput) {
        console.out.write(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes can fail as late as the flush, so the stream is tested only after it.
        console.out.flush();
        if (!console.out)
            return console.report(Failure{"", "cannot write to standard output"});
        return kExitSuccess;
    }
    if (auto written = writeOutput(path, bytes); !written)
        return console.report(fileFailure(path, written.error()));
    return kExitSuccess;
}

Expected<void> checkOutputExtension(const std::string& path, const std::string& extension) {
    if (path == kStandardOutput)
        return {};
    // Only the last extension counts, dot included: "a.b.PNG" gives ".PNG", which matches ".png"
    // once lowered.
    const std::string given = fs::path(path).extension().string();
    if (given.empty() || platform::files::lowerCase(given) == extension)
        return {};
    // Drops the dot, so extension must not be empty. For ".ico" the message says "an ICO file",
    // for ".png" "a PNG file".
    std::string kind = extension.substr(1);
    for (char& c : kind)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* article = kind.starts_with("I") ? "an " : "a ";
    return makeError("the name ends in " + given + " but " + article + kind +
                     " file is written (name it *" + extension + ")");
}

Expected<void> ensureFolder(const std::string& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error))
        return {};
    // The link itself is looked at, so a dangling link is reported as taken rather than handed to
    // create_directories.
    if (fs::exists(fs::symlink_status(folder, error)))
        return makeError("is not a folder");
    fs::create_directories(folder, error);
    if (error)
        return makeError("cannot make the folder: " + error.message());
    return {};
}

} // namespace cli
