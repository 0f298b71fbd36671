#pragma once
// A picture handed out a row at a time by its reader, so that a caller that
// only wants it smaller can reduce it while it is read instead of holding
// the whole picture.

#include <cstdint>
#include <span>

namespace platform {

class PictureRowSink {
public:
    virtual ~PictureRowSink() = default;
    // Before the first row: the size of the picture the rows make.
    virtual void begin(int width, int height) = 0;
    // Row y, top row first: width pixels of 4 bytes, blue, green, red and
    // alpha (255 where the picture has none).
    virtual void row(int y, std::span<const std::uint8_t> pixels) = 0;
};

} // namespace platform
