#include "platform/core/files/gather_write.h"

#include "platform/core/files/held_signals.h"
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
    // The watch hears of the name before the create and of its success in
    // the same breath as the create, with signals held back: an interrupt
    // finds either no file of this program's or one the watch will remove,
    // and never removes a file of that name that someone else made.
    UniqueFd fd;
    int openError = 0;
    {
        const HeldSignals held;
        if (watch)
            watch->creatingInPlace(path);
        fd = UniqueFd(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        openError = errno;
        if (watch) {
            if (fd.valid())
                watch->createdInPlace(path);
            else
                watch->finished(path);
        }
    }
    if (!fd.valid()) {
        if (openError == EEXIST)
            return false;
        errno = openError;
        return failure(path, "cannot create");
    }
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
