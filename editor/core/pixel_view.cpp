/*
 * Keeps an enlarged picture of the working images and repairs only the parts that an edit or the
 * hovering pen has touched. resize must come first, since the drawing methods write into the
 * picture it allocates and do not adjust its size. Image areas are scaled to view areas, drawn in
 * a small bitmap and copied into place. The footprint is inverted directly in the picture, and its
 * image area is remembered so that hiding it can redraw what lies beneath.
 */
#include "editor/core/pixel_view.h"

#include "editor/core/mask.h"
#include "editor/core/pattern.h"
#include "editor/core/zoom.h"

namespace editor::core {

void PixelView::resize(int imageWidth, int imageHeight, float zoom) {
    const ViewSize size = zoomedSize(imageWidth, imageHeight, zoom);
    // A new picture: the old one may still be on screen elsewhere.
    picture_ = std::make_shared<platform::Bitmap>(size.width, size.height,
                                                  platform::PixelFormat::pfDevice);
    footprintArea_ = {};
}

void PixelView::drawWhole(const WorkingImages& images, const platform::Bitmap& pattern, float z) {
    // The size is worked out from the mask again, so z and the images must match the last resize
    // for the icon to fit the picture.
    const ViewSize size = zoomedSize(images.MaskBitmap.width(), images.MaskBitmap.height(), z);
    DrawIconOnPattern(*picture_, pattern, images.ColorBitmap, images.MaskBitmap, 0, 0, size.width,
                      size.height);
}

platform::Rect PixelView::viewRectOf(const platform::Rect& imageArea, float zoom) const {
    // Edges are scaled, not widths, so neighbouring areas meet without gap or overlap: at zoom
    // 2.5, pixels 1 and 2 (1 to 3) cover 2 to 7, and pixel 3 starts at 7.
    const auto at = [zoom](int v) { return static_cast<int>(static_cast<float>(v) * zoom); };
    return platform::Rect{at(imageArea.left), at(imageArea.top), at(imageArea.right),
                          at(imageArea.bottom)};
}

PixelView::Drawn PixelView::drawArea(const WorkingImages& images,
                                     const platform::Bitmap& pattern, float zoom,
                                     const platform::Rect& area) {
    const platform::Bitmap& colourImage = images.ColorBitmap;
    const platform::Bitmap& maskImage = images.MaskBitmap;
    const platform::Rect image = area.intersected(platform::boundsOf(colourImage))
                                     .intersected(platform::boundsOf(maskImage));
    const platform::Rect view =
        viewRectOf(image, zoom).intersected(platform::boundsOf(*picture_));
    // Below zoom 1 an area can vanish: at 0.5, pixel 2 runs from 1 to 1 after truncation, and
    // nothing needs drawing.
    if (image.empty() || view.empty())
        return {};
    // The area's own images, drawn on the pattern as it lies under the area.
    platform::Bitmap colour(image.width(), image.height(), colourImage.pixelFormat());
    platform::bitBlt(colour, 0, 0, image.width(), image.height(), colourImage, image.left,
                     image.top);
    // A 32-bit image with alpha anywhere is drawn by its alpha everywhere;
    // an area without alpha of its own would be drawn through the mask.
    if (colourImage.hasAlpha() && !colour.hasAlpha()) {
        drawWhole(images, pattern, zoom);
        // The area stays empty here, so the caller must look at whole before taking an empty area
        // to mean that nothing was drawn.
        return Drawn{true, {}};
    }
    platform::Bitmap mask = makeMask(image.width(), image.height());
    platform::bitBlt(mask, 0, 0, image.width(), image.height(), maskImage, image.left, image.top);
    // The part is drawn from its own corner, so the pattern is rotated to keep its tiles in line
    // with the rest of the picture. With a pattern 16 wide and view.left 20, column 0 takes
    // pattern column 4. The pixels are read from pattern, as shifted is overwritten on the way.
    platform::Bitmap shifted = pattern;
    if (!shifted.empty())
        for (int y = 0; y < shifted.height(); ++y)
            for (int x = 0; x < shifted.width(); ++x)
                shifted.setPixel(x, y,
                                 pattern.pixel((x + view.left) % shifted.width(),
                                               (y + view.top) % shifted.height()));
    platform::Bitmap part(view.width(), view.height(), picture_->pixelFormat());
    DrawIconOnPattern(part, shifted, colour, mask, 0, 0, view.width(), view.height());
    platform::bitBlt(*picture_, view.left, view.top, view.width(), view.height(), part, 0, 0);
    return Drawn{false, view};
}

platform::Rect PixelView::showFootprint(const platform::Rect& imageSquare, float zoom) {
    const platform::Rect footprint =
        viewRectOf(imageSquare, zoom).intersected(platform::boundsOf(*picture_));
    // Inverting twice restores the pixels, so a footprint shown again over itself would disappear;
    // the old one has to be hidden first.
    for (int y = footprint.top; y < footprint.bottom; ++y)
        for (int x = footprint.left; x < footprint.right; ++x)
            platform::plotPixel(*picture_, x, y, platform::PenMode::pmNot);
    // Kept in image pixels and unclipped; drawArea scales and clips it again when the footprint is
    // hidden.
    footprintArea_ = imageSquare;
    return footprint;
}

PixelView::Drawn PixelView::hideFootprint(const WorkingImages& images,
                                          const platform::Bitmap& pattern, float zoom) {
    // With no footprint shown the remembered area is empty and drawArea returns at once, so an
    // extra call does no harm.
    const Drawn drawn = drawArea(images, pattern, zoom, footprintArea_);
    footprintArea_ = {};
    return drawn;
}

} // namespace editor::core
