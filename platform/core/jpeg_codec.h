#pragma once
// JPEG reading over libjpeg-turbo.

#include "platform/core/bitmap.h"
#include "platform/core/picture_limits.h"
#include "platform/core/result.h"

#include <cstdint>
#include <span>

namespace platform {

// The picture size of a JPEG, from its headers alone.
Expected<PictureSize> readJpegSize(std::span<const std::uint8_t> bytes);

// A JPEG (baseline or progressive; grey, YCbCr, RGB, CMYK or YCCK) as a
// pf24bit bitmap. Sides above 32768, pictures beyond the caps of picture_limits.h, pictures far
// larger than their data and progressive files with absurd scan counts are
// refused; data that ends early leaves the rest of the picture as libjpeg
// fills it. Errors start with "JPEG: ".
Expected<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes);

} // namespace platform
