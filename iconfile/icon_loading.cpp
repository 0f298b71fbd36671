/*
 * Makes icon handles in two steps: the ICO reader finds a block and checks its range, then the
 * platform decodes it. Loading from a path or from memory ends in loadFirstIcon. loadIcoImage
 * takes an index instead and also returns the image's information.
 */
#include "iconfile/icon_loading.h"

#include "platform/core/files/files.h"

#include <vector>

namespace iconfile {

using platform::Expected;
using platform::IconHandle;
using platform::makeError;

Expected<IconHandle> loadIconFromMemory(std::span<const std::uint8_t> file) {
    MORVANE_TRY(const IcoDirectory directory, readIcoDirectory(file));
    return loadFirstIcon(file, directory);
}

Expected<IconHandle> loadFirstIcon(std::span<const std::uint8_t> file,
                                   const IcoDirectory& directory) {
    if (directory.header.count == 0)
        return makeError("the icon file holds no images");
    // A header promising 3 images in a 6-byte file leaves no entries; front() must not be called
    // on that empty vector.
    if (directory.entries.empty())
        return makeError("the icon directory lies outside the file");
    MORVANE_TRY(const auto block, imageBlock(file, directory.entries.front()));
    return platform::iconFromImageBlock(block);
}

Expected<IconHandle> loadIconFromFile(const std::string& path) {
    MORVANE_TRY(const std::vector<std::uint8_t> bytes, platform::files::readFile(path));
    return loadIconFromMemory(bytes);
}

Expected<LoadedIcoImage> loadIcoImage(std::span<const std::uint8_t> file,
                                      const IcoDirectory& directory, std::size_t index) {
    MORVANE_TRY(const IcoImage image, readIcoImage(file, directory, index));
    auto icon = platform::iconFromImageBlock(image.block);
    // The platform sees only the block, so the index is added here.
    if (!icon)
        return makeError("image " + std::to_string(index) + ": " + icon.error().message);
    return LoadedIcoImage{*icon, image.info};
}

} // namespace iconfile
