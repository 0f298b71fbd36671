#pragma once
// The device-independent bitmaps inside a metafile's bitmap records: read
// by the DIB decoder straight from the record (header, masks, colour table
// and rows one after the other), and turned over for mirrored destinations.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/metafiles/metafile.h"

#include <cstdint>
#include <span>

namespace platform::wmf {

// The most pixels an embedded bitmap may have: 2048 x 2048, 16 MB at 32
// bits, and as much again to turn it over, beside the picture it is drawn
// on.
inline constexpr std::uint64_t kMaxRecordBitmapPixels = std::uint64_t{1} << 22;

// The bitmap a record carries, within kMaxRecordBitmapPixels; a larger one
// is refused as too large.
MetafileResult<Bitmap> decodeRecordBitmap(std::span<const std::uint8_t> dib);

// The width and height a record's bitmap header states, for what drawing it
// costs before it is decoded; zero sides when the header cannot be read.
PictureSize recordBitmapSize(std::span<const std::uint8_t> dib);

// The bitmap turned over left to right and/or top to bottom, as pf24bit.
Bitmap mirrored(const Bitmap& source, bool horizontally, bool vertically);

} // namespace platform::wmf
