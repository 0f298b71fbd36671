/*
 * Readies a loaded picture for the later steps, with a shared WorkingImages as the state between
 * them. The preparation brings SourceBitmap to 24 or 32 bits, builds SourceMask to match and
 * leaves ColorBitmap empty but for its depth. The preview step reads that bitmap and mask, so it
 * has to run after the preparation. It paints with direct byte loops and turns to an icon drawing
 * call only for input those loops do not take.
 */
#include "editor/core/source_picture.h"

#include "editor/core/mask.h"
#include "editor/core/picture_alpha.h"
#include "platform/core/imaging/icon.h"

#include <algorithm>

namespace editor::core {

namespace {

bool isWorkingDepth(platform::PixelFormat format) {
    return format == platform::PixelFormat::pf24bit || format == platform::PixelFormat::pf32bit;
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
    // Asked before setEveryAlpha below, which would make any picture seem to have alpha. The flag
    // therefore stays true when automaticRecognition is off and the picture's own alpha is
    // overwritten.
    result.pictureHasAlpha = source.hasAlpha();
    if (!result.pictureHasAlpha || !automaticRecognition) {
        setEveryAlpha(source, 255);
        return result;
    }
    result.IconMode = 1;
    maskFromAlpha(source, images.SourceMask);
    return result;
}

namespace {

// What DrawIconEx does with the picture over the background, row by row on
// the bytes: blended by its alpha when it has alpha; otherwise through the
// mask, the colour where opaque and the background XOR the colour where
// transparent. The alpha bytes are the picture's own either way.
template <std::size_t Bytes>
void drawPreviewRows(const platform::Bitmap& source, const platform::Bitmap& mask,
                     platform::Bitmap& preview, platform::ColorRef background, bool blended) {
    // Blue, green, red is the byte order of a pixel, so one index c serves the background and both
    // rows.
    const unsigned bg[3] = {platform::blueOf(background), platform::greenOf(background),
                            platform::redOf(background)};
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* from = source.scanLine(y).data();
        const std::uint8_t* maskRow = mask.scanLine(y).data();
        std::uint8_t* to = preview.scanLine(y).data();
        for (int x = 0; x < source.width(); ++x, from += Bytes, to += Bytes) {
            if (blended) {
                // Reached only with 4-byte pixels: drawPreview passes false for 24-bit rows, where
                // from[3] would be the next pixel's blue.
                const unsigned alpha = from[3];
                for (int c = 0; c < 3; ++c)
                    to[c] = alpha == 255 ? from[c] : blendChannel(from[c], alpha, bg[c]);
            } else {
                const bool clear = maskRow[x] == kTransparent;
                // Black under a transparent mask leaves the background as it is (0xC0 ^ 0x00 =
                // 0xC0), while white inverts it (0xC0 ^ 0xFF = 0x3F).
                for (int c = 0; c < 3; ++c)
                    to[c] = static_cast<std::uint8_t>(clear ? bg[c] ^ from[c] : from[c]);
            }
            if constexpr (Bytes == 4)
                to[3] = from[3];
        }
    }
}

// The rows above for the two working depths with a mask of the picture's
// size; false for anything else.
bool drawPreview(const platform::Bitmap& source, const platform::Bitmap& mask,
                 platform::Bitmap& preview, platform::ColorRef background) {
    // The row loops index the mask with the source's x and y, one byte a pixel, so a smaller mask
    // would be read past its end.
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
    // Comes after the drawing, so that byte 3 of each pixel ends as the source's alpha whatever
    // fill and drawIconEx left there.
    for (int y = 0; y < source.height(); ++y) {
        const auto from = source.scanLine(y);
        auto to = preview.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            to[4 * static_cast<std::size_t>(x) + 3] = from[4 * static_cast<std::size_t>(x) + 3];
    }
}

InitialIconSize initialIconSize(const platform::Bitmap& source) {
    // The flag compares the sides before clamping: 300 x 400 gives 256 x 256 and still sets it.
    return InitialIconSize{std::clamp(source.width(), 0, kMaxIconSide),
                           std::clamp(source.height(), 0, kMaxIconSide),
                           source.width() != source.height()};
}

} // namespace editor::core
