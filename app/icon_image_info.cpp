/*
 * Describes an icon file from its bytes. Both entry points read the directory and pass it to the
 * same loop over its entries. One reports why that failed; the other turns a failure into an
 * absent part and also loads the icon.
 */
#include "app/icon_image_info.h"

#include "iconfile/ico_reader.h"
#include "iconfile/icon_loading.h"

namespace app {

namespace {

platform::Expected<IconImageInfo> lastImageInfo(std::span<const std::uint8_t> file,
                                                const iconfile::IcoDirectory& directory) {
    if (directory.entries.empty())
        return platform::makeError("the icon file lists no image");
    // The values of each image overwrite those of the one before.
    IconImageInfo info;
    // Every entry must be readable, not just the last: one bad block or header ends the loop with
    // its error, and the values gathered so far are dropped.
    for (const iconfile::IcoDirEntry& entry : directory.entries) {
        MORVANE_TRY(const auto block, iconfile::imageBlockWithinFile(file, entry));
        MORVANE_TRY(const auto image, iconfile::readImageInfo(block));
        info.width = image.width;
        info.height = image.height;
        info.bitCount = image.bitCount;
        info.pngForm = image.pngForm;
        // Taken from the directory entry, so it keeps the declared size even when the block was
        // cut short at the end of the file.
        info.byteCount = entry.bytesInRes;
        info.offset = entry.imageOffset;
    }
    return info;
}

} // namespace

platform::Expected<IconImageInfo> iconImageInfo(std::span<const std::uint8_t> file) {
    MORVANE_TRY(const auto directory, iconfile::readIcoDirectory(file));
    return lastImageInfo(file, directory);
}

CurrentIcon readCurrentIcon(std::span<const std::uint8_t> file) {
    const auto directory = iconfile::readIcoDirectory(file);
    if (!directory)
        return {};
    // The two parts fail independently, so callers must check each one. In a file with several
    // images the icon comes from the first and the information from the last.
    CurrentIcon current;
    if (auto icon = iconfile::loadFirstIcon(file, *directory))
        current.icon = *icon;
    if (auto info = lastImageInfo(file, *directory))
        current.info = *info;
    return current;
}

std::string iconInfoLine(const IconImageInfo& info, const platform::Translator& words) {
    //: width x height x bit count, this text, then the byte count and "字节]"
    return std::to_string(info.width) + "x" + std::to_string(info.height) + "x" +
           std::to_string(info.bitCount) + words.translate("IconInfo", " 位 [") +
           std::to_string(info.byteCount) + words.translate("IconInfo", "字节]");
}

} // namespace app
