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
    std::vector<std::vector<IcoDirEntry>> entries;
    entries.reserve(sources.size());
    std::size_t total = 0;
    for (const IcoSource& source : sources) {
        auto directory = readIcoDirectory(source.bytes);
        if (!directory)
            return makeError(source.name + ": " + directory.error().message);
        if (directory->truncated)
            return makeError(source.name + ": the icon directory is cut short");
        for (const IcoDirEntry& entry : directory->entries)
            if (auto block = imageBlock(source.bytes, entry); !block)
                return makeError(source.name + ": " + block.error().message);
        total += directory->entries.size();
        entries.push_back(std::move(directory->entries));
    }
    if (total > std::numeric_limits<std::uint16_t>::max())
        return makeError("too many icon images for one file (" + std::to_string(total) + ")");

    platform::ByteWriter out;
    IcoHeader{0, kIcoTypeIcon, static_cast<std::uint16_t>(sources.size())}.writeTo(out);
    out.zeros(kIcoEntrySize * total);
    std::size_t slot = 0;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        for (IcoDirEntry entry : entries[s]) {
            const auto block = imageBlock(sources[s].bytes, entry);
            if (out.size() > std::numeric_limits<std::uint32_t>::max())
                return makeError("icon file too large");
            entry.imageOffset = static_cast<std::uint32_t>(out.size());
            out.append(*block);
            const auto bytes = entry.toBytes();
            const std::size_t at = icoEntryOffset(slot++);
            for (std::size_t i = 0; i < bytes.size(); i += 4)
                out.putU32At(at + i, static_cast<std::uint32_t>(bytes[i]) |
                                         static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                                         static_cast<std::uint32_t>(bytes[i + 2]) << 16 |
                                         static_cast<std::uint32_t>(bytes[i + 3]) << 24);
        }
    }
    out.putU16At(4, static_cast<std::uint16_t>(slot));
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
