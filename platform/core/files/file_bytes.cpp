#include "platform/core/files/file_bytes.h"

#include "platform/core/files/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

Error systemError(const std::string& path, const char* what) {
    const int number = errno;
    return Error{path + ": " + what + ": " + std::strerror(number), number};
}

} // namespace

Expected<FileBytes> readWholeFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK so that a FIFO cannot hold the open; anything but a
    // regular file is refused before a byte is read.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return systemError(path, "cannot open");
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return systemError(path, "cannot read");
    if (!S_ISREG(info.st_mode))
        return Error{path + ": not a regular file"};
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return Error{path + ": file too large"};
    FileBytes file(static_cast<std::size_t>(info.st_size));
    const std::span<std::uint8_t> into = file.writable();
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = ::read(fd.get(), into.data() + done, into.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return systemError(path, "cannot read");
        }
        if (got == 0)
            break; // the file shrank while it was read
        done += static_cast<std::size_t>(got);
    }
    file.shrinkTo(done);
    return file;
}

} // namespace platform::files
