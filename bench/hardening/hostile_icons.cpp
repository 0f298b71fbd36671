/*
 * Builds ICO files in memory, from PNG or BMP image blocks made here. icoOf writes the directory
 * and then the blocks, and its entries name blocks by index, so several entries can share one. The
 * public functions differ only in the blocks and indices they hand to it.
 */
#include "hostile_icons.h"

#include "platform/core/base/byte_writer.h"
#include "platform/core/codecs/bmp/dib.h"

#include <array>
#include <string>
#include <zlib.h>

namespace bench {

namespace {

void pngChunk(platform::ByteWriter& out, const char* kind, const Bytes& data) {
    // The checksum covers the kind and the data but not the length, so those two are joined first.
    Bytes typed(kind, kind + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.u8(static_cast<std::uint8_t>(length >> shift));
    out.append(typed);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, typed.data(), static_cast<uInt>(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        out.u8(static_cast<std::uint8_t>(crc >> shift));
}

Bytes bigEndian32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

Bytes pngOfTransparentGrey(int side) {
    // One filter byte, then eight pixels to a byte, rounded up: a side of 20 takes 1 + 3 = 4
    // bytes.
    const std::size_t row = 1 + (static_cast<std::size_t>(side) + 7) / 8;
    const Bytes raw(row * static_cast<std::size_t>(side), 0);
    // Goes in as the room available and comes back as the length used, hence the resize after
    // compressing.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);

    platform::ByteWriter out;
    out.append(std::array<std::uint8_t, 8>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    Bytes header = bigEndian32(static_cast<std::uint32_t>(side));
    const Bytes height = bigEndian32(static_cast<std::uint32_t>(side));
    header.insert(header.end(), height.begin(), height.end());
    header.insert(header.end(), {1, 0, 0, 0, 0}); // 1-bit grey, not interlaced
    pngChunk(out, "IHDR", header);
    pngChunk(out, "tRNS", {0, 0}); // grey 0 is transparent
    pngChunk(out, "IDAT", packed);
    pngChunk(out, "IEND", {});
    return std::move(out).take();
}

Bytes bmpBlock(int side, int bits) {
    platform::ByteWriter out;
    const std::size_t colourRow = platform::rowStride(side, bits);
    const std::size_t maskRow = platform::rowStride(side, 1);
    // An icon's height counts the colour rows and the mask rows together, hence twice the side.
    platform::BitmapInfoHeader{.biWidth = side,
                               .biHeight = 2 * side,
                               .biBitCount = static_cast<std::uint16_t>(bits),
                               .biSizeImage = static_cast<std::uint32_t>(colourRow * side)}
        .writeTo(out);
    // The palette is an even grey ramp: at 4 bits the step is 255 / 15 = 17, so entry 3 is
    // 0x333333.
    if (bits <= 8)
        for (int i = 0; i < (1 << bits); ++i)
            out.u32(static_cast<std::uint32_t>(i * 0x010101 * (255 / ((1 << bits) - 1))));
    for (std::size_t i = 0; i < colourRow * static_cast<std::size_t>(side); ++i)
        out.u8(static_cast<std::uint8_t>(i * 7));
    // Zero mask bits leave every pixel to the colour data.
    out.zeros(maskRow * static_cast<std::size_t>(side));
    return std::move(out).take();
}

Bytes icoOf(const std::vector<Bytes>& blocks, const std::vector<std::size_t>& entryBlocks) {
    platform::ByteWriter out;
    const std::size_t count = entryBlocks.size();
    out.u16(0);
    out.u16(1);
    // The count field has 16 bits, so more than 65535 entries would not fit.
    out.u16(static_cast<std::uint16_t>(count));
    std::vector<std::uint32_t> offsets;
    // The blocks start after the 6-byte header and 16 bytes per entry: at 38 for two entries.
    std::size_t at = 6 + 16 * count;
    for (const Bytes& block : blocks) {
        offsets.push_back(static_cast<std::uint32_t>(at));
        at += block.size();
    }
    for (const std::size_t b : entryBlocks) {
        // Size, planes and bit depth stay zero in the entry; only the block's length and offset
        // are filled in.
        out.zeros(8);
        out.u32(static_cast<std::uint32_t>(blocks[b].size()));
        out.u32(offsets[b]);
    }
    for (const Bytes& block : blocks)
        out.append(block);
    return std::move(out).take();
}

} // namespace

Bytes transparentPngIcon(int side) {
    return icoOf({pngOfTransparentGrey(side)}, {0});
}

Bytes icoSharingOneBlock(int side, std::size_t count) {
    // Each further entry adds just 16 bytes, as block 0 is stored once.
    return icoOf({bmpBlock(side, 32)}, std::vector<std::size_t>(count, 0));
}

Bytes ordinaryIco(const std::vector<int>& sides, int bits) {
    std::vector<Bytes> blocks;
    std::vector<std::size_t> entries;
    for (const int side : sides) {
        // Taken before the push, so it is the index the new block will get.
        entries.push_back(blocks.size());
        blocks.push_back(bmpBlock(side, bits));
    }
    return icoOf(blocks, entries);
}

} // namespace bench
