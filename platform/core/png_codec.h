#pragma once
// PNG reading and writing over libpng.

#include "platform/core/bitmap.h"
#include "platform/core/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

bool hasPngSignature(std::span<const std::uint8_t> bytes);

// What the IHDR chunk says, read without decoding the image.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0; // per channel
    int channels = 0; // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA; 1 for a palette image
};
Expected<PngHeader> readPngHeader(std::span<const std::uint8_t> bytes);

// Any PNG (palette, grey, RGB, with or without alpha or tRNS, 1 to 16 bits)
// becomes a pf32bit bitmap, blue-green-red-alpha; an image without
// transparency gets alpha 255.
Expected<Bitmap> decodePng(std::span<const std::uint8_t> bytes);

// A truecolour PNG with alpha, 8 bits per channel, from a bitmap of any
// format; the alpha is the pf32bit alpha byte, 255 for other formats.
Expected<std::vector<std::uint8_t>> encodePng(const Bitmap& bitmap);

} // namespace platform
