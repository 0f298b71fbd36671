#include "cli/part_files.h"

#include "cli/ico_input.h"
#include "iconfile/icon_extractor.h"
#include "platform/core/messages.h"

namespace cli {

using platform::Expected;
using platform::makeError;

Expected<std::vector<PartFile>> splitIntoParts(const WorkFolder& folder,
                                               const std::string& sourcePath,
                                               std::span<const std::uint8_t> bytes) {
    // The extractor would tell an icon file from an executable by its
    // ".ico" extension; here the content decides, so a cursor, an icon file
    // without that extension and an executable named ".ico" all take their
    // proper road. The bytes are the ones already read and checked.
    const iconfile::IconSource source{sourcePath, bytes,
                                      looksLikeIcoFile(bytes)
                                          ? iconfile::IconSource::Kind::IconFile
                                          : iconfile::IconSource::Kind::Executable};
    // The extractor's own messages are the windows' texts; the tool words
    // its failures itself from what the extraction gave.
    platform::RecordedMessages messages;
    iconfile::IconExtractor extractor(folder.path(), messages);
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    std::vector<std::size_t> numbers;
    extractor.ExtractIcons(source, names, descriptions, numbers);
    std::vector<PartFile> parts;
    parts.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        parts.push_back(PartFile{names[i], numbers[i], descriptions[i]});
    return parts;
}

Expected<std::vector<PartFile>> splitKeepingEveryImage(const WorkFolder& folder,
                                                       const std::string& sourcePath,
                                                       std::span<const std::uint8_t> bytes,
                                                       std::size_t imageCount) {
    MORVANE_TRY(std::vector<PartFile> parts, splitIntoParts(folder, sourcePath, bytes));
    if (parts.size() == imageCount)
        return parts;
    // The program takes no more images than this from one icon file.
    constexpr std::size_t kMaxImages = iconfile::IconExtractor::kMaxIconResources;
    if (parts.size() == kMaxImages && imageCount > kMaxImages)
        return makeError("holds " + std::to_string(imageCount) + " images; at most " +
                         std::to_string(kMaxImages) + " are taken from one file");
    // Part numbers are the images' indexes: the first one missing is named.
    std::size_t missing = 0;
    while (missing < parts.size() && parts[missing].number == missing)
        ++missing;
    return makeError("image " + std::to_string(missing) +
                     " is too small to be an icon image; nothing was written");
}

} // namespace cli
