/*
 * Creates a file and fills it from separate byte pieces without joining them first.
 * writeFilePieces replaces what the path holds, while writeNewFilePieces insists on a new name and
 * removes its file if the writing fails. Both close the descriptor explicitly after
 * writeAllPieces, so that an error at close is reported too.
 */
#include "platform/core/gather_write.h"

#include "platform/core/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <vector>

namespace platform::files {

namespace {

// Reads errno, so call it straight after the call that failed.
Error failure(const std::string& path, const char* what) {
    return Error{path + ": " + what + ": " + std::strerror(errno)};
}

Expected<void> writeAllPieces(int fd, const std::string& path,
                              std::span<const std::span<const std::uint8_t>> pieces) {
    // writev may stop early; go on from wherever it stopped.
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const auto& piece : pieces)
        if (!piece.empty())
            vectors.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    std::size_t first = 0;
    while (first < vectors.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(vectors.size() - first, IOV_MAX));
        const ssize_t written = ::writev(fd, vectors.data() + first, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failure(path, "cannot write");
        }
        auto left = static_cast<std::size_t>(written);
        while (first < vectors.size() && left >= vectors[first].iov_len)
            left -= vectors[first++].iov_len;
        // A piece cut short is resumed: of 10 bytes with 4 taken, the entry moves on by 4 and
        // keeps 6.
        if (first < vectors.size()) {
            vectors[first].iov_base = static_cast<std::uint8_t*>(vectors[first].iov_base) + left;
            vectors[first].iov_len -= left;
        }
    }
    return {};
}

} // namespace

Expected<void> writeFilePieces(const std::string& path,
                               std::span<const std::span<const std::uint8_t>> pieces) {
    // An existing file is emptied here, so a failure further on leaves it with only what was
    // written by then.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.valid())
        return failure(path, "cannot create");
    if (auto written = writeAllPieces(fd.get(), path, pieces); !written)
        return written;
    if (!fd.close())
        return failure(path, "cannot write");
    return {};
}

// True means the file was made and filled, false that the name was already taken; other failures
// are errors.
Expected<bool> writeNewFilePieces(const std::string& path,
                                  std::span<const std::span<const std::uint8_t>> pieces) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        if (errno == EEXIST)
            return false;
        return failure(path, "cannot create");
    }
    auto written = writeAllPieces(fd.get(), path, pieces);
    if (written && !fd.close())
        written = failure(path, "cannot write");
    // Reached only after the exclusive create succeeded, so a name that was taken beforehand is
    // not removed. The message is built before unlink can change errno.
    if (!written) {
        ::unlink(path.c_str());
        return written.error();
    }
    return true;
}

} // namespace platform::files
