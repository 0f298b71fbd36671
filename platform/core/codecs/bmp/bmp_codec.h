#pragma once
// BMP reading (core, info, V4 and V5 headers; 1, 4, 8, 16, 24, 32 bits;
// bit fields; RLE4 and RLE8; bottom-up and top-down rows) and writing.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/pictures/picture_limits.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A BMP file (with its 14-byte file header) as a bitmap of the matching
// pixel format: paletted files keep their palette (padded with black to the
// full 2, 16 or 256 entries); 16-bit files become pf15bit (5-5-5) or pf16bit
// (5-6-5) when their masks say so, pf32bit when they carry an alpha mask and
// pf24bit otherwise; 32-bit files become pf32bit: with bit fields the alpha
// comes from the alpha mask (0 without one), without bit fields the fourth
// byte is kept as it stands, so that a 32-bit picture we saved with alpha
// comes back with it. Sides above 32768, rows that do not fit in the file and
// run-length data too short for its picture are errors ("BMP: ...").
// Pictures beyond the caps of picture_limits.h are refused before their
// rows are allocated.
Expected<Bitmap> decodeBmp(std::span<const std::uint8_t> bytes);

// The picture size a BMP file's header gives, after the header's checks.
Expected<PictureSize> readBmpSize(std::span<const std::uint8_t> bytes);
// What decodeBmp allocates for it: the picture at the most bits it can
// become (16-bit files may become 32 bits).
Expected<PictureCost> readBmpCost(std::span<const std::uint8_t> bytes);

// A BMP file with a 40-byte info header, bottom-up rows, at the bitmap's own
// depth (pfDevice and pfCustom as 32 bits, pf15bit as 16 bits without masks,
// pf16bit with 5-6-5 bit fields).
std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap);

} // namespace platform
