// Every header field is checked against the real size of the data before
// anything is allocated: a bitmap comes from the user's disk, from the
// clipboard or from inside an executable, and may lie.

#include "platform/core/codecs/bmp/dib_decoder.h"

#include "platform/core/codecs/bmp/bmp_rle.h"
#include "platform/core/base/byte_reader.h"

#include <algorithm>
#include <bit>
#include <string>

namespace platform::dib {

namespace {

// A side of exactly 32768 still passes. The limit also keeps both sides within int, to which the
// decoding functions cast them.
constexpr std::int64_t kMaxSide = 32768;
// A run-length encoded bitmap can describe a large picture in few bytes (an
// end-of-bitmap mark leaves the rest blank), so its size is capped twice: an
// absolute limit (a 4096 x 4096 picture), and a ratio to the compressed data
// twice what the best an honest encoder does (a run of 255 pixels costs 2
// bytes) gives, so a file a few kilobytes long cannot cost seconds.
constexpr std::int64_t kMaxRlePixels = std::int64_t{1} << 24;
constexpr std::int64_t kRlePixelsPerByte = 256;
// Below this many pixels (1024 x 1024) the ratio to the data does not apply, so a small, mostly
// blank picture passes however short its data is.
constexpr std::int64_t kRleFreePixels = std::int64_t{1} << 20;

bool isKnownHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
           size == 124;
}

bool hasBitFields(std::uint32_t compression) {
    return compression == kBitFields || compression == kAlphaBitFields;
}

// Without an alpha mask the field stays 0, which later code takes to mean that the pixels carry no
// alpha.
Expected<ChannelMasks> readMasks(ByteReader& reader, bool withAlpha) {
    ChannelMasks masks;
    MORVANE_TRY(masks.red, reader.u32());
    MORVANE_TRY(masks.green, reader.u32());
    MORVANE_TRY(masks.blue, reader.u32());
    if (withAlpha) {
        MORVANE_TRY(masks.alpha, reader.u32());
    }
    return masks;
}

// One channel of a bit-field pixel, scaled to 0..255.
class MaskedChannel {
public:
    // A zero mask needs its own case: countr_zero would give 32, and shifting a 32-bit value by 32
    // is undefined. The mask 0x07E0 gives shift 5 and maximum 63.
    explicit MaskedChannel(std::uint32_t mask)
        : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), maximum_(mask >> shift_) {}

    std::uint8_t operator()(std::uint32_t pixel) const {
        // A channel without a mask reads as 0, and the division below never sees a zero divisor.
        if (maximum_ == 0)
            return 0;
        // Held in 64 bits because a wide mask would overflow 32 bits when multiplied by 255.
        // Adding half the maximum rounds to nearest: 32 of 63 gives (8160 + 31) / 63 = 130.
        const std::uint64_t value = (pixel & mask_) >> shift_;
        return static_cast<std::uint8_t>((value * 255 + maximum_ / 2) / maximum_);
    }

private:
    // The constructor computes maximum_ from shift_, and members are initialised in declaration
    // order, so shift_ must stay declared before maximum_.
    std::uint32_t mask_;
    int shift_;
    std::uint32_t maximum_;
};

// Masks stored in a longer header count only when the compression asks for bit fields; plain
// 16-bit rows are 5-5-5 regardless. The all-zero result goes unused, since the remaining depths
// are copied raw or run-length decoded.
ChannelMasks effectiveMasks(const DibHeader& header) {
    if (hasBitFields(header.compression))
        return header.masks;
    if (header.bits == 16)
        return ChannelMasks{0x7C00, 0x03E0, 0x001F, 0};
    return ChannelMasks{};
}

PixelFormat formatFor(const DibHeader& header, const ChannelMasks& masks) {
    switch (header.bits) {
    case 1:
    case 4:
    case 8:
        return pixelFormatForBits(header.bits);
    case 16:
        // Alpha is tested first, so that a layout such as 5-5-5 with one alpha bit is widened to
        // 32 bits and does not lose it in pf15bit.
        if (masks.alpha != 0)
            return PixelFormat::pf32bit;
        if (masks.red == 0x7C00 && masks.green == 0x03E0 && masks.blue == 0x001F)
            return PixelFormat::pf15bit;
        if (masks.red == 0xF800 && masks.green == 0x07E0 && masks.blue == 0x001F)
            return PixelFormat::pf16bit;
        return PixelFormat::pf24bit;
    case 24:
        return PixelFormat::pf24bit;
    default:
        return PixelFormat::pf32bit;
    }
}

Expected<std::vector<PaletteEntry>> readColourTable(std::span<const std::uint8_t> data,
                                                    const DibHeader& header) {
    const std::uint32_t capacity = 1u << header.bits;
    // A header may claim more colours than an index can reach: 300 entries at 8 bits are read as
    // 256. The shift above relies on checkDibPicture having limited the bit count.
    const std::uint32_t count = std::min(header.tableEntries, capacity);
    auto table =
        ByteReader(data).bytesAt(header.tableOffset, std::size_t{count} * header.tableEntrySize);
    if (!table)
        return makeError("the palette lies beyond the end of the file");
    // Missing entries read as black, so every index a pixel can hold is valid.
    std::vector<PaletteEntry> palette(capacity);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Entries are stored blue, green, red. Only three bytes are touched, which suits the
        // 3-byte entries of a core header; the fourth byte of longer entries is dropped.
        const auto* entry = table->data() + std::size_t{i} * header.tableEntrySize;
        palette[i] = PaletteEntry{entry[0], entry[1], entry[2], 0};
    }
    return palette;
}

Expected<Bitmap> decodeUncompressed(std::span<const std::uint8_t> data, const DibHeader& header,
                                    PixelFormat format) {
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    const std::size_t fileStride = rowStride(width, header.bits);
    // Checked against the data first: a picture whose rows do not fit never
    // gets its buffer.
    auto rows = ByteReader(data).bytesAt(header.pixelOffset, dibRowBytes(header));
    if (!rows)
        return makeError("pixel data lies beyond the end of the file");
    Bitmap bitmap(width, height, format);

    const ChannelMasks masks = effectiveMasks(header);
    // Plain 32-bit rows are copied too, which is why their fourth byte survives as alpha. Only
    // 16-bit rows with unusual masks and 32-bit bit fields reach the pixel loop.
    const bool rawRows = header.compression == kRgb && header.bits != 16;
    const bool rawWords =
        header.bits == 16 && (format == PixelFormat::pf15bit || format == PixelFormat::pf16bit);
    const MaskedChannel red(masks.red), green(masks.green), blue(masks.blue), alpha(masks.alpha);

    for (int fileRow = 0; fileRow < height; ++fileRow) {
        // Stays in range because rows holds exactly fileStride x height bytes.
        const auto source =
            rows->subspan(static_cast<std::size_t>(fileRow) * fileStride, fileStride);
        const int y = header.topDown ? fileRow : height - 1 - fileRow;
        auto target = bitmap.scanLine(y);
        if (rawRows || rawWords) {
            // The bitmap keeps rows the way the file does (same padding).
            std::copy(source.begin(), source.end(), target.begin());
            continue;
        }
        for (int x = 0; x < width; ++x) {
            // Pixels are little-endian. The fourth byte is made unsigned before its shift by 24,
            // since a value of 128 or more would reach the sign bit of an int.
            std::uint32_t pixel = 0;
            if (header.bits == 16)
                pixel = source[2 * x] | source[2 * x + 1] << 8;
            else
                pixel = static_cast<std::uint32_t>(source[4 * x]) | source[4 * x + 1] << 8 |
                        source[4 * x + 2] << 16 |
                        static_cast<std::uint32_t>(source[4 * x + 3]) << 24;
            bitmap.setPixel(x, y, Rgba{blue(pixel), green(pixel), red(pixel), alpha(pixel)});
        }
    }
    return bitmap;
}

Expected<Bitmap> decodeRle(std::span<const std::uint8_t> data, const DibHeader& header,
                           PixelFormat format) {
    // Must come before subspan, whose behaviour is undefined for an offset past the end.
    if (header.pixelOffset > data.size())
        return makeError("the pixel data offset lies beyond the end of the file");
    const auto encoded = data.subspan(header.pixelOffset);
    const std::int64_t pixels = header.width * header.height;
    // 1,000 bytes of data allow 1,048,576 pixels (the free amount), 10,000 bytes allow 2,560,000,
    // and 100,000 bytes stop at the absolute limit of 16,777,216.
    const std::int64_t allowed = std::min(
        kMaxRlePixels,
        std::max(kRleFreePixels, kRlePixelsPerByte * static_cast<std::int64_t>(encoded.size())));
    // The size check comes before the allocation.
    if (pixels > allowed)
        return makeError("the compressed picture is too large for its data (" +
                         std::to_string(header.width) + " x " + std::to_string(header.height) +
                         ")");
    Bitmap bitmap(static_cast<int>(header.width), static_cast<int>(header.height), format);
    MORVANE_TRY_VOID(bmp::expandRle(encoded, header.bits, !header.topDown, bitmap));
    return bitmap;
}

} // namespace

// Leaves pixelOffset at 0: the caller has to set it before decodeDib. Width, height and bit count
// are taken as stored; checkDibPicture judges them later.
Expected<DibHeader> readDibHeader(std::span<const std::uint8_t> data, std::size_t at,
                                  OtherHeaderSizes others) {
    ByteReader reader(data);
    DibHeader header;
    // Written as a subtraction after the first test, so a huge offset cannot wrap around as at + 4
    // could.
    if (at > data.size() || data.size() - at < 4)
        return makeError("the data is too short to hold a bitmap header");
    header.headerSize = *reader.u32At(at);
    const std::uint32_t size = header.headerSize;
    const bool readAsInfo = others == OtherHeaderSizes::ReadAsInfoHeader && size >= 40;
    if (!isKnownHeaderSize(size) && !readAsInfo)
        return makeError("unsupported bitmap header size " + std::to_string(size));
    // This check is what lets the fields below be dereferenced without a test: the core branch
    // consumes 12 bytes in all and the info branch 40, the size field included.
    if (size > data.size() - at)
        return makeError("the bitmap header lies beyond the end of the file");
    (void)reader.seek(at + 4);

    // 64 bits wide, so that negating the lowest 32-bit height does not overflow.
    std::int64_t signedHeight = 0;
    // A core header stores unsigned 16-bit sides, so its picture is never top-down, and its
    // palette entries have no fourth byte.
    if (size == 12) {
        header.width = *reader.u16();
        signedHeight = *reader.u16();
        (void)reader.u16(); // planes
        header.bits = *reader.u16();
        header.tableEntrySize = 3;
    } else {
        header.width = *reader.i32();
        signedHeight = *reader.i32();
        (void)reader.u16(); // planes
        header.bits = *reader.u16();
        header.compression = *reader.u32();
        (void)reader.skip(12); // image size, resolution
        header.coloursUsed = *reader.u32();
        (void)reader.u32(); // important colours
        // The reader now stands 40 bytes into the header, where these versions keep their masks;
        // 52 bytes leave room for three, 56 or more for four. A 64-byte header holds other fields
        // there, and an unknown size is treated as a plain info header.
        if (isKnownHeaderSize(size) && size >= 52 && size != 64) {
            MORVANE_TRY(header.masks, readMasks(reader, size >= 56));
            header.hasMasks = true;
        }
    }
    header.topDown = signedHeight < 0;
    header.height = header.topDown ? -signedHeight : signedHeight;
    header.tableOffset = at + size;

    // An OS/2 header gives the numbers above 2 other meanings, so they must not be taken for bit
    // fields.
    if (size == 64 && header.compression > kRle4)
        return makeError("unsupported OS/2 compression " + std::to_string(header.compression));
    if (header.compression == kJpeg || header.compression == kPng)
        return makeError("embedded JPEG or PNG pictures are not supported");
    if (header.compression > kAlphaBitFields)
        return makeError("unknown compression " + std::to_string(header.compression));
    if (hasBitFields(header.compression) && !header.hasMasks) {
        // The masks of a 40-byte header follow it, before the palette.
        (void)reader.seek(at + size);
        auto masks = readMasks(reader, header.compression == kAlphaBitFields);
        if (!masks)
            return makeError("the colour masks lie beyond the end of the file");
        header.masks = *masks;
        header.hasMasks = true;
        // The palette moves behind the masks: a 40-byte header at offset 14 with three masks puts
        // it at 14 + 40 + 12 = 66.
        header.tableOffset = reader.position();
    }
    const bool paletted = header.bits >= 1 && header.bits <= 8;
    // Zero colours used means a full table, 16 entries at 4 bits. Deeper pictures keep a nonzero
    // count, since such a table still takes up space in front of the rows.
    header.tableEntries =
        header.coloursUsed != 0 ? header.coloursUsed : (paletted ? 1u << header.bits : 0u);
    return header;
}

// decodeDib runs this before anything else; the casts to int and the shift by the bit count
// further on depend on it.
Expected<void> checkDibPicture(const DibHeader& header) {
    if (header.width <= 0 || header.height <= 0)
        return makeError("the picture has no pixels (" + std::to_string(header.width) + " x " +
                         std::to_string(header.topDown ? -header.height : header.height) + ")");
    if (header.width > kMaxSide || header.height > kMaxSide)
        return makeError("the picture is too large (" + std::to_string(header.width) + " x " +
                         std::to_string(header.height) + ")");
    const int bits = header.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return makeError("unsupported bit count " + std::to_string(bits));
    if (header.headerSize == 12 && (bits == 16 || bits == 32))
        return makeError("a core header cannot describe " + std::to_string(bits) +
                         " bits per pixel");
    if ((header.compression == kRle8 && bits != 8) || (header.compression == kRle4 && bits != 4))
        return makeError("the compression does not match the bit count");
    if (hasBitFields(header.compression) && bits != 16 && bits != 32)
        return makeError("colour masks need 16 or 32 bits per pixel");
    return {};
}

// Narrows width to int, so the header should have passed checkDibPicture first.
std::size_t dibRowBytes(const DibHeader& header) {
    return rowStride(static_cast<int>(header.width), header.bits) *
           static_cast<std::size_t>(header.height);
}

Expected<Bitmap> decodeDib(std::span<const std::uint8_t> data, const DibHeader& header) {
    MORVANE_TRY_VOID(checkDibPicture(header));
    std::vector<PaletteEntry> palette;
    // The palette is read before the pixels, so a table that runs past the data fails before any
    // bitmap is allocated.
    if (header.bits <= 8) {
        MORVANE_TRY(palette, readColourTable(data, header));
    }
    const PixelFormat format = formatFor(header, effectiveMasks(header));
    const bool compressed = header.compression == kRle8 || header.compression == kRle4;
    MORVANE_TRY(Bitmap bitmap, compressed ? decodeRle(data, header, format)
                                          : decodeUncompressed(data, header, format));
    // Empty above 8 bits. Setting the palette last is enough, because both decoding paths store
    // plain indices for paletted formats.
    if (!palette.empty())
        bitmap.setPalette(std::move(palette));
    return bitmap;
}

} // namespace platform::dib
