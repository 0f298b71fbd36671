#pragma once
// The pixel page's enlarged view: the working images drawn on the
// background pattern at the zoom, drawn again whole or over an area of the
// image only, and the pen's footprint shown inverted while hovering.

#include "editor/core/working_images.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"

#include <memory>

namespace editor::core {

class PixelView {
public:
    // A fresh picture for an image of width x height at zoom (pfDevice,
    // each side truncated toward zero); the footprint is forgotten.
    void resize(int imageWidth, int imageHeight, float zoom);
    // The picture; shared with whoever shows it, which may keep it alive.
    const std::shared_ptr<platform::Bitmap>& picture() const { return picture_; }

    // DrawEditView (z): the pattern over the whole picture, the icon on it
    // at the mask's size times z.
    void drawWhole(const WorkingImages& images, const platform::Bitmap& pattern, float z);
    // The picture over the image pixels of area only, as a whole drawing at
    // zoom would draw them there. Gives the picture area drawn; false when
    // the whole picture had to be drawn (a 32-bit image with alpha drawn by
    // its alpha, whose area alone would be drawn through its mask).
    struct Drawn {
        bool whole = false;
        platform::Rect area;
    };
    Drawn drawArea(const WorkingImages& images, const platform::Bitmap& pattern, float zoom,
                   const platform::Rect& imageArea);

    // The pen's footprint over the image square, inverted (outline and
    // inside), until hideFootprint; gives the picture area inverted.
    platform::Rect showFootprint(const platform::Rect& imageSquare, float zoom);
    // Draws the area under the footprint shown last again.
    Drawn hideFootprint(const WorkingImages& images, const platform::Bitmap& pattern, float zoom);

private:
    platform::Rect viewRectOf(const platform::Rect& imageArea, float zoom) const;

    std::shared_ptr<platform::Bitmap> picture_ = std::make_shared<platform::Bitmap>();
    // The image pixels under the pen's footprint last shown.
    platform::Rect footprintArea_;
};

} // namespace editor::core
