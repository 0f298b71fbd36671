#include "iconfile/ico_format.h"

#include "platform/core/codecs/png/png_codec.h"

#include <algorithm>

namespace iconfile {

using platform::ByteReader;
using platform::ByteWriter;
using platform::Expected;

std::array<std::uint8_t, kIcoHeaderSize> IcoHeader::toBytes() const {
    return platform::recordBytes<kIcoHeaderSize>(*this);
}

void IcoHeader::writeTo(ByteWriter& writer) const {
    writer.u16(reserved);
    writer.u16(type);
    writer.u16(count);
}

// Fields are read in the order writeTo puts them. Their values are not judged here, so a caller
// that depends on the type or count has to test it.
Expected<IcoHeader> IcoHeader::parse(std::span<const std::uint8_t> file) {
    ByteReader reader(file);
    IcoHeader header;
    MORVANE_TRY(header.reserved, reader.u16());
    MORVANE_TRY(header.type, reader.u16());
    MORVANE_TRY(header.count, reader.u16());
    return header;
}

std::array<std::uint8_t, kIcoEntrySize> IcoDirEntry::toBytes() const {
    return platform::recordBytes<kIcoEntrySize>(*this);
}

void IcoDirEntry::writeTo(ByteWriter& writer) const {
    // Four single bytes, two 16-bit and two 32-bit fields add up to the 16 bytes of an entry;
    // fromBytes relies on these same offsets.
    writer.u8(width);
    writer.u8(height);
    writer.u8(colourCount);
    writer.u8(reserved);
    writer.u16(planes);
    writer.u16(bitCount);
    writer.u32(bytesInRes);
    writer.u32(imageOffset);
}

IcoDirEntry IcoDirEntry::fromBytes(std::span<const std::uint8_t, kIcoEntrySize> bytes) {
    // Low byte first: the bytes 20 01 (hex) give 0x0120, which is 288.
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    };
    auto u32 = [&](std::size_t at) {
        // Each byte is widened to unsigned before shifting, because a top byte of 0x80 or more
        // shifted by 24 would reach the sign bit of an int.
        return static_cast<std::uint32_t>(bytes[at]) |
               static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
               static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    };
    IcoDirEntry entry;
    entry.width = bytes[0];
    entry.height = bytes[1];
    entry.colourCount = bytes[2];
    entry.reserved = bytes[3];
    entry.planes = u16(4);
    entry.bitCount = u16(6);
    entry.bytesInRes = u32(8);
    entry.imageOffset = u32(12);
    return entry;
}

Expected<IcoDirEntry> IcoDirEntry::parseAt(std::span<const std::uint8_t> file, std::size_t index) {
    const auto outside = [&] {
        return platform::makeError("icon directory entry " + std::to_string(index) +
                                   " lies outside the file");
    };
    // No entry of a file lies at or past its size / 16th slot; refusing
    // those indexes first keeps 6 + 16 x index from wrapping around.
    if (index >= file.size() / kIcoEntrySize)
        return outside();
    // The test above is only a coarse one. A 48-byte file lets index 2 through, but that entry
    // would run from 38 to 54, so the exact range is checked here.
    const auto bytes = ByteReader(file).bytesAt(icoEntryOffset(index), kIcoEntrySize);
    if (!bytes)
        return outside();
    return fromBytes(std::span<const std::uint8_t, kIcoEntrySize>(bytes->data(), kIcoEntrySize));
}

std::uint8_t colourCountByte(unsigned bitCount) {
    // 4 bits give 16, but 256 colours do not fit in a byte, and the format writes 0 for 8 bits and
    // more.
    if (bitCount >= 8)
        return 0;
    return static_cast<std::uint8_t>(1u << bitCount);
}

IcoDirEntry makePartFileEntry(const platform::BitmapInfoHeader& header, std::uint32_t blockSize,
                              std::uint32_t offset) {
    IcoDirEntry entry;
    // The cast keeps the low byte, so a width of 256 becomes 0, which is how an ICO entry states
    // 256.
    entry.width = static_cast<std::uint8_t>(header.biWidth);
    // An icon's bitmap header counts the colour rows and the mask rows together, so 64 here means
    // an image 32 high.
    entry.height = static_cast<std::uint8_t>(header.biHeight / 2);
    entry.colourCount = colourCountByte(header.biBitCount);
    entry.reserved = 0;
    entry.planes = header.biPlanes;
    entry.bitCount = header.biBitCount;
    entry.bytesInRes = blockSize;
    entry.imageOffset = offset;
    return entry;
}

Expected<IcoDirEntry> makePartFileEntry(std::span<const std::uint8_t> block, std::uint32_t offset) {
    const auto blockSize = static_cast<std::uint32_t>(block.size());
    if (platform::hasPngSignature(block)) {
        if (const auto png = platform::readPngHeader(block)) {
            IcoDirEntry entry;
            // Four channels of 8 bits make 32 bits per pixel.
            const unsigned bits = static_cast<unsigned>(png->bitDepth * png->channels);
            entry.width = static_cast<std::uint8_t>(png->width);
            // Not halved as for a bitmap, because a PNG carries no separate mask rows.
            entry.height = static_cast<std::uint8_t>(png->height);
            entry.colourCount = colourCountByte(bits);
            entry.planes = 1;
            entry.bitCount = static_cast<std::uint16_t>(bits);
            entry.bytesInRes = blockSize;
            entry.imageOffset = offset;
            return entry;
        }
        // A PNG signature without a readable header is still a block of the
        // file, copied like any other; its numbers come from the same bytes
        // read as a bitmap header, as they would without the PNG reading.
    }
    // The part-file writer only needs width, height, planes and bit count,
    // all in the first 16 bytes of the header.
    if (block.size() < 16)
        return platform::makeError("icon image too short for a bitmap header (" +
                                   std::to_string(block.size()) + " bytes)");
    // The parser gets a full-size header even from a shorter block: with 16 bytes copied, the
    // remaining fields read as zero, and the entry does not use them.
    std::array<std::uint8_t, platform::BitmapInfoHeader::kSize> padded{};
    std::copy_n(block.begin(), std::min(block.size(), padded.size()), padded.begin());
    MORVANE_TRY(const platform::BitmapInfoHeader header, platform::BitmapInfoHeader::parse(padded));
    return makePartFileEntry(header, blockSize, offset);
}

// A bit count of 0 is accepted along with the usual depths, while others, such as 2, are refused.
bool isIconBitCount(int bitCount) {
    switch (bitCount) {
    case 0:
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

} // namespace iconfile
