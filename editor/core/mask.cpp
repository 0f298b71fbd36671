/*
 * Makes 8-bit masks and turns masks of another depth or palette into them by brightness.
 */
#include "editor/core/mask.h"

#include <algorithm>

namespace editor::core {

platform::Bitmap makeMask(int width, int height, std::uint8_t value) {
    platform::Bitmap mask(width, height, platform::PixelFormat::pf8bit);
    // Zero skips the fill, which relies on a new Bitmap starting with zero bytes.
    if (value != 0)
        std::fill(mask.bits().begin(), mask.bits().end(), value);
    return mask;
}

void ensureEightBitMask(platform::Bitmap& mask) {
    // A mask already in this form keeps its bytes, even values between 0 and 255.
    if (mask.pixelFormat() == platform::PixelFormat::pf8bit &&
        mask.palette() == platform::halftonePalette())
        return;
    platform::Bitmap converted = makeMask(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y) {
        auto row = converted.scanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            // Nearest of black and white: a light pixel is transparent.
            const platform::Rgba p = mask.pixel(x, y);
            // Grey 128 sums to 384 and becomes transparent; grey 127 gives 381 and stays opaque.
            const int level = p.red + p.green + p.blue;
            row[static_cast<std::size_t>(x)] = level >= 3 * 128 ? kTransparent : kOpaque;
        }
    }
    mask = std::move(converted);
}

} // namespace editor::core
