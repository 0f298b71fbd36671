/*
 * Builds icon handles from bitmaps or from encoded image blocks, and takes them apart again. The
 * routes all end in makeIconHandle, which puts the picture and its mask into one shared data
 * block. An icon has two shapes: with a colour bitmap the mask has the same size, and without one
 * the mask is twice as high, AND rows above XOR rows, which height() and splitIconImage() rely on.
 * Blocks are either PNG, where the alpha gives the mask, or a bitmap header with bottom-up rows,
 * which are turned top-down here.
 */
#include "platform/core/icon.h"

#include "platform/core/byte_reader.h"
#include "platform/core/dib.h"
#include "platform/core/png_codec.h"

#include <algorithm>

namespace platform {

// Stores the bitmaps as they come, so the caller must already have made the mask pf1bit and given
// it the height that suits the icon's shape.
IconHandle makeIconHandle(bool isIcon, int xHotspot, int yHotspot, std::optional<Bitmap> colour,
                          Bitmap mask) {
    auto data = std::make_shared<IconHandle::Data>();
    data->isIcon = isIcon;
    data->xHotspot = xHotspot;
    data->yHotspot = yHotspot;
    data->colour = std::move(colour);
    data->mask = std::move(mask);
    return IconHandle(std::move(data));
}

int IconHandle::width() const {
    if (!data_)
        return 0;
    return data_->colour ? data_->colour->width() : data_->mask.width();
}

// A monochrome icon's mask holds two pictures, one above the other, so a mask of 32 x 64 means an
// icon 32 high. A handle without data has height 0.
int IconHandle::height() const {
    if (!data_)
        return 0;
    return data_->colour ? data_->colour->height() : data_->mask.height() / 2;
}

namespace {

// Brings a caller's mask to pf1bit with black at index 0 and white at 1, then to the wanted size.
// The palette is compared too, because a 1-bit bitmap whose palette runs white, black would
// otherwise keep its bits with the opposite meaning.
Bitmap toMask(const Bitmap& mask, int width, int height) {
    Bitmap result = mask;
    if (result.pixelFormat() != PixelFormat::pf1bit || result.palette() != monochromePalette()) {
        Bitmap converted(result.width(), result.height(), PixelFormat::pf1bit);
        // setPixel picks the nearer of black and white by squared distance: grey 100 is 30000 from
        // black and 72075 from white and becomes 0, while grey 128 becomes 1.
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x)
                converted.setPixel(x, y, result.pixel(x, y));
        result = std::move(converted);
    }
    // Resizing crops or extends and does not stretch; where the mask was smaller than the colour
    // bitmap, the added pixels are 0.
    result.setSize(width, height);
    return result;
}

} // namespace

// The mask is required even with a colour bitmap. An empty mask, an empty colour bitmap or a
// monochrome mask of odd height gives an empty handle, not an error. The handle gets its own
// copies, so the caller's bitmaps stay untouched.
IconHandle createIconIndirect(const IconInfo& info) {
    if (info.mask.empty())
        return {};
    if (info.colour) {
        if (info.colour->empty())
            return {};
        return makeIconHandle(info.fIcon, info.xHotspot, info.yHotspot, *info.colour,
                              toMask(info.mask, info.colour->width(), info.colour->height()));
    }
    // The two halves must be equally high, as height() halves the mask's height and
    // splitIconImage() finds the lower half by that number.
    if (info.mask.height() % 2 != 0)
        return {};
    return makeIconHandle(info.fIcon, info.xHotspot, info.yHotspot, std::nullopt,
                          toMask(info.mask, info.mask.width(), info.mask.height()));
}

IconHandle createIconIndirect(const Bitmap& colour, const Bitmap& mask) {
    IconInfo info;
    info.mask = mask;
    info.colour = colour;
    return createIconIndirect(info);
}

// Gives copies, so changing the result does not alter the icon. An unset colour in the result
// marks a monochrome icon, and passing the result back to createIconIndirect keeps that shape.
std::optional<IconInfo> getIconInfo(const IconHandle& icon) {
    if (icon.empty())
        return std::nullopt;
    IconInfo info;
    info.fIcon = icon.isIcon();
    info.xHotspot = icon.xHotspot();
    info.yHotspot = icon.yHotspot();
    info.mask = *icon.maskBitmap();
    if (const Bitmap* colour = icon.colourBitmap())
        info.colour = *colour;
    return info;
}

// Gives colour and mask as separate bitmaps of the icon's size. For a monochrome icon the halves
// are cut apart: with a mask 64 high, row 40 becomes row 8 of the colour bitmap. Palette indices
// are copied, not colours, so the mask must be paletted; index() gives 0 for other formats.
IconImageBitmaps splitIconImage(const IconInfo& info) {
    if (info.colour)
        return {*info.colour, info.mask};
    const int width = info.mask.width();
    const int height = info.mask.height() / 2;
    IconImageBitmaps halves{Bitmap(width, height, PixelFormat::pf1bit),
                            Bitmap(width, height, PixelFormat::pf1bit)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            halves.mask.setIndex(x, y, info.mask.index(x, y));
            halves.colour.setIndex(x, y, info.mask.index(x, y + height));
        }
    return halves;
}

namespace {

// Icons larger than this are not icons the program can make use of, and
// refusing them keeps a lying header from costing much memory.
constexpr int kMaxIconSide = 4096;

Expected<IconHandle> iconFromPngBlock(std::span<const std::uint8_t> block) {
    // The size is read from the header and checked before decodePng runs, so an oversized picture
    // is refused before its pixels are unpacked.
    MORVANE_TRY(const PngHeader header, readPngHeader(block));
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxIconSide ||
        header.height > kMaxIconSide)
        return makeError("PNG icon image of " + std::to_string(header.width) + " x " +
                         std::to_string(header.height) + " pixels is not supported");
    MORVANE_TRY(Bitmap colour, decodePng(block));
    if (colour.pixelFormat() != PixelFormat::pf32bit)
        colour.setPixelFormat(PixelFormat::pf32bit);
    Bitmap mask(colour.width(), colour.height(), PixelFormat::pf1bit);
    for (int y = 0; y < colour.height(); ++y) {
        auto row = colour.scanLine(y);
        for (int x = 0; x < colour.width(); ++x)
            if (row[4 * static_cast<std::size_t>(x) + 3] == 0)
                mask.setIndex(x, y, 1);
    }
    return makeIconHandle(true, 0, 0, std::move(colour), std::move(mask));
}

// A 16-bit image counts as 5-6-5 only when its three masks are exactly those of kMasks565;
// otherwise it is read as 5-5-5. The default branch stands for 32 bits, as the caller has refused
// other depths.
PixelFormat formatOf(int bits, std::uint32_t compression, std::span<const std::uint32_t> masks) {
    switch (bits) {
    case 1:
        return PixelFormat::pf1bit;
    case 4:
        return PixelFormat::pf4bit;
    case 8:
        return PixelFormat::pf8bit;
    case 16:
        return compression == BI_BITFIELDS && masks.size() == 3 && masks[0] == kMasks565[0] &&
                       masks[1] == kMasks565[1] && masks[2] == kMasks565[2]
                   ? PixelFormat::pf16bit
                   : PixelFormat::pf15bit;
    case 24:
        return PixelFormat::pf24bit;
    default:
        return PixelFormat::pf32bit;
    }
}

// Reads the block in file order: header, channel masks, colour table, colour rows, mask rows. Each
// step leaves the reader where the next one starts, so the order can't change. The colour rows
// must be complete, while missing mask rows are tolerated.
Expected<IconHandle> iconFromBmpBlock(std::span<const std::uint8_t> block) {
    ByteReader reader(block);
    MORVANE_TRY(const BitmapInfoHeader header, BitmapInfoHeader::read(reader));
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return makeError("icon image of " + std::to_string(bits) +
                         " bits per pixel is not supported");
    if (header.biSize < BitmapInfoHeader::kSize || header.biSize > block.size())
        return makeError("icon image header size " + std::to_string(header.biSize) + " is wrong");
    // biHeight counts the colour rows and the mask rows together, so 64 means an icon 32 high.
    // Heights of 1 or less, negative ones included, leave no row after halving.
    if (header.biWidth <= 0 || header.biHeight <= 1 || header.biWidth > kMaxIconSide ||
        header.biHeight / 2 > kMaxIconSide)
        return makeError("icon image of " + std::to_string(header.biWidth) + " x " +
                         std::to_string(header.biHeight / 2) + " pixels is not supported");
    const bool bitFields = header.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
    if (header.biCompression != BI_RGB && !bitFields)
        return makeError("compressed icon images are not supported");

    const int width = header.biWidth;
    const int height = header.biHeight / 2;
    // The header may be longer than the fields read above; its own size tells where the data after
    // it begins.
    MORVANE_TRY_VOID(reader.seek(header.biSize));
    std::vector<std::uint32_t> masks;
    if (bitFields && header.biSize == BitmapInfoHeader::kSize) {
        for (int i = 0; i < 3; ++i) {
            MORVANE_TRY(const std::uint32_t mask, reader.u32());
            masks.push_back(mask);
        }
    }
    std::vector<PaletteEntry> palette;
    if (bits <= 8) {
        const std::size_t full = colourTableEntries(bits);
        std::size_t entries = header.biClrUsed == 0 ? full : header.biClrUsed;
        // Dividing what remains, and not multiplying the count, keeps a huge biClrUsed from
        // overflowing the comparison.
        if (entries > reader.remaining() / 4)
            return makeError("icon image colour table runs past the image");
        for (std::size_t i = 0; i < entries; ++i) {
            MORVANE_TRY(const auto bytes, reader.bytes(4));
            // Surplus entries are still read, though not kept, because the pixel rows start only
            // after the last of them.
            if (i < full)
                palette.push_back(PaletteEntry{bytes[0], bytes[1], bytes[2], 0});
        }
        palette.resize(full); // indices past a short table read as black
    }
    const std::size_t colourStride = rowStride(width, bits);
    const std::size_t maskStride = rowStride(width, 1);
    // With sides of at most 4096 and 32 bits a pixel this is at most 16384 * 4096 = 67108864
    // bytes, so the product can't overflow.
    const std::size_t colourBytes = colourStride * static_cast<std::size_t>(height);
    const std::size_t maskBytes = maskStride * static_cast<std::size_t>(height);
    if (colourBytes > reader.remaining())
        return makeError("icon image rows run past the image");
    MORVANE_TRY(const auto colourRows, reader.bytes(colourBytes));
    // Some writers leave out the mask of a 32-bit image; the alpha stands in then.
    std::span<const std::uint8_t> maskRows;
    if (maskBytes <= reader.remaining()) {
        MORVANE_TRY(maskRows, reader.bytes(maskBytes));
    }

    Bitmap mask(width, bits == 1 ? 2 * height : height, PixelFormat::pf1bit);
    // File rows run bottom-up, so row 0 goes to row height - 1. For a monochrome icon this fills
    // just the upper half. Without mask rows the bits stay 0.
    for (int r = 0; r < height && !maskRows.empty(); ++r)
        std::copy_n(maskRows.begin() + static_cast<std::ptrdiff_t>(maskStride * r), maskStride,
                    mask.scanLine(height - 1 - r).begin());

    if (bits == 1) {
        // A monochrome icon: the XOR rows go below the AND rows, as colours
        // of the two-entry table.
        for (int r = 0; r < height; ++r) {
            const auto row =
                colourRows.subspan(colourStride * static_cast<std::size_t>(r), colourStride);
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted right by 5.
                const int index = (row[static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
                const ColorRef c = palette[static_cast<std::size_t>(index)].colour();
                // The bit is translated through the image's own table, so a table that runs white,
                // black still gives 1 for white.
                const int white = nearestPaletteIndex(monochromePalette(), c);
                mask.setIndex(x, 2 * height - 1 - r, white);
            }
        }
        return makeIconHandle(true, 0, 0, std::nullopt, std::move(mask));
    }

    Bitmap colour(width, height, formatOf(bits, header.biCompression, masks));
    if (!palette.empty())
        colour.setPalette(palette);
    const std::size_t copy = std::min(colourStride, colour.bytesPerRow());
    for (int r = 0; r < height; ++r)
        std::copy_n(colourRows.begin() + static_cast<std::ptrdiff_t>(colourStride * r), copy,
                    colour.scanLine(height - 1 - r).begin());
    // Alpha that is 0 throughout is taken as unused, and the mask then stays 0; otherwise it would
    // hide the whole picture.
    if (maskRows.empty() && colour.pixelFormat() == PixelFormat::pf32bit && colour.hasAlpha())
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (colour.pixel(x, y).alpha == 0)
                    mask.setIndex(x, y, 1);
    return makeIconHandle(true, 0, 0, std::move(colour), std::move(mask));
}

} // namespace

// The PNG signature alone decides between the two forms; a block without it is read as a bitmap
// header. Both give an icon, not a cursor, with its hotspot at 0, 0.
Expected<IconHandle> iconFromImageBlock(std::span<const std::uint8_t> block) {
    if (hasPngSignature(block))
        return iconFromPngBlock(block);
    return iconFromBmpBlock(block);
}

} // namespace platform
