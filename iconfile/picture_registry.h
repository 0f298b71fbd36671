#pragma once
// The program's picture registry: the codecs' rows (platform) and the rows
// of icon and cursor files, which the icon file engine reads, in the order
// the bytes are recognised.

#include "platform/core/pictures/picture_registry.h"

namespace iconfile {

// ICO and CUR files by their header (reserved 0, type 1 or 2), read as
// their first image: its colour (pf32bit, or pf24bit for a depth below 32)
// and its mask as the icon engine splits it.
platform::PictureRow icoPictureRow();
platform::PictureRow curPictureRow();

// Every row: PNG, JPEG, GIF, BMP, WMF, ICO, CUR.
platform::PictureRegistry pictureRegistry();

} // namespace iconfile
