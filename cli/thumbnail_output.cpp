#include "cli/thumbnail_output.h"

#include "cli/run_guard.h"
#include "platform/core/files/gather_write.h"
#include "platform/core/files/held_signals.h"
#include "platform/core/files/unique_fd.h"
#include "platform/core/files/write_all.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

using platform::Error;
using platform::Expected;

namespace {

Error failure(const std::string& path, const char* what, int cause) {
    return Error{path + ": " + what + ": " + std::strerror(cause), cause};
}

Expected<void> overwriteRegularFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // O_NONBLOCK: a FIFO of that name is opened without waiting for a reader,
    // then refused below.
    platform::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return failure(path, "cannot open", errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return failure(path, "cannot open", errno);
    if (!S_ISREG(status.st_mode))
        return Error{path + ": is not a regular file", 0};
    const platform::files::HeldSignals held;
    if (::ftruncate(fd.get(), 0) != 0)
        return failure(path, "cannot write", errno);
    auto written = platform::files::writeAll(fd.get(), bytes, path);
    if (!written) {
        // Nothing half-written stays: the file is left empty (when even
        // that fails, the write's own failure is the one to report).
        [[maybe_unused]] const int emptied = ::ftruncate(fd.get(), 0);
        return written;
    }
    if (!fd.close())
        return failure(path, "cannot write", errno);
    return {};
}

} // namespace

Expected<void> writeThumbnailInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::array<std::span<const std::uint8_t>, 1> pieces{bytes};
    {
        const platform::files::HeldSignals held;
        auto created = platform::files::writeNewFilePieces(path, pieces, runWatch());
        if (!created)
            return created.error();
        if (*created)
            return {};
    }
    return overwriteRegularFile(path, bytes);
}

} // namespace cli
