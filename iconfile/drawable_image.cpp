#include "iconfile/drawable_image.h"

#include "platform/core/imaging/icon.h"

#include <string>

namespace iconfile {

platform::Expected<void> checkDrawable(std::span<const std::uint8_t> block) {
    auto icon = platform::iconFromImageBlock(block);
    if (!icon)
        return platform::makeError(icon.error().message);
    return {};
}

platform::Expected<void> checkAllDrawable(std::span<const IcoImage> images) {
    // Stops at the first failure, with images counted from 0; an empty list passes.
    for (std::size_t k = 0; k < images.size(); ++k)
        if (auto drawable = checkDrawable(images[k].block); !drawable)
            return platform::makeError("image " + std::to_string(k) +
                                       " cannot be shown: " + drawable.error().message);
    return {};
}

} // namespace iconfile
