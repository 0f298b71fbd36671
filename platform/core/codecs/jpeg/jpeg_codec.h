#pragma once
// JPEG reading over libjpeg-turbo.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/pictures/picture_limits.h"
#include "platform/core/pictures/picture_row_sink.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>

namespace platform {

// The picture size of a JPEG, from its headers alone.
Expected<PictureSize> readJpegSize(std::span<const std::uint8_t> bytes);

// A JPEG (baseline or progressive; grey, YCbCr, RGB, CMYK or YCCK) as a
// pf24bit bitmap. Sides above 32768, pictures beyond the caps of picture_limits.h, pictures far
// larger than their data and progressive files with absurd scan counts are
// refused; so is picture data that ends early or is corrupt (libjpeg would
// fill the rest in grey), its Error marked damagedData. Errors start with
// "JPEG: ".
Expected<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes);

// The scale, in eighths, at which a picture of width x height is read when
// it is to become targetWidth x targetHeight: the smallest whose picture is
// still at least twice the target both ways (libjpeg averages each 8 x 8
// block down in the transform itself, and the final reduction is left an
// area of at least 2 x 2 pixels), 8 when none is.
int jpegScaleFor(std::uint64_t width, std::uint64_t height, int targetWidth, int targetHeight);

// The size libjpeg gives a picture read at scale eighths.
PictureSize jpegScaledSize(PictureSize picture, int scale);

// The same JPEG read at jpegScaleFor the target (the caps are checked
// against the picture at that scale, which is all that is allocated): what a picture of at most
// targetWidth x targetHeight is made from.
Expected<Bitmap> decodeJpegFor(std::span<const std::uint8_t> bytes, int targetWidth,
                               int targetHeight);

// As decodeJpegFor, handing out the picture row by row with 4 bytes a pixel
// (alpha 255) instead of keeping it.
Expected<void> readJpegRows(std::span<const std::uint8_t> bytes, int targetWidth, int targetHeight,
                            PictureRowSink& sink);

} // namespace platform
