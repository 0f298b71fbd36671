#pragma once
// The pixel page's square pen.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/colour.h"

namespace editor::core {

// What the pen paints with.
struct PaintChoice {
    platform::ColorRef colour = 0x00FFFFFF; // the swatch's colour, 0x00BBGGRR
    int alpha = 255;                        // tbColorAlpha; its low byte is written
    bool transparent = false;               // CBTransC
};

// PaintPen (px, py, alpha, transparent, colour, r): the square px - r ..
// px + r by py - r .. py + r, clipped to both images. Transparent: mask
// 255 and colour 0 in every byte; otherwise mask 0, the paint colour and,
// in a pf32bit image, the low byte of alpha.
void PaintPen(platform::Bitmap& colour, platform::Bitmap& mask, int px, int py,
              const PaintChoice& paint, int r);

// The image pixel under a view position: (X / zoom, Y / zoom) truncated
// toward zero.
struct ImagePosition {
    int x = 0;
    int y = 0;
};

// PaintPen at every point of the line from one position to the next, the
// first left out (it was painted before): a stroke faster than a pixel per
// move leaves no gaps. The line's points step one pixel along its longer
// axis, the other coordinate rounded to the nearest pixel (halves away from
// zero). Gives the image area the squares cover (empty when to is from).
platform::Rect PaintPenLine(platform::Bitmap& colour, platform::Bitmap& mask, ImagePosition from,
                            ImagePosition to, const PaintChoice& paint, int r);

// The radius for a pen size s (TBPenSize, 1 .. 20): s - 1, so the pen is
// 2s - 1 pixels wide.
constexpr int penRadius(int penSize) { return penSize - 1; }

// The pen's footprint as the view shows it while hovering, in view pixels:
// ((px - s + 1) z, (py - s + 1) z) to ((px + s) z, (py + s) z), each
// truncated toward zero.
platform::Rect penFootprint(int px, int py, int penSize, float zoom);

ImagePosition imagePositionAt(int viewX, int viewY, float zoom);

} // namespace editor::core
