/*
 * Draws an icon onto a filled bitmap and, for the file form, turns that same picture into 24-bit
 * BMP bytes, so both functions share one drawing path.
 */
#include "iconfile/icon_bmp.h"

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/imaging/canvas.h"

namespace iconfile {

using platform::Bitmap;
using platform::PixelFormat;

Bitmap renderIconOverColour(const platform::IconHandle& icon, int width, int height,
                            platform::ColorRef background) {
    Bitmap picture(width, height, PixelFormat::pfDevice);
    // The fill has to come before the icon, which is blended with whatever the bitmap already
    // holds.
    platform::fillRect(picture, platform::boundsOf(picture), background);
    platform::drawIconEx(picture, 0, 0, icon, width, height);
    return picture;
}

platform::Expected<std::vector<std::uint8_t>, WriteFailure>
iconOverColourBmp(const platform::IconHandle& icon, platform::ColorRef background) {
    if (icon.empty() || icon.width() <= 0 || icon.height() <= 0)
        return WriteFailure{WriteFailureKind::NoIcon, {}, "no icon to draw"};
    Bitmap picture = renderIconOverColour(icon, icon.width(), icon.height(), background);
    picture.setPixelFormat(PixelFormat::pf24bit);
    return platform::encodeBmp(picture);
}

} // namespace iconfile
