/*
 * Picks one image out of an icon file or an executable and hands it on as icon file bytes plus an
 * index. An icon file is passed on whole with the index of the chosen image, while an image from
 * an executable is first rebuilt as a file of its own, where its index is 0. The output's
 * permission and extension are checked before the input is read, so a refused output costs no
 * reading.
 */
#include "cli/chosen_image.h"

#include "cli/ico_input.h"
#include "iconfile/executable_images.h"
#include "iconfile/icon_parts.h"

#include <optional>

namespace cli {

namespace {

// An executable's image k (numbered as info lists them) that the filters
// choose, as the single-image ICO file extract would write of it.
std::variant<ChosenImage, Failure>
chosenOfExecutable(const std::string& input, std::span<const std::uint8_t> bytes,
                   const std::vector<iconfile::ExecutableImage>& images,
                   const ImageFilter& filter) {
    if (images.empty())
        return Failure{input, "no icon images found in this executable"};
    // bestInfo means something only once best is set.
    std::optional<std::size_t> best;
    iconfile::IcoImageInfo bestInfo;
    for (std::size_t k = 0; k < images.size(); ++k) {
        // An image whose header cannot be read is skipped but keeps its number, so k still agrees
        // with the full list: if image 1 is unreadable, the next is still image 2.
        const auto info = iconfile::readImageInfo(images[k].block);
        if (!info || !filter.matches(k, *info))
            continue;
        // The first match is taken in either mode. Without the largest filter the loop then stops;
        // with it, a later match replaces the best only when largerImage says so.
        if (!best || (filter.largest && largerImage(*info, bestInfo))) {
            best = k;
            bestInfo = *info;
        }
        if (!filter.largest)
            break;
    }
    if (!best)
        return Failure{input, filter.any() ? noImageMatches(filter)
                                           : std::string("no icon image of it can be read")};
    // The offset comes from subtracting pointers, so block must be a view into the very buffer
    // that bytes covers. A block that starts 4096 bytes into the executable gives 4096.
    const auto block = images[*best].block;
    auto part = iconfile::preparePart(bytes, static_cast<std::int64_t>(block.data() - bytes.data()),
                                      static_cast<std::uint32_t>(block.size()), *best);
    if (!part)
        return Failure{input,
                       "image " + std::to_string(*best) + " is too small to be an icon image"};
    std::vector<std::uint8_t> file;
    file.reserve(part->size());
    for (const auto piece : part->pieces())
        file.insert(file.end(), piece.begin(), piece.end());
    return ChosenImage{std::move(file), 0};
}

} // namespace

std::variant<ChosenImage, Failure> readChosenImage(const std::string& input,
                                                   const std::string& output,
                                                   const std::string& extension,
                                                   const ImageFilter& filter, Overwrite overwrite) {
    if (auto allowed = checkOutputAllowed(output, overwrite); !allowed)
        return fileFailure(output, allowed.error());
    if (auto named = checkOutputExtension(output, extension); !named)
        return fileFailure(output, named.error());
    auto bytes = readInputFile(input);
    if (!bytes)
        return fileFailure(input, bytes.error());
    // Content that is not an executable either falls through to chosenImage, whose error then
    // becomes the message.
    if (iconfile::sniffContent(*bytes) == iconfile::ContentKind::Other)
        if (auto images = iconfile::readExecutableImages(*bytes))
            return chosenOfExecutable(input, *bytes, *images, filter);
    const auto index = chosenImage(*bytes, filter);
    if (!index)
        return Failure{input, index.error().message};
    // The buffer is moved out here, so the choice above has to be finished with it by now.
    return ChosenImage{std::move(*bytes), *index};
}

} // namespace cli
