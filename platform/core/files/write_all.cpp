/*
 * Writes a list of byte pieces to a descriptor in order with writev, looping until the last byte
 * is taken or a write fails; the single-buffer overload goes through the same loop as a list of
 * one piece.
 */
#include "platform/core/files/write_all.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits.h>
#include <sys/uio.h>
#include <vector>

namespace platform::files {

Expected<void> writeAll(int fd, std::span<const std::span<const std::uint8_t>> pieces,
                        const std::string& path) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const auto& piece : pieces)
        if (!piece.empty())
            vectors.push_back({const_cast<std::uint8_t*>(piece.data()), piece.size()});
    std::size_t first = 0;
    while (first < vectors.size()) {
        // writev refuses more than IOV_MAX entries in one call, so a longer list goes out in
        // batches.
        const int count = static_cast<int>(std::min<std::size_t>(vectors.size() - first, IOV_MAX));
        const ssize_t written = ::writev(fd, vectors.data() + first, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Saved first, since building the message may change errno.
            const int cause = errno;
            return Error{path + ": cannot write: " + std::strerror(cause), cause};
        }
        auto left = static_cast<std::size_t>(written);
        // With pieces of 4 and 6 bytes and 7 written, the first is passed over and the second
        // resumes at offset 3 with 3 left.
        while (first < vectors.size() && left >= vectors[first].iov_len)
            left -= vectors[first++].iov_len;
        if (first < vectors.size()) {
            vectors[first].iov_base = static_cast<std::uint8_t*>(vectors[first].iov_base) + left;
            vectors[first].iov_len -= left;
        }
    }
    return {};
}

Expected<void> writeAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
    const std::span<const std::uint8_t> pieces[] = {bytes};
    return writeAll(fd, pieces, path);
}

} // namespace platform::files
