// Reading BMP files. Every header field is checked against the real size of
// the file before anything is allocated: a BMP comes from the user's disk,
// from the clipboard or from inside an executable, and may lie.

#include "platform/core/bmp_codec.h"
#include "platform/core/bmp_rle.h"
#include "platform/core/byte_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace platform {

namespace {

// Decodes a BMP file held in memory into a Bitmap. decodeBmp has readHeader parse and check the
// headers, reads the colour table for depths up to 8 bits, picks the pixel format, and then sends
// run-length data through decodeRle and other data through decodeUncompressed. The BmpHeader is
// what these steps share, and the later ones lean on its checks: sides from 1 to 32768, a
// supported bit count and a pixel offset inside the file. A failure comes back as an Error, not as
// a partly filled picture.
constexpr std::uint32_t kFileHeaderSize = 14;
// With both sides held to this limit, they fit an int and their product is at most 2^30, so the
// 64-bit pixel counts below cannot overflow.
constexpr std::int64_t kMaxSide = 32768;
// A run-length encoded file can describe a large picture in few bytes (an
// end-of-bitmap mark leaves the rest blank), so its size is capped twice: an
// absolute limit, and a ratio to the compressed data that no honest encoder
// comes near (a run of 255 pixels costs 2 bytes).
constexpr std::int64_t kMaxRlePixels = std::int64_t{1} << 26;
constexpr std::int64_t kRlePixelsPerByte = 4096;
// Pictures up to this many pixels (1024 x 1024, for one) pass however little data they have, so
// small blank pictures are not refused by the ratio.
constexpr std::int64_t kRleFreePixels = std::int64_t{1} << 20;

// The numbers are the file's own values, and readHeader compares them by order as well as by
// equality, so they must not be renumbered. The JPEG and PNG values are listed to be refused with
// a message of their own.
enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
};

// Which bits of a pixel hold each channel; a mask of 0 means that the pixel has no such channel.
struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

// The header fields in one form for all header sizes. The sides are 64-bit so that any 32-bit
// height can be negated without overflow.
struct BmpHeader {
    std::uint32_t pixelOffset = 0;
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive; topDown carries the sign
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t coloursUsed = 0;
    ChannelMasks masks;
    // True once masks were read from the header or from behind it; whether they are used still
    // depends on the compression, see effectiveMasks.
    bool hasMasks = false;
    std::size_t paletteOffset = 0;
    // Bytes per colour in the file: 3 after a 12-byte header, 4 after the larger ones.
    std::size_t paletteEntrySize = 4;
};

Error fail(const std::string& message) {
    return makeError("BMP: " + message);
}

// Reads the masks from the reader's current position in file order, so the caller must have placed
// it at the red one. Without withAlpha the alpha mask stays 0 and its four bytes are not consumed.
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

Expected<BmpHeader> readHeader(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    // 26 bytes cover the file header and the smallest bitmap header. The unchecked dereferences
    // below, up to the end of a 12-byte header, rest on this test.
    if (bytes.size() < kFileHeaderSize + 12)
        return fail("the file is too short to hold a bitmap header");
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return fail("the file does not start with \"BM\"");
    BmpHeader header;
    header.pixelOffset = *reader.u32At(10);
    header.headerSize = *reader.u32At(14);
    (void)reader.seek(kFileHeaderSize + 4);

    const std::uint32_t size = header.headerSize;
    if (size != 12 && size != 40 && size != 52 && size != 56 && size != 64 && size != 108 &&
        size != 124)
        return fail("unsupported bitmap header size " + std::to_string(size));
    // The subtraction cannot wrap, as at least 26 bytes are present. Past this point the whole
    // declared header is inside the file, so its fields can be dereferenced without a test for
    // each.
    if (size > bytes.size() - kFileHeaderSize)
        return fail("the bitmap header lies beyond the end of the file");

    std::int64_t signedHeight = 0;
    if (size == 12) {
        header.width = *reader.u16();
        // Both sides are unsigned 16-bit values here, so a picture with a 12-byte header is never
        // top-down.
        signedHeight = *reader.u16();
        (void)reader.u16(); // planes
        header.bits = *reader.u16();
        header.paletteEntrySize = 3;
    } else {
        header.width = *reader.i32();
        signedHeight = *reader.i32();
        (void)reader.u16(); // planes
        header.bits = *reader.u16();
        header.compression = *reader.u32();
        (void)reader.skip(12); // image size, resolution
        header.coloursUsed = *reader.u32();
        (void)reader.u32(); // important colours
        // The fields read so far end 40 bytes into the header, which is where the 52-byte and
        // larger forms keep their masks. The 64-byte header has other fields there and is left
        // out; the alpha mask exists from 56 bytes on.
        if (size >= 52 && size != 64) {
            MORVANE_TRY(header.masks, readMasks(reader, size >= 56));
            header.hasMasks = true;
        }
    }
    header.topDown = signedHeight < 0;
    // A height of -2 becomes 2 with topDown set. Even -2147483648 negates correctly in 64 bits and
    // is then refused by the side limit.
    header.height = header.topDown ? -signedHeight : signedHeight;
    header.paletteOffset = kFileHeaderSize + size;

    // The 64-byte header gives the numbers above 2 other meanings, so they must be refused before
    // the tests below take 3 for bit fields.
    if (size == 64 && header.compression > kRle4)
        return fail("unsupported OS/2 compression " + std::to_string(header.compression));
    if (header.compression == kJpeg || header.compression == kPng)
        return fail("embedded JPEG or PNG pictures are not supported");
    if (header.compression > kAlphaBitFields)
        return fail("unknown compression " + std::to_string(header.compression));
    if ((header.compression == kBitFields || header.compression == kAlphaBitFields) &&
        !header.hasMasks) {
        // The masks of a 40-byte header follow it, before the palette.
        (void)reader.seek(kFileHeaderSize + size);
        // Only a 40-byte header gets here: its masks take bytes 54 to 65 of the file, or 54 to 69
        // with alpha. They lie outside the header size checked above, so this read can fail and is
        // tested.
        auto masks = readMasks(reader, header.compression == kAlphaBitFields);
        if (!masks)
            return fail("the colour masks lie beyond the end of the file");
        header.masks = *masks;
        header.hasMasks = true;
        header.paletteOffset = reader.position();
    }

    if (header.width <= 0 || header.height <= 0)
        return fail("the picture has no pixels (" + std::to_string(header.width) + " x " +
                    std::to_string(signedHeight) + ")");
    if (header.width > kMaxSide || header.height > kMaxSide)
        return fail("the picture is too large (" + std::to_string(header.width) + " x " +
                    std::to_string(header.height) + ")");
    const int bits = header.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail("unsupported bit count " + std::to_string(bits));
    if (size == 12 && (bits == 16 || bits == 32))
        return fail("a core header cannot describe " + std::to_string(bits) + " bits per pixel");
    // Run-length data is expanded by the header's bit count, which therefore has to agree with the
    // index size that the compression implies.
    if ((header.compression == kRle8 && bits != 8) || (header.compression == kRle4 && bits != 4))
        return fail("the compression does not match the bit count");
    if ((header.compression == kBitFields || header.compression == kAlphaBitFields) && bits != 16 &&
        bits != 32)
        return fail("colour masks need 16 or 32 bits per pixel");
    // This test lets the later steps compute bytes.size() - pixelOffset, and take a subspan from
    // that offset, without wrapping or running past the end.
    if (header.pixelOffset > bytes.size())
        return fail("the pixel data offset lies beyond the end of the file");
    if (header.pixelOffset < kFileHeaderSize + size)
        return fail("the pixel data offset points into the headers");
    return header;
}

// Expects a depth of 8 bits or less, which decodeBmp ensures. The result has the full 2, 16 or 256
// entries: a 4-bit file with coloursUsed of 5 fills entries 0 to 4 and leaves the other 11 at
// their default.
Expected<std::vector<PaletteEntry>> readPalette(std::span<const std::uint8_t> bytes,
                                                const BmpHeader& header) {
    const std::uint32_t capacity = 1u << header.bits;
    if (header.coloursUsed > capacity)
        return fail("the palette claims " + std::to_string(header.coloursUsed) +
                    " colours, more than " + std::to_string(capacity));
    // A count of 0 in the file stands for the full table.
    const std::uint32_t count = header.coloursUsed != 0 ? header.coloursUsed : capacity;
    ByteReader reader(bytes);
    auto table = reader.bytesAt(header.paletteOffset, count * header.paletteEntrySize);
    if (!table)
        return fail("the palette lies beyond the end of the file");
    // Missing entries read as black, so every index a pixel can hold is valid.
    std::vector<PaletteEntry> palette(capacity);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto* entry = table->data() + i * header.paletteEntrySize;
        // The file stores blue, green, red; a fourth byte, where the entry has one, is ignored.
        palette[i] = PaletteEntry{entry[0], entry[1], entry[2], 0};
    }
    return palette;
}

// One channel of a bit-field pixel, scaled to 0..255.
class MaskedChannel {
public:
    // The members are initialised in the order they are declared, and maximum_ needs shift_, so
    // that order must stay. A zero mask gets shift 0 because countr_zero would give 32, too far to
    // shift a 32-bit value. The mask 0x07E0 gives shift 5 and maximum 63.
    explicit MaskedChannel(std::uint32_t mask)
        : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), maximum_(mask >> shift_) {}

    bool present() const { return mask_ != 0; }
    std::uint8_t operator()(std::uint32_t pixel) const {
        // An absent channel reads as 0; this also keeps the division below from dividing by zero.
        if (maximum_ == 0)
            return 0;
        const std::uint64_t value = (pixel & mask_) >> shift_;
        // Adding half the maximum rounds to nearest. With maximum 63, a value of 32 gives (8160 +
        // 31) / 63 = 130, and 63 gives 255. The product is 64-bit because a wide mask times 255
        // does not fit in 32 bits.
        return static_cast<std::uint8_t>((value * 255 + maximum_ / 2) / maximum_);
    }

private:
    std::uint32_t mask_;
    int shift_;
    std::uint32_t maximum_;
};

// Chooses the format that loses nothing the masks describe at 8 bits a channel or fewer. The two
// layouts matched exactly for 16 bits are the ones whose rows decodeUncompressed can copy
// unchanged.
PixelFormat formatFor(const BmpHeader& header, const ChannelMasks& masks) {
    switch (header.bits) {
    case 1:
    case 4:
    case 8:
        return pixelFormatForBits(header.bits);
    case 16:
        // Tested before the 5-5-5 match, since a file with 5-5-5 colours and an alpha bit would
        // otherwise lose its alpha.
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

// Masks count only when the compression says bit fields; those that a larger header carries with
// another compression are ignored. Plain 16-bit pixels are 5-5-5 by definition, and the empty
// masks returned at the end belong to depths that need none.
ChannelMasks effectiveMasks(const BmpHeader& header) {
    const bool fields = header.compression == kBitFields || header.compression == kAlphaBitFields;
    if (fields)
        return header.masks;
    if (header.bits == 16)
        return ChannelMasks{0x7C00, 0x03E0, 0x001F, 0};
    return ChannelMasks{};
}

// Fills the bitmap, which the caller has already allocated at the header's size and in the format
// from formatFor, from rows of fixed length.
Expected<Bitmap> decodeUncompressed(std::span<const std::uint8_t> bytes, const BmpHeader& header,
                                    Bitmap bitmap) {
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    const std::size_t fileStride = rowStride(width, header.bits);
    const std::size_t dataSize = fileStride * static_cast<std::size_t>(height);
    ByteReader reader(bytes);
    auto data = reader.bytesAt(header.pixelOffset, dataSize);
    if (!data)
        return fail("pixel data lies beyond the end of the file");

    const ChannelMasks masks = effectiveMasks(header);
    // Plain 16-bit files are left out here but still get copied through rawWords, as their default
    // masks lead to pf15bit. What remains for the pixel loop is 32-bit bit fields and 16-bit masks
    // of other layouts.
    const bool rawRows = header.compression == kRgb && header.bits != 16;
    const bool rawWords = header.bits == 16 && (bitmap.pixelFormat() == PixelFormat::pf15bit ||
                                                bitmap.pixelFormat() == PixelFormat::pf16bit);
    const MaskedChannel red(masks.red), green(masks.green), blue(masks.blue), alpha(masks.alpha);

    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const auto source =
            data->subspan(static_cast<std::size_t>(fileRow) * fileStride, fileStride);
        // Bottom-up files store the last row first: with a height of 3, file rows 0, 1, 2 go to y
        // = 2, 1, 0.
        const int y = header.topDown ? fileRow : height - 1 - fileRow;
        auto target = bitmap.scanLine(y);
        if (rawRows || rawWords) {
            // The bitmap keeps rows the way the file does (same padding).
            std::copy(source.begin(), source.end(), target.begin());
            continue;
        }
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            if (header.bits == 16)
                pixel = source[2 * x] | source[2 * x + 1] << 8;
            else
                pixel = static_cast<std::uint32_t>(source[4 * x]) | source[4 * x + 1] << 8 |
                        source[4 * x + 2] << 16 |
                        static_cast<std::uint32_t>(source[4 * x + 3]) << 24;
            // Without an alpha mask the alpha written is 0, not 255.
            bitmap.setPixel(x, y, Rgba{blue(pixel), green(pixel), red(pixel), alpha(pixel)});
        }
    }
    return bitmap;
}

// The bitmap passed in matters only for its pixel format; the real one is allocated here, once the
// size is accepted.
Expected<Bitmap> decodeRle(std::span<const std::uint8_t> bytes, const BmpHeader& header,
                           Bitmap bitmap) {
    const auto data = bytes.subspan(header.pixelOffset);
    const std::int64_t pixels = header.width * header.height;
    // With 100 bytes of data the ratio gives 409600, so the free 1048576 pixels apply; 1000 bytes
    // allow 4096000. From 16384 bytes on, the absolute limit of 67108864 decides. The data counted
    // is everything from the pixel offset to the end of the file.
    const std::int64_t allowed = std::min(
        kMaxRlePixels,
        std::max(kRleFreePixels, kRlePixelsPerByte * static_cast<std::int64_t>(data.size())));
    if (pixels > allowed)
        return fail("the compressed picture is too large for its data (" +
                    std::to_string(header.width) + " x " + std::to_string(header.height) + ")");
    bitmap = Bitmap(static_cast<int>(header.width), static_cast<int>(header.height),
                    bitmap.pixelFormat());
    auto expanded = bmp::expandRle(data, header.bits, !header.topDown, bitmap);
    if (!expanded)
        return expanded.error();
    return bitmap;
}

} // namespace

Expected<Bitmap> decodeBmp(std::span<const std::uint8_t> bytes) {
    MORVANE_TRY(const BmpHeader header, readHeader(bytes));
    const bool compressed = header.compression == kRle8 || header.compression == kRle4;
    std::vector<PaletteEntry> palette;
    // Deeper files may carry a colour table too, but it is not read.
    if (header.bits <= 8) {
        MORVANE_TRY(palette, readPalette(bytes, header));
    }
    const PixelFormat format = formatFor(header, effectiveMasks(header));

    // Expected has no empty state, so it starts as an error; both branches replace it or return.
    Expected<Bitmap> decoded = makeError("");
    if (compressed) {
        // The size check comes before the allocation, inside decodeRle.
        decoded = decodeRle(bytes, header, Bitmap(0, 0, format));
    } else {
        // Checked against the file first: a picture whose rows do not fit
        // never gets its buffer.
        const std::size_t needed = rowStride(static_cast<int>(header.width), header.bits) *
                                   static_cast<std::size_t>(header.height);
        if (needed > bytes.size() - header.pixelOffset)
            return fail("pixel data lies beyond the end of the file");
        decoded = decodeUncompressed(
            bytes, header,
            Bitmap(static_cast<int>(header.width), static_cast<int>(header.height), format));
    }
    if (!decoded)
        return decoded.error();
    // Set last because decodeRle builds a new bitmap, which would drop a palette given to the one
    // passed in.
    if (!palette.empty())
        decoded->setPalette(std::move(palette));
    return decoded;
}

} // namespace platform
