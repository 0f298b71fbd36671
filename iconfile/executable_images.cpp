#include "iconfile/executable_images.h"

#include "platform/core/base/byte_reader.h"
#include "platform/core/executables/pe_reader.h"

namespace iconfile {

platform::Expected<std::vector<ExecutableImage>>
readExecutableImages(std::span<const std::uint8_t> bytes) {
    MORVANE_TRY(const platform::PeImage image, platform::PeImage::parse(bytes));
    std::vector<ExecutableImage> images;
    auto resources = image.resourcesOfType(platform::RT_ICON);
    if (!resources)
        return images;
    images.reserve(resources->size());
    for (const platform::PeResource& resource : *resources) {
        if (!resource.number)
            continue;
        const auto block =
            platform::ByteReader(bytes).bytesAt(resource.data.fileOffset, resource.data.size);
        if (!block)
            continue;
        images.push_back(ExecutableImage{*resource.number, resource.data.language, *block});
    }
    return images;
}

} // namespace iconfile
