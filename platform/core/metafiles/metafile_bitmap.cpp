/*
 * Turns the device-independent bitmap inside a record into a Bitmap, and turns bitmaps over for
 * mirrored drawing. Decoding goes from the cheap steps to the dear one: the header is read and
 * checked, its size is held against the caps, and only then are the rows decoded. Whatever the DIB
 * decoder reports is passed on as a metafile failure with the decoder's own words in it.
 */
#include "platform/core/metafiles/metafile_bitmap.h"

#include "platform/core/codecs/bmp/dib_decoder.h"
#include "platform/core/metafiles/metafile_records.h"
#include "platform/core/pictures/picture_limits.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform::wmf {

namespace {

MetafileFailure unreadable(const std::string& why) {
    return damaged("an embedded bitmap cannot be read (" + why + ")");
}

// The header, with the rows placed right behind its colour table.
MetafileResult<dib::DibHeader> readRecordHeader(std::span<const std::uint8_t> bytes) {
    auto read = dib::readDibHeader(bytes, 0);
    if (!read)
        return unreadable(read.error().message);
    dib::DibHeader header = *read;
    if (auto checked = dib::checkDibPicture(header); !checked)
        return unreadable(checked.error().message);
    // Testing the depth first keeps the shift small and leaves deeper bitmaps out of this rule. At
    // 4 bits the limit is 1 << 4 = 16, so a claim of 17 colours is refused.
    if (header.bits <= 8 && header.coloursUsed > (1u << header.bits))
        return unreadable("the palette claims " + std::to_string(header.coloursUsed) +
                          " colours, more than " + std::to_string(1u << header.bits));
    // Summed in 64 bits so that a huge table cannot wrap round and pass the size check below.
    const std::uint64_t pixels = std::uint64_t{header.tableOffset} +
                                 std::uint64_t{header.tableEntries} * header.tableEntrySize;
    if (pixels > bytes.size())
        return damaged("an embedded bitmap's colour table runs past its record");
    header.pixelOffset = static_cast<std::size_t>(pixels);
    return header;
}

} // namespace

MetafileResult<Bitmap> decodeRecordBitmap(std::span<const std::uint8_t> bytes) {
    MORVANE_TRY(const dib::DibHeader header, readRecordHeader(bytes));
    // The caps at the most bits the bitmap can become (16-bit rows may
    // become pf32bit).
    const int outputBits = header.bits <= 8 || header.bits == 24 ? header.bits : 32;
    const PictureSize size{static_cast<std::uint64_t>(header.width),
                           static_cast<std::uint64_t>(header.height)};
    // Exactly 2048 x 2048 still passes the first test. This has to come before decodeDib, or an
    // oversized bitmap would be decoded only to be refused.
    if (size.width * size.height > kMaxRecordBitmapPixels ||
        !fitsPictureLimits(size.width, size.height, outputBits))
        return failure(MetafileFailureKind::tooLarge,
                       "an embedded bitmap is too large (" +
                           pictureSizeText(size.width, size.height) + ")",
                       size);
    auto decoded = dib::decodeDib(bytes, header);
    if (!decoded)
        return unreadable(decoded.error().message);
    return std::move(*decoded);
}

// Only reads the header, without the checks of readRecordHeader, so a size from here does not mean
// that the bitmap will decode. A negative width counts as 0.
PictureSize recordBitmapSize(std::span<const std::uint8_t> bytes) {
    const auto header = dib::readDibHeader(bytes, 0);
    if (!header)
        return {};
    return PictureSize{static_cast<std::uint64_t>(std::max<std::int64_t>(header->width, 0)),
                       static_cast<std::uint64_t>(header->height)};
}

Bitmap mirrored(const Bitmap& source, bool horizontally, bool vertically) {
    Bitmap result(source.width(), source.height(), PixelFormat::pf24bit);
    std::vector<Rgba> row(static_cast<std::size_t>(source.width()));
    for (int y = 0; y < source.height(); ++y) {
        source.readPixels(0, y, row);
        if (horizontally)
            std::reverse(row.begin(), row.end());
        // Rows are read top to bottom and only their destination changes: in a bitmap 3 rows high,
        // row 0 lands on row 2 and row 1 stays.
        result.writePixels(0, vertically ? source.height() - 1 - y : y, row);
    }
    return result;
}

} // namespace platform::wmf
