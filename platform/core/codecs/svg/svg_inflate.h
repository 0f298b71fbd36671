#pragma once
// Gzip data inflated up to a limit, for the SVG reader's own use.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct InflatedBytes {
    std::vector<std::uint8_t> bytes; // at most limit bytes
    bool complete = false;           // the stream ended within the limit
    bool damaged = false;            // the stream is no gzip data, or is cut short
};

// The gzip data inflated until it ends or limit bytes are out, whichever
// comes first; never more than limit bytes are held.
InflatedBytes inflateGzip(std::span<const std::uint8_t> gzip, std::size_t limit);

} // namespace platform
