#include "editor/core/source_picture.h"

#include "editor/core/mask.h"
#include "platform/core/icon.h"

#include <algorithm>

namespace editor::core {

namespace {

bool isWorkingDepth(platform::PixelFormat format) {
    return format == platform::PixelFormat::pf24bit || format == platform::PixelFormat::pf32bit;
}

void setEveryAlpha(platform::Bitmap& bitmap, std::uint8_t alpha) {
    for (int y = 0; y < bitmap.height(); ++y) {
        auto row = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x)
            row[4 * static_cast<std::size_t>(x) + 3] = alpha;
    }
}

// Whether a pf32bit picture has an alpha byte that is not 0: row by row,
// each row's bytes taken together, so the loop runs on vectors.
bool anyAlpha(const platform::Bitmap& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.scanLine(y).data();
        unsigned any = 0;
        for (int x = 0; x < picture.width(); ++x)
            any |= row[4 * static_cast<std::size_t>(x) + 3];
        if (any != 0)
            return true;
    }
    return false;
}

// Alpha 0 is transparent; every other alpha, partial ones too, opaque.
void maskFromAlpha(const platform::Bitmap& picture, platform::Bitmap& mask) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto source = picture.scanLine(y);
        auto row = mask.scanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            row[static_cast<std::size_t>(x)] =
                source[4 * static_cast<std::size_t>(x) + 3] == 0 ? kTransparent : kOpaque;
    }
}

} // namespace

SourcePreparation prepareSourcePicture(WorkingImages& images, bool automaticRecognition) {
    platform::Bitmap& source = images.SourceBitmap;
    if (!isWorkingDepth(source.pixelFormat()))
        source.setPixelFormat(platform::PixelFormat::pf24bit);
    images.SourceMask = makeMask(source.width(), source.height());
    SourcePreparation result;
    if (source.pixelFormat() != platform::PixelFormat::pf32bit) {
        images.ColorBitmap = platform::Bitmap(0, 0, platform::PixelFormat::pf24bit);
        return result;
    }
    images.ColorBitmap = platform::Bitmap(0, 0, platform::PixelFormat::pf32bit);
    result.pictureHasAlpha = anyAlpha(source);
    if (!result.pictureHasAlpha || !automaticRecognition) {
        setEveryAlpha(source, 255);
        return result;
    }
    result.IconMode = 1;
    maskFromAlpha(source, images.SourceMask);
    return result;
}

namespace {

// (value + 127) / 255 for every value up to 255 * 255 + 127, without a
// division.
constexpr unsigned divideBy255(unsigned value) { return (value + 1 + (value >> 8)) >> 8; }

// Whether every alpha byte of a pf32bit row is 255, taken together.
bool allOpaque(const std::uint8_t* row, int width) {
    unsigned all = 255;
    for (int x = 0; x < width; ++x)
        all &= row[4 * static_cast<std::size_t>(x) + 3];
    return all == 255;
}

// What DrawIconEx does with the picture over the background, row by row on
// the bytes: blended by its alpha, (c * a + bg * (255 - a) + 127) / 255,
// when it has alpha; otherwise through the mask, the colour where opaque and
// the background XOR the colour where transparent. The alpha bytes are the
// picture's own either way. from and to may be the same rows.
template <std::size_t Bytes>
void drawPreviewRows(const platform::Bitmap& source, const platform::Bitmap& mask,
                     platform::Bitmap& preview, platform::ColorRef background, bool blended) {
    const unsigned bg[3] = {platform::blueOf(background), platform::greenOf(background),
                            platform::redOf(background)};
    const bool inPlace = &source == &preview;
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* from = source.scanLine(y).data();
        const std::uint8_t* maskRow = mask.scanLine(y).data();
        std::uint8_t* to = preview.scanLine(y).data();
        if (inPlace && blended && allOpaque(from, source.width()))
            continue; // drawn over anything, the row is itself
        for (int x = 0; x < source.width(); ++x, from += Bytes, to += Bytes) {
            if (blended) {
                const unsigned alpha = from[3];
                if (alpha == 255) {
                    if (!inPlace)
                        std::copy(from, from + 3, to);
                } else {
                    for (int c = 0; c < 3; ++c)
                        to[c] = static_cast<std::uint8_t>(
                            divideBy255(from[c] * alpha + bg[c] * (255 - alpha) + 127));
                }
            } else {
                const bool clear = maskRow[x] == kTransparent;
                for (int c = 0; c < 3; ++c)
                    to[c] = static_cast<std::uint8_t>(clear ? bg[c] ^ from[c] : from[c]);
            }
            if constexpr (Bytes == 4) {
                if (!inPlace)
                    to[3] = from[3];
            }
        }
    }
}

// The fast rows for the two working depths with a mask of the picture's
// size; false for anything else.
bool drawPreview(const platform::Bitmap& source, const platform::Bitmap& mask,
                 platform::Bitmap& preview, platform::ColorRef background) {
    const bool sameSize = mask.width() == source.width() && mask.height() == source.height() &&
                          mask.pixelFormat() == platform::PixelFormat::pf8bit;
    if (sameSize && source.pixelFormat() == platform::PixelFormat::pf32bit) {
        drawPreviewRows<4>(source, mask, preview, background, source.hasAlpha());
        return true;
    }
    if (sameSize && source.pixelFormat() == platform::PixelFormat::pf24bit) {
        drawPreviewRows<3>(source, mask, preview, background, false);
        return true;
    }
    return false;
}

} // namespace

void BuildPreviewBitmap(WorkingImages& images, platform::ColorRef background) {
    const platform::Bitmap& source = images.SourceBitmap;
    images.PreviewBitmap = platform::Bitmap(source.width(), source.height(), source.pixelFormat());
    platform::Bitmap& preview = images.PreviewBitmap;
    if (drawPreview(source, images.SourceMask, preview, background))
        return;
    preview.fill(background);
    const platform::IconHandle icon = platform::createIconIndirect(source, images.SourceMask);
    platform::drawIconEx(preview, 0, 0, icon, source.width(), source.height());
    if (source.pixelFormat() != platform::PixelFormat::pf32bit)
        return;
    for (int y = 0; y < source.height(); ++y) {
        const auto from = source.scanLine(y);
        auto to = preview.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            to[4 * static_cast<std::size_t>(x) + 3] = from[4 * static_cast<std::size_t>(x) + 3];
    }
}

void BuildPreviewBitmapInPlace(WorkingImages& images, platform::ColorRef background) {
    platform::Bitmap& source = images.SourceBitmap;
    if (!drawPreview(source, images.SourceMask, source, background)) {
        BuildPreviewBitmap(images, background);
        images.SourceBitmap = {};
        return;
    }
    images.PreviewBitmap = std::move(source);
    images.SourceBitmap = {};
}

InitialIconSize initialIconSize(const platform::Bitmap& source) {
    return InitialIconSize{std::clamp(source.width(), 0, kMaxIconSide),
                           std::clamp(source.height(), 0, kMaxIconSide),
                           source.width() != source.height()};
}

} // namespace editor::core
