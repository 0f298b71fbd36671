#include "platform/core/stretch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// For one axis: which source pixels make target pixel t, and with what weight.
struct Tap {
    int source;
    double weight;
};
using Taps = std::vector<std::vector<Tap>>;

// Only the targets from..to-1 are worked out, so a huge target of which
// little is visible costs what is visible.
Taps halftoneTaps(int sourceSize, int targetSize, int from, int to) {
    Taps taps(static_cast<std::size_t>(to - from));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = from; t < to; ++t) {
        auto& list = taps[static_cast<std::size_t>(t - from)];
        if (targetSize <= sourceSize) {
            // Area average over [t * scale, (t + 1) * scale).
            const double begin = t * scale;
            const double end = (t + 1) * scale;
            for (int s = static_cast<int>(std::floor(begin)); s < sourceSize && s < end; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                if (covered > 1e-12)
                    list.push_back(Tap{s, covered / scale});
            }
        } else {
            // Bilinear around the target pixel's centre.
            double centre = (t + 0.5) * scale - 0.5;
            centre = std::clamp(centre, 0.0, static_cast<double>(sourceSize - 1));
            const int low = static_cast<int>(std::floor(centre));
            const int high = std::min(low + 1, sourceSize - 1);
            const double fraction = centre - low;
            list.push_back(Tap{low, 1.0 - fraction});
            if (high != low && fraction > 0)
                list.push_back(Tap{high, fraction});
        }
    }
    return taps;
}

// Source pixels of each target pixel: the group that falls on it when
// shrinking, the nearest one otherwise.
std::vector<std::vector<int>> nearestGroups(int sourceSize, int targetSize, int from, int to,
                                            bool andWhenShrinking) {
    std::vector<std::vector<int>> groups(static_cast<std::size_t>(to - from));
    if (andWhenShrinking && targetSize < sourceSize) {
        for (int s = 0; s < sourceSize; ++s) {
            const auto t = static_cast<int>(static_cast<long long>(s) * targetSize / sourceSize);
            if (t >= from && t < to)
                groups[static_cast<std::size_t>(t - from)].push_back(s);
        }
        return groups;
    }
    for (int t = from; t < to; ++t)
        groups[static_cast<std::size_t>(t - from)].push_back(
            static_cast<int>(static_cast<long long>(t) * sourceSize / targetSize));
    return groups;
}

// Source pixels as four channels of doubles, row by row.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<double> values; // blue, green, red, alpha
    double* at(int x, int y) { return &values[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The window part of the source area stretched to width x height.
Bitmap halftone(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
                PixelFormat format) {
    const Taps columns = halftoneTaps(area.width(), width, window.left, window.right);
    const Taps rows = halftoneTaps(area.height(), height, window.top, window.bottom);
    width = window.width();
    height = window.height();
    // Horizontal pass into a plane of window columns x source rows.
    Plane pass{width, area.height(), {}};
    pass.values.assign(static_cast<std::size_t>(width) * area.height() * 4, 0.0);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < width; ++x) {
            double* out = pass.at(x, y);
            for (const Tap& tap : columns[static_cast<std::size_t>(x)]) {
                const Rgba p = source.pixel(area.left + tap.source, area.top + y);
                out[0] += p.blue * tap.weight;
                out[1] += p.green * tap.weight;
                out[2] += p.red * tap.weight;
                out[3] += p.alpha * tap.weight;
            }
        }
    Bitmap result(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (const Tap& tap : rows[static_cast<std::size_t>(y)]) {
                const double* in = pass.at(x, tap.source);
                for (int c = 0; c < 4; ++c)
                    sum[c] += in[c] * tap.weight;
            }
            auto channel = [&](int c) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
            };
            result.setPixel(x, y, Rgba{channel(0), channel(1), channel(2), channel(3)});
        }
    return result;
}

Bitmap grouped(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
               PixelFormat format, bool andWhenShrinking) {
    const auto columns =
        nearestGroups(area.width(), width, window.left, window.right, andWhenShrinking);
    const auto rows =
        nearestGroups(area.height(), height, window.top, window.bottom, andWhenShrinking);
    width = window.width();
    height = window.height();
    Bitmap result(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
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

PixelFormat workingFormat(PixelFormat format) {
    if (format == PixelFormat::pf32bit || format == PixelFormat::pfDevice ||
        format == PixelFormat::pfCustom)
        return format;
    return PixelFormat::pf24bit;
}

Bitmap stretchArea(const Bitmap& source, const Rect& area, int width, int height,
                   const Rect& window, StretchMode mode, PixelFormat format) {
    switch (mode) {
    case StretchMode::HALFTONE:
        return halftone(source, area, width, height, window, format);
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
    const Rect mapped{
        targetRect.left +
            static_cast<int>(std::lround((sourceArea.left - sourceRect.left) * scaleX)),
        targetRect.top + static_cast<int>(std::lround((sourceArea.top - sourceRect.top) * scaleY)),
        targetRect.left +
            static_cast<int>(std::lround((sourceArea.right - sourceRect.left) * scaleX)),
        targetRect.top +
            static_cast<int>(std::lround((sourceArea.bottom - sourceRect.top) * scaleY))};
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
    const Bitmap scaled =
        stretchArea(source, sourceArea, mapped.width(), mapped.height(), window, mode, format);
    bitBlt(target, shown.left, shown.top, shown.width(), shown.height(), scaled, 0, 0, op);
}

} // namespace platform
