#include "platform/core/imaging/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

Rgba penPixel(Rgba current, PenMode mode, ColorRef penColour) {
    switch (mode) {
    case PenMode::pmCopy:
        return Rgba{blueOf(penColour), greenOf(penColour), redOf(penColour), 0};
    case PenMode::pmNot:
        return Rgba{static_cast<std::uint8_t>(~current.blue),
                    static_cast<std::uint8_t>(~current.green),
                    static_cast<std::uint8_t>(~current.red), current.alpha};
    case PenMode::pmBlack:
        return Rgba{0, 0, 0, 0};
    case PenMode::pmWhite:
        return Rgba{255, 255, 255, 0};
    }
    return current;
}

// bitBlt between two bitmaps, a row at a time: what the per-pixel loop
// gives, without its per-pixel format dispatch.
void combineRows(Bitmap& target, long left, long top, long width, long height, const Bitmap& source,
                 long sx, long sy, RasterOp op, bool withAlpha) {
    std::vector<Rgba> in(static_cast<std::size_t>(width));
    for (long row = 0; row < height; ++row) {
        source.readPixels(static_cast<int>(sx), static_cast<int>(sy + row), in);
        combineRow(target, static_cast<int>(left), static_cast<int>(top + row), in, op, withAlpha);
    }
}

// The pen applied to every pixel of band, a row at a time, as plotPixel
// would apply it pixel by pixel.
void penRows(Bitmap& target, const Rect& band, PenMode mode, ColorRef penColour) {
    const Rect area = band.intersected(boundsOf(target));
    if (area.empty())
        return;
    std::vector<Rgba> row(static_cast<std::size_t>(area.width()));
    if (mode != PenMode::pmNot)
        std::fill(row.begin(), row.end(), penPixel(Rgba{}, mode, penColour));
    for (int y = area.top; y < area.bottom; ++y) {
        if (mode == PenMode::pmNot) {
            target.readPixels(area.left, y, row);
            for (Rgba& pixel : row)
                pixel = penPixel(pixel, mode, penColour);
        }
        target.writePixels(area.left, y, row);
    }
}

} // namespace

void plotPixel(Bitmap& target, int x, int y, PenMode mode, ColorRef penColour) {
    if (x < 0 || y < 0 || x >= target.width() || y >= target.height())
        return;
    target.setPixel(x, y, penPixel(target.pixel(x, y), mode, penColour));
}

void fillRect(Bitmap& target, const Rect& rect, ColorRef colour) {
    const Rect area = rect.intersected(boundsOf(target));
    if (area.empty())
        return;
    // Work out the stored form of the colour once and copy it along the row.
    Bitmap sample(1, 1, target.pixelFormat());
    sample.setPalette(target.palette());
    sample.setColour(0, 0, colour);
    if (isPaletted(target.pixelFormat())) {
        const int index = sample.index(0, 0);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                target.setIndex(x, y, index);
        return;
    }
    // The first row of the area is the stored colour over and over; every
    // other row is a copy of it (a cell of the library sheet is 127 rows).
    const std::size_t bytes = static_cast<std::size_t>(target.bitsPerPixel() / 8);
    const auto stored = sample.scanLine(0);
    const std::size_t offset = bytes * static_cast<std::size_t>(area.left);
    const auto first =
        target.scanLine(area.top).subspan(offset, bytes * static_cast<std::size_t>(area.width()));
    for (std::size_t i = 0; i < first.size(); ++i)
        first[i] = stored[i % bytes];
    for (int y = area.top + 1; y < area.bottom; ++y)
        std::copy(first.begin(), first.end(),
                  target.scanLine(y).begin() + static_cast<std::ptrdiff_t>(offset));
}

void drawRectangle(Bitmap& target, const Rect& rect, PenMode mode, ColorRef penColour,
                   int penWidth) {
    if (rect.empty() || penWidth < 1)
        return;
    // Four bands that share no pixel, so pmNot inverts each pixel of the
    // frame once: the top and bottom rows whole, the sides between them.
    const int topEnd = std::min(rect.top + penWidth, rect.bottom);
    const int bottomStart = std::max(rect.bottom - penWidth, topEnd);
    const int leftEnd = std::min(rect.left + penWidth, rect.right);
    const int rightStart = std::max(rect.right - penWidth, leftEnd);
    penRows(target, Rect{rect.left, rect.top, rect.right, topEnd}, mode, penColour);
    penRows(target, Rect{rect.left, bottomStart, rect.right, rect.bottom}, mode, penColour);
    penRows(target, Rect{rect.left, topEnd, leftEnd, bottomStart}, mode, penColour);
    penRows(target, Rect{rightStart, topEnd, rect.right, bottomStart}, mode, penColour);
}

void drawLine(Bitmap& target, int x0, int y0, int x1, int y1, PenMode mode, ColorRef penColour) {
    // Bresenham; the last point is not drawn, as LineTo leaves it out.
    const long dx = std::labs(static_cast<long>(x1) - x0);
    const long dy = -std::labs(static_cast<long>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    long error = dx + dy;
    long x = x0;
    long y = y0;
    // A line far outside the target is still bounded by its own length.
    while (x != x1 || y != y1) {
        if (x >= 0 && y >= 0 && x < target.width() && y < target.height())
            plotPixel(target, static_cast<int>(x), static_cast<int>(y), mode, penColour);
        const long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void combineRow(Bitmap& target, int x, int y, std::span<const Rgba> row, RasterOp op,
                bool withAlpha) {
    // A copy onto a bitmap that keeps no alpha needs nothing of the target:
    // the row is written as it is (what the library sheet gets).
    if (op == RasterOp::SRCCOPY && target.pixelFormat() != PixelFormat::pf32bit) {
        target.writePixels(x, y, row);
        return;
    }
    std::vector<Rgba> out(row.size());
    target.readPixels(x, y, out);
    if (op == RasterOp::SRCCOPY && !withAlpha)
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = Rgba{row[i].blue, row[i].green, row[i].red, out[i].alpha};
    else
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = combinePixels(out[i], row[i], op, withAlpha);
    target.writePixels(x, y, out);
}

Rgba combinePixels(Rgba destination, Rgba source, RasterOp op, bool withAlpha) {
    auto apply = [op](std::uint8_t d, std::uint8_t s) -> std::uint8_t {
        switch (op) {
        case RasterOp::SRCCOPY:
            return s;
        case RasterOp::NOTSRCCOPY:
            return static_cast<std::uint8_t>(~s);
        case RasterOp::SRCAND:
            return d & s;
        case RasterOp::SRCPAINT:
            return d | s;
        case RasterOp::SRCINVERT:
            return d ^ s;
        }
        return s;
    };
    return Rgba{apply(destination.blue, source.blue), apply(destination.green, source.green),
                apply(destination.red, source.red),
                withAlpha ? apply(destination.alpha, source.alpha) : destination.alpha};
}

void bitBlt(Bitmap& target, int x, int y, int width, int height, const Bitmap& source, int sourceX,
            int sourceY, RasterOp op) {
    if (width <= 0 || height <= 0)
        return;
    // Clip against the source first, then the target, moving both origins together.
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
    if (&source != &target && !isPaletted(target.pixelFormat())) {
        combineRows(target, left, top, right - left, bottom - top, source, sx, sy, op, withAlpha);
        return;
    }
    // The same bitmap as source and target, or a paletted target: pixel by
    // pixel, each one seeing the pixels written before it.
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

} // namespace platform
