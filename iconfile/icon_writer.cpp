/*
 * Builds a one-image ICO file from an icon and writes it to disk. singleImageIcoBytes does all the
 * assembling in memory, and SaveIconToFile wraps it with the file name check and the atomic write.
 * SaveBitmapsAsIcon first joins a colour and a mask bitmap into an icon, then takes the same path
 * with the bit count that iconBitCountFor derives from the colour format.
 */
#include "iconfile/icon_writer.h"

#include "iconfile/bitmap_info.h"
#include "iconfile/ico_format.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/files/files.h"

namespace iconfile {

using platform::Bitmap;
using platform::Expected;
using platform::IconHandle;
using platform::PixelFormat;

Expected<std::vector<std::uint8_t>, WriteFailure> singleImageIcoBytes(const IconHandle& icon,
                                                                      int bitCount) {
    if (!isIconBitCount(bitCount))
        return WriteFailure{WriteFailureKind::UnsupportedBitCount,
                            {},
                            "unsupported bit count " + std::to_string(bitCount)};
    auto info = platform::getIconInfo(icon);
    if (!info)
        return WriteFailure{WriteFailureKind::NoIcon, {}, "no icon to write"};
    // A monochrome icon's XOR half is stored as the colour rows of a 1-bit image.
    const platform::IconImage image = platform::splitIconImage(*info);
    Bitmap maskBits = image.mask();
    maskBits.setPixelFormat(PixelFormat::pf1bit);

    std::vector<std::uint8_t> maskHeader, colourHeader, maskRows, colourRows;
    // The mask is read at 1 bit whatever the colour depth. Its header is filled in by the call but
    // not written, since the block has room for the colour header only.
    if (!GetBitmapBits(maskBits, maskHeader, maskRows, 1) ||
        !GetBitmapBits(image.colour(), colourHeader, colourRows, bitCount))
        return WriteFailure{WriteFailureKind::UnsupportedBitCount,
                            {},
                            "the icon's bitmaps cannot be read at " + std::to_string(bitCount) +
                                " bits"};
    auto header = platform::BitmapInfoHeader::parse(colourHeader);
    if (!header)
        return WriteFailure{WriteFailureKind::NoIcon, {}, header.error().message};

    // The size covers header with colour table, colour rows and mask rows. For 32 x 32 at 4 bits
    // that is 104 + 512 + 128 = 744 bytes.
    const auto blockSize =
        static_cast<std::uint32_t>(colourHeader.size() + colourRows.size() + maskRows.size());
    // The stored height counts the colour and mask rows together, so a 32-row image says 64. Only
    // the field changes, not the block size computed above.
    header->biHeight *= 2;
    platform::ByteWriter out;
    IcoHeader{0, kIcoTypeIcon, 1}.writeTo(out);
    // The standard entry, the same as every other writer's: other programs
    // pick an image (and some choose between the mask and the alpha) by it.
    makePartFileEntry(*header, blockSize).writeTo(out);
    const auto doubled = header->toBytes();
    // Overwrites just the front of colourHeader, so the colour table behind the header fields is
    // kept.
    std::copy(doubled.begin(), doubled.end(), colourHeader.begin());
    out.append(colourHeader);
    out.append(colourRows);
    out.append(maskRows);
    return std::move(out).take();
}

Expected<void, WriteFailure> SaveIconToFile(const IconHandle& icon, const std::string& fileName,
                                            int bitCount) {
    if (fileName.empty())
        return WriteFailure{WriteFailureKind::NoFileName, {}, "no file name"};
    auto bytes = singleImageIcoBytes(icon, bitCount);
    if (!bytes) {
        // singleImageIcoBytes does not know the file name, so it is added to the failure here.
        WriteFailure failure = bytes.error();
        failure.file = fileName;
        return failure;
    }
    if (auto written = platform::files::writeFileAtomically(fileName, *bytes); !written)
        return WriteFailure{WriteFailureKind::CannotWrite, fileName, written.error().message};
    return {};
}

int iconBitCountFor(PixelFormat format) {
    return platform::pixelFormatInfo(format).iconBits;
}

Expected<void, WriteFailure> SaveBitmapsAsIcon(const Bitmap& colour, const Bitmap& mask,
                                               const std::string& fileName) {
    platform::IconHandle icon = platform::createIconIndirect(colour, mask);
    auto saved = SaveIconToFile(icon, fileName, iconBitCountFor(colour.pixelFormat()));
    // The icon has to last until the save has returned; it is released here whether or not that
    // succeeded.
    icon.reset();
    return saved;
}

} // namespace iconfile
