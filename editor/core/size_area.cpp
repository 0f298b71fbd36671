/*
 * Turns the source picture, its mask and the preview into icon-sized working images, and supports
 * the page that chooses size and position. BuildWorkingImages allocates both results and then
 * either stretches the picture to fill them or copies it unscaled at an offset. In both branches a
 * picture drawn by its alpha ends with a mask taken from the finished colour image, not from the
 * source mask. The remaining functions are stateless helpers that draw the preview, limit a drag
 * and handle size text.
 */
#include "editor/core/size_area.h"

#include "editor/core/alpha_resample.h"
#include "editor/core/mask.h"
#include "editor/core/mask_stretch.h"
#include "editor/core/picture_alpha.h"
#include "editor/core/stretched_images.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"

#include <algorithm>

namespace editor::core {

namespace {

// Keeps 32 bits and turns every other depth into 24, so the results have one of two formats.
platform::PixelFormat workingDepthOf(const platform::Bitmap& colour) {
    return colour.pixelFormat() == platform::PixelFormat::pf32bit
               ? platform::PixelFormat::pf32bit
               : platform::PixelFormat::pf24bit;
}

// A pf32bit picture with alpha is drawn by its alpha alone, so it is
// resampled from its own pixels, colour and alpha together, never from the
// preview that carries the canvas colour; the mask follows the alpha.
bool drawnByAlpha(const WorkingImages& images) {
    // Both conditions count: a source with alpha still goes through the preview and the source
    // mask when the working image is 24-bit, since its alpha would have nowhere to go.
    return images.ColorBitmap.pixelFormat() == platform::PixelFormat::pf32bit &&
           images.SourceBitmap.hasAlpha();
}

void buildStretched(WorkingImages& images, const SizeChoice& choice) {
    if (drawnByAlpha(images)) {
        images.ColorBitmap =
            stretchByAlpha(images.SourceBitmap, choice.width, choice.height, choice.smooth);
        images.MaskBitmap = maskOfAlpha(images.ColorBitmap);
        return;
    }
    const platform::Rect area{0, 0, choice.width, choice.height};
    // The mask shrinks black on white, so an opaque source pixel wins; the
    // colour is blackened where the shrunk mask is transparent, which is
    // what ANDing it with the inverted mask does.
    images.MaskBitmap = stretchMaskBlackOnWhite(images.SourceMask, choice.width, choice.height);
    platform::stretchBlt(images.ColorBitmap, area, images.PreviewBitmap,
                         platform::boundsOf(images.PreviewBitmap),
                         choice.smooth ? platform::StretchMode::HALFTONE
                                       : platform::StretchMode::BLACKONWHITE);
    blackenTransparent(images.ColorBitmap, images.MaskBitmap);
    // Alpha is sampled last, and only if both images have room for it and the preview holds pixels
    // to sample.
    if (images.ColorBitmap.pixelFormat() == platform::PixelFormat::pf32bit &&
        images.PreviewBitmap.pixelFormat() == platform::PixelFormat::pf32bit &&
        !images.PreviewBitmap.empty())
        sampleAlpha(images.ColorBitmap, images.PreviewBitmap);
}

void buildUnscaled(WorkingImages& images, const SizeChoice& choice) {
    // Whatever the picture does not cover must end transparent: a 32-pixel picture at offset 8 in
    // a 48-pixel icon leaves columns 0 to 7 and 40 to 47 as filled here.
    std::fill(images.MaskBitmap.bits().begin(), images.MaskBitmap.bits().end(), kTransparent);
    platform::bitBlt(images.MaskBitmap, choice.offsetX, choice.offsetY, images.SourceMask.width(),
                     images.SourceMask.height(), images.SourceMask, 0, 0);
    // Fresh bitmaps are black (alpha 0) already.
    platform::bitBlt(images.ColorBitmap, choice.offsetX, choice.offsetY,
                     images.SourceBitmap.width(), images.SourceBitmap.height(),
                     images.SourceBitmap, 0, 0);
    // This replaces the mask copied above over the whole icon. The uncovered margin has alpha 0
    // and so stays transparent.
    if (drawnByAlpha(images))
        maskFromAlpha(images.ColorBitmap, images.MaskBitmap);
}

} // namespace

void BuildWorkingImages(WorkingImages& images, const SizeChoice& choice) {
    // A refused size leaves the previous working images untouched.
    if (!canBuildAt(choice))
        return;
    // The old image's format is read before the assignment replaces it, so the depth carries over
    // from one build to the next. The new format must be in place before either builder runs, as
    // drawnByAlpha tests it.
    images.ColorBitmap =
        platform::Bitmap(choice.width, choice.height, workingDepthOf(images.ColorBitmap));
    images.MaskBitmap = makeMask(choice.width, choice.height);
    if (choice.stretch)
        buildStretched(images, choice);
    else
        buildUnscaled(images, choice);
}

platform::Bitmap drawSizePreview(const platform::Bitmap& preview, const SizeChoice& choice,
                                 platform::ColorRef background) {
    if (choice.width <= 0 || choice.height <= 0)
        return {};
    const platform::PixelFormat format = preview.pixelFormat() == platform::PixelFormat::pf32bit
                                             ? platform::PixelFormat::pf32bit
                                             : platform::PixelFormat::pf24bit;
    platform::Bitmap picture(choice.width, choice.height, format);
    // A stretched picture covers the whole area, so background matters only in the unscaled case
    // below.
    if (choice.stretch) {
        platform::stretchBlt(picture, platform::boundsOf(picture), preview,
                             platform::boundsOf(preview),
                             choice.smooth ? platform::StretchMode::HALFTONE
                                           : platform::StretchMode::BLACKONWHITE);
        return picture;
    }
    platform::fillRect(picture, platform::boundsOf(picture), background);
    platform::bitBlt(picture, choice.offsetX, choice.offsetY, preview.width(), preview.height(),
                     preview, 0, 0);
    return picture;
}

// Limits the offset so that the picture can be pushed just out of the icon but no further. With a
// 32-pixel picture and a 48-pixel icon, x stays within -32 to 48: an offset of 40 dragged by 20
// gives 60 and is cut to 48.
PictureOffset movePictureOffset(PictureOffset offset, int dragX, int dragY, int pictureWidth,
                                int pictureHeight, int iconWidth, int iconHeight) {
    offset.x += dragX;
    offset.y += dragY;
    // First the lower limit, then the upper one, as the page clamps them.
    offset.x = std::max(offset.x, -pictureWidth);
    offset.y = std::max(offset.y, -pictureHeight);
    offset.x = std::min(offset.x, iconWidth);
    offset.y = std::min(offset.y, iconHeight);
    return offset;
}

std::optional<int> sizeOfItem(int itemIndex) {
    static constexpr int sizes[] = {16, 32, 48, 64, 128, 256};
    if (itemIndex < 0 || itemIndex >= 6)
        return std::nullopt;
    return sizes[itemIndex];
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Finds the inserted text by matching the unchanged end and start of both strings, then filters
// only what lies between. For "32x32" changed to "32ax32" with the cursor at 3, the suffix is
// "x32" and the prefix "32", so only "a" is put to sizeKeyAllowed. If it is refused, the text is
// "32x32" again and insertedEnd is 2.
SizeTextEdit keptSizeText(std::u16string_view before, std::u16string_view after,
                          std::size_t cursor) {
    // Without this limit, after.size() - cursor below would wrap round to a huge unsigned number.
    cursor = std::min(cursor, after.size());
    std::size_t suffix = 0;
    while (suffix < after.size() - cursor && suffix < before.size() &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    std::size_t prefix = 0;
    // The suffix's characters are left out so that none is matched twice: "11" becoming "111" with
    // the cursor at 2 gives suffix 1 and prefix 1, leaving one inserted "1".
    while (prefix < cursor && prefix < before.size() - suffix && before[prefix] == after[prefix])
        ++prefix;
    SizeTextEdit edit;
    edit.text.assign(after.substr(0, prefix));
    for (const char16_t c : after.substr(prefix, after.size() - prefix - suffix))
        if (c >= 0x80 || sizeKeyAllowed(static_cast<char>(c)))
            edit.text.push_back(c);
    // Taken before the suffix is appended, so it marks the place right after the kept insertion.
    edit.insertedEnd = edit.text.size();
    edit.text.append(after.substr(after.size() - suffix));
    return edit;
}

} // namespace editor::core
