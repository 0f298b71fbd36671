/*
 * Wraps one bitmap, encoded as PNG, in an ICO file with a single directory entry.
 */
#include "iconfile/png_form_ico.h"

#include "platform/core/base/byte_writer.h"
#include "platform/core/codecs/png/png_codec.h"

namespace iconfile {

platform::Expected<std::vector<std::uint8_t>, WriteFailure>
pngFormIcoBytes(const platform::Bitmap& rgba) {
    if (rgba.empty() || rgba.width() > 256 || rgba.height() > 256)
        return WriteFailure{WriteFailureKind::NoIcon, {}, "no image of 1 to 256 pixels"};
    auto png = platform::encodePng(rgba);
    if (!png)
        return WriteFailure{WriteFailureKind::CannotEncode, {}, png.error().message};
    // The block follows the 6-byte header and the one 16-byte entry, so it starts at 22.
    constexpr std::uint32_t kBlockOffset = 6 + 16;
    platform::ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(1);
    // The size fields are one byte each: 48 is stored as 48, while 256 becomes 0, which the ICO
    // format reads as 256. The limit tested above keeps other sizes from being cut.
    out.u8(static_cast<std::uint8_t>(rgba.width()));
    out.u8(static_cast<std::uint8_t>(rgba.height()));
    out.u8(0);  // colours
    out.u8(0);  // reserved
    out.u16(1); // planes
    out.u16(32);
    out.u32(static_cast<std::uint32_t>(png->size()));
    out.u32(kBlockOffset);
    out.append(*png);
    return std::move(out).take();
}

} // namespace iconfile
