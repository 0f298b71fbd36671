#include "tests/platform/fastpaths/reference_imaging.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace reference {

using namespace platform;

void fill(Bitmap& bitmap, ColorRef colour) {
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setColour(x, y, colour);
}

void fillRect(Bitmap& target, const Rect& rect, ColorRef colour) {
    const Rect area = rect.intersected(boundsOf(target));
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            target.setColour(x, y, colour);
}

Bitmap withPixelFormat(const Bitmap& bitmap, PixelFormat format) {
    if (format == bitmap.pixelFormat())
        return bitmap;
    Bitmap converted(bitmap.width(), bitmap.height(), format);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            converted.setPixel(x, y, bitmap.pixel(x, y));
    return converted;
}

void bitBlt(Bitmap& target, int x, int y, int width, int height, const Bitmap& source, int sourceX,
            int sourceY, RasterOp op) {
    if (width <= 0 || height <= 0)
        return;
    long left = x, top = y, sx = sourceX, sy = sourceY;
    long right = static_cast<long>(x) + width, bottom = static_cast<long>(y) + height;
    if (sx < 0) {
        left -= sx;
        sx = 0;
    }
    if (sy < 0) {
        top -= sy;
        sy = 0;
    }
    right = std::min(right, left + (source.width() - sx));
    bottom = std::min(bottom, top + (source.height() - sy));
    if (left < 0) {
        sx -= left;
        left = 0;
    }
    if (top < 0) {
        sy -= top;
        top = 0;
    }
    right = std::min<long>(right, target.width());
    bottom = std::min<long>(bottom, target.height());
    if (right <= left || bottom <= top)
        return;
    const bool sameFormat =
        source.pixelFormat() == target.pixelFormat() && source.palette() == target.palette();
    const bool withAlpha = source.pixelFormat() == PixelFormat::pf32bit &&
                           target.pixelFormat() == PixelFormat::pf32bit;
    // Rows of the same format are copied byte for byte, the unused byte of
    // pfDevice included.
    if (sameFormat && op == RasterOp::SRCCOPY && target.bitsPerPixel() >= 8) {
        const std::size_t bytes = static_cast<std::size_t>(target.bitsPerPixel() / 8);
        for (long row = 0; row < bottom - top; ++row) {
            auto in = source.scanLine(static_cast<int>(sy + row));
            auto out = target.scanLine(static_cast<int>(top + row));
            std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(bytes * sx),
                        bytes * static_cast<std::size_t>(right - left),
                        out.begin() + static_cast<std::ptrdiff_t>(bytes * left));
        }
        return;
    }
    for (long row = 0; row < bottom - top; ++row)
        for (long column = 0; column < right - left; ++column) {
            const int tx = static_cast<int>(left + column);
            const int ty = static_cast<int>(top + row);
            const int fx = static_cast<int>(sx + column);
            const int fy = static_cast<int>(sy + row);
            if (sameFormat && isPaletted(target.pixelFormat()) && op == RasterOp::SRCCOPY) {
                target.setIndex(tx, ty, source.index(fx, fy));
                continue;
            }
            target.setPixel(
                tx, ty, combinePixels(target.pixel(tx, ty), source.pixel(fx, fy), op, withAlpha));
        }
}

namespace {

struct Tap {
    int source;
    double weight;
};
using Taps = std::vector<std::vector<Tap>>;

Taps halftoneTaps(int sourceSize, int targetSize, int from, int to) {
    Taps taps(static_cast<std::size_t>(to - from));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = from; t < to; ++t) {
        auto& list = taps[static_cast<std::size_t>(t - from)];
        if (targetSize <= sourceSize) {
            const double begin = t * scale;
            const double end = (t + 1) * scale;
            for (int s = static_cast<int>(std::floor(begin)); s < sourceSize && s < end; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                if (covered > 1e-12)
                    list.push_back(Tap{s, covered / scale});
            }
        } else {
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

Bitmap halftone(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
                PixelFormat format) {
    const Taps columns = halftoneTaps(area.width(), width, window.left, window.right);
    const Taps rows = halftoneTaps(area.height(), height, window.top, window.bottom);
    width = window.width();
    height = window.height();
    std::vector<double> pass(static_cast<std::size_t>(width) * area.height() * 4, 0.0);
    auto at = [&](int x, int y) { return &pass[(static_cast<std::size_t>(y) * width + x) * 4]; };
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < width; ++x) {
            double* out = at(x, y);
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
                const double* in = at(x, tap.source);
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

} // namespace

Bitmap halftoneStretched(const Bitmap& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.empty())
        return {};
    const PixelFormat format = source.pixelFormat();
    const bool keeps = format == PixelFormat::pf32bit || format == PixelFormat::pfDevice ||
                       format == PixelFormat::pfCustom;
    return halftone(source, boundsOf(source), width, height, Rect{0, 0, width, height},
                    keeps ? format : PixelFormat::pf24bit);
}

void halftoneBlt(Bitmap& target, const Rect& targetRect, const Bitmap& source,
                 const Rect& sourceRect, RasterOp op) {
    if (targetRect.empty() || sourceRect.empty() || source.empty())
        return;
    const Rect sourceArea = sourceRect.intersected(boundsOf(source));
    if (sourceArea.empty())
        return;
    const Rect visible = targetRect.intersected(boundsOf(target));
    if (visible.empty())
        return;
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
    const Rect window{shown.left - mapped.left, shown.top - mapped.top, shown.right - mapped.left,
                      shown.bottom - mapped.top};
    const PixelFormat format =
        source.pixelFormat() == PixelFormat::pf32bit && target.pixelFormat() == PixelFormat::pf32bit
            ? PixelFormat::pf32bit
            : PixelFormat::pf24bit;
    const Bitmap scaled =
        halftone(source, sourceArea, mapped.width(), mapped.height(), window, format);
    reference::bitBlt(target, shown.left, shown.top, shown.width(), shown.height(), scaled, 0, 0,
                      op);
}

void drawIconEx(Bitmap& target, int x, int y, const IconHandle& icon, int width, int height) {
    if (icon.empty())
        return;
    const int iconWidth = icon.width();
    const int iconHeight = icon.height();
    if (iconWidth <= 0 || iconHeight <= 0)
        return;
    if (width <= 0)
        width = iconWidth;
    if (height <= 0)
        height = iconHeight;
    const long left = std::max<long>(x, 0);
    const long top = std::max<long>(y, 0);
    const long right = std::min<long>(static_cast<long>(x) + width, target.width());
    const long bottom = std::min<long>(static_cast<long>(y) + height, target.height());
    if (right <= left || bottom <= top)
        return;

    const Bitmap* colour = icon.colourBitmap();
    const Bitmap& mask = *icon.maskBitmap();
    const bool alphaBlend = colour && colour->hasAlpha();
    for (long ty = top; ty < bottom; ++ty) {
        const int sy = static_cast<int>((ty - y) * iconHeight / height);
        for (long tx = left; tx < right; ++tx) {
            const int sx = static_cast<int>((tx - x) * iconWidth / width);
            const Rgba below = target.pixel(static_cast<int>(tx), static_cast<int>(ty));
            Rgba result = below;
            if (alphaBlend) {
                const Rgba p = colour->pixel(sx, sy);
                const unsigned a = p.alpha;
                auto blend = [a](unsigned over, unsigned under) {
                    return static_cast<std::uint8_t>((over * a + under * (255 - a) + 127) / 255);
                };
                result = Rgba{blend(p.blue, below.blue), blend(p.green, below.green),
                              blend(p.red, below.red),
                              static_cast<std::uint8_t>(a + (below.alpha * (255 - a) + 127) / 255)};
            } else {
                const bool keep = mask.index(sx, sy) != 0;
                const Rgba xorValue =
                    colour ? colour->pixel(sx, sy)
                           : (mask.index(sx, sy + iconHeight) ? Rgba{255, 255, 255, 0}
                                                              : Rgba{0, 0, 0, 0});
                const Rgba anded = keep ? below : Rgba{0, 0, 0, below.alpha};
                result = Rgba{static_cast<std::uint8_t>(anded.blue ^ xorValue.blue),
                              static_cast<std::uint8_t>(anded.green ^ xorValue.green),
                              static_cast<std::uint8_t>(anded.red ^ xorValue.red), below.alpha};
            }
            target.setPixel(static_cast<int>(tx), static_cast<int>(ty), result);
        }
    }
}

} // namespace reference
