#pragma once
// A shorter road to the stretched working images for a picture at least as
// large as the icon both ways, as the command line takes it: the same
// ColorBitmap and MaskBitmap as prepareSourcePicture, BuildPreviewBitmap
// and BuildWorkingImages give, byte for byte. The picture's mask is never
// made at its own size: a picture with alpha is resampled with its alpha
// (stretchByAlpha) and the mask is made of the result. An opaque picture is
// stretched as it stands. The picture is only read, never copied.

#include "editor/core/size_area.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon_image.h"

#include <optional>

namespace editor::core {

struct ShrunkImages {
    platform::IconImage image; // ColorBitmap and MaskBitmap
    int IconMode = 0;
};

// Nothing when the road does not apply (not stretched, a picture smaller
// than the icon either way, or neither pf24bit nor pf32bit).
std::optional<ShrunkImages> shrinkPicture(const platform::Bitmap& picture, bool automaticRecognition,
                                          const SizeChoice& choice);

} // namespace editor::core
