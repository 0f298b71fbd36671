/*
 * Scales a picture straight down to the icon size and pairs it with a mask, or declines so that
 * the caller has to build the images another way. The picture is resampled first and the mask
 * comes afterwards, from the small result or as a plain new one.
 */
#include "editor/core/picture_shrink.h"

#include "editor/core/alpha_resample.h"
#include "editor/core/mask.h"
#include "editor/core/picture_alpha.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"

namespace editor::core {

std::optional<ShrunkImages> shrinkPicture(const platform::Bitmap& picture, bool automaticRecognition,
                                          const SizeChoice& choice) {
    const auto format = picture.pixelFormat();
    // Equal sizes pass, but both sides must suffice: a 300 x 200 picture is declined for a 256 x
    // 256 icon because 200 is less than 256.
    if (!choice.stretch || !canBuildAt(choice) || picture.width() < choice.width ||
        picture.height() < choice.height ||
        (format != platform::PixelFormat::pf24bit && format != platform::PixelFormat::pf32bit))
        return std::nullopt;
    const bool fourBytes = format == platform::PixelFormat::pf32bit;
    // Drawn over anything, an opaque picture shows itself: its preview is
    // the picture, alpha 255 (set by the size page) or none. One with alpha
    // is resampled with its alpha.
    if (fourBytes && automaticRecognition && picture.hasAlpha()) {
        platform::Bitmap colour =
            stretchByAlpha(picture, choice.width, choice.height, choice.smooth);
        // The mask reads colour, so it has to be made before colour is moved into the result.
        platform::Bitmap mask = maskOfAlpha(colour);
        return ShrunkImages{platform::IconImage(std::move(colour), std::move(mask)), 1};
    }
    platform::Bitmap colour(choice.width, choice.height, format);
    platform::stretchBlt(colour, platform::boundsOf(colour), picture, platform::boundsOf(picture),
                         choice.smooth ? platform::StretchMode::HALFTONE
                                       : platform::StretchMode::BLACKONWHITE);
    if (fourBytes)
        setEveryAlpha(colour, 255);
    return ShrunkImages{platform::IconImage(std::move(colour), makeMask(choice.width, choice.height)), 0};
}

} // namespace editor::core
