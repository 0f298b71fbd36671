/*
 * Walks a picture row by row at four bytes per pixel, either overwriting the alpha byte of each
 * pixel or turning it into one mask byte. Neither function checks formats or sizes, so the caller
 * has to pass matching bitmaps.
 */
#include "editor/core/picture_alpha.h"

#include "editor/core/mask.h"

namespace editor::core {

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
