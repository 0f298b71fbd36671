/*
 * Builds icon files in memory, from a description of each image to the finished bytes. makeImage
 * turns a shape into a block, through bmpBlock or pngBlock, and adds a matching entry; icoFile
 * then writes header, entries, gap, blocks and trailing bytes in that order. Block sizes and
 * offsets are taken in icoFile from the blocks as they are at that moment, so an image can be bent
 * freely before the call. No state is kept between calls, and equal input gives the same layout.
 */
#include "tests/iconfile/check/icon_fixtures.h"

#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/imaging/bitmap.h"

#include <stdexcept>

namespace checktest {

using test_support::appendLe16;
using test_support::appendLe32;


Bytes bmpBlock(const ImageShape& shape) {
    const auto size = static_cast<std::size_t>(shape.size);
    // Rows are padded to whole 4-byte units: 16 pixels at 4 bits are 64 bits, so 8 bytes, and the
    // 1-bit mask of 48 pixels takes 8 bytes, not 6.
    const std::size_t colourRow = (static_cast<std::size_t>(shape.bits) * size + 31) / 32 * 4;
    const std::size_t maskRow = (size + 31) / 32 * 4;
    const std::uint32_t colours = shape.bits <= 8 ? 1u << shape.bits : 0;
    Bytes b;
    appendLe32(b, 40);
    appendLe32(b, static_cast<std::uint32_t>(shape.size));
    // The height in an icon's bitmap header counts the colour rows and the mask rows together,
    // hence twice the size.
    appendLe32(b, static_cast<std::uint32_t>(shape.size * 2));
    appendLe16(b, 1);
    appendLe16(b, static_cast<std::uint16_t>(shape.bits));
    appendLe32(b, shape.bitFields ? 3 : 0);
    appendLe32(b, static_cast<std::uint32_t>((colourRow + maskRow) * size));
    appendLe32(b, 0);
    appendLe32(b, 0);
    appendLe32(b, colours);
    appendLe32(b, 0);
    // With compression 3 the red, green and blue masks, here 5, 6 and 5 bits, come straight after
    // the 40-byte header.
    if (shape.bitFields) {
        appendLe32(b, 0xF800);
        appendLe32(b, 0x07E0);
        appendLe32(b, 0x001F);
    }
    for (std::uint32_t i = 0; i < colours; ++i)
        appendLe32(b, (i * 0x3F1F0Fu) & 0xFFFFFF);
    // Rows bottom first: the last row stored is the top one, whose pixels
    // are transparent (alpha 0, mask set).
    for (std::size_t y = 0; y < size; ++y) {
        const bool top = y + 1 == size;
        for (std::size_t i = 0; i < colourRow; ++i) {
            std::uint8_t byte = static_cast<std::uint8_t>(i * 5 + y * 3 + 1);
            if (shape.bits == 32 && i % 4 == 3)
                byte = top ? 0 : shape.alpha;
            b.push_back(byte);
        }
    }
    for (std::size_t y = 0; y < size; ++y) {
        const bool top = y + 1 == size;
        // Padding bytes stay 0: at 48 pixels bytes 0 to 5 are set and 6 and 7 are not.
        for (std::size_t i = 0; i < maskRow; ++i)
            b.push_back(top && shape.maskMatchesAlpha && i * 8 < size ? 0xFF : 0x00);
    }
    return b;
}

Bytes pngBlock(int size) {
    platform::Bitmap picture(size, size, platform::PixelFormat::pf32bit);
    for (int y = 0; y < size; ++y) {
        auto row = picture.scanLine(y);
        for (int x = 0; x < size; ++x) {
            row[4 * x] = static_cast<std::uint8_t>(x);
            row[4 * x + 1] = static_cast<std::uint8_t>(y);
            row[4 * x + 2] = 0x80;
            // Below the top row alpha runs from 56 to 255, so no pixel there is fully transparent.
            row[4 * x + 3] = static_cast<std::uint8_t>(y == 0 ? 0 : 255 - x % 200);
        }
    }
    auto png = platform::encodePng(picture);
    if (!png)
        throw std::runtime_error(png.error().message);
    return *png;
}

Image makeImage(const ImageShape& shape) {
    Image image;
    image.block = shape.png ? pngBlock(shape.size) : bmpBlock(shape);
    // The field is one byte, so 256 is written as 0.
    image.width = static_cast<std::uint8_t>(shape.size >= 256 ? 0 : shape.size);
    image.height = image.width;
    // From 8 bits up the count is 0, as 256 colours would not fit the byte.
    image.colourCount = shape.bits < 8 ? static_cast<std::uint8_t>(1u << shape.bits) : 0;
    image.bitCount = static_cast<std::uint16_t>(shape.png ? 32 : shape.bits);
    return image;
}

Bytes icoFile(const std::vector<Image>& images, const Layout& layout) {
    Bytes b;
    appendLe16(b, 0);
    appendLe16(b, layout.type);
    appendLe16(b, static_cast<std::uint16_t>(images.size()));
    // Five images without a gap put the first block at 6 + 16 * 5 = 86.
    std::size_t offset = entryAt(images.size()) + layout.gapBeforeBlocks;
    for (const Image& image : images) {
        b.push_back(image.width);
        b.push_back(image.height);
        b.push_back(image.colourCount);
        b.push_back(image.reserved);
        appendLe16(b, image.planes);
        appendLe16(b, image.bitCount);
        appendLe32(b, static_cast<std::uint32_t>(image.block.size()));
        appendLe32(b, static_cast<std::uint32_t>(offset));
        offset += image.block.size();
    }
    // Must add as many bytes as the first offset allowed for, or each entry would point beside its
    // block.
    b.resize(b.size() + layout.gapBeforeBlocks, 0xEE);
    for (const Image& image : images)
        b.insert(b.end(), image.block.begin(), image.block.end());
    b.resize(b.size() + layout.trailing, 0xEE);
    return b;
}

std::vector<Image> healthyImages() {
    return {makeImage({.size = 256, .png = true}), makeImage({.size = 48}),
            makeImage({.size = 32}), makeImage({.size = 24}), makeImage({.size = 16})};
}

} // namespace checktest
