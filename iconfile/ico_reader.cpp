#include "iconfile/ico_reader.h"

#include "iconfile/picture_registry.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/png/png_codec.h"

#include <algorithm>

namespace iconfile {

using platform::Expected;
using platform::makeError;

bool hasIcoHeader(std::span<const std::uint8_t> bytes) {
    const auto header = IcoHeader::parse(bytes);
    return header && header->reserved == 0 &&
           (header->type == kIcoTypeIcon || header->type == kIcoTypeCursor);
}

bool looksLikeIconFile(std::span<const std::uint8_t> bytes) {
    if (!hasIcoHeader(bytes))
        return false;
    // The result can be used unchecked because hasIcoHeader has just parsed the same bytes, which
    // also means the subtraction below cannot wrap. A 38-byte file has room for (38 - 6) / 16 = 2
    // entries, so a count of 3 is refused.
    const std::size_t count = IcoHeader::parse(bytes)->count;
    return count > 0 && count <= (bytes.size() - kIcoHeaderSize) / kIcoEntrySize;
}

ContentKind sniffContent(std::span<const std::uint8_t> bytes) {
    switch (pictureRegistry().recognise(bytes)) {
    case platform::PictureFormat::png:
        return ContentKind::Png;
    case platform::PictureFormat::ico:
    case platform::PictureFormat::cur:
        return looksLikeIconFile(bytes) ? ContentKind::IconFile : ContentKind::Other;
    default:
        return ContentKind::Other;
    }
}

Expected<IcoDirectory> readIcoDirectory(std::span<const std::uint8_t> file) {
    auto header = IcoHeader::parse(file);
    if (!header)
        return makeError("not an icon file: shorter than its 6-byte header");
    IcoDirectory directory;
    directory.header = *header;
    // Never trust the count beyond what the file can hold.
    const std::size_t fits = (file.size() - kIcoHeaderSize) / kIcoEntrySize;
    // In a 40-byte file with a count of 5, fits is 34 / 16 = 2, so two entries are read and
    // truncated is set. The header keeps the promised 5.
    const std::size_t count = std::min<std::size_t>(header->count, fits);
    directory.truncated = count < header->count;
    directory.entries.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        MORVANE_TRY(const IcoDirEntry entry, IcoDirEntry::parseAt(file, k));
        directory.entries.push_back(entry);
    }
    return directory;
}

Expected<std::span<const std::uint8_t>> imageBlock(std::span<const std::uint8_t> file,
                                                   const IcoDirEntry& entry) {
    const std::size_t offset = entry.imageOffset;
    const std::size_t size = entry.bytesInRes;
    // The offset is tested first so that the subtraction cannot wrap, and offset + size is never
    // formed because it could overflow a 32-bit size_t. An empty block exactly at the end of the
    // file passes.
    if (offset > file.size() || size > file.size() - offset)
        return makeError("icon image of " + std::to_string(size) + " bytes at offset " +
                         std::to_string(offset) + " lies outside the file of " +
                         std::to_string(file.size()) + " bytes");
    return file.subspan(offset, size);
}

Expected<std::span<const std::uint8_t>> imageBlockWithinFile(std::span<const std::uint8_t> file,
                                                             const IcoDirEntry& entry) {
    const std::size_t offset = entry.imageOffset;
    if (offset >= file.size())
        return makeError("an icon image starts outside the file");
    // At least one byte remains here, so the result is empty only when the entry's size is 0. With
    // 100 bytes in the file, offset 90 and size 50 give the last 10 bytes.
    return file.subspan(offset, std::min<std::size_t>(entry.bytesInRes, file.size() - offset));
}

Expected<IcoImageInfo> readImageInfo(std::span<const std::uint8_t> block) {
    IcoImageInfo info;
    if (platform::hasPngSignature(block)) {
        MORVANE_TRY(const platform::PngHeader png, platform::readPngHeader(block));
        info.width = png.width;
        info.height = png.height;
        // Gives bits per pixel, comparable with a bitmap header's count: 8 bits in 4 channels make
        // 32.
        info.bitCount = png.bitDepth * png.channels;
        info.pngForm = true;
        return info;
    }
    platform::ByteReader reader(block);
    // Passes over the header's own size field, whose value is not checked. The reads that follow
    // must keep this order: width at 4, height at 8, planes at 12, bit count at 14.
    if (auto skipped = reader.skip(4); !skipped)
        return makeError("icon image too short for a bitmap header");
    MORVANE_TRY(const std::int32_t width, reader.i32());
    MORVANE_TRY(const std::int32_t height, reader.i32());
    MORVANE_TRY_VOID(reader.skip(2)); // planes
    MORVANE_TRY(const std::uint16_t bitCount, reader.u16());
    info.width = width;
    // The stored height counts colour rows and mask rows together, so 64 means a 32-row image. A
    // negative height keeps its sign.
    info.height = height / 2;
    info.bitCount = bitCount;
    return info;
}

Expected<IcoImage> readIcoImage(std::span<const std::uint8_t> file, const IcoDirectory& directory,
                                std::size_t index) {
    // Compared with the entries read, not the header's count, so an index that a truncated
    // directory only promised fails here too.
    if (index >= directory.entries.size())
        return makeError("has no image " + std::to_string(index) + " (it holds " +
                         std::to_string(directory.entries.size()) + ")");
    const IcoDirEntry& entry = directory.entries[index];
    const std::string which = "image " + std::to_string(index) + ": ";
    auto block = imageBlock(file, entry);
    if (!block)
        return makeError(which + block.error().message);
    auto info = readImageInfo(*block);
    if (!info)
        return makeError(which + info.error().message);
    return IcoImage{entry, *info, *block};
}

Expected<std::vector<IcoImage>> readIcoImages(std::span<const std::uint8_t> file) {
    MORVANE_TRY(const IcoDirectory directory, readIcoDirectory(file));
    if (directory.truncated)
        return makeError("the icon directory promises " + std::to_string(directory.header.count) +
                         " images but the file holds only " +
                         std::to_string(directory.entries.size()) + " entries");
    std::vector<IcoImage> images;
    images.reserve(directory.entries.size());
    for (std::size_t k = 0; k < directory.entries.size(); ++k) {
        // One bad image fails the whole call and drops those already read. A directory with a
        // count of 0 gives an empty list, not an error.
        MORVANE_TRY(IcoImage image, readIcoImage(file, directory, k));
        images.push_back(image);
    }
    return images;
}

} // namespace iconfile
