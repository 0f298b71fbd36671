#pragma once
// The five images the editor works on. Pixel conventions: rows top-down;
// colour pixels blue, green, red (and alpha in pf32bit); masks as in mask.h.

#include "platform/core/imaging/bitmap.h"

namespace editor::core {

struct WorkingImages {
    // The picture to be made into an icon, at its own size and depth.
    platform::Bitmap SourceBitmap;
    // 8-bit mask of SourceBitmap, same size.
    platform::Bitmap SourceMask;
    // SourceBitmap drawn over the canvas colour through SourceMask, same size
    // and depth (BuildPreviewBitmap).
    platform::Bitmap PreviewBitmap;
    // The icon's colour image at the chosen size: pf24bit or pf32bit until
    // FinishImages, then at the chosen depth.
    platform::Bitmap ColorBitmap;
    // The icon's mask, same size as ColorBitmap, 8 bits per pixel.
    platform::Bitmap MaskBitmap;
};

} // namespace editor::core
