#pragma once
// The size and area page: the icon size, stretching or unscaled placement,
// and the building of the working images at that size.

#include "editor/core/working_images.h"
#include "platform/core/imaging/colour.h"

#include <optional>
#include <string>
#include <string_view>

namespace editor::core {

// What the size page's controls say.
struct SizeChoice {
    int width = 32;        // TrackBar1
    int height = 32;       // TrackBar2
    bool stretch = true;   // cbStretch
    bool smooth = true;    // cbSmooth (only counts while stretch is on)
    int offsetX = 0;       // PictureOffsetX: the unscaled picture's place
    int offsetY = 0;       // PictureOffsetY
};

// Next on the size page does nothing while a side is 0.
constexpr bool canBuildAt(const SizeChoice& choice) {
    return choice.width >= 1 && choice.height >= 1;
}

// BuildWorkingImages: ColorBitmap and MaskBitmap at width x height from
// PreviewBitmap, SourceBitmap and SourceMask.
// Stretched: the mask by the black-on-white stretch (an opaque source pixel
// wins), the colour from PreviewBitmap by the halftone stretch when smooth
// and the black-on-white stretch when not, black where the mask is
// transparent; a pf32bit ColorBitmap takes SourceBitmap's alpha by nearest
// sampling (source column width_s * j / width, row likewise).
// A pf32bit SourceBitmap with alpha (drawn by its alpha alone) is instead
// resampled from its own pixels with colour and alpha together
// (stretchByAlpha: premultiplied area average when smooth, one nearest
// pixel when not); its colours never take the canvas colour and the mask
// is 255 exactly where the resampled alpha is 0.
// Unscaled: SourceBitmap and SourceMask copied at (offsetX, offsetY),
// clipped, over black and transparent; the picture keeps its own colours
// under its mask (a picture with alpha: the mask follows the alpha). ColorBitmap keeps the depth prepareSourcePicture gave it
// (pf32bit or pf24bit; pf24bit when it had none of the two).
// Does nothing unless canBuildAt(choice).
void BuildWorkingImages(WorkingImages& images, const SizeChoice& choice);

// DrawSizePreview's picture (Image1): width x height at PreviewBitmap's
// depth, PreviewBitmap stretched onto it (halftone when smooth), or placed
// unscaled at the offset over the background colour. Empty for a side of 0.
platform::Bitmap drawSizePreview(const platform::Bitmap& preview, const SizeChoice& choice,
                                 platform::ColorRef background);

// Image1MouseUp without stretching: the offset moved by the drag, then
// clamped to -(picture side) .. icon side.
struct PictureOffset {
    int x = 0;
    int y = 0;
};
PictureOffset movePictureOffset(PictureOffset offset, int dragX, int dragY, int pictureWidth,
                                int pictureHeight, int iconWidth, int iconHeight);

// ComboBox1: the items "16x16" ... "256x256" give 16, 32, 48, 64, 128, 256;
// any other index gives nothing.
std::optional<int> sizeOfItem(int itemIndex);
// The size list's text for a size: "48x48".
std::string sizeText(int width, int height);
// ComboBox1KeyPress: a typed character whose code, read as a signed byte,
// is above 60 is discarded.
constexpr bool sizeKeyAllowed(char key) {
    return static_cast<signed char>(key) <= 60;
}

// The size box's text after an edit that did not come as a key (a paste, a
// drop): what the edit put in, ending at the cursor (the text after it is
// the old text's end; before it, what the old text starts with), loses each
// character the key rule would have discarded; characters beyond ASCII
// pass, as they pass the key rule. insertedEnd is where the kept insertion
// ends, for the cursor.
struct SizeTextEdit {
    std::u16string text;
    std::size_t insertedEnd = 0;
};
SizeTextEdit keptSizeText(std::u16string_view before, std::u16string_view after,
                          std::size_t cursor);

} // namespace editor::core
