#pragma once
// Writing every byte to an open file descriptor. write and writev may stop
// early or be interrupted by a signal; both go on from where they stopped.

#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform::files {

// The pieces one after the other. A failure reads "path: cannot write: why".
Expected<void> writeAll(int fd, std::span<const std::span<const std::uint8_t>> pieces,
                        const std::string& path);
Expected<void> writeAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path);

} // namespace platform::files
