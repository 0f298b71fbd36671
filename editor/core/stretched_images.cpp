#include "editor/core/stretched_images.h"

namespace editor::core {

// Colour pixels that the mask marks transparent become black: the colour
// ANDed with the inverted mask widened to colour (an 8-bit mask of 0 and
// 255 widens to all bits clear and all bits set). The alpha byte is kept.
void blackenTransparent(platform::Bitmap& colour, const platform::Bitmap& mask) {
    const std::size_t bytes = colour.pixelFormat() == platform::PixelFormat::pf32bit ? 4 : 3;
    for (int y = 0; y < colour.height(); ++y) {
        auto row = colour.scanLine(y);
        for (int x = 0; x < colour.width(); ++x) {
            const platform::Rgba m = mask.pixel(x, y);
            std::uint8_t* p = &row[bytes * static_cast<std::size_t>(x)];
            p[0] = static_cast<std::uint8_t>(p[0] & ~m.blue);
            p[1] = static_cast<std::uint8_t>(p[1] & ~m.green);
            p[2] = static_cast<std::uint8_t>(p[2] & ~m.red);
        }
    }
}

// Alpha of the source by nearest sampling: column sourceWidth * j / width,
// row sourceHeight * i / height. The preview holds the picture's alpha
// bytes, so it serves as the source.
void sampleAlpha(platform::Bitmap& colour, const platform::Bitmap& source) {
    const long long sourceWidth = source.width();
    const long long sourceHeight = source.height();
    for (int i = 0; i < colour.height(); ++i) {
        const auto si = static_cast<int>(sourceHeight * i / colour.height());
        const auto from = source.scanLine(si);
        auto to = colour.scanLine(i);
        for (int j = 0; j < colour.width(); ++j) {
            const auto sj = static_cast<std::size_t>(sourceWidth * j / colour.width());
            to[4 * static_cast<std::size_t>(j) + 3] = from[4 * sj + 3];
        }
    }
}

} // namespace editor::core
