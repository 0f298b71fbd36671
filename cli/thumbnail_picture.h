#pragma once
// An icon image drawn as a thumbnail: its picture with alpha as the icon
// draws itself (a 32-bit image with alpha by that alpha, any other through
// its mask), shrunk to fit size x size when it is larger (never enlarged).

#include "cli/thumbnail_images.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/base/result.h"

namespace cli {

platform::Expected<platform::Bitmap> drawnIcon(const platform::IconHandle& icon, int bitCount);
platform::Expected<platform::Bitmap> thumbnailPicture(const ThumbnailImage& image, int size);

// picture (pf32bit, straight alpha) at width x height by area averaging of
// the colours weighted by their alpha, so the colour of a transparent pixel
// never bleeds into its neighbours.
platform::Bitmap shrunkWithAlpha(const platform::Bitmap& picture, int width, int height);

} // namespace cli
