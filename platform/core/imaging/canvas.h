#pragma once
// Drawing on Bitmaps: what the windows do with a canvas and with BitBlt.
// Everything is clipped to the target (and to the source for copies);
// rectangles are half-open: left and top inside, right and bottom outside.
//
// Colours go through Bitmap::pixel and Bitmap::setPixel, so any target
// format works (paletted targets take the nearest palette entry). Solid
// colours written on a pf32bit bitmap get alpha 0, as a GDI fill does;
// copies between two pf32bit bitmaps carry the alpha byte along.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"

#include <algorithm>
#include <span>

namespace platform {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect ofSize(int left, int top, int width, int height) {
        return Rect{left, top, left + width, top + height};
    }
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr bool contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr Rect intersected(const Rect& other) const {
        return Rect{std::max(left, other.left), std::max(top, other.top),
                    std::min(right, other.right), std::min(bottom, other.bottom)};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline Rect boundsOf(const Bitmap& bitmap) {
    return Rect{0, 0, bitmap.width(), bitmap.height()};
}

// Pen modes of a canvas: draw the pen colour, invert what is there, or draw black.
enum class PenMode { pmCopy, pmNot, pmBlack, pmWhite };

// Raster operations of BitBlt and StretchBlt.
enum class RasterOp {
    SRCCOPY,    // destination = source
    NOTSRCCOPY, // destination = NOT source
    SRCAND,     // destination = destination AND source
    SRCPAINT,   // destination = destination OR source
    SRCINVERT,  // destination = destination XOR source
};

// Fills rect with a solid colour (a brush fill: no outline).
void fillRect(Bitmap& target, const Rect& rect, ColorRef colour);

// The outline of rect drawn with a clear brush: a frame penWidth pixels
// wide lying inside rect (left..right-1, top..bottom-1), as a canvas
// Rectangle with the default pen draws it.
void drawRectangle(Bitmap& target, const Rect& rect, PenMode mode, ColorRef penColour = 0,
                   int penWidth = 1);

// A one-pixel line from (x0, y0) to (x1, y1), the end point left out
// (MoveTo + LineTo). pmNot inverts every pixel once.
void drawLine(Bitmap& target, int x0, int y0, int x1, int y1, PenMode mode, ColorRef penColour = 0);

// Applies the pen mode to one pixel.
void plotPixel(Bitmap& target, int x, int y, PenMode mode, ColorRef penColour = 0);

// BitBlt: the width x height area of source at (sourceX, sourceY) onto
// target at (x, y), combined by op. Parts outside either bitmap are left out.
void bitBlt(Bitmap& target, int x, int y, int width, int height, const Bitmap& source, int sourceX,
            int sourceY, RasterOp op = RasterOp::SRCCOPY);

// Combines row into target row y from column x on by op, as bitBlt does
// with a source bitmap of those pixels (withAlpha: both are pf32bit) when
// the formats differ. The row must lie inside the target.
void combineRow(Bitmap& target, int x, int y, std::span<const Rgba> row, RasterOp op,
                bool withAlpha);

// Combines one pixel by op. On pf32bit with pf32bit the alpha byte takes
// part; otherwise only blue, green and red, the target keeping its alpha.
Rgba combinePixels(Rgba destination, Rgba source, RasterOp op, bool withAlpha);

} // namespace platform
