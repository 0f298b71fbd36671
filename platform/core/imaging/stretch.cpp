/*
 * Scales a rectangle of one bitmap and either returns the result or combines it with a target.
 * Both public functions describe the job by a full scaled size and a window, the part of that size
 * really computed, so cutting at the target's edge does not shift which source pixels a target
 * pixel gets. For halftone, halftoneRows hands over finished rows through a callback; the other
 * modes go through grouped, which ANDs the source pixels listed by nearestGroups. stretchBlt
 * passes halftone rows straight to combineRow, but builds a bitmap for bitBlt in the other modes.
 */
#include "platform/core/imaging/stretch.h"

#include "platform/core/imaging/halftone.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace platform {

namespace {

// Source pixels of each target pixel: the group that falls on it when
// shrinking, the nearest one otherwise.
std::vector<std::vector<int>> nearestGroups(int sourceSize, int targetSize, int from, int to,
                                            bool andWhenShrinking) {
    // Entry 0 stands for target position from, while positions themselves count along the full
    // targetSize.
    std::vector<std::vector<int>> groups(static_cast<std::size_t>(to - from));
    if (andWhenShrinking && targetSize < sourceSize) {
        for (int s = 0; s < sourceSize; ++s) {
            // Shrinking 5 pixels to 2 puts sources 0, 1 and 2 on target 0 (2 * 2 / 5 = 0) and 3
            // and 4 on target 1. With more sources than targets, no group stays empty. The product
            // is 64-bit so that large sizes do not overflow.
            const auto t = static_cast<int>(static_cast<long long>(s) * targetSize / sourceSize);
            if (t >= from && t < to)
                groups[static_cast<std::size_t>(t - from)].push_back(s);
        }
        return groups;
    }
    // One source for each target: enlarging 2 pixels to 5 gives 0, 0, 0, 1, 1, and shrinking 5 to
    // 2 without ANDing takes sources 0 and 2 and drops the rest.
    for (int t = from; t < to; ++t)
        groups[static_cast<std::size_t>(t - from)].push_back(
            static_cast<int>(static_cast<long long>(t) * sourceSize / targetSize));
    return groups;
}

Bitmap grouped(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
               PixelFormat format, bool andWhenShrinking) {
    const auto columns =
        nearestGroups(area.width(), width, window.left, window.right, andWhenShrinking);
    const auto rows =
        nearestGroups(area.height(), height, window.top, window.bottom, andWhenShrinking);
    // The groups needed the full scaled size; from here on only the window's size counts.
    width = window.width();
    height = window.height();
    Bitmap result(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // All bits set is the neutral start for AND, so a group of one pixel gives that pixel
            // unchanged.
            Rgba value{255, 255, 255, 255};
            for (int sy : rows[static_cast<std::size_t>(y)])
                for (int sx : columns[static_cast<std::size_t>(x)]) {
                    const Rgba p = source.pixel(area.left + sx, area.top + sy);
                    value = Rgba{static_cast<std::uint8_t>(value.blue & p.blue),
                                 static_cast<std::uint8_t>(value.green & p.green),
                                 static_cast<std::uint8_t>(value.red & p.red),
                                 static_cast<std::uint8_t>(value.alpha & p.alpha)};
                }
            result.setPixel(x, y, value);
        }
    return result;
}

// ANDed or averaged colours may be missing from a source palette, so the formats not kept here are
// worked out in 24 bits.
PixelFormat workingFormat(PixelFormat format) {
    if (format == PixelFormat::pf32bit || format == PixelFormat::pfDevice ||
        format == PixelFormat::pfCustom)
        return format;
    return PixelFormat::pf24bit;
}

Bitmap stretchArea(const Bitmap& source, const Rect& area, int width, int height,
                   const Rect& window, StretchMode mode, PixelFormat format) {
    switch (mode) {
    case StretchMode::HALFTONE: {
        Bitmap result(window.width(), window.height(), format);
        // Rows are numbered from the window's top, so y addresses result directly.
        halftoneRows(
            source, area, width, height, window, format == PixelFormat::pf32bit,
            [&result](int y, std::span<const Rgba> row) { result.writePixels(0, y, row); });
        return result;
    }
    case StretchMode::BLACKONWHITE:
        return grouped(source, area, width, height, window, format, true);
    case StretchMode::COLORONCOLOR:
        return grouped(source, area, width, height, window, format, false);
    }
    return {};
}

} // namespace

Bitmap stretched(const Bitmap& source, int width, int height, StretchMode mode) {
    if (width <= 0 || height <= 0 || source.empty())
        return {};
    return stretchArea(source, boundsOf(source), width, height, Rect{0, 0, width, height}, mode,
                       workingFormat(source.pixelFormat()));
}

void stretchBlt(Bitmap& target, const Rect& targetRect, const Bitmap& source,
                const Rect& sourceRect, StretchMode mode, RasterOp op) {
    if (targetRect.empty() || sourceRect.empty() || source.empty())
        return;
    const Rect sourceArea = sourceRect.intersected(boundsOf(source));
    if (sourceArea.empty())
        return;
    const Rect visible = targetRect.intersected(boundsOf(target));
    if (visible.empty())
        return;
    // The part of the source rectangle outside the source bitmap stretches
    // as if it were there; map the clipped source back onto the target.
    const double scaleX = static_cast<double>(targetRect.width()) / sourceRect.width();
    const double scaleY = static_cast<double>(targetRect.height()) / sourceRect.height();
    // Edges are rounded, not sizes, each measured from the unclipped source rectangle. Example:
    // source columns -10 to 10 on target columns 0 to 40 have scale 2; clipping leaves 0 to 10,
    // which maps to 20 to 40.
    const Rect mapped{
        targetRect.left +
            static_cast<int>(std::lround((sourceArea.left - sourceRect.left) * scaleX)),
        targetRect.top + static_cast<int>(std::lround((sourceArea.top - sourceRect.top) * scaleY)),
        targetRect.left +
            static_cast<int>(std::lround((sourceArea.right - sourceRect.left) * scaleX)),
        targetRect.top +
            static_cast<int>(std::lround((sourceArea.bottom - sourceRect.top) * scaleY))};
    // A narrow clipped strip can round to no width or height when shrinking; it must stop here, as
    // the mapped size is a divisor later.
    const Rect shown = mapped.intersected(visible);
    if (mapped.empty() || shown.empty())
        return;
    // Only the visible part is worked out.
    const Rect window{shown.left - mapped.left, shown.top - mapped.top, shown.right - mapped.left,
                      shown.bottom - mapped.top};
    const PixelFormat format =
        source.pixelFormat() == PixelFormat::pf32bit && target.pixelFormat() == PixelFormat::pf32bit
            ? PixelFormat::pf32bit
            : PixelFormat::pf24bit;
    const bool withAlpha = format == PixelFormat::pf32bit;
    if (mode == StretchMode::HALFTONE) {
        // Each row goes onto the target as it is made: what copying a
        // stretched bitmap of that format would give, without building one.
        halftoneRows(source, sourceArea, mapped.width(), mapped.height(), window, withAlpha,
                     [&](int y, std::span<const Rgba> row) {
                         combineRow(target, shown.left, shown.top + y, row, op, withAlpha);
                     });
        return;
    }
    const Bitmap scaled =
        stretchArea(source, sourceArea, mapped.width(), mapped.height(), window, mode, format);
    // scaled holds just the window, hence the source origin 0, 0.
    bitBlt(target, shown.left, shown.top, shown.width(), shown.height(), scaled, 0, 0, op);
}

} // namespace platform
