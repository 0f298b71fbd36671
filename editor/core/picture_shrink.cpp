#include "editor/core/picture_shrink.h"

#include "editor/core/mask.h"
#include "editor/core/picture_alpha.h"
#include "editor/core/stretched_images.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"

#include <vector>

namespace editor::core {

namespace {

// The picture drawn over the background by its alpha in its own rows (a
// pixel of alpha 255 stays as it is), and the shrunk mask: the alpha of
// every picture pixel ORed into the icon pixel it falls on (source column
// s falls on s * width / sourceWidth, rows likewise), transparent where
// that stays 0.
platform::Bitmap blendAndShrinkMask(platform::Bitmap& picture, platform::ColorRef background,
                                    int width, int height) {
    const int sourceWidth = picture.width();
    const int sourceHeight = picture.height();
    // The first source column of each icon column, and one past the last.
    std::vector<int> spanStart(static_cast<std::size_t>(width) + 1, sourceWidth);
    for (int s = sourceWidth - 1; s >= 0; --s)
        spanStart[static_cast<std::size_t>(static_cast<long long>(s) * width / sourceWidth)] = s;
    std::vector<std::uint8_t> alphaSeen(static_cast<std::size_t>(width) * height, 0);
    const unsigned bg[3] = {platform::blueOf(background), platform::greenOf(background),
                            platform::redOf(background)};
    for (int y = 0; y < sourceHeight; ++y) {
        std::uint8_t* row = picture.scanLine(y).data();
        std::uint8_t* seen =
            &alphaSeen[static_cast<std::size_t>(static_cast<long long>(y) * height / sourceHeight) *
                       static_cast<std::size_t>(width)];
        // ORed in a register over each span: one store per icon column.
        for (int tx = 0; tx < width; ++tx) {
            unsigned any = 0;
            std::uint8_t* p = row + 4 * static_cast<std::size_t>(spanStart[static_cast<std::size_t>(tx)]);
            std::uint8_t* const end =
                row + 4 * static_cast<std::size_t>(spanStart[static_cast<std::size_t>(tx) + 1]);
            for (; p != end; p += 4) {
                const unsigned alpha = p[3];
                any |= alpha;
                if (alpha == 255)
                    continue;
                if (alpha == 0) {
                    p[0] = static_cast<std::uint8_t>(bg[0]);
                    p[1] = static_cast<std::uint8_t>(bg[1]);
                    p[2] = static_cast<std::uint8_t>(bg[2]);
                    continue;
                }
                for (int c = 0; c < 3; ++c)
                    p[c] = blendChannel(p[c], alpha, bg[c]);
            }
            seen[tx] |= static_cast<std::uint8_t>(any);
        }
    }
    platform::Bitmap mask = makeMask(width, height);
    for (int ty = 0; ty < height; ++ty) {
        std::uint8_t* row = mask.scanLine(ty).data();
        const std::uint8_t* seen = &alphaSeen[static_cast<std::size_t>(ty) * width];
        for (int tx = 0; tx < width; ++tx)
            row[tx] = seen[tx] == 0 ? kTransparent : kOpaque;
    }
    return mask;
}

} // namespace

std::optional<ShrunkImages> shrinkPicture(platform::Bitmap& picture, bool automaticRecognition,
                                          platform::ColorRef canvasColour,
                                          const SizeChoice& choice) {
    const auto format = picture.pixelFormat();
    if (!choice.stretch || !canBuildAt(choice) || picture.width() < choice.width ||
        picture.height() < choice.height ||
        (format != platform::PixelFormat::pf24bit && format != platform::PixelFormat::pf32bit))
        return std::nullopt;
    ShrunkImages result;
    const bool fourBytes = format == platform::PixelFormat::pf32bit;
    // Drawn over anything, an opaque picture shows itself: its preview is
    // the picture, alpha 255 (set by the size page) or none.
    const bool withMask = fourBytes && automaticRecognition && anyAlpha(picture);
    if (withMask) {
        result.IconMode = 1;
        result.MaskBitmap = blendAndShrinkMask(picture, canvasColour, choice.width, choice.height);
    } else {
        result.MaskBitmap = makeMask(choice.width, choice.height);
    }
    result.ColorBitmap = platform::Bitmap(choice.width, choice.height, format);
    platform::stretchBlt(result.ColorBitmap, platform::boundsOf(result.ColorBitmap), picture,
                         platform::boundsOf(picture),
                         choice.smooth ? platform::StretchMode::HALFTONE
                                       : platform::StretchMode::BLACKONWHITE);
    if (withMask) {
        blackenTransparent(result.ColorBitmap, result.MaskBitmap);
        sampleAlpha(result.ColorBitmap, picture);
    } else if (fourBytes) {
        setEveryAlpha(result.ColorBitmap, 255);
    }
    return result;
}

} // namespace editor::core
