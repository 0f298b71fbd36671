#pragma once
// PNG reading and writing over libpng.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/pictures/picture_row_sink.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

bool hasPngSignature(std::span<const std::uint8_t> bytes);

// What the IHDR chunk says, read without decoding the image (signature,
// chunk length and type and the field values are checked).
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;   // per channel
    int channels = 0;   // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA; 1 for a palette image
    int colourType = 0; // as stored: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    bool interlaced = false;
};
Expected<PngHeader> readPngHeader(std::span<const std::uint8_t> bytes);

// Any PNG (palette, grey, RGB, with or without alpha or tRNS, 1 to 16 bits,
// interlaced or not) becomes a pf32bit bitmap, blue-green-red-alpha; an image
// without transparency gets alpha 255, 16-bit samples keep their high byte.
// Sides above 32768 pixels, a picture beyond the caps of picture_limits.h at
// 32 bits, or a size that the compressed data could not possibly fill are
// refused before allocating.
Expected<Bitmap> decodePng(std::span<const std::uint8_t> bytes);

// The same picture handed out row by row as it is read, with the same
// checks except the caps, which only a picture read whole must keep: an
// interlaced picture (no row of which is whole before the last pass) is
// read whole first. On an error the rows already handed out
// are the picture's; the rest never come.
Expected<void> readPngRows(std::span<const std::uint8_t> bytes, PictureRowSink& sink);

// A truecolour PNG with alpha, 8 bits per channel, from a bitmap of any
// format; the alpha is the pf32bit alpha byte, 255 for other formats.
Expected<std::vector<std::uint8_t>> encodePng(const Bitmap& bitmap);

} // namespace platform
