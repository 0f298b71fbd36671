/*
 * Turns a picture into an icon image without a window: pictureAsIcon reads and decodes a BMP file,
 * and iconOfPicture pairs the bitmap with an 8-bit mask of its size. Here nullopt means that the
 * file could not be read or decoded.
 */
#include "app/picture_editor.h"

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"

namespace app {

platform::IconImage iconOfPicture(platform::Bitmap picture) {
    platform::Bitmap mask(picture.width(), picture.height(), platform::PixelFormat::pf8bit);
    // A picture whose alpha bytes are all 0 is opaque.
    const bool withAlpha = picture.hasAlpha();
    // Only an alpha of 0 becomes transparent; an alpha of 1 already counts as opaque in the mask,
    // while the picture keeps its exact value.
    for (int y = 0; y < picture.height() && withAlpha; ++y)
        for (int x = 0; x < picture.width(); ++x)
            mask.setIndex(x, y,
                          picture.pixel(x, y).alpha == 0 ? platform::IconImage::kTransparent
                                                         : platform::IconImage::kOpaque);
    if (!withAlpha)
        picture.setPixelFormat(platform::PixelFormat::pf24bit);
    return platform::IconImage(std::move(picture), std::move(mask));
}

std::optional<platform::IconImage> pictureAsIcon(const std::string& pictureFile) {
    auto bytes = platform::files::readFile(pictureFile);
    if (!bytes)
        return std::nullopt;
    auto picture = platform::decodeBmp(*bytes);
    if (!picture)
        return std::nullopt;
    return iconOfPicture(std::move(*picture));
}

} // namespace app
