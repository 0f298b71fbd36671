/*
 * Builds an icon image from two bitmaps it takes over, refusing a pair whose mask does not match.
 */
#include "platform/core/imaging/icon_image.h"

#include <stdexcept>
#include <utility>

namespace platform {

bool IconImage::maskFits(const Bitmap& colour, const Bitmap& mask) {
    return mask.pixelFormat() == PixelFormat::pf8bit && mask.width() == colour.width() &&
           mask.height() == colour.height();
}

IconImage::IconImage(Bitmap colour, Bitmap mask)
    : colour_(std::move(colour)), mask_(std::move(mask)) {
    // Tests the members, since the parameters have been moved from by now.
    if (!maskFits(colour_, mask_))
        throw std::invalid_argument("IconImage: the mask is not an 8-bit mask of the colour's size");
}

} // namespace platform
