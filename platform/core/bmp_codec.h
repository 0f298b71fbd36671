#pragma once
// BMP reading (core, info, V4 and V5 headers; 1, 4, 8, 16, 24, 32 bits;
// bit fields; RLE4 and RLE8; bottom-up and top-down rows) and writing.

#include "platform/core/bitmap.h"
#include "platform/core/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A BMP file (with its 14-byte file header) as a bitmap of the matching
// pixel format: paletted files keep their palette, 16-bit files become
// pf16bit (5-6-5) or pf15bit (5-5-5) when their masks say so and pf24bit
// otherwise, 32-bit files become pf32bit with their alpha when they have an
// alpha mask and pfDevice otherwise.
Expected<Bitmap> decodeBmp(std::span<const std::uint8_t> bytes);

// A BMP file with a 40-byte info header, bottom-up rows, at the bitmap's own
// depth (pfDevice and pfCustom as 32 bits, pf15bit as 16 bits without masks,
// pf16bit with 5-6-5 bit fields).
std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap);

} // namespace platform
