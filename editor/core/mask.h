#pragma once
// The editor's masks follow the icon image's mask rule
// (platform::IconImage), kept as 8-bit palette bitmaps with the halftone
// palette (entry 0 black, entry 255 white), so a mask shown as a picture is
// black where opaque.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon_image.h"

#include <cstdint>

namespace editor::core {

inline constexpr std::uint8_t kOpaque = platform::IconImage::kOpaque;
inline constexpr std::uint8_t kTransparent = platform::IconImage::kTransparent;

// A width x height mask with every pixel set to value.
platform::Bitmap makeMask(int width, int height, std::uint8_t value = kOpaque);

// Makes mask an 8-bit mask of its own size: a mask of another depth is
// converted (black stays opaque, white becomes transparent).
void ensureEightBitMask(platform::Bitmap& mask);

// The mask byte at (x, y); (x, y) must lie inside the mask.
inline std::uint8_t maskAt(const platform::Bitmap& mask, int x, int y) {
    return mask.scanLine(y)[static_cast<std::size_t>(x)];
}

} // namespace editor::core
