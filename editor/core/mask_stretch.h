#pragma once
// The mask stretched to the icon size black on white: what StretchBlt in
// its default mode gives on an 8-bit mask (an opaque source pixel wins when
// shrinking, the nearest pixel when enlarging).

#include "platform/core/imaging/bitmap.h"

namespace editor::core {

// mask (8 bits) at width x height. A mask of only 0 and 255, which is
// every mask the editor makes, is worked on its bytes: a 4000 x 3000 mask
// is read once, by runs. Any other goes through the platform's stretch.
platform::Bitmap stretchMaskBlackOnWhite(const platform::Bitmap& mask, int width, int height);

} // namespace editor::core
