#include "iconfile/icon_groups.h"

#include "iconfile/multi_image_writer.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/executables/pe_reader.h"

namespace iconfile {

namespace {

using platform::ByteReader;
using platform::Expected;

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;

std::vector<GroupImage> imagesOfGroup(const platform::PeImage& image,
                                      std::span<const std::uint8_t> bytes,
                                      std::span<const std::uint8_t> data, std::size_t& listed) {
    std::vector<GroupImage> images;
    const ByteReader reader(data);
    const auto count = reader.u16At(4);
    listed = count ? *count : 0;
    for (std::size_t i = 0; i < listed; ++i) {
        const auto raw = reader.bytesAt(kGroupHeaderSize + i * kGroupEntrySize, kGroupEntrySize);
        if (!raw)
            break;
        const ByteReader field(*raw);
        GroupImage listedImage;
        listedImage.entry.width = (*raw)[0];
        listedImage.entry.height = (*raw)[1];
        listedImage.entry.colourCount = (*raw)[2];
        listedImage.entry.reserved = (*raw)[3];
        listedImage.entry.planes = *field.u16At(4);
        listedImage.entry.bitCount = *field.u16At(6);
        listedImage.entry.bytesInRes = *field.u32At(8);
        listedImage.iconNumber = *field.u16At(12);
        if (const auto found = image.findResource(platform::RT_ICON, listedImage.iconNumber)) {
            if (const auto block = ByteReader(bytes).bytesAt(found->fileOffset, found->size)) {
                listedImage.block = *block;
                listedImage.entry.bytesInRes = found->size;
            }
        }
        images.push_back(listedImage);
    }
    return images;
}

} // namespace

Expected<std::vector<IconGroup>> readIconGroups(std::span<const std::uint8_t> bytes) {
    MORVANE_TRY(const platform::PeImage image, platform::PeImage::parse(bytes));
    // A file without a group type simply has no groups.
    auto resources = image.resourcesOfType(platform::RT_GROUP_ICON);
    std::vector<IconGroup> groups;
    if (!resources)
        return groups;
    groups.reserve(resources->size());
    for (const platform::PeResource& resource : *resources) {
        const auto data =
            ByteReader(bytes).bytesAt(resource.data.fileOffset, resource.data.size);
        if (!data)
            continue;
        IconGroup group{resource.number, resource.name, resource.data.language, {}, 0};
        group.images = imagesOfGroup(image, bytes, *data, group.listed);
        groups.push_back(std::move(group));
    }
    return groups;
}

Expected<std::vector<std::uint8_t>> groupAsIco(const IconGroup& group) {
    std::vector<IcoImageBlock> blocks;
    for (const GroupImage& image : group.images)
        if (image.found())
            blocks.push_back(IcoImageBlock{image.entry, image.block});
    auto joined = assembleMultiImageIco(blocks);
    if (!joined)
        return platform::makeError(joined.error().message);
    return std::move(*joined);
}

} // namespace iconfile
