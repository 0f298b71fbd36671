/*
 * Takes a picture, or an icon image with its mask, through sizing, transparency and depth
 * conversion to one finished icon. Both entry points fill a local WorkingImages, pass it by
 * reference from step to step, and end in finish, which moves the two bitmaps out. They differ in
 * where transparency starts: makeIconImage derives it from the picture and the settings,
 * remakeIconImage begins with the caller's mask.
 */
#include "editor/core/icon_pipeline.h"

#include "editor/core/mask.h"
#include "editor/core/picture_shrink.h"
#include "editor/core/source_picture.h"
#include "editor/core/working_images.h"

namespace editor::core {

namespace {

// Leaves ColorBitmap and MaskBitmap moved from, so this must be the last use of images.
FinishedIcon finish(WorkingImages& images, int iconMode, const IconSettings& settings) {
    DepthChoice depth = settings.depth;
    depth.canvasColour = settings.canvasColour;
    FinishImages(images.ColorBitmap, images.MaskBitmap, depth);
    return FinishedIcon{platform::IconImage(std::move(images.ColorBitmap), std::move(images.MaskBitmap)),
                        iconMode};
}

} // namespace

std::optional<FinishedIcon> makeIconImage(const platform::Bitmap& picture,
                                          const IconSettings& settings) {
    if (picture.empty() || !canBuildAt(settings.size))
        return std::nullopt;
    WorkingImages images;
    int iconMode = 0;
    // A shrink result brings colour, mask and IconMode together, so SourceBitmap stays unset and
    // the picture is not copied whole; without a result the steps below copy it.
    if (auto shrunk = shrinkPicture(picture, settings.automaticRecognition, settings.size)) {
        images.ColorBitmap = shrunk->image.colour();
        images.MaskBitmap = shrunk->image.mask();
        iconMode = shrunk->IconMode;
    } else {
        images.SourceBitmap = picture;
        iconMode = prepareSourcePicture(images, settings.automaticRecognition).IconMode;
        BuildPreviewBitmap(images, settings.canvasColour);
        BuildWorkingImages(images, settings.size);
    }
    if (iconMode == 0) {
        // The transparency page starts again from the resized picture.
        const platform::Bitmap resized = images.ColorBitmap;
        // The source is a separate copy because ColorBitmap is also the output; passing it as both
        // would mix pixels read with pixels already written.
        ApplyTransparentColour(resized, settings.transparency, images.ColorBitmap,
                               images.MaskBitmap);
    } else {
        // A picture with its own alpha keeps it; a key colour asked for
        // clears what matches on top of it.
        ClearKeyColour(settings.transparency, images.ColorBitmap, images.MaskBitmap);
    }
    return finish(images, iconMode, settings);
}

std::optional<FinishedIcon> remakeIconImage(platform::Bitmap colour, platform::Bitmap mask,
                                            const IconSettings& settings) {
    if (colour.empty() || !canBuildAt(settings.size))
        return std::nullopt;
    // pf32bit stays as it is to keep its alpha; the steps below therefore meet only pf32bit or
    // pf24bit.
    if (colour.pixelFormat() != platform::PixelFormat::pf32bit)
        colour.setPixelFormat(platform::PixelFormat::pf24bit);
    ensureEightBitMask(mask);
    // The colour image decides the size: a 32 x 32 mask given with a 48 x 48 image becomes 48 x
    // 48.
    mask.setSize(colour.width(), colour.height());
    WorkingImages images;
    // These copies must come before the moves below, which give up colour and mask.
    images.SourceBitmap = colour;
    images.SourceMask = mask;
    images.ColorBitmap = std::move(colour);
    images.MaskBitmap = std::move(mask);
    BuildPreviewBitmap(images, settings.canvasColour);
    BuildWorkingImages(images, settings.size);
    ClearKeyColour(settings.transparency, images.ColorBitmap, images.MaskBitmap);
    return finish(images, 1, settings);
}

} // namespace editor::core
