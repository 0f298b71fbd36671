#pragma once
// Preparing the picture the editor was given: its mask, whether it brings
// its own transparency, the preview over the canvas colour, and the icon
// size the sliders start at.

#include "editor/core/working_images.h"
#include "platform/core/imaging/colour.h"

namespace editor::core {

inline constexpr int kMaxIconSide = 256;

struct SourcePreparation {
    // 1 when the mask came from the picture's alpha (the transparency page
    // is then skipped), else 0.
    int IconMode = 0;
    // The picture is pf32bit with some alpha byte not 0: the window shows
    // the automatic recognition box (cbRemoveTrans) from then on.
    bool pictureHasAlpha = false;
};

// Step 1 of InitImagesClick for IconMode 0, on images.SourceBitmap as just
// loaded from the picture file. A source that is neither pf24bit nor pf32bit
// is first widened to pf24bit, so its colours survive the preview.
// SourceMask becomes an opaque 8-bit mask of the picture's size and
// ColorBitmap takes the picture's working depth (pf32bit or pf24bit). A
// pf32bit picture without alpha, or any pf32bit picture when
// automaticRecognition (cbRemoveTrans) is off, gets alpha 255 everywhere;
// otherwise alpha 0 becomes transparent in SourceMask, every other alpha
// stays opaque, and IconMode becomes 1.
SourcePreparation prepareSourcePicture(WorkingImages& images, bool automaticRecognition);

// BuildPreviewBitmap: PreviewBitmap := SourceBitmap drawn through SourceMask
// (or blended by its alpha) over background, at SourceBitmap's size and
// depth; a pf32bit source's alpha bytes are copied over afterwards.
void BuildPreviewBitmap(WorkingImages& images, platform::ColorRef background);

// The slider positions InitImagesClick sets: the picture's sides, each at
// most 256; widthEqualsHeight is cleared (cbWeqH unchecked) when the
// picture is not square, and left as it was otherwise.
struct InitialIconSize {
    int width = 0;
    int height = 0;
    bool clearWidthEqualsHeight = false;
};
InitialIconSize initialIconSize(const platform::Bitmap& source);

} // namespace editor::core
