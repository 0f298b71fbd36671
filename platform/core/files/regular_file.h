#pragma once
// Opening a regular file for reading and reading it into memory that the
// caller provides: what every whole-file reader of the program shares.

#include "platform/core/base/result.h"
#include "platform/core/files/unique_fd.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform::files {

// errno's words after the path and what failed: "a.ico: cannot open: ...".
Error systemError(const std::string& path, const std::string& what);

struct RegularFile {
    UniqueFd fd;
    std::uint64_t size = 0; // as the file system says when it was opened
};

// path opened for reading. O_NONBLOCK so that a FIFO (or a device that
// waits for a peer) cannot hold the open; anything but a regular file is
// refused before a byte is read.
Expected<RegularFile> openRegularFile(const std::string& path);

// Reads until into is full or the file ends (it may have shrunk since it was
// opened); the bytes read.
Expected<std::size_t> readInto(const RegularFile& file, std::span<std::uint8_t> into,
                               const std::string& path);

} // namespace platform::files
