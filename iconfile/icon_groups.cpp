#include "iconfile/icon_groups.h"

#include "iconfile/multi_image_writer.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/executables/pe_reader.h"

#include <unordered_map>

namespace iconfile {

namespace {

using platform::ByteReader;
using platform::Expected;

constexpr std::size_t kGroupHeaderSize = 6;
// Two bytes shorter than an ICO directory entry: it ends in a 16-bit icon resource number where
// the file format has a 32-bit offset.
constexpr std::size_t kGroupEntrySize = 14;

// The icon resources by number, the first of each number as a lookup of it
// finds it, read in one pass: a group may name thousands of them.
using IconsByNumber = std::unordered_map<std::uint32_t, platform::PeResourceData>;

IconsByNumber iconsByNumber(const platform::PeImage& image) {
    IconsByNumber icons;
    if (auto resources = image.resourcesOfType(platform::RT_ICON))
        for (const platform::PeResource& resource : *resources)
            if (resource.number)
                icons.try_emplace(*resource.number, resource.data);
    return icons;
}

// left: how many more group entries may be read from the file. Groups may
// share one list, so without a bound a small file could list billions.
std::vector<GroupImage> imagesOfGroup(const IconsByNumber& icons,
                                      std::span<const std::uint8_t> bytes,
                                      std::span<const std::uint8_t> data, std::size_t& listed,
                                      std::uint64_t& left) {
    std::vector<GroupImage> images;
    const ByteReader reader(data);
    const auto count = reader.u16At(4);
    listed = count ? *count : 0;
    for (std::size_t i = 0; i < listed && left > 0; ++i, --left) {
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
        if (const auto found = icons.find(listedImage.iconNumber); found != icons.end()) {
            const platform::PeResourceData& resource = found->second;
            if (const auto block = ByteReader(bytes).bytesAt(resource.fileOffset, resource.size)) {
                listedImage.block = *block;
                listedImage.entry.bytesInRes = resource.size;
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
    const IconsByNumber icons = iconsByNumber(image);
    // As many entries as the file's bytes could hold a few times over.
    std::uint64_t left = kMaxCopiesOfSource * bytes.size() / kGroupEntrySize;
    for (const platform::PeResource& resource : *resources) {
        const auto data =
            ByteReader(bytes).bytesAt(resource.data.fileOffset, resource.data.size);
        if (!data)
            continue;
        IconGroup group{resource.number, resource.name, resource.data.language, {}, 0};
        group.images = imagesOfGroup(icons, bytes, *data, group.listed, left);
        groups.push_back(std::move(group));
    }
    return groups;
}

Expected<std::vector<std::uint8_t>> groupAsIco(const IconGroup& group) {
    std::vector<IcoImageBlock> blocks;
    // Images without a block are dropped here, so the joined file may hold fewer than the group
    // lists.
    for (const GroupImage& image : group.images)
        if (image.found())
            blocks.push_back(IcoImageBlock{image.entry, image.block});
    auto joined = assembleMultiImageIco(blocks);
    if (!joined)
        return platform::makeError(joined.error().message);
    return std::move(*joined);
}

} // namespace iconfile
