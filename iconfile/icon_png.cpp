/*
 * Turns an icon into a 32-bit picture and stores that picture as a PNG file. iconToRgba splits the
 * icon into colour and mask and merges the two into one bitmap whose alpha carries the
 * transparency. SaveIconAsPng encodes that bitmap and hands the bytes to an atomic write, so
 * nothing reaches the disk until both earlier stages have succeeded.
 */
#include "iconfile/icon_png.h"

#include "platform/core/files/files.h"
#include "platform/core/codecs/png/png_codec.h"

#include <span>
#include <utility>

namespace iconfile {

using platform::Bitmap;
using platform::Expected;
using platform::PixelFormat;

Expected<Bitmap, WriteFailure> iconToRgba(const platform::IconHandle& icon, int bitCount) {
    auto info = platform::getIconInfo(icon);
    if (!info)
        return WriteFailure{WriteFailureKind::NoIcon, {}, "no icon to convert"};
    // A monochrome icon: the XOR half is its picture, the AND half its mask.
    const platform::IconImage image = platform::splitIconImage(*info);
    const Bitmap& mask = image.mask();
    Bitmap colour = image.colour();
    const bool fourBytes = bitCount == 32;
    colour.setPixelFormat(fourBytes ? PixelFormat::pf32bit : PixelFormat::pf24bit);
    // As the icon is drawn: a 32-bit image with any alpha by its alpha
    // alone, whatever its mask says; every other image through its mask.
    if (fourBytes && colour.hasAlpha()) {
        for (int y = 0; y < colour.height(); ++y) {
            std::uint8_t* p = colour.scanLine(y).data();
            for (int x = 0; x < colour.width(); ++x, p += 4)
                if (p[3] == 0)
                    p[0] = p[1] = p[2] = 0;
        }
        return colour;
    }

    Bitmap result(colour.width(), colour.height(), PixelFormat::pf32bit);
    const std::size_t bytesPerPixel = fourBytes ? 4 : 3;
    for (int y = 0; y < result.height(); ++y) {
        auto out = result.scanLine(y);
        auto in = colour.scanLine(y);
        const std::span<const std::uint8_t> maskRow = mask.scanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            // The three rows step differently: at x = 5 a 24-bit colour pixel starts at byte 15,
            // its output at byte 20, and its mask value is byte 5, one byte to a pixel.
            const auto o = 4 * static_cast<std::size_t>(x);
            const auto i = bytesPerPixel * static_cast<std::size_t>(x);
            const bool transparent =
                maskRow[static_cast<std::size_t>(x)] == platform::IconImage::kTransparent;
            if (transparent) {
                out[o] = out[o + 1] = out[o + 2] = out[o + 3] = 0;
                continue;
            }
            out[o] = in[i];
            out[o + 1] = in[i + 1];
            out[o + 2] = in[i + 2];
            // A 32-bit image gets here only when none of its alpha is set, so copying its fourth
            // byte would make the whole picture invisible.
            out[o + 3] = 255;
        }
    }
    return result;
}

Expected<void, WriteFailure> SaveIconAsPng(const platform::IconHandle& icon, int bitCount,
                                           const std::string& fileName) {
    // Failures of iconToRgba carry an empty file field, so they are rebuilt with the name before
    // they are passed on.
    auto picture = iconToRgba(icon, bitCount);
    if (!picture)
        return WriteFailure{picture.error().kind, fileName, picture.error().message};
    const auto png = platform::encodePng(*picture);
    if (!png)
        return WriteFailure{WriteFailureKind::CannotEncode, fileName, png.error().message};
    if (auto written = platform::files::writeFileAtomically(fileName, *png); !written)
        return WriteFailure{WriteFailureKind::CannotWrite, fileName,
                            "Cannot create file \"" + fileName + "\". " + written.error().message};
    return {};
}

} // namespace iconfile
