#include "cli/ico_input.h"

#include "iconfile/icon_loading.h"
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

namespace {

Expected<iconfile::IcoDirectory> readCheckedDirectory(std::span<const std::uint8_t> bytes) {
    if (!iconfile::hasIcoHeader(bytes))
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
    MORVANE_TRY(const iconfile::LoadedIcoImage image,
                iconfile::loadIcoImage(bytes, directory, index));
    return IconImage{image.icon, image.info, image.info.pngForm ? 32 : image.info.bitCount};
}

} // namespace cli
