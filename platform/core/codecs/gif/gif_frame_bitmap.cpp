// A decoded GIF frame turned into the bitmap the program works with.

#include "platform/core/codecs/gif/gif_codec.h"
#include "platform/core/codecs/gif/gif_support.h"

#include <vector>

namespace platform {

// Expands a palette-indexed frame into direct colour by looking up each index byte in a table
// built once, covering only the frame's own rectangle and leaving its offset and disposal unused.
Bitmap gifFrameBitmap(const GifFrame& frame) {
    const Bitmap& source = frame.bitmap;
    const bool transparent = frame.transparentIndex >= 0 && frame.transparentIndex < 256;
    Bitmap result(source.width(), source.height(),
                  transparent ? PixelFormat::pf32bit : PixelFormat::pf24bit);
    // The table has 256 entries whatever the palette's length, so every byte value is a valid
    // index.
    const std::vector<Rgba> colours = gif::frameColours(source.palette(), frame.transparentIndex);
    std::vector<Rgba> row(static_cast<std::size_t>(source.width()));
    for (int y = 0; y < source.height(); ++y) {
        const auto indices = source.scanLine(y);
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = colours[indices[x]];
        result.writePixels(0, y, row);
    }
    return result;
}

} // namespace platform
