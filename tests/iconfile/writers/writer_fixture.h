#pragma once
// Small pictures and file helpers shared by the writer tests.

#include "platform/core/imaging/bitmap.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <cstdint>
#include <span>
#include <vector>

namespace writer_test {

using test_support::TempDir;

inline std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
inline std::uint16_t u16At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// A picture with a different colour in every pixel, and a mask whose
// leftmost column and bottom row are transparent (8-bit, 255 transparent,
// as the editor hands it over).
inline platform::Bitmap pattern(int width, int height, platform::PixelFormat format) {
    platform::Bitmap bitmap(width, height, platform::PixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y,
                            platform::Rgba{static_cast<std::uint8_t>(x * 7),
                                           static_cast<std::uint8_t>(y * 5),
                                           static_cast<std::uint8_t>((x + y) * 3),
                                           static_cast<std::uint8_t>(255 - x)});
    bitmap.setPixelFormat(format);
    return bitmap;
}

inline platform::Bitmap editorMask(int width, int height) {
    platform::Bitmap mask(width, height, platform::PixelFormat::pf8bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.setIndex(x, y, x == 0 || y == height - 1 ? 255 : 0);
    return mask;
}

} // namespace writer_test
