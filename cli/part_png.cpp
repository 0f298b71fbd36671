/*
 * Turns one icon image into PNG bytes, copying a stored PNG unchanged and encoding anything else
 * from its decoded pixels. isStoredPng settles which case applies, both for partAsPng and for
 * storedPngImage.
 */
#include "cli/part_png.h"

#include "iconfile/drawable_image.h"
#include "iconfile/ico_reader.h"
#include "iconfile/icon_loading.h"
#include "iconfile/icon_png.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/imaging/icon.h"

namespace cli {

using platform::Expected;

bool isStoredPng(std::span<const std::uint8_t> block) {
    return platform::hasPngSignature(block) && static_cast<bool>(platform::readPngHeader(block));
}

Expected<std::vector<std::uint8_t>> partAsPng(const iconfile::IconPart& part) {
    // Decoded straight from the source's block: a large image is never
    // copied first.
    MORVANE_TRY(const auto info, iconfile::readImageInfo(part.block));
    // Decoding runs for a stored PNG too, although its pixels are then not used: a failure here is
    // what refuses an undrawable one, so the copy below has to stay after it.
    auto icon = platform::iconFromImageBlock(part.block);
    if (!icon)
        return platform::makeError("cannot be shown: " + icon.error().message);
    // A stored PNG the program can show is written as it stands.
    if (isStoredPng(part.block))
        return std::vector<std::uint8_t>(part.block.begin(), part.block.end());
    auto picture = iconfile::iconToRgba(*icon, info.pngForm ? 32 : info.bitCount);
    if (!picture)
        return platform::makeError(picture.error().message);
    return platform::encodePng(*picture);
}

// Words its refusal as partAsPng does, and keeps nothing of the decoded image.
Expected<void> checkStoredPngDrawable(std::span<const std::uint8_t> png) {
    if (auto drawable = iconfile::checkDrawable(png); !drawable)
        return platform::makeError("cannot be shown: " + drawable.error().message);
    return {};
}

std::optional<std::span<const std::uint8_t>> storedPngImage(std::span<const std::uint8_t> file,
                                                            std::size_t index) {
    if (!iconfile::hasIcoHeader(file))
        return std::nullopt;
    const auto directory = iconfile::readIcoDirectory(file);
    if (!directory)
        return std::nullopt;
    const auto image = iconfile::readIcoImage(file, *directory, index);
    // A bitmap-form image ends in the same nullopt as an unreadable file, so the caller cannot
    // tell the two apart from this result.
    if (!image || !isStoredPng(image->block))
        return std::nullopt;
    // The view points into the caller's bytes, which must outlive it.
    return image->block;
}

} // namespace cli
