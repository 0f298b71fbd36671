#pragma once
// StretchBlt and its stretch modes.
//
// HALFTONE: when shrinking (along an axis), each target pixel is the
// area-weighted average of the source pixels it covers, partly covered
// pixels counting by the fraction covered; when enlarging, bilinear
// interpolation around the target pixel's centre. The two axes are handled
// one after the other, so shrinking one way and enlarging the other works.
// Blue, green, red and (between pf32bit bitmaps) alpha are averaged alike,
// each channel on its own (straight, not premultiplied), rounded to nearest.
//
// BLACKONWHITE (the platform's default): when shrinking, a target pixel is
// the bitwise AND of the source pixels that fall on it (source column i
// falls on target column i * targetWidth / sourceWidth), so black and an
// opaque mask value 0 win; when enlarging, the nearest source pixel
// (column x * sourceWidth / targetWidth).
//
// COLORONCOLOR: the nearest source pixel both ways.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"

namespace platform {

enum class StretchMode { BLACKONWHITE, COLORONCOLOR, HALFTONE };

// The source rectangle (clipped to the source bitmap) stretched onto the
// target rectangle (clipped to the target bitmap), combined by op. Empty
// or mirrored (negative size) rectangles draw nothing.
void stretchBlt(Bitmap& target, const Rect& targetRect, const Bitmap& source,
                const Rect& sourceRect, StretchMode mode, RasterOp op = RasterOp::SRCCOPY);

// The whole source stretched to width x height, in the source's pixel
// format (paletted sources come back as pf24bit, pfDevice as pfDevice);
// an empty bitmap for a non-positive size.
Bitmap stretched(const Bitmap& source, int width, int height, StretchMode mode);

} // namespace platform
