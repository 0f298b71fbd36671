#pragma once
// The last steps of the stretched working images, shared by the size page
// and the command line's pipeline.

#include "platform/core/imaging/bitmap.h"

namespace editor::core {

// Colour pixels that the mask marks transparent become black: the colour
// ANDed with the inverted mask widened to colour. The alpha byte is kept.
void blackenTransparent(platform::Bitmap& colour, const platform::Bitmap& mask);

// The alpha of a pf32bit colour image from a pf32bit source by nearest
// sampling: column sourceWidth * j / width, row sourceHeight * i / height.
void sampleAlpha(platform::Bitmap& colour, const platform::Bitmap& source);

} // namespace editor::core
