#pragma once
// Device-independent rows of a Bitmap, the way an icon or BMP file stores
// them: a 40-byte bitmap info header, a colour table (or three colour masks)
// and rows bottom row first, each padded to 4 bytes.
//
// Our Bitmaps are "DIB sections" of their own format, except pfDevice and
// pfCustom bitmaps, which stand for device-dependent bitmaps: their
// description (describeBitmap) carries no info header, so callers that ask
// for one fall back to what width, height, planes and bits tell them.
//
// 16-bit rows: a header with compression 0 (BI_RGB) means 5-5-5 rows; a
// header with compression 3 (BI_BITFIELDS) is followed by three masks and
// its rows follow them (5-6-5 for our pf16bit). A pf16bit bitmap describes
// itself with compression 3 and the 5-6-5 masks, so its pixels go out
// unchanged and every reader sees the right colours.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/base/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_RLE8 = 1;
inline constexpr std::uint32_t BI_RLE4 = 2;
inline constexpr std::uint32_t BI_BITFIELDS = 3;

// The 40-byte BITMAPINFOHEADER, field for field.
struct BitmapInfoHeader {
    static constexpr std::size_t kSize = 40;

    std::uint32_t biSize = kSize;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = BI_RGB;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;

    std::array<std::uint8_t, kSize> toBytes() const;
    void writeTo(ByteWriter& writer) const;
    // Reads 40 bytes at the reader's position; biSize is not checked.
    static Expected<BitmapInfoHeader> read(ByteReader& reader);
    // Reads the first 40 bytes of data.
    static Expected<BitmapInfoHeader> parse(std::span<const std::uint8_t> data);

    friend bool operator==(const BitmapInfoHeader&, const BitmapInfoHeader&) = default;
};

// What the platform says about a bitmap when asked for a DIB section
// description (84 bytes): bytesFilled is 84 for a DIB section and 24 (the
// size of a plain BITMAP record) for a device-dependent bitmap, whose
// infoHeader is then all zero.
struct BitmapDescription {
    int bytesFilled = 0;
    int width = 0;
    int height = 0;
    int planes = 1;
    int bitsPerPixel = 0;
    BitmapInfoHeader infoHeader{.biSize = 0, .biPlanes = 0};
    std::array<std::uint32_t, 3> bitFields{}; // red, green, blue masks when BI_BITFIELDS
};
BitmapDescription describeBitmap(const Bitmap& bitmap);

// The 5-6-5 masks written behind a BI_BITFIELDS header at 16 bits.
inline constexpr std::array<std::uint32_t, 3> kMasks565 = {0xF800, 0x07E0, 0x001F};
inline constexpr std::array<std::uint32_t, 3> kMasks555 = {0x7C00, 0x03E0, 0x001F};

// Colour table entries for a bit count of 8 or less: 2^bits.
std::size_t colourTableEntries(int bitCount);

struct DibRows {
    // Colour table (4 bytes an entry) or three 4-byte masks, or nothing.
    std::vector<std::uint8_t> table;
    // |header.biHeight| rows (at most the bitmap's height) in the order the
    // header's sign asks for, each ((bits x width + 31) / 32) x 4 bytes.
    std::vector<std::uint8_t> rows;
};

// The GetDIBits equivalent from row 0: the bitmap's rows in the format the
// header asks for (biWidth must match the bitmap, biBitCount one of 1, 4, 8,
// 16, 24, 32). n = |biHeight| rows are delivered (at most the bitmap's
// height): the bottom n rows of the bitmap, bottom row first for a positive
// biHeight, top row first (of those n) for a negative one. Converting
// from the bitmap's own depth: at 1, 4 and 8 bits a bitmap of the same
// depth keeps its palette and indices; any other goes to the fixed palette
// of that depth (black and white, the 16 system colours, the halftone
// palette) by nearest colour without dithering. At 32 bits the alpha byte
// is the bitmap's own alpha (0 for formats without one).
Expected<DibRows> getDIBits(const Bitmap& bitmap, const BitmapInfoHeader& header);

} // namespace platform
