#include "platform/core/files/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

Error systemError(const std::string& path, const std::string& what) {
    const int number = errno;
    return Error{path + ": " + what + ": " + std::strerror(number), number};
}

Expected<RegularFile> openRegularFile(const std::string& path) {
    RegularFile file{UniqueFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), 0};
    if (!file.fd.valid())
        return systemError(path, "cannot open");
    struct stat info {};
    if (::fstat(file.fd.get(), &info) != 0)
        return systemError(path, "cannot read");
    if (!S_ISREG(info.st_mode))
        return Error{path + ": not a regular file"};
    file.size = static_cast<std::uint64_t>(info.st_size);
    return file;
}

Expected<std::size_t> readInto(const RegularFile& file, std::span<std::uint8_t> into,
                               const std::string& path) {
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = ::read(file.fd.get(), into.data() + done, into.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return systemError(path, "cannot read");
        }
        if (got == 0)
            break; // the file shrank while it was read
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace platform::files
