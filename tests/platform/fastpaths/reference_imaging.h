#pragma once
// The imaging operations as plain per-pixel loops over Bitmap::pixel and
// Bitmap::setPixel: the definition the row fast paths of the platform layer
// must agree with, pixel for pixel.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/icon.h"

namespace reference {

void fill(platform::Bitmap& bitmap, platform::ColorRef colour);
void fillRect(platform::Bitmap& target, const platform::Rect& rect, platform::ColorRef colour);
void drawRectangle(platform::Bitmap& target, const platform::Rect& rect, platform::PenMode mode,
                   platform::ColorRef penColour, int penWidth);
platform::Bitmap withPixelFormat(const platform::Bitmap& bitmap, platform::PixelFormat format);
void bitBlt(platform::Bitmap& target, int x, int y, int width, int height,
            const platform::Bitmap& source, int sourceX, int sourceY, platform::RasterOp op);
// StretchBlt in HALFTONE mode.
void halftoneBlt(platform::Bitmap& target, const platform::Rect& targetRect,
                 const platform::Bitmap& source, const platform::Rect& sourceRect,
                 platform::RasterOp op);
// stretched(source, width, height, HALFTONE). Both follow the fixed-point
// rounding rule of the platform's halftone stretch.
platform::Bitmap halftoneStretched(const platform::Bitmap& source, int width, int height);
// The same stretch in exact arithmetic, rounded to the nearest level once
// (pf32bit, alpha averaged too), written from the definition of the area
// average and the bilinear enlargement alone: what the fixed-point rule
// approximates.
platform::Bitmap exactHalftoneStretched(const platform::Bitmap& source, int width, int height);
void drawIconEx(platform::Bitmap& target, int x, int y, const platform::IconHandle& icon, int width,
                int height);

} // namespace reference
