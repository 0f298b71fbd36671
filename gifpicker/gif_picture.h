#pragma once
// The GIF file the frame picker shows: the logical screen size and every
// frame on its own (not composed), each delivered as the bitmap the program
// works with when it is drawn or saved. The file's bytes and an index of
// its frames are kept, not their pixels: a frame is decoded from the bytes
// each time it is asked for, so a file of many large frames costs the
// memory of the one being drawn.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/codecs/gif/gif_codec.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gifpicker {

class GifPicture {
public:
    // Reads the file and indexes its frames; on failure the picture stays empty.
    platform::Expected<void> LoadFromFile(const std::string& fileName);
    platform::Expected<void> LoadFromBytes(std::span<const std::uint8_t> bytes);

    // The logical screen size (0 x 0 before loading, or when the file says so).
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(index_.frames.size()); }

    // Frame i alone, at its own size: pf32bit with alpha 0 at its
    // transparent colour, pf24bit when it has none. i must be below Count().
    platform::Bitmap Bitmap(int i) const;
    // Rows first .. first + count - 1 of frame i (clipped to the frame), as Bitmap(i) has them.
    platform::Bitmap Rows(int i, int first, int count) const;
    int frameWidth(int i) const;
    int frameHeight(int i) const;

private:
    platform::Expected<void> load(std::vector<std::uint8_t> bytes);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
    platform::GifIndex index_;
};

} // namespace gifpicker
