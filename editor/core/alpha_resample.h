#pragma once
// Resampling a picture that is drawn by its alpha: colour and alpha taken
// together, so a soft edge stays soft at every size and never picks up the
// canvas colour; the mask made of the result's alpha.

#include "platform/core/imaging/bitmap.h"

namespace editor::core {

// A pf32bit picture at width x height, pf32bit; the picture is only read
// (never copied: smooth, its rows are premultiplied one at a time on their
// way into the stretch). At its own size: the picture as it is. Smooth: the
// area average (bilinear when enlarging) of the premultiplied pixels, made
// straight again. Not smooth: one nearest source pixel for colour and alpha alike
// (column sourceWidth * j / width, row likewise), except that a picture
// whose alpha is 255 everywhere is stretched as an opaque one (black on
// white). Where the result's alpha is 0 its colour is black.
platform::Bitmap stretchByAlpha(const platform::Bitmap& picture, int width, int height,
                                bool smooth);

// The mask that agrees with a pf32bit image's alpha: 255 (transparent)
// exactly where the alpha is 0.
platform::Bitmap maskOfAlpha(const platform::Bitmap& colour);

// Colour black wherever a pf32bit image's alpha is 0.
void blackenWhereAlphaIsZero(platform::Bitmap& colour);

} // namespace editor::core
