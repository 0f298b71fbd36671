#include "cli/thumbnail_picture.h"

#include "iconfile/icon_png.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/imaging/stretch.h"

#include <algorithm>

namespace cli {

using platform::Bitmap;
using platform::Rgba;

namespace {

std::uint8_t scaled(int value, int alpha) {
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

} // namespace

Bitmap shrunkWithAlpha(const Bitmap& picture, int width, int height) {
    // Premultiplied, the halftone stretch's plain averages are the right ones.
    Bitmap premultiplied(picture.width(), picture.height(), platform::PixelFormat::pf32bit);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba p = picture.pixel(x, y);
            premultiplied.setPixel(x, y, {scaled(p.blue, p.alpha), scaled(p.green, p.alpha),
                                          scaled(p.red, p.alpha), p.alpha});
        }
    Bitmap result = platform::stretched(premultiplied, width, height, platform::StretchMode::HALFTONE);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x) {
            const Rgba p = result.pixel(x, y);
            if (p.alpha == 0) {
                result.setPixel(x, y, {});
                continue;
            }
            const auto straight = [&](std::uint8_t value) {
                return static_cast<std::uint8_t>(
                    std::min(255, (value * 255 + p.alpha / 2) / p.alpha));
            };
            result.setPixel(x, y, {straight(p.blue), straight(p.green), straight(p.red), p.alpha});
        }
    return result;
}

platform::Expected<Bitmap> drawnIcon(const platform::IconHandle& icon, int bitCount) {
    // Drawn as the icon draws itself: a 32-bit image with alpha by its alpha
    // alone (soft shadows where the mask is set stay); any other through
    // its mask.
    if (auto info = platform::getIconInfo(icon);
        info && info->colour && info->colour->pixelFormat() == platform::PixelFormat::pf32bit &&
        info->colour->hasAlpha())
        return std::move(*info->colour);
    auto picture = iconfile::iconToRgba(icon, bitCount);
    if (!picture)
        return platform::makeError(picture.error().message);
    return std::move(*picture);
}

platform::Expected<Bitmap> thumbnailPicture(const ThumbnailImage& image, int size) {
    MORVANE_TRY(const platform::IconHandle icon, platform::iconFromImageBlock(image.block));
    MORVANE_TRY(Bitmap picture, drawnIcon(icon, image.info.pngForm ? 32 : image.info.bitCount));
    const int side = std::max(picture.width(), picture.height());
    if (side <= size)
        return picture;
    // The longer side becomes size; the other keeps the proportion, at
    // least one pixel.
    const int width = std::max(1, (picture.width() * size + side / 2) / side);
    const int height = std::max(1, (picture.height() * size + side / 2) / side);
    return shrunkWithAlpha(picture, width, height);
}

} // namespace cli
