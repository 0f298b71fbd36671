/*
 * Splits a loaded icon into a colour bitmap and an 8-bit mask of equal size. editorImagesOf
 * settles formats and sizes first, because the alpha helpers index the rows directly by four bytes
 * per colour pixel and one per mask pixel.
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
            // The alpha is the last of a pixel's four bytes, so this holds only for a 32-bit
            // bitmap.
            const std::uint8_t alpha = row[4 * static_cast<std::size_t>(x) + 3];
            anyClear = anyClear || alpha == 0;
            anySeen = anySeen || alpha != 0;
        }
    }
    return anyClear && anySeen;
}

void alphaFromMask(platform::Bitmap& colour, const platform::Bitmap& mask) {
    for (int y = 0; y < colour.height(); ++y) {
        const auto row = colour.scanLine(y);
        const auto maskRow = mask.scanLine(y);
        // The mask is inverted: 0 becomes alpha 255, and 255 becomes alpha 0.
        for (int x = 0; x < colour.width(); ++x)
            row[4 * static_cast<std::size_t>(x) + 3] =
                static_cast<std::uint8_t>(255 - maskRow[static_cast<std::size_t>(x)]);
    }
}

} // namespace

std::optional<EditorImages> editorImagesOf(const platform::IconHandle& icon) {
    const auto info = platform::getIconInfo(icon);
    if (!info)
        return std::nullopt;
    // Noted before the split, which yields a colour image for a monochrome icon too.
    const bool monochrome = !info->colour.has_value();
    platform::IconImageBitmaps parts = platform::splitIconImage(*info);
    EditorImages images{std::move(parts.colour), std::move(parts.mask)};
    const bool withAlpha =
        !monochrome && images.colour.pixelFormat() == platform::PixelFormat::pf32bit;
    images.colour.setPixelFormat(withAlpha ? platform::PixelFormat::pf32bit
                                           : platform::PixelFormat::pf24bit);
    // Black becomes 0 and white 255.
    images.mask.setPixelFormat(platform::PixelFormat::pf8bit);
    // alphaFromMask reads one mask pixel for each colour pixel, so a smaller mask would be read
    // past its end.
    if (images.mask.width() != images.colour.width() ||
        images.mask.height() != images.colour.height())
        images.mask.setSize(images.colour.width(), images.colour.height());
    if (withAlpha && !alphaCarriesTransparency(images.colour))
        alphaFromMask(images.colour, images.mask);
    return images;
}

} // namespace app
