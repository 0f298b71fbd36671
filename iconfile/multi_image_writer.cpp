#include "iconfile/multi_image_writer.h"

#include "iconfile/ico_reader.h"
#include "platform/core/byte_writer.h"
#include "platform/core/files.h"

#include <limits>

namespace iconfile {

using platform::Expected;
using platform::makeError;

Expected<std::vector<std::uint8_t>> buildMultiImageIco(std::span<const IcoSource> sources) {
    // Check every source before writing a byte, and size the directory by
    // the images really found, so a source with more than one image cannot
    // overrun the directory into the first block.
    struct Image {
        IcoDirEntry entry;
        std::span<const std::uint8_t> block;
    };
    std::vector<Image> images;
    for (const IcoSource& source : sources) {
        auto directory = readIcoDirectory(source.bytes);
        if (!directory)
            return makeError(source.name + ": " + directory.error().message);
        if (directory->truncated)
            return makeError(source.name + ": the icon directory is cut short");
        for (const IcoDirEntry& entry : directory->entries) {
            auto block = imageBlock(source.bytes, entry);
            if (!block)
                return makeError(source.name + ": " + block.error().message);
            images.push_back(Image{entry, *block});
        }
    }
    if (images.size() > std::numeric_limits<std::uint16_t>::max())
        return makeError("too many icon images for one file (" + std::to_string(images.size()) +
                         ")");

    // The header's count is written once the images are in.
    platform::ByteWriter out;
    IcoHeader{0, kIcoTypeIcon, 0}.writeTo(out);
    out.zeros(kIcoEntrySize * images.size());
    for (std::size_t slot = 0; slot < images.size(); ++slot) {
        IcoDirEntry entry = images[slot].entry;
        if (out.size() > std::numeric_limits<std::uint32_t>::max())
            return makeError("icon file too large");
        entry.imageOffset = static_cast<std::uint32_t>(out.size());
        out.append(images[slot].block);
        out.putBytesAt(icoEntryOffset(slot), entry.toBytes());
    }
    out.putU16At(4, static_cast<std::uint16_t>(images.size()));
    return std::move(out).take();
}

Expected<std::vector<std::uint8_t>>
buildMultiImageIcoFromFiles(const std::vector<std::string>& fileNames) {
    std::vector<std::vector<std::uint8_t>> contents;
    contents.reserve(fileNames.size());
    for (const std::string& name : fileNames) {
        auto bytes = platform::files::readFile(name);
        if (!bytes)
            return makeError(name + ": " + bytes.error().message);
        contents.push_back(std::move(*bytes));
    }
    std::vector<IcoSource> sources;
    sources.reserve(fileNames.size());
    for (std::size_t i = 0; i < fileNames.size(); ++i)
        sources.push_back(IcoSource{fileNames[i], contents[i]});
    return buildMultiImageIco(sources);
}

Expected<void> writeMultiImageIco(const std::vector<std::string>& fileNames,
                                  const std::string& target) {
    MORVANE_TRY(const std::vector<std::uint8_t> bytes, buildMultiImageIcoFromFiles(fileNames));
    return platform::files::writeFileAtomically(target, bytes);
}

} // namespace iconfile
