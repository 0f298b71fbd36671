/*
 * Moves the 40-byte info header between its struct and its byte form, and turns a Bitmap into
 * device-independent rows. describeBitmap fills a header that fits the bitmap's own format;
 * getDIBits takes such a header, or one the caller built, and delivers the colour table or masks
 * together with the padded rows. Rows are copied whole when the bitmap already has the requested
 * layout and are converted pixel by pixel otherwise. The functions share no state between calls,
 * and getDIBits refuses a header it cannot serve before it builds any output.
 */
#include "platform/core/codecs/bmp/dib.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

std::array<std::uint8_t, BitmapInfoHeader::kSize> BitmapInfoHeader::toBytes() const {
    return recordBytes<kSize>(*this);
}

// Order and widths here are the stored layout: nine 32-bit fields and two 16-bit ones, 36 + 4 = 40
// bytes. read() takes the fields in the same order, so the two must change together.
void BitmapInfoHeader::writeTo(ByteWriter& writer) const {
    writer.u32(biSize);
    writer.i32(biWidth);
    writer.i32(biHeight);
    writer.u16(biPlanes);
    writer.u16(biBitCount);
    writer.u32(biCompression);
    writer.u32(biSizeImage);
    writer.i32(biXPelsPerMeter);
    writer.i32(biYPelsPerMeter);
    writer.u32(biClrUsed);
    writer.u32(biClrImportant);
}

Expected<BitmapInfoHeader> BitmapInfoHeader::read(ByteReader& reader) {
    BitmapInfoHeader header;
    MORVANE_TRY(header.biSize, reader.u32());
    MORVANE_TRY(header.biWidth, reader.i32());
    MORVANE_TRY(header.biHeight, reader.i32());
    MORVANE_TRY(header.biPlanes, reader.u16());
    MORVANE_TRY(header.biBitCount, reader.u16());
    MORVANE_TRY(header.biCompression, reader.u32());
    MORVANE_TRY(header.biSizeImage, reader.u32());
    MORVANE_TRY(header.biXPelsPerMeter, reader.i32());
    MORVANE_TRY(header.biYPelsPerMeter, reader.i32());
    MORVANE_TRY(header.biClrUsed, reader.u32());
    MORVANE_TRY(header.biClrImportant, reader.u32());
    return header;
}

Expected<BitmapInfoHeader> BitmapInfoHeader::parse(std::span<const std::uint8_t> data) {
    ByteReader reader(data);
    return read(reader);
}

namespace {

bool isDeviceDependent(PixelFormat format) {
    return format == PixelFormat::pfDevice || format == PixelFormat::pfCustom;
}

// Low byte first whatever the host's byte order: 0x0000F800 goes out as 00 F8 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The fixed palette a conversion to bits goes to, unless the bitmap
// already has that depth (then its own palette is kept).
const std::vector<PaletteEntry>& tableFor(const Bitmap& bitmap, int bits) {
    // The result must stay a reference to the bitmap's own palette, because getDIBits compares
    // addresses to learn whether indices can be copied. A palette that is not exactly 2^bits
    // entries long falls through to the fixed one.
    if (bitmap.bitsPerPixel() == bits && isPaletted(bitmap.pixelFormat()) &&
        bitmap.palette().size() == colourTableEntries(bits))
        return bitmap.palette();
    switch (bits) {
    case 1:
        return monochromePalette();
    case 4:
        return systemPalette16();
    default:
        return halftonePalette();
    }
}

// Only sets bits at 1 and 4 bits per pixel, so the row has to be zeroed beforehand and each pixel
// written once. The leftmost pixel takes the highest bits: at 1 bit, x = 10 sets 0x20 in byte 1;
// at 4 bits, x = 3 fills the low half of byte 1.
void putIndex(std::uint8_t* row, int x, int bits, int index) {
    switch (bits) {
    case 1:
        if (index & 1)
            row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
        break;
    case 4:
        row[x / 2] =
            static_cast<std::uint8_t>(row[x / 2] | ((index & 0x0F) << (x % 2 == 0 ? 4 : 0)));
        break;
    default:
        row[x] = static_cast<std::uint8_t>(index);
        break;
    }
}

} // namespace

std::size_t colourTableEntries(int bitCount) {
    if (bitCount <= 0 || bitCount > 8)
        return 0;
    return std::size_t{1} << bitCount;
}

BitmapDescription describeBitmap(const Bitmap& bitmap) {
    BitmapDescription description;
    description.width = bitmap.width();
    description.height = bitmap.height();
    description.planes = 1;
    description.bitsPerPixel = bitmap.bitsPerPixel();
    // Returning here leaves infoHeader and bitFields at their zero defaults, which is how a caller
    // sees that there is no header to use.
    if (isDeviceDependent(bitmap.pixelFormat())) {
        description.bytesFilled = 24;
        return description;
    }
    description.bytesFilled = 84;
    BitmapInfoHeader& header = description.infoHeader;
    // The description starts with biSize and biPlanes at 0; a fresh header brings biSize to 40.
    header = BitmapInfoHeader{};
    header.biWidth = bitmap.width();
    header.biHeight = bitmap.height();
    header.biPlanes = 1;
    header.biBitCount = static_cast<std::uint16_t>(bitmap.bitsPerPixel());
    header.biSizeImage = static_cast<std::uint32_t>(bitmap.bytesPerRow() *
                                                    static_cast<std::size_t>(bitmap.height()));
    if (bitmap.pixelFormat() == PixelFormat::pf16bit) {
        header.biCompression = BI_BITFIELDS;
        description.bitFields = kMasks565;
    }
    if (isPaletted(bitmap.pixelFormat())) {
        header.biClrUsed = static_cast<std::uint32_t>(bitmap.palette().size());
        header.biClrImportant = 0;
    }
    return description;
}

Expected<DibRows> getDIBits(const Bitmap& bitmap, const BitmapInfoHeader& header) {
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return makeError("unsupported bit count " + std::to_string(bits));
    if (header.biWidth != bitmap.width())
        return makeError("header width does not match the bitmap");
    const bool bitFields = header.biCompression == BI_BITFIELDS;
    if (header.biCompression != BI_RGB && !(bitFields && (bits == 16 || bits == 32)))
        return makeError("unsupported compression " + std::to_string(header.biCompression));

    const int width = bitmap.width();
    // A negative height asks for top-down rows; with fewer rows than the
    // bitmap holds, the rows start at its bottom (GetDIBits from row 0)
    // either way.
    const bool topDown = header.biHeight < 0;
    // The absolute value is taken in 64 bits because -2147483648 has no positive 32-bit
    // counterpart. The minimum then brings it back into int range. A height of 0 yields the table
    // or masks and no rows.
    const int rows = static_cast<int>(
        std::min<std::int64_t>(std::abs(std::int64_t{header.biHeight}), bitmap.height()));
    const std::size_t stride = rowStride(width, bits);

    DibRows result;
    const std::vector<PaletteEntry>* table = nullptr;
    if (bits <= 8) {
        table = &tableFor(bitmap, bits);
        for (const PaletteEntry& entry : *table) {
            result.table.push_back(entry.blue);
            result.table.push_back(entry.green);
            result.table.push_back(entry.red);
            result.table.push_back(0);
        }
    } else if (bitFields) {
        // The header has no room for masks, so bit fields at 16 bits always mean 5-6-5 here.
        const auto& masks = bits == 16
                                ? kMasks565
                                : std::array<std::uint32_t, 3>{0x00FF0000, 0x0000FF00, 0x000000FF};
        for (std::uint32_t mask : masks)
            putU32(result.table, mask);
    }

    // Above 8 bits table is still null, so this is false and the layout tests below decide.
    const bool keepIndices = table == &bitmap.palette();
    const bool sameLayout16 =
        bits == 16 && ((bitFields && bitmap.pixelFormat() == PixelFormat::pf16bit) ||
                       (!bitFields && bitmap.pixelFormat() == PixelFormat::pf15bit));
    // The zero fill supplies the row padding and the blank bits that putIndex builds on.
    result.rows.assign(stride * static_cast<std::size_t>(rows), 0);
    // With a bitmap 10 rows high and 4 rows asked for, y runs 9, 8, 7, 6 bottom-up and 6, 7, 8, 9
    // top-down.
    for (int r = 0; r < rows; ++r) {
        // Bottom-up: the DIB's first row is the bitmap's bottom row.
        // Top-down: the same rows, the highest of them first.
        const int y = topDown ? bitmap.height() - rows + r : bitmap.height() - 1 - r;
        std::uint8_t* out = result.rows.data() + stride * static_cast<std::size_t>(r);
        if (keepIndices || sameLayout16 ||
            (bits == 24 && bitmap.pixelFormat() == PixelFormat::pf24bit) ||
            (bits == 32 && bitmap.pixelFormat() == PixelFormat::pf32bit)) {
            auto line = bitmap.scanLine(y);
            // The smaller of the two lengths keeps the copy inside both rows; bytes not covered
            // stay zero.
            std::copy_n(line.begin(), std::min(stride, line.size()), out);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const Rgba pixel = bitmap.pixel(x, y);
            switch (bits) {
            case 1:
            case 4:
            case 8:
                putIndex(out, x, bits, nearestPaletteIndex(*table, pixel.colour()));
                break;
            case 16: {
                // Low bits are cut off, not rounded. Red 255, green 128, blue 0 gives 0xFC00 as
                // 5-6-5 and 0x7E00 as 5-5-5.
                const unsigned word =
                    bitFields
                        ? (pixel.blue >> 3) | ((pixel.green >> 2) << 5) | ((pixel.red >> 3) << 11)
                        : (pixel.blue >> 3) | ((pixel.green >> 3) << 5) | ((pixel.red >> 3) << 10);
                out[2 * x] = static_cast<std::uint8_t>(word);
                out[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
                break;
            }
            case 24:
                out[3 * x] = pixel.blue;
                out[3 * x + 1] = pixel.green;
                out[3 * x + 2] = pixel.red;
                break;
            default:
                out[4 * x] = pixel.blue;
                out[4 * x + 1] = pixel.green;
                out[4 * x + 2] = pixel.red;
                out[4 * x + 3] = pixel.alpha;
                break;
            }
        }
    }
    return result;
}

} // namespace platform
