#pragma once
// The registry rows of the formats with a reader of their own in
// platform/core/codecs and metafiles; codecPictureRows (picture_registry.h)
// puts them together in the order they are recognised.

#include "platform/core/pictures/picture_registry.h"

namespace platform {

PictureRow bmpPictureRow();
PictureRow pngPictureRow();
PictureRow jpegPictureRow();
PictureRow gifPictureRow();
PictureRow wmfPictureRow();
PictureRow svgPictureRow();

} // namespace platform
