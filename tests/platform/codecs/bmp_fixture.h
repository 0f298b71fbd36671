/*
 * Turns a description of a BMP file into its bytes. A test fills a BmpLayout, with packRows to lay
 * out the pixel data if it starts from plain values, and hands it to buildBmp, which writes file
 * header, picture header, masks, palette and pixels in that order. Offset and sizes are computed
 * from the layout, while the other fields go out as given and nothing is validated, so a layout
 * may contradict itself.
 */
#pragma once
// Builds BMP files of any header variant byte by byte, so that each test
// case shows exactly the fields it is about. Deliberately simple and
// separate from the codec: what it writes is checked against Pillow.

#include "platform/core/base/byte_writer.h"
#include "platform/core/imaging/colour.h"

#include <cstdint>
#include <vector>

namespace codec_test {

struct BmpMasks {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

inline constexpr BmpMasks k555{0x7C00, 0x03E0, 0x001F, 0};
inline constexpr BmpMasks k565{0xF800, 0x07E0, 0x001F, 0};
// Stored low byte first, such a pixel lies in the file as blue, green, red and an unused byte.
inline constexpr BmpMasks kBgrx{0x00FF0000, 0x0000FF00, 0x000000FF, 0};

struct BmpLayout {
    std::uint32_t headerSize = 40; // 12, 40, 52, 56, 108, 124
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: top-down
    int bits = 24;
    std::uint32_t compression = 0;
    // Written as given, not taken from palette.size(), so the two may disagree; 0 means the full
    // palette for the bit count. A core header has no such field.
    std::uint32_t coloursUsed = 0;
    BmpMasks masks; // inside the header (52 and up) or after a 40-byte one
    // Only for a 40-byte header: longer ones already hold the masks, and for a core header the
    // offset would count mask bytes that are never written.
    bool masksAfterHeader = false;
    bool alphaMaskAfterHeader = false; // BI_ALPHABITFIELDS after a 40-byte header
    std::vector<platform::PaletteEntry> palette;
    std::vector<std::uint8_t> pixelData; // exactly as stored in the file
};

inline std::vector<std::uint8_t> buildBmp(const BmpLayout& layout) {
    const bool core = layout.headerSize == 12;
    const std::uint32_t maskBytes =
        layout.masksAfterHeader ? (layout.alphaMaskAfterHeader ? 16u : 12u) : 0u;
    const std::uint32_t paletteBytes =
        static_cast<std::uint32_t>(layout.palette.size()) * (core ? 3u : 4u);
    // Must add up exactly what is written before the pixels, or the offset field points to the
    // wrong place. With 16 entries and a core header it is 14 + 12 + 48 = 74.
    const std::uint32_t offset = 14 + layout.headerSize + maskBytes + paletteBytes;

    platform::ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(offset + static_cast<std::uint32_t>(layout.pixelData.size()));
    out.u32(0);
    out.u32(offset);
    out.u32(layout.headerSize);
    if (core) {
        // Core sizes have 16 bits, so a negative height can't be expressed: -2 would be stored as
        // 65534.
        out.u16(static_cast<std::uint16_t>(layout.width));
        out.u16(static_cast<std::uint16_t>(layout.height));
        out.u16(1);
        out.u16(static_cast<std::uint16_t>(layout.bits));
    } else {
        out.i32(layout.width);
        out.i32(layout.height);
        out.u16(1);
        out.u16(static_cast<std::uint16_t>(layout.bits));
        out.u32(layout.compression);
        out.u32(static_cast<std::uint32_t>(layout.pixelData.size()));
        out.i32(2835);
        out.i32(2835);
        out.u32(layout.coloursUsed);
        out.u32(0);
        if (layout.headerSize >= 52) {
            out.u32(layout.masks.red);
            out.u32(layout.masks.green);
            out.u32(layout.masks.blue);
        }
        if (layout.headerSize >= 56)
            out.u32(layout.masks.alpha);
        if (layout.headerSize >= 108) {
            out.u32(0x73524742); // 'sRGB' colour space
            // 40 bytes of basic fields, 16 of masks and 4 of colour space are out by now, hence
            // 60; a 124-byte header gets 64 zeros.
            out.zeros(layout.headerSize - 60);
        }
        if (layout.masksAfterHeader) {
            out.u32(layout.masks.red);
            out.u32(layout.masks.green);
            out.u32(layout.masks.blue);
            if (layout.alphaMaskAfterHeader)
                out.u32(layout.masks.alpha);
        }
    }
    for (const auto& entry : layout.palette) {
        out.u8(entry.blue);
        out.u8(entry.green);
        out.u8(entry.red);
        if (!core)
            out.u8(0);
    }
    out.append(layout.pixelData);
    return std::move(out).take();
}

// Packs one value per pixel (top row first) into padded rows in file order.
inline std::vector<std::uint8_t> packRows(const std::vector<std::uint32_t>& values, int width,
                                          int height, int bits, bool topDown) {
    // Rounds a row up to whole 32-bit units: 5 pixels of 8 bits give (40 + 31) / 32 = 2 units, 8
    // bytes. The height must be positive here even for a top-down file; topDown alone sets the
    // order.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    std::vector<std::uint8_t> data(stride * height);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int y = topDown ? fileRow : height - 1 - fileRow;
        std::uint8_t* row = data.data() + fileRow * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = values[static_cast<std::size_t>(y) * width + x];
            if (bits < 8) {
                const int bit = x * bits;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. Values are OR-ed in, so one wider than its bits would spoil the pixel to
                // its left.
                row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
            } else {
                for (int b = 0; b < bits / 8; ++b)
                    row[x * (bits / 8) + b] = static_cast<std::uint8_t>(v >> (8 * b));
            }
        }
    }
    return data;
}

} // namespace codec_test
