#pragma once
// The pictures of the preview, drawn on platform::Bitmaps so that what the
// user sees can be checked pixel by pixel: the icon centred over the
// backdrop inside a one-pixel black frame, and the backdrop gradient.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/core/imaging/icon.h"

namespace app {

// The preview's area (Image2), smaller than the 400 x 400 backdrop.
constexpr int kPreviewWidth = 339;
constexpr int kPreviewHeight = 353;

// Where an image of that size goes: the centre, each quotient truncated
// toward zero, so an image larger than the area starts left of or above
// it (a 512-pixel width at -86) and is clipped.
constexpr int previewLeft(int width) {
    return (kPreviewWidth - width) / 2;
}
constexpr int previewTop(int height) {
    return (kPreviewHeight - height) / 2;
}

// The backdrop's top-left part with a black frame along the four edges and
// the icon drawn over it at width x height (nothing drawn for an empty icon
// or a size of 0).
platform::Bitmap previewPicture(const platform::Bitmap& backdrop, const platform::IconHandle& icon,
                                int width, int height);

// Repaints the backdrop as bands of 10 rows from start to end: the band
// count is the height / 10, each colour component steps by (end - start) /
// bands (toward zero), so the top band has the start colour and the last
// one start + (bands - 1) steps. Each band reaches 10 pixels beyond both
// side edges, which the clipping leaves out.
void paintBackdropGradient(platform::Bitmap& backdrop, platform::ColorRef start,
                           platform::ColorRef end);

} // namespace app
