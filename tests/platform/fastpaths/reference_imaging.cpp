/*
 * Performs fills, frames, blits, format changes, halftone stretches and icon drawing one pixel at
 * a time, as the yardstick for faster code. Most operations read and write through the Bitmap's
 * pixel accessors. A halftone stretch first lists the source pixels behind each target column and
 * row, turns their shares into whole-number weights and then sums them per pixel; halftoneBlt
 * sends the result through bitBlt for clipping and raster operations. The exact average is
 * computed separately in floating point. Nothing is kept between calls.
 */
#include "tests/platform/fastpaths/reference_imaging.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace reference {

using namespace platform;

namespace {

// Clipping, everywhere below, is a test of each pixel against the bitmaps it
// touches, never a clipped rectangle worked out beforehand: the fast paths
// compute theirs, and must agree with this plainer definition.
bool inside(const Bitmap& bitmap, long x, long y) {
    return x >= 0 && y >= 0 && x < bitmap.width() && y < bitmap.height();
}

} // namespace

void fill(Bitmap& bitmap, ColorRef colour) {
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setColour(x, y, colour);
}

// Walks the whole target and not the rectangle, so a rectangle that hangs over an edge needs no
// clipping and an empty one matches no pixel. Right and bottom are exclusive.
void fillRect(Bitmap& target, const Rect& rect, ColorRef colour) {
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                target.setColour(x, y, colour);
}

void drawRectangle(Bitmap& target, const Rect& rect, PenMode mode, ColorRef penColour,
                   int penWidth) {
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            // The frame lies inside the rectangle: {2, 3, 15, 9} with a pen of 1 marks columns 2
            // and 14 and rows 3 and 8. Each pixel is visited once, which matters for pmNot: four
            // overlapping strips would invert the corners twice and leave them as they were.
            const bool frame = y < rect.top + penWidth || y >= rect.bottom - penWidth ||
                               x < rect.left + penWidth || x >= rect.right - penWidth;
            if (!frame || !boundsOf(target).contains(x, y))
                continue;
            const Rgba p = target.pixel(x, y);
            switch (mode) {
            case PenMode::pmCopy:
                // Rgba is filled in the order blue, green, red, alpha. The copy, black and white
                // pens write alpha 0, while pmNot keeps the alpha that was there.
                target.setPixel(x, y, Rgba{blueOf(penColour), greenOf(penColour), redOf(penColour), 0});
                break;
            case PenMode::pmNot:
                // The ~ works on an int, so 16 becomes -17; the cast brings it back to one byte,
                // 239.
                target.setPixel(x, y, Rgba{static_cast<std::uint8_t>(~p.blue),
                                           static_cast<std::uint8_t>(~p.green),
                                           static_cast<std::uint8_t>(~p.red), p.alpha});
                break;
            case PenMode::pmBlack:
                target.setPixel(x, y, Rgba{0, 0, 0, 0});
                break;
            case PenMode::pmWhite:
                target.setPixel(x, y, Rgba{255, 255, 255, 0});
                break;
            }
        }
}

Bitmap withPixelFormat(const Bitmap& bitmap, PixelFormat format) {
    // Returning the bitmap itself keeps its bits as they are, where a trip through Rgba could lose
    // what a pixel value does not carry.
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
    // The palettes must match too: the same index under two palettes can mean two colours, and
    // then the copy has to go through the colour.
    const bool sameFormat =
        source.pixelFormat() == target.pixelFormat() && source.palette() == target.palette();
    const bool withAlpha = source.pixelFormat() == PixelFormat::pf32bit &&
                           target.pixelFormat() == PixelFormat::pf32bit;
    // 0 for the 1-bit and 4-bit formats, whose pixels share a byte. They fail the bytes test below
    // and are copied by index instead.
    const std::size_t bytes = static_cast<std::size_t>(target.bitsPerPixel() / 8);
    for (long row = 0; row < height; ++row)
        for (long column = 0; column < width; ++column) {
            const long tx = x + column, ty = y + row;
            const long fx = sourceX + column, fy = sourceY + row;
            if (!inside(target, tx, ty) || !inside(source, fx, fy))
                continue;
            // Pixels of the same format are copied byte for byte, the unused
            // byte of pfDevice included.
            if (sameFormat && op == RasterOp::SRCCOPY && bytes >= 1) {
                auto in = source.scanLine(static_cast<int>(fy));
                auto out = target.scanLine(static_cast<int>(ty));
                std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(bytes * fx), bytes,
                            out.begin() + static_cast<std::ptrdiff_t>(bytes * tx));
                continue;
            }
            const int ix = static_cast<int>(tx), iy = static_cast<int>(ty);
            const int jx = static_cast<int>(fx), jy = static_cast<int>(fy);
            // Copying the index keeps the exact palette entry, even where the palette holds the
            // same colour twice.
            if (sameFormat && isPaletted(target.pixelFormat()) && op == RasterOp::SRCCOPY) {
                target.setIndex(ix, iy, source.index(jx, jy));
                continue;
            }
            // What is left needs a conversion or a raster operation: both pixels are read as
            // colours, combined and stored in the target's format. Alpha takes part only when both
            // bitmaps are 32-bit.
            target.setPixel(
                ix, iy, combinePixels(target.pixel(ix, iy), source.pixel(jx, jy), op, withAlpha));
        }
}

namespace {

// One source pixel's share in a target pixel along one axis. The position counts from the start of
// the stretched area, not of the bitmap, and the weights of one list add up to 1 apart from
// floating-point error.
struct Tap {
    int source;
    double weight;
};
using Taps = std::vector<std::vector<Tap>>;

// Lists the taps of the target pixels from up to but not including to; entry 0 belongs to pixel
// from. Equal sizes take the shrinking branch with a scale of 1, which gives each pixel a single
// tap of weight 1.
Taps halftoneTaps(int sourceSize, int targetSize, int from, int to) {
    Taps taps(static_cast<std::size_t>(to - from));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = from; t < to; ++t) {
        auto& list = taps[static_cast<std::size_t>(t - from)];
        if (targetSize <= sourceSize) {
            // For 37 pixels shrunk to 20 the scale is 1.85, and target pixel 1 covers 1.85 to 3.7.
            // Source pixels 1, 2 and 3 lie inside by 0.15, 1 and 0.7, which divided by 1.85 gives
            // weights of about 0.08, 0.54 and 0.38.
            const double begin = t * scale;
            const double end = (t + 1) * scale;
            for (int s = static_cast<int>(std::floor(begin)); s < sourceSize && s < end; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                // Rounding in begin or end can leave a sliver of a neighbour that should not
                // count; without the limit it would become a tap of its own.
                if (covered > 1e-12)
                    list.push_back(Tap{s, covered / scale});
            }
        } else {
            // For 5 pixels enlarged to 17, target pixel 4 has its centre at 4.5 * 5 / 17 - 0.5,
            // about 0.82, so source pixels 0 and 1 weigh about 0.18 and 0.82. Pixel 0 would lie at
            // -0.35 and is held at 0.
            double centre = (t + 0.5) * scale - 0.5;
            centre = std::clamp(centre, 0.0, static_cast<double>(sourceSize - 1));
            const int low = static_cast<int>(std::floor(centre));
            const int high = std::min(low + 1, sourceSize - 1);
            const double fraction = centre - low;
            list.push_back(Tap{low, 1.0 - fraction});
            // At the last source pixel high equals low, and a second tap would only name the same
            // pixel again.
            if (high != low && fraction > 0)
                list.push_back(Tap{high, fraction});
        }
    }
    return taps;
}

// A weight as a whole number of 1/16384: rounded down, then the units
// still missing for a total of 16384 one each to the largest remainders,
// the first of equals.
std::vector<std::uint32_t> fixedWeights(const std::vector<Tap>& taps) {
    std::vector<std::uint32_t> weights;
    std::vector<double> remainders;
    std::uint32_t total = 0;
    for (const Tap& tap : taps) {
        const double scaled = tap.weight * 16384;
        weights.push_back(static_cast<std::uint32_t>(std::floor(scaled)));
        remainders.push_back(scaled - std::floor(scaled));
        total += weights.back();
    }
    // Three weights of one third scale to 5461.33 each and round down to 5461, a total of 16383;
    // the missing unit goes to the first, giving 5462, 5461, 5461. The list must hold at least one
    // tap, as best always names an entry.
    while (total < 16384) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < remainders.size(); ++i)
            if (remainders[i] > remainders[best])
                best = i;
        ++weights[best];
        // Lower than any real remainder, so a tap that has received its unit is passed over while
        // others wait.
        remainders[best] = -1;
        ++total;
    }
    return weights;
}

// The documented rule, pixel by pixel: each row tap's sum over the column
// taps rounded to 1/128 of a level, their weighted sum rounded half up.
Rgba fixedPointPixel(const Bitmap& source, const Rect& area, const std::vector<Tap>& columns,
                     const std::vector<Tap>& rows, const std::vector<std::uint32_t>& across,
                     const std::vector<std::uint32_t>& down) {
    // 32 bits are enough: a row sum is at most 255 * 16384, which the shift turns into 32640, and
    // the weighted total of such rows stays at 32640 * 16384 = 534773760.
    std::uint32_t sum[4] = {0, 0, 0, 0};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::uint32_t line[4] = {0, 0, 0, 0};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Rgba p = source.pixel(area.left + columns[c].source, area.top + rows[r].source);
            // Alpha is averaged like the other channels and does not weight them, so the colour of
            // a transparent pixel counts in full.
            const std::uint8_t channels[4] = {p.blue, p.green, p.red, p.alpha};
            for (int k = 0; k < 4; ++k)
                line[k] += channels[k] * across[c];
        }
        for (int k = 0; k < 4; ++k)
            sum[k] += ((line[k] + 64) >> 7) * down[r];
    }
    // One level is 128 * 16384 = 2097152, or 1 << 21, and adding half of that rounds half up.
    // Equal parts of 0 and 255 give 127.5 and come out as 128.
    const auto level = [&](int k) { return static_cast<std::uint8_t>((sum[k] + (1u << 20)) >> 21); };
    return Rgba{level(0), level(1), level(2), level(3)};
}

// Stretches the given area of the source to width by height but computes only the part inside
// window, whose coordinates are those of the stretched picture. The result is as large as the
// window.
Bitmap halftone(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
                PixelFormat format) {
    const Taps columns = halftoneTaps(area.width(), width, window.left, window.right);
    const Taps rows = halftoneTaps(area.height(), height, window.top, window.bottom);
    // Weights depend only on the column or only on the row, so they are worked out once per axis
    // and paired for each pixel below.
    std::vector<std::vector<std::uint32_t>> across;
    std::vector<std::vector<std::uint32_t>> down;
    for (const auto& taps : columns)
        across.push_back(fixedWeights(taps));
    for (const auto& taps : rows)
        down.push_back(fixedWeights(taps));
    Bitmap result(window.width(), window.height(), format);
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) {
            const auto column = static_cast<std::size_t>(x);
            const auto row = static_cast<std::size_t>(y);
            result.setPixel(x, y,
                            fixedPointPixel(source, area, columns[column], rows[row],
                                            across[column], down[row]));
        }
    return result;
}

} // namespace

Bitmap halftoneStretched(const Bitmap& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.empty())
        return {};
    const PixelFormat format = source.pixelFormat();
    // These three formats come out as they went in. The others, the paletted ones among them,
    // become pf24bit, which can hold averaged colours that no palette entry matches.
    const bool keeps = format == PixelFormat::pf32bit || format == PixelFormat::pfDevice ||
                       format == PixelFormat::pfCustom;
    return halftone(source, boundsOf(source), width, height, Rect{0, 0, width, height},
                    keeps ? format : PixelFormat::pf24bit);
}

// The definition itself, written apart from the taps above so that it
// shares nothing with the fixed-point rule. Shrinking along an axis: target
// pixel t covers the source interval [t * s / n, (t + 1) * s / n), and each
// source pixel counts by how much of it lies inside. Enlarging: the value at
// the target pixel's centre, interpolated linearly between the two nearest
// source pixel centres (the edges held).
namespace {

double coverage(int sourcePixel, double begin, double end) {
    // A pixel outside the interval gives a negative length, which becomes 0. Pixel 3 against 1.85
    // to 3.7 gives 3.7 - 3 = 0.7.
    return std::max(0.0, std::min(end, sourcePixel + 1.0) - std::max(begin, double(sourcePixel)));
}

// Weight of source pixel s for target pixel t along one axis.
double axisWeight(int s, int t, int sourceSize, int targetSize) {
    const double scale = static_cast<double>(sourceSize) / targetSize;
    if (targetSize <= sourceSize)
        return coverage(s, t * scale, (t + 1) * scale) / scale;
    const double centre = std::clamp((t + 0.5) * scale - 0.5, 0.0, sourceSize - 1.0);
    const double distance = std::abs(centre - s);
    // Falls from 1 at the centre to 0 one pixel away. With the centre at 0.82, pixels 0 and 1 get
    // 0.18 and 0.82, and pixel 2 gets nothing.
    return distance < 1 ? 1 - distance : 0;
}

} // namespace

// Goes through the source for each target pixel, so the cost grows with the product of both areas
// and suits small pictures only. The result is pf32bit whatever the source format, which keeps the
// averaged alpha.
Bitmap exactHalftoneStretched(const Bitmap& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.empty())
        return {};
    Bitmap result(width, height, PixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < source.height(); ++sy) {
                const double down = axisWeight(sy, y, source.height(), height);
                // Skipping rows without weight only saves time; they would add 0 to each sum.
                if (down == 0)
                    continue;
                for (int sx = 0; sx < source.width(); ++sx) {
                    const double weight = down * axisWeight(sx, x, source.width(), width);
                    const Rgba p = source.pixel(sx, sy);
                    sum[0] += p.blue * weight;
                    sum[1] += p.green * weight;
                    sum[2] += p.red * weight;
                    sum[3] += p.alpha * weight;
                }
            }
            const auto level = [&](int k) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(sum[k]), 0L, 255L));
            };
            result.setPixel(x, y, Rgba{level(0), level(1), level(2), level(3)});
        }
    return result;
}

void halftoneBlt(Bitmap& target, const Rect& targetRect, const Bitmap& source,
                 const Rect& sourceRect, RasterOp op) {
    if (targetRect.empty() || sourceRect.empty() || source.empty())
        return;
    // Clipping the source first keeps pixels outside it from being averaged in at the edges.
    const Rect sourceArea = sourceRect.intersected(boundsOf(source));
    if (sourceArea.empty())
        return;
    // Where the part of the source rectangle that lies inside the source
    // lands in the target rectangle.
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
    // A narrow visible strip can round to no width at all: one column at a factor of 0.4 gives 0.
    if (mapped.empty())
        return;
    // Alpha survives only between two 32-bit bitmaps; in the other cases the stretched picture
    // carries colour alone.
    const PixelFormat format =
        source.pixelFormat() == PixelFormat::pf32bit && target.pixelFormat() == PixelFormat::pf32bit
            ? PixelFormat::pf32bit
            : PixelFormat::pf24bit;
    // The whole stretched picture, then each of its pixels that lies in the
    // target rectangle and in the target.
    const Bitmap scaled = halftone(source, sourceArea, mapped.width(), mapped.height(),
                                   Rect{0, 0, mapped.width(), mapped.height()}, format);
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            // These can be negative or past the target's edge. The test below keeps to the target
            // rectangle, and the one-pixel bitBlt drops what lies outside the bitmap, applies op
            // and converts to the target's format.
            const int tx = mapped.left + x, ty = mapped.top + y;
            if (tx >= targetRect.left && tx < targetRect.right && ty >= targetRect.top &&
                ty < targetRect.bottom)
                reference::bitBlt(target, tx, ty, 1, 1, scaled, x, y, op);
        }
}

void drawIconEx(Bitmap& target, int x, int y, const IconHandle& icon, int width, int height) {
    if (icon.empty())
        return;
    const int iconWidth = icon.width();
    const int iconHeight = icon.height();
    if (iconWidth <= 0 || iconHeight <= 0)
        return;
    // Width and height fall back to the icon's size separately, so one side can be given without
    // the other.
    if (width <= 0)
        width = iconWidth;
    if (height <= 0)
        height = iconHeight;

    // Null for a monochrome icon, which is what selects the XOR half of the mask further down. The
    // mask is dereferenced at once, so an icon that is not empty must have one.
    const Bitmap* colour = icon.colourBitmap();
    const Bitmap& mask = *icon.maskBitmap();
    const bool alphaBlend = colour && colour->hasAlpha();
    for (long ty = y; ty < static_cast<long>(y) + height; ++ty) {
        // Takes the source row by rounding down, without averaging. With 16 rows drawn as 40,
        // offset 39 gives 39 * 16 / 40 = 15, the last row; the offset stays below height, so the
        // row stays inside the icon.
        const int sy = static_cast<int>((ty - y) * iconHeight / height);
        for (long tx = x; tx < static_cast<long>(x) + width; ++tx) {
            if (!inside(target, tx, ty))
                continue;
            const int sx = static_cast<int>((tx - x) * iconWidth / width);
            const Rgba below = target.pixel(static_cast<int>(tx), static_cast<int>(ty));
            Rgba result = below;
            if (alphaBlend) {
                const Rgba p = colour->pixel(sx, sy);
                const unsigned a = p.alpha;
                // Alpha 255 gives the icon's value and 0 the target's unchanged; the 127 rounds to
                // the nearest level. 200 over 100 at alpha 128 gives 38427 / 255 = 150. The mask
                // plays no part in this branch.
                auto blend = [a](unsigned over, unsigned under) {
                    return static_cast<std::uint8_t>((over * a + under * (255 - a) + 127) / 255);
                };
                // The alpha sum cannot pass 255: over an opaque target the second term is exactly
                // 255 - a, so the pixel stays opaque.
                result = Rgba{blend(p.blue, below.blue), blend(p.green, below.green),
                              blend(p.red, below.red),
                              static_cast<std::uint8_t>(a + (below.alpha * (255 - a) + 127) / 255)};
            } else {
                // A set mask bit keeps the target's colour and a clear one blacks it out before
                // the XOR. In a monochrome icon the mask bit and the XOR bit below it thus give
                // four results: 0 and 0 black, 0 and 1 white, 1 and 0 unchanged, 1 and 1 inverted.
                const bool keep = mask.index(sx, sy) != 0;
                const Rgba xorValue =
                    colour ? colour->pixel(sx, sy)
                           : (mask.index(sx, sy + iconHeight) ? Rgba{255, 255, 255, 0}
                                                              : Rgba{0, 0, 0, 0});
                const Rgba anded = keep ? below : Rgba{0, 0, 0, below.alpha};
                // The target's alpha is carried over, as neither the mask nor the XOR value has a
                // say in it.
                result = Rgba{static_cast<std::uint8_t>(anded.blue ^ xorValue.blue),
                              static_cast<std::uint8_t>(anded.green ^ xorValue.green),
                              static_cast<std::uint8_t>(anded.red ^ xorValue.red), below.alpha};
            }
            target.setPixel(static_cast<int>(tx), static_cast<int>(ty), result);
        }
    }
}

} // namespace reference
