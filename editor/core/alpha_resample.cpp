#include "editor/core/alpha_resample.h"

#include "editor/core/mask.h"
#include "editor/core/picture_alpha.h"
#include "platform/core/imaging/halftone.h"
#include "platform/core/imaging/stretch.h"

#include <algorithm>
#include <span>
#include <vector>

namespace editor::core {

namespace {

using platform::PixelFormat;

bool alphaEverywhere255(const platform::Bitmap& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.scanLine(y).data();
        for (int x = 0; x < picture.width(); ++x)
            if (row[4 * static_cast<std::size_t>(x) + 3] != 255)
                return false;
    }
    return true;
}

void premultiply(std::span<std::uint8_t> row) {
    for (std::size_t x = 0; x + 4 <= row.size(); x += 4) {
        std::uint8_t* p = &row[x];
        const unsigned alpha = p[3];
        if (alpha == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(divideBy255(p[c] * alpha + 127));
    }
}

// Straight colour again: c * 255 / alpha, rounded, at most 255; black
// where nothing is left.
void unpremultiply(platform::Bitmap& image) {
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* p = image.scanLine(y).data();
        for (int x = 0; x < image.width(); ++x, p += 4) {
            const unsigned alpha = p[3];
            if (alpha == 255)
                continue;
            if (alpha == 0) {
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const unsigned straight = (p[c] * 255u + alpha / 2) / alpha;
                p[c] = static_cast<std::uint8_t>(straight > 255 ? 255 : straight);
            }
        }
    }
}

platform::Bitmap nearest(const platform::Bitmap& picture, int width, int height) {
    platform::Bitmap result(width, height, PixelFormat::pf32bit);
    const long long sourceWidth = picture.width();
    const long long sourceHeight = picture.height();
    for (int i = 0; i < height; ++i) {
        const std::uint8_t* from =
            picture.scanLine(static_cast<int>(sourceHeight * i / height)).data();
        std::uint8_t* to = result.scanLine(i).data();
        for (int j = 0; j < width; ++j) {
            const std::size_t sj = static_cast<std::size_t>(sourceWidth * j / width);
            for (int c = 0; c < 4; ++c)
                to[4 * static_cast<std::size_t>(j) + c] = from[4 * sj + c];
        }
    }
    blackenWhereAlphaIsZero(result);
    return result;
}

platform::Bitmap resampled(const platform::Bitmap& picture, int width, int height,
                           platform::StretchMode mode) {
    platform::Bitmap result(width, height, PixelFormat::pf32bit);
    platform::stretchBlt(result, platform::boundsOf(result), picture, platform::boundsOf(picture),
                         mode);
    return result;
}

// Without smoothing: one source pixel gives colour and alpha alike; a
// picture opaque by alpha everywhere is stretched as an opaque one.
platform::Bitmap rough(const platform::Bitmap& picture, int width, int height) {
    if (alphaEverywhere255(picture))
        return resampled(picture, width, height, platform::StretchMode::BLACKONWHITE);
    return nearest(picture, width, height);
}

// The halftone stretch of the premultiplied picture, fed a row at a time:
// each row is premultiplied in a row of scratch on its way in, so the
// picture is neither changed nor copied, and the result is the very bytes
// the stretch of a premultiplied copy gives. A pixel of alpha 255 is its
// own premultiplied form, so an opaque picture gives the bytes of the plain
// area average.
platform::Bitmap smoothPremultiplied(const platform::Bitmap& picture, int width, int height) {
    platform::Bitmap result(width, height, PixelFormat::pf32bit);
    platform::HalftoneReducer reducer(
        picture.width(), picture.height(), width, height, 4, true,
        [&result](int y, std::span<const platform::Rgba> row) { result.writePixels(0, y, row); });
    std::vector<std::uint8_t> row(4 * static_cast<std::size_t>(picture.width()));
    for (int y = 0; y < picture.height(); ++y) {
        const std::span<const std::uint8_t> line = picture.scanLine(y);
        std::copy_n(line.begin(), row.size(), row.begin());
        premultiply(row);
        reducer.addRow(row);
    }
    unpremultiply(result);
    return result;
}

// At its own size a picture is taken as it is, pixel for pixel.
platform::Bitmap unscaled(const platform::Bitmap& picture) {
    platform::Bitmap copy = picture;
    blackenWhereAlphaIsZero(copy);
    return copy;
}

bool sameSize(const platform::Bitmap& picture, int width, int height) {
    return picture.width() == width && picture.height() == height;
}

} // namespace

platform::Bitmap stretchByAlpha(const platform::Bitmap& picture, int width, int height,
                                bool smooth) {
    if (sameSize(picture, width, height))
        return unscaled(picture);
    if (!smooth)
        return rough(picture, width, height);
    return smoothPremultiplied(picture, width, height);
}

platform::Bitmap maskOfAlpha(const platform::Bitmap& colour) {
    platform::Bitmap mask = makeMask(colour.width(), colour.height());
    maskFromAlpha(colour, mask);
    return mask;
}

void blackenWhereAlphaIsZero(platform::Bitmap& colour) {
    for (int y = 0; y < colour.height(); ++y) {
        std::uint8_t* p = colour.scanLine(y).data();
        for (int x = 0; x < colour.width(); ++x, p += 4)
            if (p[3] == 0)
                p[0] = p[1] = p[2] = 0;
    }
}

} // namespace editor::core
