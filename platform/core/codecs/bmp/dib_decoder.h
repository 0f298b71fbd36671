#pragma once
// Decoding device-independent bitmaps: the bitmap header (core, info, V2 to
// V5), the colour masks, the colour table and the pixel rows, bottom-up or
// top-down, plain, with bit fields or run-length encoded. One decoder for
// both places such bitmaps come from: a BMP file (behind its 14-byte file
// header) and the colour image of an icon block (whose header counts the
// mask rows too). Each caller reads the header, applies what is particular
// to its own container, and hands the header back for the pixels.
//
// Messages carry no prefix; the caller puts its own ("BMP: ") in front.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::dib {

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
};

struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

// A bitmap header as read, and where the parts behind it lie in the data.
struct DibHeader {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive; topDown carries the sign
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t coloursUsed = 0;
    ChannelMasks masks;
    bool hasMasks = false;
    std::size_t tableOffset = 0;    // the colour table, right behind the header and masks
    std::size_t tableEntrySize = 4; // 3 in a core header
    std::uint32_t tableEntries = 0; // entries of the table that lie in front of the rows
    std::size_t pixelOffset = 0;    // the rows; the caller says where they are
};

// How a header size that is none of the known ones is taken.
enum class OtherHeaderSizes {
    Refuse,           // BMP files: only 12, 40, 52, 56, 64, 108 and 124
    ReadAsInfoHeader, // icon images: 40 bytes or more read as an info header
};

// Reads the header at offset at of data: its fields, and the colour masks
// inside a V2 or later header or behind a 40-byte one with bit-field
// compression. tableEntries is the stored table's size (colours used, or
// the full table up to 8 bits); tableOffset lies behind header and masks.
// Fails for a header size it does not take, for a header or masks that run
// past the end of the data, and for compressions it cannot decode.
Expected<DibHeader> readDibHeader(std::span<const std::uint8_t> data, std::size_t at,
                                  OtherHeaderSizes others = OtherHeaderSizes::Refuse);

// The picture the header describes: a size of at most 32768 pixels a side,
// a bit count of 1, 4, 8, 16, 24 or 32, and a compression that fits it.
Expected<void> checkDibPicture(const DibHeader& header);

// The bitmap: paletted depths keep the table (padded with black to the full
// 2, 16 or 256 entries); 16-bit rows become pf15bit (5-5-5) or pf16bit
// (5-6-5) when their masks say so, pf32bit when they carry an alpha mask and
// pf24bit otherwise; 32-bit rows become pf32bit: with bit fields the alpha
// comes from the alpha mask (0 without one), without them the fourth byte
// is kept as it stands. Rows that do not fit in the data and run-length
// data too short for its picture are errors.
Expected<Bitmap> decodeDib(std::span<const std::uint8_t> data, const DibHeader& header);

// Bytes of the uncompressed rows the header describes.
std::size_t dibRowBytes(const DibHeader& header);

} // namespace platform::dib
