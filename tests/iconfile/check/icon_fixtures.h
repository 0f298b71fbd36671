#pragma once
// Small icon files made in the test, image by image: each image a block
// (BMP-form at any depth, with chosen alpha and mask, or PNG-form) and an
// entry written from it in the standard way, which a case then bends.

#include "tests/support/little_endian.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace checktest {

using Bytes = std::vector<std::uint8_t>;

struct ImageShape {
    int size = 16;
    int bits = 32;
    bool png = false;
    std::uint8_t alpha = 255;     // of every 32-bit pixel but the first row's, which is 0
    bool maskMatchesAlpha = true; // else the mask keeps every pixel
    bool bitFields = false;       // a 16-bit image with three masks
};

struct Image {
    Bytes block;
    // The entry's 16 bytes but the offset, which the file's layout sets.
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t colourCount = 0;
    std::uint8_t reserved = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
};

Bytes bmpBlock(const ImageShape& shape);
Bytes pngBlock(int size);
// The block with its standard entry.
Image makeImage(const ImageShape& shape);

struct Layout {
    std::uint16_t type = 1;
    std::size_t gapBeforeBlocks = 0; // bytes no entry names, before the first block
    std::size_t trailing = 0;        // bytes after the last block
};

Bytes icoFile(const std::vector<Image>& images, const Layout& layout = {});

// 256 (PNG-form), 48, 32, 24 and 16 pixels at 32 bits, alpha and mask in
// agreement: a file no reader has anything against.
std::vector<Image> healthyImages();

// Fields put at an offset: test_support::putLe16 and putLe32.
using test_support::putLe16;
using test_support::putLe32;
inline constexpr std::size_t entryAt(std::size_t index) {
    return 6 + 16 * index;
}

} // namespace checktest
