#include "app/icon_image_info.h"

#include "iconfile/ico_reader.h"

#include <algorithm>

namespace app {

platform::Expected<IconImageInfo> iconImageInfo(std::span<const std::uint8_t> file) {
    MORVANE_TRY(const auto directory, iconfile::readIcoDirectory(file));
    if (directory.entries.empty())
        return platform::makeError("the icon file lists no image");
    // The values of each image overwrite those of the one before.
    IconImageInfo info;
    for (const iconfile::IcoDirEntry& entry : directory.entries) {
        const std::size_t offset = entry.imageOffset;
        if (offset >= file.size())
            return platform::makeError("an icon image starts outside the file");
        const std::size_t available = std::min<std::size_t>(entry.bytesInRes, file.size() - offset);
        MORVANE_TRY(const auto image, iconfile::readImageInfo(file.subspan(offset, available)));
        info.width = image.width;
        info.height = image.height;
        info.bitCount = image.bitCount;
        info.pngForm = image.pngForm;
        info.byteCount = entry.bytesInRes;
        info.offset = entry.imageOffset;
    }
    return info;
}

std::string iconInfoLine(const IconImageInfo& info) {
    return std::to_string(info.width) + "x" + std::to_string(info.height) + "x" +
           std::to_string(info.bitCount) + " 位 [" + std::to_string(info.byteCount) + "字节]";
}

} // namespace app
