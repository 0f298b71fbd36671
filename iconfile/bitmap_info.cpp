/*
 * Describes a bitmap as a DIB header and delivers its colour table and rows in buffers of matching
 * size. GetBitmapInfoHeader settles the fields, GetBitmapInfoSizes derives the byte counts from
 * them, and GetBitmapBits uses both before asking the platform for the rows. All three must be
 * given the same bit count, or the sizes will not fit the data.
 */
#include "iconfile/bitmap_info.h"

#include <algorithm>

namespace iconfile {

using platform::Bitmap;
using platform::BitmapInfoHeader;

void GetBitmapInfoHeader(const Bitmap& bitmap, BitmapInfoHeader& header, int bitCount) {
    platform::BitmapDescription description = platform::describeBitmap(bitmap);
    if (description.bytesFilled >= 64 && description.infoHeader.biSize >= 40) {
        header = description.infoHeader;
        header.biSize = BitmapInfoHeader::kSize;
    } else {
        header = BitmapInfoHeader{};
        header.biWidth = description.width;
        header.biHeight = description.height;
        header.biBitCount =
            static_cast<std::uint16_t>(description.planes * description.bitsPerPixel);
        header.biSizeImage = 0;
    }
    if (bitCount != 0 && bitCount != header.biBitCount) {
        header.biBitCount = static_cast<std::uint16_t>(bitCount);
        // The description's image size and compression were about rows of
        // the old depth; keeping them would size the rows wrongly.
        header.biSizeImage = 0;
        header.biCompression = platform::BI_RGB;
    }
    // Set after the depth is final, and over whatever the description said: 4 bits always give 16
    // colours, so the table has its full length.
    if (header.biBitCount <= 8)
        header.biClrUsed = static_cast<std::uint32_t>(1u << header.biBitCount);
    header.biPlanes = 1;
    if (header.biClrImportant > header.biClrUsed)
        header.biClrImportant = header.biClrUsed;
    // This has to follow the depth change above, which zeroes the size to have it recomputed. A
    // negative height marks rows stored top down, so its magnitude is used.
    if (header.biSizeImage == 0)
        header.biSizeImage = static_cast<std::uint32_t>(
            platform::rowStride(header.biWidth, header.biBitCount) *
            static_cast<std::size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight));
}

void GetBitmapInfoSizes(const Bitmap& bitmap, std::uint32_t& headerSize, std::uint32_t& imageSize,
                        int bitCount) {
    BitmapInfoHeader header;
    GetBitmapInfoHeader(bitmap, header, bitCount);
    headerSize = BitmapInfoHeader::kSize;
    if (header.biBitCount <= 8) {
        const std::uint32_t entries =
            header.biClrUsed != 0 ? header.biClrUsed : (1u << header.biBitCount);
        // At 4 bits this makes 40 + 4 x 16 = 104 bytes, at 8 bits 40 + 4 x 256 = 1064.
        headerSize += 4 * entries;
    } else if ((header.biCompression & 3) != 0) {
        headerSize += 12;
    }
    imageSize = header.biSizeImage;
}

bool GetBitmapBits(const Bitmap& bitmap, std::vector<std::uint8_t>& headerAndTable,
                   std::vector<std::uint8_t>& pixels, int bitCount) {
    headerAndTable.clear();
    pixels.clear();
    std::uint32_t headerSize = 0;
    std::uint32_t imageSize = 0;
    GetBitmapInfoSizes(bitmap, headerSize, imageSize, bitCount);
    BitmapInfoHeader header;
    GetBitmapInfoHeader(bitmap, header, bitCount);
    auto rows = platform::getDIBits(bitmap, header);
    // Returning before either buffer is filled keeps both empty on failure.
    if (!rows)
        return false;
    const auto headerBytes = header.toBytes();
    headerAndTable.assign(headerSize, 0);
    std::copy(headerBytes.begin(), headerBytes.end(), headerAndTable.begin());
    // The buffer is already zeroed, so a table shorter than its room leaves black entries and a
    // longer one is cut. headerSize is never below 40, so the subtraction cannot wrap.
    std::copy_n(rows->table.begin(), std::min<std::size_t>(rows->table.size(), headerSize - 40),
                headerAndTable.begin() + 40);
    // Sized by the header's image size, not by the rows delivered, so the two stay in agreement;
    // missing bytes read as zero.
    pixels.assign(imageSize, 0);
    std::copy_n(rows->rows.begin(), std::min<std::size_t>(rows->rows.size(), imageSize),
                pixels.begin());
    return true;
}

} // namespace iconfile
