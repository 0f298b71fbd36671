/*
 * Checks one image by itself: what its directory entry states against what its block holds, then
 * whether the block decodes, then what different readers would make of it. Each stage depends on
 * the one before: an unreadable header ends the checks at once, and an image that does not decode
 * skips the reader checks. The same size and colour-count rules that judge an entry also build the
 * standard one, so an icon entry made here agrees with its block when checked.
 */
#include "iconfile/check/image_checks.h"

#include "iconfile/drawable_image.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/bmp/dib.h"
#include "platform/core/codecs/png/png_chunks.h"

namespace iconfile::check {

namespace {

using enum FindingCode;

// One byte cannot hold 256, so 0 stands for it and for anything larger: 48 gives 48, while 256 and
// 300 both give 0.
std::uint8_t sizeByte(int pixels) {
    return pixels >= 256 ? 0 : static_cast<std::uint8_t>(pixels);
}

// For the findings' numbers only; a byte of 0 reads as 256 even where the block is larger.
int pixelsOf(std::uint8_t sizeByte) {
    return sizeByte == 0 ? 256 : sizeByte;
}

Finding about(FindingCode code, std::size_t index, std::int64_t stated = 0,
              std::int64_t actual = 0) {
    return Finding(code, index, stated, actual);
}

// The layout the single-image writer used to write: planes x bit count as
// one 16-bit value in bytes 2-3 (so the bit count in the colour-count byte)
// and nothing in the planes and bit-count fields.
bool hasOldLayout(const IcoDirEntry& entry, const IcoImageInfo& info) {
    // A 24-bit image with 1 plane gives 1 x 24 = 24: the low byte lands in the colour count, the
    // high byte 0 in the reserved byte.
    return info.bitCount >= 8 && entry.colourCount == info.bitCount && entry.reserved == 0 &&
           entry.planes == 0 && entry.bitCount == 0;
}

void checkEntry(const IcoDirEntry& entry, const IcoImageInfo& info, std::size_t index, bool cursor,
                std::vector<Finding>& findings) {
    // Compared as bytes, not pixels, so a 300-pixel block agrees with an entry byte of 0.
    if (entry.width != sizeByte(info.width) || entry.height != sizeByte(info.height)) {
        Finding size = about(info.pngForm ? PngEntryMismatch : EntrySize, index,
                             pixelsOf(entry.width), info.width);
        size.statedHeight = pixelsOf(entry.height);
        size.actualHeight = info.height;
        findings.push_back(size);
    }
    if (cursor) {
        // The hot spot counts from 0, so in an image 32 pixels wide x = 31 is inside and x = 32 is
        // outside.
        if (entry.planes >= info.width || entry.bitCount >= info.height) {
            Finding hotspot = about(HotspotOutside, index, entry.planes, info.width);
            hotspot.statedHeight = entry.bitCount;
            hotspot.actualHeight = info.height;
            findings.push_back(hotspot);
        }
        // A cursor's planes and bit count are coordinates, so the depth checks below would misread
        // them.
        return;
    }
    if (hasOldLayout(entry, info)) {
        findings.push_back(about(OldEntryLayout, index, entry.colourCount, info.bitCount));
        // One finding covers the whole layout; going on would also report the colour count and the
        // missing bit count.
        return;
    }
    // A PNG-form image is held to the colour count of 32 bits, which is 0, even when its own depth
    // is below 8.
    const unsigned readBits = info.pngForm ? 32u : static_cast<unsigned>(info.bitCount);
    if (entry.colourCount != colourCountByte(readBits))
        findings.push_back(about(EntryColourCount, index, entry.colourCount,
                                 colourCountByte(readBits)));
    if (entry.reserved != 0)
        findings.push_back(about(EntryReserved, index, entry.reserved));
    // Both 0 and 1 pass.
    if (entry.planes > 1)
        findings.push_back(about(EntryPlanes, index, entry.planes, 1));
    // A PNG-form image is read as 32 bits whatever its own depth.
    const bool depthAgrees =
        entry.bitCount == info.bitCount || (info.pngForm && entry.bitCount == 32);
    // Tested first, so a missing bit count is a note and not the warning for a wrong one.
    if (entry.bitCount == 0)
        findings.push_back(about(EntryBitCountUnset, index, 0, info.bitCount));
    else if (!depthAgrees)
        findings.push_back(about(EntryBitCount, index, entry.bitCount, info.bitCount));
}

// A 32-bit image's alpha bytes against its 1-bit mask: a pixel whose alpha
// is 0 while the mask keeps it, or whose alpha is full while the mask
// clears it, is drawn differently by readers of the one and of the other.
void checkAlpha(const platform::BitmapInfoHeader& header, std::span<const std::uint8_t> block,
                std::size_t index, std::vector<Finding>& findings) {
    // The fourth byte of a pixel is taken as alpha only in plain 32-bit rows; other depths, bit
    // fields and shorter headers are left out.
    if (header.biBitCount != 32 || header.biCompression != platform::BI_RGB ||
        header.biWidth <= 0 || header.biSize < platform::BitmapInfoHeader::kSize)
        return;
    const auto width = static_cast<std::size_t>(header.biWidth);
    // An icon's bitmap header counts the colour rows and the mask rows together, so a 32-pixel
    // image states 64. A negative height means rows stored top down.
    const auto height =
        static_cast<std::size_t>((header.biHeight < 0 ? -header.biHeight : header.biHeight) / 2);
    // The rows start after the header and a colour table of 4 bytes per colour, which a 32-bit
    // image may still carry.
    const std::size_t colourStart = header.biSize + 4 * std::size_t{header.biClrUsed};
    const std::size_t colourBytes = width * 4 * height;
    const auto colour = platform::ByteReader(block).bytesAt(colourStart, colourBytes);
    if (!colour || height == 0)
        return; // the decoding check tells of that
    // Mask rows hold 1 bit per pixel, padded to 4 bytes: a width of 48 gives 79 / 32 = 2, so 8
    // bytes.
    const std::size_t maskStride = (width + 31) / 32 * 4;
    const auto mask =
        platform::ByteReader(block).bytesAt(colourStart + colourBytes, maskStride * height);
    bool anyAlpha = false;
    std::int64_t disagreeing = 0;
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t alpha = (*colour)[(y * width + x) * 4 + 3];
            anyAlpha = anyAlpha || alpha != 0;
            // Without a complete mask only the test for all-zero alpha can still be made.
            if (!mask)
                continue;
            // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted by 7 - 2 = 5.
            // Colour and mask rows run in the same direction, so y serves both.
            const bool cleared = ((*mask)[y * maskStride + x / 8] >> (7 - x % 8) & 1) != 0;
            // Alpha from 1 to 254 agrees with either mask bit.
            if ((alpha == 0 && !cleared) || (alpha == 255 && cleared))
                ++disagreeing;
        }
    // Goes first because with all alpha 0 each pixel the mask keeps would also count as
    // disagreeing.
    if (!anyAlpha)
        findings.push_back(about(AlphaAllZero, index));
    else if (disagreeing > 0)
        findings.push_back(
            about(AlphaAgainstMask, index, disagreeing, static_cast<std::int64_t>(width * height)));
}

void checkReaders(const IcoImageInfo& info, std::span<const std::uint8_t> block, std::size_t index,
                  std::vector<Finding>& findings) {
    if (info.pngForm) {
        if (info.width < 256 || info.height < 256) {
            Finding small = about(PngBelow256, index, info.width);
            small.statedHeight = info.height;
            findings.push_back(small);
        }
        // The checks below read a bitmap header, which a PNG-form block does not have.
        return;
    }
    if (info.width >= 256 || info.height >= 256) {
        // The actual value here is the block's size in bytes, not a width.
        Finding large =
            about(Bmp256, index, info.width, static_cast<std::int64_t>(block.size()));
        large.statedHeight = info.height;
        findings.push_back(large);
    }
    const auto header = platform::BitmapInfoHeader::parse(block);
    if (!header)
        return;
    if (header->biBitCount == 16 && header->biCompression == platform::BI_BITFIELDS)
        findings.push_back(about(BitFields16, index));
    checkAlpha(*header, block, index, findings);
}

} // namespace

IcoDirEntry standardEntry(const IcoImageInfo& info, std::uint32_t blockSize) {
    // A 256 x 256 PNG of 24 bits thus gets width and height 0, colour count 0, planes 1 and bit
    // count 32.
    const int bits = info.pngForm ? 32 : info.bitCount;
    return IcoDirEntry{.width = sizeByte(info.width),
                       .height = sizeByte(info.height),
                       .colourCount = colourCountByte(static_cast<unsigned>(bits)),
                       .reserved = 0,
                       .planes = 1,
                       .bitCount = static_cast<std::uint16_t>(bits),
                       .bytesInRes = blockSize,
                       .imageOffset = 0};
}

std::optional<IcoImageInfo> checkImage(const IcoDirEntry& entry,
                                       std::span<const std::uint8_t> block, std::size_t index,
                                       bool cursor, std::vector<Finding>& findings) {
    const auto info = readImageInfo(block);
    if (!info) {
        findings.push_back(about(HeaderUnreadable, index));
        // With nothing returned, the caller leaves this image out of the set checks.
        return std::nullopt;
    }
    checkEntry(entry, *info, index, cursor, findings);
    // A PNG-form image is checked by its chunks (a checker meets thousands
    // of them; inflating each would cost more than the rest together), any
    // other by the decoder every drawing goes through.
    if (auto drawable = info->pngForm ? platform::checkPngChunks(block) : checkDrawable(block);
        !drawable) {
        Finding undecodable = about(Undecodable, index);
        undecodable.reason = drawable.error().message;
        findings.push_back(std::move(undecodable));
        // The header did read, so the image still counts for duplicates and missing sizes.
        return *info;
    }
    checkReaders(*info, block, index, findings);
    return *info;
}

} // namespace iconfile::check
