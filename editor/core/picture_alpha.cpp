#include "editor/core/picture_alpha.h"

#include "editor/core/mask.h"

#include <bit>
#include <cstring>

namespace editor::core {

// Each row's alpha bytes are taken together, without a branch per pixel.
bool anyAlpha(const platform::Bitmap& picture) {
    if (picture.pixelFormat() != platform::PixelFormat::pf32bit)
        return false;
    // Two pixels a word: the alpha bytes are the top byte of each half.
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kAlphaBytes = 0xFF000000FF000000ull;
    const std::size_t pairs = static_cast<std::size_t>(picture.width()) / 2;
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.scanLine(y).data();
        std::uint64_t any = 0;
        for (std::size_t i = 0; i < pairs; ++i) {
            std::uint64_t word = 0;
            std::memcpy(&word, row + 8 * i, sizeof word);
            any |= word;
        }
        if (picture.width() % 2 != 0)
            any |= static_cast<std::uint64_t>(row[8 * pairs + 3]) << 24;
        if ((any & kAlphaBytes) != 0)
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
