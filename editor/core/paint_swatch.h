#pragma once
// The pixel page's colour swatch (16 x 16): the paint colour, over the grey
// checker as transparent as the paint alpha says when the image has alpha.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"

namespace editor::core {

// With withAlpha and alpha below 255 each channel of each pixel becomes
// (c x alpha + p x (255 - alpha)) / 255, c the paint colour's channel and p
// the checker's grey level at the same pixel (white without a checker);
// otherwise the swatch is the paint colour.
void drawPaintSwatch(platform::Bitmap& swatch, platform::ColorRef colour, int alpha,
                     bool withAlpha, const platform::Bitmap& checker);

} // namespace editor::core
