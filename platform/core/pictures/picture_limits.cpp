/*
 * Tests a picture's size against the pixel and byte caps, and words it for messages.
 */
#include "platform/core/pictures/picture_limits.h"

namespace platform {

bool fitsPictureLimits(std::uint64_t width, std::uint64_t height, int bitsPerPixel) {
    if (width == 0 || height == 0)
        return true;
    // Dividing the cap instead of multiplying the sides avoids 64-bit overflow.
    if (width > kMaxPicturePixels || height > kMaxPicturePixels / width)
        return false;
    // Rounds up to whole 32-bit words: 3 pixels at 24 bits take 12 bytes.
    const std::uint64_t stride = (width * static_cast<std::uint64_t>(bitsPerPixel) + 31) / 32 * 4;
    return stride <= kMaxPictureBytes / height;
}

std::string pictureSizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace platform
