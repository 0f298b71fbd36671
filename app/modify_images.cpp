/*
 * Splits a loaded icon into the colour image and mask the editor works on. The colour image's
 * format is settled first, because only a 32-bit image has alpha to examine and perhaps rebuild
 * from the mask.
 */
#include "app/modify_images.h"

namespace app {

namespace {

// The alpha says where the icon is seen only when it holds both a 0 and
// something else.
bool alphaCarriesTransparency(const platform::Bitmap& colour) {
    bool anyClear = false;
    bool anySeen = false;
    for (int y = 0; y < colour.height(); ++y) {
        const auto row = colour.scanLine(y);
        for (int x = 0; x < colour.width(); ++x) {
            // Four bytes to a pixel with alpha last, so the image must already be 32-bit: pixel 2
            // has its alpha at byte 11.
            const std::uint8_t alpha = row[4 * static_cast<std::size_t>(x) + 3];
            anyClear = anyClear || alpha == 0;
            anySeen = anySeen || alpha != 0;
        }
    }
    return anyClear && anySeen;
}

// Needs a mask at least as large as the colour image, with one byte per pixel: 255 becomes alpha
// 0, and 0 becomes alpha 255.
void alphaFromMask(platform::Bitmap& colour, const platform::Bitmap& mask) {
    for (int y = 0; y < colour.height(); ++y) {
        const auto row = colour.scanLine(y);
        const auto maskRow = mask.scanLine(y);
        for (int x = 0; x < colour.width(); ++x)
            row[4 * static_cast<std::size_t>(x) + 3] =
                static_cast<std::uint8_t>(255 - maskRow[static_cast<std::size_t>(x)]);
    }
}

} // namespace

std::optional<platform::IconImage> editorImagesOf(const platform::IconHandle& icon) {
    const auto info = platform::getIconInfo(icon);
    if (!info)
        return std::nullopt;
    // Noted from the icon itself, because the split below supplies a colour image for a monochrome
    // icon too.
    const bool monochrome = !info->colour.has_value();
    const platform::IconImage parts = platform::splitIconImage(*info);
    platform::Bitmap colour = parts.colour();
    const bool withAlpha = !monochrome && colour.pixelFormat() == platform::PixelFormat::pf32bit;
    colour.setPixelFormat(withAlpha ? platform::PixelFormat::pf32bit
                                    : platform::PixelFormat::pf24bit);
    if (withAlpha && !alphaCarriesTransparency(colour))
        alphaFromMask(colour, parts.mask());
    return platform::IconImage(std::move(colour), parts.mask());
}

} // namespace app
