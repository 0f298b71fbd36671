#pragma once
// The background pattern shown behind transparent pixels, and an icon image
// drawn on it.

#include "platform/core/imaging/bitmap.h"

namespace editor::core {

// Copies of pattern at (0, 0), (pw, 0), ... (0, ph), ... over the whole target.
void tilePattern(platform::Bitmap& target, const platform::Bitmap& pattern);

// Tiles the pattern over target, then draws the icon made of colour and
// mask at (x, y) stretched to width x height (nearest pixel; per-pixel alpha
// when colour is pf32bit with some alpha, else through the mask). An empty
// or mismatched pair draws no icon, only the pattern.
void DrawIconOnPattern(platform::Bitmap& target, const platform::Bitmap& pattern,
                       const platform::Bitmap& colour, const platform::Bitmap& mask, int x, int y,
                       int width, int height);

// The same, centred: x = (target width - width) / 2, y likewise, rounding
// toward zero, at the icon's own size.
void DrawIconOnPatternCentred(platform::Bitmap& target, const platform::Bitmap& pattern,
                              const platform::Bitmap& colour, const platform::Bitmap& mask);

// The pattern a clicked picture gives: its top-left w x w pixels, w being
// its width, at 24 bits per pixel (rows below the picture, if it is wider
// than high, are black).
platform::Bitmap patternFromPicture(const platform::Bitmap& picture);

} // namespace editor::core
