/*
 * Answers whether a picture holds alpha, gives its pixels one common alpha, or derives a mask from
 * it. The functions keep no state and share one layout: four bytes per pixel with alpha at 4x + 3.
 * The last two index by it unchecked, so a picture with fewer bytes per pixel must not reach them.
 */
#include "editor/core/picture_rows.h"

#include "editor/core/mask.h"

namespace editor::core {

// Each row's alpha bytes are taken together, without a branch per pixel.
bool anyAlpha(const platform::Bitmap& picture) {
    if (picture.pixelFormat() != platform::PixelFormat::pf32bit)
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.scanLine(y).data();
        unsigned any = 0;
        for (int x = 0; x < picture.width(); ++x)
            any |= row[4 * static_cast<std::size_t>(x) + 3];
        // The OR is zero only if every alpha in the row was, so the scan ends after the first row
        // holding a nonzero one.
        if (any != 0)
            return true;
    }
    return false;
}

void setEveryAlpha(platform::Bitmap& picture, std::uint8_t alpha) {
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t* row = picture.scanLine(y).data();
        for (int x = 0; x < picture.width(); ++x)
            row[4 * static_cast<std::size_t>(x) + 3] = alpha;
    }
}

void maskFromAlpha(const platform::Bitmap& picture, platform::Bitmap& mask) {
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* source = picture.scanLine(y).data();
        std::uint8_t* row = mask.scanLine(y).data();
        for (int x = 0; x < picture.width(); ++x)
            row[x] = source[4 * static_cast<std::size_t>(x) + 3] == 0 ? kTransparent : kOpaque;
    }
}

} // namespace editor::core
