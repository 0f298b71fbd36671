/*
 * Lays pixels over kPictureBackground by their alpha, a row of bytes at a time for a reduced
 * reading and a bitmap at a time for a whole one; both go through blend, so they round alike.
 */
#include "platform/core/pictures/picture_background.h"

#include <vector>

namespace platform {

namespace {

// Adding 127 before the division rounds to the nearest value: 0 over 255 at alpha 128 gives 32512
// / 255 = 127. Alpha 255 gives over back unchanged, alpha 0 gives under.
std::uint8_t blend(unsigned over, unsigned under, unsigned alpha) {
    return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

} // namespace

void flattenRow(std::span<const std::uint8_t> pixels, std::span<std::uint8_t> out) {
    for (std::size_t i = 0; i + 3 < out.size() && i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        out[i] = blend(pixels[i], blueOf(kPictureBackground), alpha);
        out[i + 1] = blend(pixels[i + 1], greenOf(kPictureBackground), alpha);
        out[i + 2] = blend(pixels[i + 2], redOf(kPictureBackground), alpha);
        out[i + 3] = 0;
    }
}

Bitmap flattenedPicture(const Bitmap& picture) {
    Bitmap flat(picture.width(), picture.height(), PixelFormat::pf24bit);
    std::vector<Rgba> row(static_cast<std::size_t>(picture.width()));
    for (int y = 0; y < picture.height(); ++y) {
        picture.readPixels(0, y, row);
        for (auto& p : row)
            p = {blend(p.blue, blueOf(kPictureBackground), p.alpha),
                 blend(p.green, greenOf(kPictureBackground), p.alpha),
                 blend(p.red, redOf(kPictureBackground), p.alpha), 0};
        flat.writePixels(0, y, row);
    }
    return flat;
}

} // namespace platform
