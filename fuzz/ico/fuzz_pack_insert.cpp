// Untrusted bytes as the inputs of pack and insert, in memory: the first
// byte says where the first file ends. Each file goes through the checks
// the command line makes before it writes (a sound directory, every block
// inside the file, every image one the icon reader decodes) and the two are
// joined as pack joins them, and as insert puts the second in front of the
// first. A joined file must hold every image byte for byte, and stay within
// what its inputs may cost.
#include "iconfile/drawable_image.h"
#include "iconfile/extraction.h"
#include "iconfile/ico_format.h"
#include "iconfile/ico_reader.h"
#include "iconfile/multi_image_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace {

// The images of a file that pack would take, or nothing.
std::optional<std::vector<iconfile::IcoImage>> acceptedImages(std::span<const std::uint8_t> file) {
    if (!iconfile::hasIcoHeader(file))
        return std::nullopt;
    auto images = iconfile::readIcoImages(file);
    if (!images || images->empty() || images->size() > iconfile::kMaxIcoImages)
        return std::nullopt;
    if (!iconfile::checkAllDrawable(*images))
        return std::nullopt;
    return std::move(*images);
}

void join(std::span<const iconfile::IcoSource> sources,
          const std::vector<const std::vector<iconfile::IcoImage>*>& images) {
    auto joined = iconfile::buildMultiImageIco(sources);
    if (!joined)
        return;
    std::size_t bound = iconfile::kIcoHeaderSize;
    std::vector<std::span<const std::uint8_t>> blocks;
    for (std::size_t s = 0; s < sources.size(); ++s) {
        bound += iconfile::kIcoEntrySize * images[s]->size() +
                 iconfile::kMaxCopiesOfSource * sources[s].bytes.size();
        for (const iconfile::IcoImage& image : *images[s])
            blocks.push_back(image.block);
    }
    if (joined->size() > bound)
        std::abort();
    auto back = iconfile::readIcoImages(*joined);
    if (!back || back->size() != blocks.size())
        std::abort();
    for (std::size_t k = 0; k < blocks.size(); ++k)
        if (!std::ranges::equal((*back)[k].block, blocks[k]))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::size_t split = std::min<std::size_t>(rest.size(), std::size_t{data[0]} * 16);
    const auto first = rest.first(split);
    const auto second = rest.subspan(split);

    const auto firstImages = acceptedImages(first);
    const auto secondImages = acceptedImages(second);
    if (firstImages) {
        const iconfile::IcoSource pack[] = {{"first.ico", first}};
        join(pack, {&*firstImages});
    }
    if (firstImages && secondImages) {
        // insert: the new images in front, the target's behind them.
        const iconfile::IcoSource insert[] = {{"new.ico", second}, {"target.ico", first}};
        join(insert, {&*secondImages, &*firstImages});
    }
    return 0;
}
