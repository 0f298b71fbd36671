#include "cli/multi_image_output.h"

#include "cli/engine_reasons.h"
#include "cli/ico_input.h"
#include "cli/icon_source.h"
#include "iconfile/drawable_image.h"
#include "iconfile/icon_parts.h"
#include "iconfile/multi_image_writer.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace cli {

namespace {

// The images of one input in the part-file form the program joins, every
// one of them: an image the extraction would leave out stops the command.
std::variant<std::vector<iconfile::IcoImageBlock>, Failure> everyImageOf(const IcoFile& file) {
    // The program takes no more images than this from one icon file.
    if (file.images.size() > iconfile::kMaxIcoImages)
        return Failure{file.path, "holds " + std::to_string(file.images.size()) +
                                      " images; at most " +
                                      std::to_string(iconfile::kMaxIcoImages) +
                                      " are taken from one file"};
    iconfile::IconResourceTable unused;
    auto found = iconfile::findIconParts(sourceOf(file.path, file.bytes), unused);
    if (!found)
        return extractionFailure(found.error());
    if (!found->skipped.empty())
        return Failure{file.path, skippedReason(found->skipped.front()) + "; nothing was written"};
    if (found->parts.size() != file.images.size())
        return Failure{file.path, "only " + std::to_string(found->parts.size()) + " of its " +
                                      std::to_string(file.images.size()) +
                                      " images could be taken"};
    // Every image must be one the program can show; an image that only
    // its header makes look sound is refused, not copied.
    if (auto drawable = iconfile::checkAllDrawable(file.images); !drawable)
        return fileFailure(file.path, drawable.error());
    std::vector<iconfile::IcoImageBlock> images;
    images.reserve(found->parts.size());
    for (const iconfile::IconPart& part : found->parts)
        images.push_back(iconfile::IcoImageBlock{part.entry, part.block});
    return images;
}

// Each later image that repeats an earlier one's size and depth, with the
// first of its kind.
std::vector<std::pair<std::size_t, std::size_t>>
repeatedSizes(const std::vector<iconfile::IcoImageBlock>& images) {
    std::map<std::tuple<int, int, int>, std::size_t> first;
    std::vector<std::pair<std::size_t, std::size_t>> repeated;
    for (std::size_t k = 0; k < images.size(); ++k) {
        const iconfile::IcoDirEntry& e = images[k].entry;
        const auto [at, isNew] = first.try_emplace({e.width, e.height, e.bitCount}, k);
        if (!isNew)
            repeated.emplace_back(at->second, k);
    }
    return repeated;
}

} // namespace

std::variant<JoinedIcons, Failure> joinIconFiles(const std::vector<std::string>& inputs) {
    // All inputs are read and checked before any work is done.
    std::vector<IcoFile> files;
    files.reserve(inputs.size());
    for (const std::string& input : inputs) {
        auto file = readIcoFile(input);
        if (!file)
            return fileFailure(input, file.error());
        files.push_back(std::move(*file));
    }
    // Each image is taken as the program's part file holds it, and the
    // blocks are joined straight from the inputs in memory.
    const bool cursors = std::all_of(files.begin(), files.end(), [](const IcoFile& file) {
        return file.header.type == iconfile::kIcoTypeCursor;
    });
    std::vector<iconfile::IcoImageBlock> images;
    for (const IcoFile& file : files) {
        auto own = everyImageOf(file);
        if (const Failure* failure = std::get_if<Failure>(&own))
            return *failure;
        // A cursor's entry holds its image's hot spot where an icon's holds
        // planes and bit count; the images are the file's, in its order.
        auto& taken = std::get<0>(own);
        for (std::size_t k = 0; cursors && k < taken.size(); ++k) {
            taken[k].entry.planes = file.images[k].entry.planes;
            taken[k].entry.bitCount = file.images[k].entry.bitCount;
        }
        for (const iconfile::IcoImageBlock& image : taken)
            images.push_back(image);
    }
    auto joined = iconfile::assembleMultiImageIco(
        images, cursors ? iconfile::kIcoTypeCursor : iconfile::kIcoTypeIcon);
    if (!joined)
        return writeFailure(joined.error(), "");
    return JoinedIcons{std::move(*joined), repeatedSizes(images), cursors};
}

} // namespace cli
