/*
 * Tells a picture's format from its first bytes, trying one signature after another and stopping
 * at the first that fits; SVG, icon and cursor data have no test here and end as unknown.
 */
#include "platform/core/pictures/picture_format.h"

#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/png/png_codec.h"

#include <cstring>

namespace platform {

namespace {

bool isBmp(std::span<const std::uint8_t> bytes) {
    const ByteReader reader(bytes);
    if (bytes.size() < 18 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    // The size test above is what allows this unchecked dereference: the four bytes at offset 14
    // end at byte 18.
    const std::uint32_t header = *reader.u32At(14);
    return header == 12 || header == 40 || header == 52 || header == 56 || header == 64 ||
           header == 108 || header == 124;
}

bool isGif(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                                 std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

bool isMetafile(std::span<const std::uint8_t> bytes) {
    const ByteReader reader(bytes);
    if (const auto key = reader.u32At(0); key && *key == 0x9AC6CDD7u)
        return true;
    // Without the placeable key the file starts directly with its header, so the three words are
    // read from offset 0; a word that cannot be read makes the answer false.
    const auto type = reader.u16At(0);
    const auto words = reader.u16At(2);
    const auto version = reader.u16At(4);
    return type && words && version && (*type == 1 || *type == 2) && *words == 9 &&
           (*version == 0x100 || *version == 0x300);
}

} // namespace

PictureFormat sniffPictureFormat(std::span<const std::uint8_t> bytes) {
    if (hasPngSignature(bytes))
        return PictureFormat::png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return PictureFormat::jpeg;
    if (isGif(bytes))
        return PictureFormat::gif;
    if (isBmp(bytes))
        return PictureFormat::bmp;
    if (isMetafile(bytes))
        return PictureFormat::wmf;
    return PictureFormat::unknown;
}

} // namespace platform
