#include "cli/part_png.h"

#include "iconfile/ico_reader.h"
#include "iconfile/icon_loading.h"
#include "iconfile/icon_png.h"
#include "platform/core/codecs/png/png_codec.h"

namespace cli {

using platform::Expected;

bool isStoredPng(std::span<const std::uint8_t> block) {
    return platform::hasPngSignature(block) && static_cast<bool>(platform::readPngHeader(block));
}

Expected<std::vector<std::uint8_t>> partAsPng(const iconfile::IconPart& part) {
    if (isStoredPng(part.block))
        return std::vector<std::uint8_t>(part.block.begin(), part.block.end());
    std::vector<std::uint8_t> file;
    file.reserve(part.size());
    for (const auto piece : part.pieces())
        file.insert(file.end(), piece.begin(), piece.end());
    MORVANE_TRY(const auto directory, iconfile::readIcoDirectory(file));
    MORVANE_TRY(const auto image, iconfile::loadIcoImage(file, directory, 0));
    auto picture = iconfile::iconToRgba(image.icon, image.info.pngForm ? 32 : image.info.bitCount);
    if (!picture)
        return platform::makeError(picture.error().message);
    return platform::encodePng(*picture);
}

std::optional<std::span<const std::uint8_t>> storedPngImage(std::span<const std::uint8_t> file,
                                                            std::size_t index) {
    if (!iconfile::hasIcoHeader(file))
        return std::nullopt;
    const auto directory = iconfile::readIcoDirectory(file);
    if (!directory)
        return std::nullopt;
    const auto image = iconfile::readIcoImage(file, *directory, index);
    if (!image || !isStoredPng(image->block))
        return std::nullopt;
    return image->block;
}

} // namespace cli
