#include "platform/core/imaging/icon.h"

#include "platform/core/codecs/bmp/dib.h"
#include "platform/core/codecs/bmp/dib_decoder.h"
#include "platform/core/codecs/png/png_codec.h"

#include <algorithm>
#include <string>

namespace platform {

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

int IconHandle::height() const {
    if (!data_)
        return 0;
    return data_->colour ? data_->colour->height() : data_->mask.height() / 2;
}

namespace {

Bitmap toMask(const Bitmap& mask, int width, int height) {
    Bitmap result = mask;
    if (result.pixelFormat() != PixelFormat::pf1bit || result.palette() != monochromePalette()) {
        Bitmap converted(result.width(), result.height(), PixelFormat::pf1bit);
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x)
                converted.setPixel(x, y, result.pixel(x, y));
        result = std::move(converted);
    }
    result.setSize(width, height);
    return result;
}

} // namespace

IconHandle createIconIndirect(const IconInfo& info) {
    if (info.mask.empty())
        return {};
    if (info.colour) {
        if (info.colour->empty())
            return {};
        return makeIconHandle(info.fIcon, info.xHotspot, info.yHotspot, *info.colour,
                              toMask(info.mask, info.colour->width(), info.colour->height()));
    }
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

IconImage splitIconImage(const IconInfo& info) {
    Bitmap colour;
    Bitmap mask;
    if (info.colour) {
        colour = *info.colour;
        mask = info.mask;
    } else {
        const int width = info.mask.width();
        const int height = info.mask.height() / 2;
        colour = Bitmap(width, height, PixelFormat::pf1bit);
        mask = Bitmap(width, height, PixelFormat::pf1bit);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                mask.setIndex(x, y, info.mask.index(x, y));
                colour.setIndex(x, y, info.mask.index(x, y + height));
            }
    }
    // Black becomes 0 and white 255.
    mask.setPixelFormat(PixelFormat::pf8bit);
    mask.setSize(colour.width(), colour.height());
    return IconImage(std::move(colour), std::move(mask));
}

namespace {

// Icons larger than this are not icons the program can make use of (256 is
// the format's own limit), and refusing them keeps a small file with a
// lying header from costing seconds and hundreds of megabytes: a 2 KB
// block can describe a 4096 x 4096 image whose rows are all zero.
constexpr int kMaxIconSide = 1024;

std::string sideLimitMessage(const char* form, int width, int height) {
    return std::string(form) + " icon image of " + std::to_string(width) + " x " +
           std::to_string(height) + " pixels is not supported (at most " +
           std::to_string(kMaxIconSide) + " x " + std::to_string(kMaxIconSide) + ")";
}

Expected<IconHandle> iconFromPngBlock(std::span<const std::uint8_t> block) {
    MORVANE_TRY(const PngHeader header, readPngHeader(block));
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxIconSide ||
        header.height > kMaxIconSide)
        return makeError(sideLimitMessage("PNG", header.width, header.height));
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

// The bitmap header of a BMP-form block, fed to the decoder of
// device-independent bitmaps with what is particular to icons: a header
// of 40 bytes or more, plain or bit-field rows only, a height that counts
// the mask rows too (halved here), the size limit, and the alpha of a
// 32-bit image in its fourth byte.
Expected<dib::DibHeader> readIconHeader(std::span<const std::uint8_t> block) {
    if (block.size() < BitmapInfoHeader::kSize)
        return makeError("icon image too short for its bitmap header (" +
                         std::to_string(block.size()) + " bytes)");
    auto read = dib::readDibHeader(block, 0, dib::OtherHeaderSizes::ReadAsInfoHeader);
    if (!read)
        return makeError("icon image: " + read.error().message);
    dib::DibHeader header = *read;
    const int bits = header.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return makeError("icon image of " + std::to_string(bits) +
                         " bits per pixel is not supported");
    if (header.headerSize < BitmapInfoHeader::kSize)
        return makeError("icon image header size " + std::to_string(header.headerSize) +
                         " is wrong");
    if (header.width <= 0 || header.topDown || header.height <= 1 || header.width > kMaxIconSide ||
        header.height / 2 > kMaxIconSide)
        return makeError(sideLimitMessage(
            "bitmap", header.width, (header.topDown ? -header.height : header.height) / 2));
    const bool bitFields = header.compression == dib::kBitFields && (bits == 16 || bits == 32);
    if (header.compression != dib::kRgb && !bitFields)
        return makeError("compressed icon images are not supported");
    header.height /= 2;
    // The fourth byte of a 32-bit pixel is its alpha, also behind colour
    // masks that leave it free and name no alpha of their own.
    const dib::ChannelMasks& masks = header.masks;
    if (bitFields && bits == 32 && masks.alpha == 0 &&
        ((masks.red | masks.green | masks.blue) & 0xFF000000u) == 0)
        header.masks.alpha = 0xFF000000u;
    // A colour table may stand in front of rows of any depth; the rows
    // follow it.
    if (header.tableEntries > (block.size() - header.tableOffset) / 4)
        return makeError("icon image colour table runs past the image");
    header.pixelOffset = header.tableOffset + std::size_t{header.tableEntries} * 4;
    return header;
}

Expected<IconHandle> iconFromBmpBlock(std::span<const std::uint8_t> block) {
    MORVANE_TRY(const dib::DibHeader header, readIconHeader(block));
    auto decoded = dib::decodeDib(block, header);
    if (!decoded)
        return makeError("icon image: " + decoded.error().message);
    Bitmap colour = std::move(*decoded);
    const int width = colour.width();
    const int height = colour.height();

    // The AND mask follows the colour rows. Some writers leave out the mask
    // of a 32-bit image; the alpha stands in then.
    const std::size_t maskStride = rowStride(width, 1);
    const std::size_t maskBytes = maskStride * static_cast<std::size_t>(height);
    const std::size_t maskOffset = header.pixelOffset + dib::dibRowBytes(header);
    std::span<const std::uint8_t> maskRows;
    if (maskOffset <= block.size() && maskBytes <= block.size() - maskOffset)
        maskRows = block.subspan(maskOffset, maskBytes);

    const bool monochrome = header.bits == 1;
    Bitmap mask(width, monochrome ? 2 * height : height, PixelFormat::pf1bit);
    for (int r = 0; r < height && !maskRows.empty(); ++r)
        std::copy_n(maskRows.begin() + static_cast<std::ptrdiff_t>(maskStride * r), maskStride,
                    mask.scanLine(height - 1 - r).begin());

    if (monochrome) {
        // A monochrome icon: the XOR rows go below the AND rows, as the
        // black or white nearest to their colours in the table.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask.setIndex(x, height + y,
                              nearestPaletteIndex(monochromePalette(), colour.colour(x, y)));
        return makeIconHandle(true, 0, 0, std::nullopt, std::move(mask));
    }
    if (maskRows.empty() && colour.pixelFormat() == PixelFormat::pf32bit && colour.hasAlpha())
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (colour.pixel(x, y).alpha == 0)
                    mask.setIndex(x, y, 1);
    return makeIconHandle(true, 0, 0, std::move(colour), std::move(mask));
}

} // namespace

Expected<IconHandle> iconFromImageBlock(std::span<const std::uint8_t> block) {
    if (hasPngSignature(block))
        return iconFromPngBlock(block);
    return iconFromBmpBlock(block);
}

} // namespace platform
