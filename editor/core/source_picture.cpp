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
    result.pictureHasAlpha = source.hasAlpha();
    if (!result.pictureHasAlpha || !automaticRecognition) {
        setEveryAlpha(source, 255);
        return result;
    }
    result.IconMode = 1;
    maskFromAlpha(source, images.SourceMask);
    return result;
}

void BuildPreviewBitmap(WorkingImages& images, platform::ColorRef background) {
    const platform::Bitmap& source = images.SourceBitmap;
    images.PreviewBitmap = platform::Bitmap(source.width(), source.height(), source.pixelFormat());
    platform::Bitmap& preview = images.PreviewBitmap;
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

InitialIconSize initialIconSize(const platform::Bitmap& source) {
    return InitialIconSize{std::clamp(source.width(), 0, kMaxIconSide),
                           std::clamp(source.height(), 0, kMaxIconSide),
                           source.width() != source.height()};
}

} // namespace editor::core
