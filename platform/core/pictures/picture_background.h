#pragma once
// The near-white a PNG without alpha is drawn over when a caller asks for it
// flattened (the import does): 0xFFFFFE, red 0xFE, green and blue 0xFF.

#include "platform/core/imaging/bitmap.h"

#include <cstdint>
#include <span>

namespace platform {

inline constexpr ColorRef kPictureBackground = 0xFFFFFE;

// Pixels of 4 bytes (blue, green, red, alpha) blended over the background
// by their alpha into out (the same size), whose alpha bytes become 0.
void flattenRow(std::span<const std::uint8_t> pixels, std::span<std::uint8_t> out);

// The picture drawn over the background, as a pf24bit bitmap.
Bitmap flattenedPicture(const Bitmap& picture);

} // namespace platform
