#include "iconfile/ico_reader.h"

#include "platform/core/dib.h"
#include "platform/core/png_codec.h"

#include <algorithm>

namespace iconfile {

using platform::Expected;
using platform::makeError;

Expected<IcoDirectory> readIcoDirectory(std::span<const std::uint8_t> file) {
    auto header = IcoHeader::parse(file);
    if (!header)
        return makeError("not an icon file: shorter than its 6-byte header");
    IcoDirectory directory;
    directory.header = *header;
    // Never trust the count beyond what the file can hold.
    const std::size_t fits = (file.size() - kIcoHeaderSize) / kIcoEntrySize;
    const std::size_t count = std::min<std::size_t>(header->count, fits);
    directory.truncated = count < header->count;
    directory.entries.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        auto entry = IcoDirEntry::parseAt(file, k);
        if (!entry)
            return entry.error();
        directory.entries.push_back(*entry);
    }
    return directory;
}

Expected<std::span<const std::uint8_t>> imageBlock(std::span<const std::uint8_t> file,
                                                   const IcoDirEntry& entry) {
    const std::size_t offset = entry.imageOffset;
    const std::size_t size = entry.bytesInRes;
    if (offset > file.size() || size > file.size() - offset)
        return makeError("icon image of " + std::to_string(size) + " bytes at offset " +
                         std::to_string(offset) + " lies outside the file of " +
                         std::to_string(file.size()) + " bytes");
    return file.subspan(offset, size);
}

Expected<IcoImageInfo> readImageInfo(std::span<const std::uint8_t> block) {
    IcoImageInfo info;
    if (platform::hasPngSignature(block)) {
        MORVANE_TRY(const platform::PngHeader png, platform::readPngHeader(block));
        info.width = png.width;
        info.height = png.height;
        info.bitCount = png.bitDepth * png.channels;
        info.pngForm = true;
        return info;
    }
    platform::ByteReader reader(block);
    if (auto skipped = reader.skip(4); !skipped)
        return makeError("icon image too short for a bitmap header");
    MORVANE_TRY(const std::int32_t width, reader.i32());
    MORVANE_TRY(const std::int32_t height, reader.i32());
    if (auto skipped = reader.skip(2); !skipped) // planes
        return skipped.error();
    MORVANE_TRY(const std::uint16_t bitCount, reader.u16());
    info.width = width;
    info.height = height / 2;
    info.bitCount = bitCount;
    return info;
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
        const IcoDirEntry& entry = directory.entries[k];
        auto block = imageBlock(file, entry);
        if (!block)
            return makeError("image " + std::to_string(k) + ": " + block.error().message);
        auto info = readImageInfo(*block);
        if (!info)
            return makeError("image " + std::to_string(k) + ": " + info.error().message);
        images.push_back(IcoImage{entry, *info, *block});
    }
    return images;
}

} // namespace iconfile
