#include "cli/ico_input.h"

#include "platform/core/byte_reader.h"
#include "platform/core/files.h"

namespace cli {

namespace files = platform::files;
using platform::Expected;
using platform::makeError;

Expected<std::vector<std::uint8_t>> readInputFile(const std::string& path) {
    if (files::directoryExists(path))
        return makeError("is a directory");
    return files::readFile(path, kMaxInputBytes);
}

bool looksLikeIcoFile(std::span<const std::uint8_t> bytes) {
    const platform::ByteReader reader(bytes);
    const auto reserved = reader.u16At(0);
    const auto type = reader.u16At(2);
    return reserved && type && *reserved == 0 &&
           (*type == iconfile::kIcoTypeIcon || *type == iconfile::kIcoTypeCursor) &&
           bytes.size() >= iconfile::kIcoHeaderSize;
}

namespace {

Expected<iconfile::IcoDirectory> readCheckedDirectory(std::span<const std::uint8_t> bytes) {
    if (!looksLikeIcoFile(bytes))
        return makeError("not an ICO or CUR file");
    MORVANE_TRY(iconfile::IcoDirectory directory, iconfile::readIcoDirectory(bytes));
    if (directory.header.count == 0)
        return makeError("holds no icon images");
    if (directory.truncated)
        return makeError("the header promises " + std::to_string(directory.header.count) +
                         " images but the file is too short for their directory");
    return directory;
}

} // namespace

Expected<IcoFile> readIcoFile(const std::string& path) {
    IcoFile file;
    file.path = path;
    MORVANE_TRY(file.bytes, readInputFile(path));
    MORVANE_TRY(const iconfile::IcoDirectory directory, readCheckedDirectory(file.bytes));
    file.header = directory.header;
    MORVANE_TRY(file.images, iconfile::readIcoImages(file.bytes));
    return file;
}

Expected<IconImage> readIconImage(const std::string& path, std::size_t index) {
    MORVANE_TRY(const std::vector<std::uint8_t> bytes, readInputFile(path));
    MORVANE_TRY(const iconfile::IcoDirectory directory, readCheckedDirectory(bytes));
    if (index >= directory.entries.size())
        return makeError("has no image " + std::to_string(index) + " (it holds " +
                         std::to_string(directory.entries.size()) + ")");
    const std::string which = "image " + std::to_string(index) + ": ";
    auto block = iconfile::imageBlock(bytes, directory.entries[index]);
    if (!block)
        return makeError(which + block.error().message);
    auto info = iconfile::readImageInfo(*block);
    if (!info)
        return makeError(which + info.error().message);
    auto icon = platform::iconFromImageBlock(*block);
    if (!icon)
        return makeError(which + icon.error().message);
    return IconImage{*icon, *info, info->pngForm ? 32 : info->bitCount};
}

} // namespace cli
