/*
 * Collects the images a thumbnail can be made from and picks the one that suits a given size. The
 * file's content decides the path: icon and cursor files are read through their directory,
 * programs through their icon groups, and a PNG file counts as a single image. Each path passes
 * its blocks through the same size check, so an image that is returned has known, positive
 * dimensions within the limit. Damaged entries are passed over one by one, and an error comes back
 * only when no usable image is left. The choice is a separate step, made on the list this returns.
 */
#include "cli/thumbnail_images.h"

#include "iconfile/ico_format.h"
#include "iconfile/picture_registry.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/executables/pe_reader.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace cli {

using platform::Expected;
using platform::makeError;

namespace {

// A group icon resource: the 6-byte header of an ICO file, then 14-byte
// entries whose last two bytes are the number of the icon resource.
constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::size_t kGroupEntryIdAt = 12;

// Gives nothing for a block whose header cannot be read or whose sides are zero, negative or over
// the limit, so callers can simply skip it.
std::optional<ThumbnailImage> usableImage(std::span<const std::uint8_t> block) {
    const auto info = iconfile::readImageInfo(block);
    if (!info || info->width <= 0 || info->height <= 0 ||
        info->width > kMaxThumbnailSourceSide || info->height > kMaxThumbnailSourceSide)
        return std::nullopt;
    return ThumbnailImage{*info, block};
}

// An unreadable directory and one without usable entries both give an empty list, which the caller
// turns into its error.
std::vector<ThumbnailImage> icoFileImages(std::span<const std::uint8_t> file) {
    std::vector<ThumbnailImage> images;
    const auto directory = iconfile::readIcoDirectory(file);
    if (!directory)
        return images;
    for (const iconfile::IcoDirEntry& entry : directory->entries) {
        const auto block = iconfile::imageBlock(file, entry);
        if (!block)
            continue;
        if (auto image = usableImage(*block))
            images.push_back(*image);
    }
    return images;
}

// Icon resources by number; the first of a number counts, as in a lookup.
using IconResources = std::unordered_map<std::uint32_t, platform::PeResourceData>;

// Resources without a number are left out, since group entries refer to icons by number. emplace
// does not overwrite, which is what keeps the first of two equal numbers.
IconResources iconResources(const platform::PeImage& program) {
    IconResources icons;
    if (const auto found = program.resourcesOfType(platform::RT_ICON))
        for (const platform::PeResource& icon : *found)
            if (icon.number)
                icons.emplace(*icon.number, icon.data);
    return icons;
}

// Follows each group entry's number to its icon resource. An entry whose number is unknown or
// whose data is unreadable is skipped and the rest still count.
std::vector<ThumbnailImage> groupImages(const IconResources& icons,
                                        std::span<const std::uint8_t> file,
                                        const platform::PeResourceData& group) {
    std::vector<ThumbnailImage> images;
    const platform::ByteReader reader(file);
    const auto bytes = reader.bytesAt(group.fileOffset, group.size);
    // The minimum size also keeps the subtraction of the header size below from wrapping.
    if (!bytes || bytes->size() < kGroupHeaderSize)
        return images;
    const platform::ByteReader entries(*bytes);
    const auto count = entries.u16At(4);
    if (!count)
        return images;
    // Only the entries that lie inside the group are read.
    const std::size_t listed =
        std::min<std::size_t>(*count, (bytes->size() - kGroupHeaderSize) / kGroupEntrySize);
    // A group of 34 bytes has room for (34 - 6) / 14 = 2 entries, so 2 are read even if its header
    // claims 5.
    for (std::size_t i = 0; i < listed; ++i) {
        // For the second entry this reads at 6 + 14 + 12 = 32, the last two bytes of a 34-byte
        // group.
        const auto number = entries.u16At(kGroupHeaderSize + i * kGroupEntrySize + kGroupEntryIdAt);
        if (!number)
            break;
        const auto icon = icons.find(*number);
        if (icon == icons.end())
            continue;
        // Icon offsets count from the start of the file, so this uses the reader over the whole
        // file, not the one over the group.
        const auto block = reader.bytesAt(icon->second.fileOffset, icon->second.size);
        if (!block)
            continue;
        if (auto image = usableImage(*block))
            images.push_back(*image);
    }
    return images;
}

Expected<std::vector<ThumbnailImage>> programImages(std::span<const std::uint8_t> file) {
    const auto program = platform::PeImage::parse(file);
    if (!program)
        return makeError("no icons found: not a Windows program with icon resources (" +
                         program.error().message + ")");
    const auto groups = program->resourcesOfType(platform::RT_GROUP_ICON);
    if (groups) {
        const IconResources icons = iconResources(*program);
        // The first group with a usable image supplies the whole list; images of different groups
        // are never mixed.
        for (const platform::PeResource& group : *groups) {
            auto images = groupImages(icons, file, group.data);
            if (!images.empty())
                return images;
        }
    }
    return makeError("no icons found in this program");
}

} // namespace

Expected<std::vector<ThumbnailImage>> thumbnailImages(std::span<const std::uint8_t> file) {
    const platform::PictureFormat format = iconfile::pictureRegistry().recognise(file);
    if (format == platform::PictureFormat::ico || format == platform::PictureFormat::cur) {
        auto images = icoFileImages(file);
        if (images.empty())
            return makeError("no usable icon image in this file");
        return images;
    }
    // The size test must come first, as the file may be shorter than two bytes.
    if (file.size() >= 2 && file[0] == 'M' && file[1] == 'Z')
        return programImages(file);
    // A PNG file under an icon's name (many favicons are): the one image.
    if (format == platform::PictureFormat::png) {
        if (auto image = usableImage(file))
            return std::vector<ThumbnailImage>{*image};
        return makeError("no usable image in this PNG file");
    }
    return makeError("no icons found: not an ICO or CUR file, nor a Windows program");
}

// Returns an index into images. An empty list also gives 0, so the caller must make sure there is
// an image before using it.
std::size_t chooseThumbnailImage(std::span<const ThumbnailImage> images, int size) {
    const auto side = [](const ThumbnailImage& image) {
        return std::max(image.info.width, image.info.height);
    };
    // Better for the thumbnail: big enough and smaller, or (when neither is
    // big enough) larger; then deeper.
    const auto better = [&](const ThumbnailImage& a, const ThumbnailImage& b) {
        const bool aFits = side(a) >= size;
        const bool bFits = side(b) >= size;
        if (aFits != bFits)
            return aFits;
        // With sides 16, 32, 64 and 256, a size of 48 picks 64, the smallest that is big enough,
        // and a size of 512 picks 256, the largest there is.
        if (side(a) != side(b))
            return aFits ? side(a) < side(b) : side(a) > side(b);
        return a.info.bitCount > b.info.bitCount;
    };
    std::size_t best = 0;
    // Only a strictly better image replaces the best so far, so of equals in side and depth the
    // earliest stays.
    for (std::size_t i = 1; i < images.size(); ++i)
        if (better(images[i], images[best]))
            best = i;
    return best;
}

} // namespace cli
