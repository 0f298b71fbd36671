// Writing BMP files: the plain 40-byte info header every reader knows, rows
// bottom-up, at the bitmap's own depth.

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/base/byte_writer.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

} // namespace

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap) {
    const PixelFormat format = bitmap.pixelFormat();
    const int bits = bitmap.bitsPerPixel();
    const int width = std::max(bitmap.width(), 0);
    const int height = std::max(bitmap.height(), 0);
    const bool fiveSixFive = format == PixelFormat::pf16bit;
    // A paletted file always carries its full table, so every index a pixel
    // can hold has a colour in any reader.
    const std::size_t paletteCount = isPaletted(format) ? std::size_t{1} << bits : 0;
    const std::uint32_t maskBytes = fiveSixFive ? 12 : 0;
    const auto stride = static_cast<std::uint32_t>(rowStride(width, bits));
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + maskBytes +
                                      static_cast<std::uint32_t>(paletteCount * 4);

    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(pixelOffset + imageSize);
    out.u32(0); // reserved
    out.u32(pixelOffset);

    out.u32(kInfoHeaderSize);
    out.i32(width);
    out.i32(height); // positive: bottom-up rows
    out.u16(1);      // planes
    out.u16(static_cast<std::uint16_t>(bits));
    out.u32(fiveSixFive ? kBitFields : kRgb);
    out.u32(imageSize);
    out.i32(0); // horizontal resolution, unknown
    out.i32(0); // vertical resolution
    out.u32(0); // colours used: all of them
    out.u32(0); // important colours: all

    if (fiveSixFive) {
        out.u32(0xF800);
        out.u32(0x07E0);
        out.u32(0x001F);
    }
    const auto& palette = bitmap.palette();
    for (std::size_t i = 0; i < paletteCount; ++i) {
        const PaletteEntry entry = i < palette.size() ? palette[i] : PaletteEntry{};
        out.u8(entry.blue);
        out.u8(entry.green);
        out.u8(entry.red);
        out.u8(0);
    }
    // The bitmap's rows already have the file's padding; only their order flips.
    for (int y = height - 1; y >= 0; --y)
        out.append(bitmap.scanLine(y));
    return std::move(out).take();
}

} // namespace platform
