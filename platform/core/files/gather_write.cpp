#include "platform/core/files/gather_write.h"

#include "platform/core/files/unique_fd.h"
#include "platform/core/files/write_all.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform::files {

namespace {

Error failure(const std::string& path, const char* what) {
    const int cause = errno;
    return Error{path + ": " + what + ": " + std::strerror(cause), cause};
}

} // namespace

Expected<void> writeFilePieces(const std::string& path,
                               std::span<const std::span<const std::uint8_t>> pieces) {
    // O_NONBLOCK: opening a FIFO for writing would otherwise wait for a
    // reader for ever. Only a regular file is written to.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.valid())
        return failure(path, "cannot create");
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return failure(path, "cannot write");
    if (!S_ISREG(info.st_mode))
        return Error{path + ": not a regular file"};
    MORVANE_TRY_VOID(writeAll(fd.get(), pieces, path));
    if (!fd.close())
        return failure(path, "cannot write");
    return {};
}

Expected<bool> writeNewFilePieces(const std::string& path,
                                  std::span<const std::span<const std::uint8_t>> pieces,
                                  TemporaryFileWatch* watch) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        if (errno == EEXIST)
            return false;
        return failure(path, "cannot create");
    }
    // Only a file this call made is ever the watch's to remove: it hears of
    // the file once the create has succeeded, until the file is whole.
    if (watch)
        watch->creatingInPlace(path);
    struct TellWatchWhenDone {
        TemporaryFileWatch* watch;
        const std::string& path;
        ~TellWatchWhenDone() {
            if (watch)
                watch->finished(path);
        }
    } tell{watch, path};
    auto written = writeAll(fd.get(), pieces, path);
    if (written && !fd.close())
        written = failure(path, "cannot write");
    if (!written) {
        ::unlink(path.c_str());
        return written.error();
    }
    return true;
}

} // namespace platform::files
