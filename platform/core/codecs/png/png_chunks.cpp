/*
 * Walks a PNG's chunks in file order, checking each one's bounds and CRC without interpreting its
 * data. The first failure ends the walk with an error naming the cause. IEND ends it normally, so
 * bytes after that chunk are not looked at, and only then is the absence of IDAT reported.
 */
#include "platform/core/codecs/png/png_chunks.h"

#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/png/png_codec.h"

#include <zlib.h>

#include <string>

namespace platform {

namespace {

constexpr std::size_t kSignatureSize = 8;

std::uint32_t bigEndian(std::span<const std::uint8_t> four) {
    return std::uint32_t{four[0]} << 24 | std::uint32_t{four[1]} << 16 |
           std::uint32_t{four[2]} << 8 | four[3];
}

} // namespace

Expected<void> checkPngChunks(std::span<const std::uint8_t> bytes) {
    if (!hasPngSignature(bytes))
        return makeError("not a PNG file");
    const ByteReader reader(bytes);
    std::size_t at = kSignatureSize;
    bool first = true;
    bool sawData = false;
    for (;;) {
        const auto head = reader.bytesAt(at, 8);
        if (!head)
            return makeError("the PNG file ends before its IEND chunk");
        const std::uint32_t length = bigEndian(head->subspan(0, 4));
        const std::string type(head->begin() + 4, head->end());
        // The CRC covers type and data but not the length field, hence the start at at + 4 and the
        // 4 extra bytes.
        const auto typeAndData = reader.bytesAt(at + 4, std::size_t{length} + 4);
        const auto stored = reader.bytesAt(at + 8 + std::size_t{length}, 4);
        if (!typeAndData || !stored)
            return makeError("the PNG file's " + type + " chunk runs past its end");
        const auto crc = static_cast<std::uint32_t>(
            ::crc32(0, typeAndData->data(), static_cast<uInt>(typeAndData->size())));
        if (crc != bigEndian(*stored))
            return makeError("the PNG file's " + type + " chunk is damaged (its CRC is wrong)");
        if (first && type != "IHDR")
            return makeError("the PNG file does not start with IHDR");
        first = false;
        sawData = sawData || type == "IDAT";
        if (type == "IEND")
            break;
        // 12 is the length, type and CRC fields together: an IHDR at 8 with 13 data bytes puts the
        // next chunk at 8 + 12 + 13 = 33.
        at += 12 + std::size_t{length};
    }
    if (!sawData)
        return makeError("the PNG file holds no image data");
    return {};
}

} // namespace platform
