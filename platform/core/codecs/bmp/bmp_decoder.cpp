// Reading BMP files: the 14-byte file header, then the bitmap behind it
// through the decoder of device-independent bitmaps that icon images share.

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/bmp/dib_decoder.h"
#include "platform/core/pictures/picture_limits.h"

#include <string>

namespace platform {

namespace {

// Reads BMP files by handling the 14-byte file header here and leaving the bitmap behind it to the
// dib functions. The size query, the cost query and decodeBmp all start with readHeader, so they
// accept the same headers. decodeBmp alone then applies the picture limits, before dib::decodeDib
// is called.
constexpr std::uint32_t kFileHeaderSize = 14;

// Also puts the "BMP: " prefix on messages from the dib functions, which are passed through it.
Error fail(const std::string& message) {
    return makeError("BMP: " + message);
}

Expected<dib::DibHeader> readHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kFileHeaderSize + 12)
        return fail("the file is too short to hold a bitmap header");
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return fail("the file does not start with \"BM\"");
    auto read = dib::readDibHeader(bytes, kFileHeaderSize);
    if (!read)
        return fail(read.error().message);
    // A copy, because the pixel offset is filled in below from the file header.
    dib::DibHeader header = *read;
    if (auto checked = dib::checkDibPicture(header); !checked)
        return fail(checked.error().message);
    // The start of the pixels is stored in the file header, at byte 10, and not in the bitmap
    // header. The size test at the top makes this read certain to succeed.
    header.pixelOffset = *ByteReader(bytes).u32At(10);
    if (header.pixelOffset > bytes.size())
        return fail("the pixel data offset lies beyond the end of the file");
    if (header.pixelOffset < kFileHeaderSize + header.headerSize)
        return fail("the pixel data offset points into the headers");
    // Testing the depth first keeps the shift in range. A 4-bit file may claim up to 16 colours;
    // 17 is refused.
    if (header.bits <= 8 && header.coloursUsed > (1u << header.bits))
        return fail("the palette claims " + std::to_string(header.coloursUsed) +
                    " colours, more than " + std::to_string(1u << header.bits));
    return header;
}

// The caps at the most bits the picture can become (16-bit files may
// become 32 bits), before anything is allocated for it.
int outputBitsOf(const dib::DibHeader& header) {
    // Depths 1, 4, 8 and 24 stay as they are; 16 and 32 count as 32.
    return header.bits <= 8 || header.bits == 24 ? header.bits : 32;
}

Expected<void> checkLimits(const dib::DibHeader& header) {
    const int outputBits = outputBitsOf(header);
    if (!fitsPictureLimits(static_cast<std::uint64_t>(header.width),
                           static_cast<std::uint64_t>(header.height), outputBits))
        return fail("the picture is too large (" +
                    pictureSizeText(static_cast<std::uint64_t>(header.width),
                                    static_cast<std::uint64_t>(header.height)) +
                    ")");
    return {};
}

} // namespace

// Does not apply the picture limits, so it can report the size of a picture that decodeBmp
// refuses.
Expected<PictureSize> readBmpSize(std::span<const std::uint8_t> bytes) {
    MORVANE_TRY(const dib::DibHeader header, readHeader(bytes));
    return PictureSize{static_cast<std::uint64_t>(header.width),
                       static_cast<std::uint64_t>(header.height)};
}

// A 100 x 50 file at 16 bits is reported at 32 bits per pixel, the same depth that checkLimits
// tests. Like the size query, it does not refuse pictures over the limits.
Expected<PictureCost> readBmpCost(std::span<const std::uint8_t> bytes) {
    MORVANE_TRY(const dib::DibHeader header, readHeader(bytes));
    const PictureSize size{static_cast<std::uint64_t>(header.width),
                           static_cast<std::uint64_t>(header.height)};
    return PictureCost{size, size, outputBitsOf(header)};
}

Expected<Bitmap> decodeBmp(std::span<const std::uint8_t> bytes) {
    MORVANE_TRY(const dib::DibHeader header, readHeader(bytes));
    // This error already has its prefix from checkLimits and is returned as it is; the one from
    // decodeDib below still needs it.
    if (auto fits = checkLimits(header); !fits)
        return fits.error();
    auto decoded = dib::decodeDib(bytes, header);
    if (!decoded)
        return fail(decoded.error().message);
    return decoded;
}

} // namespace platform
