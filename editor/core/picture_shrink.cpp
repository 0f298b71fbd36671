#include "editor/core/picture_shrink.h"

#include "editor/core/alpha_resample.h"
#include "editor/core/mask.h"
#include "editor/core/picture_alpha.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"

namespace editor::core {

std::optional<ShrunkImages> shrinkPicture(platform::Bitmap& picture, bool automaticRecognition,
                                          const SizeChoice& choice) {
    const auto format = picture.pixelFormat();
    if (!choice.stretch || !canBuildAt(choice) || picture.width() < choice.width ||
        picture.height() < choice.height ||
        (format != platform::PixelFormat::pf24bit && format != platform::PixelFormat::pf32bit))
        return std::nullopt;
    ShrunkImages result;
    const bool fourBytes = format == platform::PixelFormat::pf32bit;
    // Drawn over anything, an opaque picture shows itself: its preview is
    // the picture, alpha 255 (set by the size page) or none. One with alpha
    // is resampled with its alpha, in its own rows.
    if (fourBytes && automaticRecognition && anyAlpha(picture)) {
        result.IconMode = 1;
        result.ColorBitmap =
            stretchByAlphaInPlace(picture, choice.width, choice.height, choice.smooth);
        result.MaskBitmap = maskOfAlpha(result.ColorBitmap);
        return result;
    }
    result.MaskBitmap = makeMask(choice.width, choice.height);
    result.ColorBitmap = platform::Bitmap(choice.width, choice.height, format);
    platform::stretchBlt(result.ColorBitmap, platform::boundsOf(result.ColorBitmap), picture,
                         platform::boundsOf(picture),
                         choice.smooth ? platform::StretchMode::HALFTONE
                                       : platform::StretchMode::BLACKONWHITE);
    if (fourBytes)
        setEveryAlpha(result.ColorBitmap, 255);
    return result;
}

} // namespace editor::core
