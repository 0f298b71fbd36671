#include "cli/part_files.h"

#include "cli/ico_input.h"
#include "iconfile/icon_extractor.h"
#include "platform/core/files.h"
#include "platform/core/messages.h"

#include <charconv>

namespace cli {

namespace files = platform::files;
using platform::Expected;
using platform::makeError;

namespace {

// The first number of a part file name "ic<first>_<second>.ico".
std::size_t partNumber(const std::string& partPath) {
    const std::string name = files::extractFileName(partPath);
    std::size_t number = 0;
    if (name.starts_with("ic"))
        std::from_chars(name.data() + 2, name.data() + name.size(), number);
    return number;
}

// The extractor tells an icon file from an executable by its ".ico"
// extension. An icon file under another name (a cursor, a name without
// extension) is handed to it as a copy that has one.
Expected<std::string> extractablePath(const WorkFolder& folder, const std::string& sourcePath,
                                      std::span<const std::uint8_t> bytes) {
    const bool icoContent = looksLikeIcoFile(bytes);
    const bool icoName = files::lowerCase(files::extractFileExt(sourcePath)) == ".ico";
    if (icoContent == icoName)
        return sourcePath;
    // An executable named ".ico" is renamed the other way, for the same reason.
    const std::string copy = folder.path() + "source" + (icoContent ? ".ico" : ".exe");
    if (auto written = files::writeFile(copy, bytes); !written)
        return written.error();
    return copy;
}

} // namespace

Expected<std::vector<PartFile>> splitIntoParts(const WorkFolder& folder,
                                               const std::string& sourcePath,
                                               std::span<const std::uint8_t> bytes) {
    MORVANE_TRY(const std::string path, extractablePath(folder, sourcePath, bytes));
    // The extractor's own messages are the windows' texts; the tool words
    // its failures itself from what the extraction gave.
    platform::RecordedMessages messages;
    iconfile::IconExtractor extractor(folder.path(), messages);
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    if (extractor.ExtractIcons(path, names, descriptions) < 0)
        return makeError("cannot be read");
    std::vector<PartFile> parts;
    parts.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        parts.push_back(PartFile{names[i], partNumber(names[i]),
                                 i < descriptions.size() ? descriptions[i] : std::string{}});
    // The copy made for the extractor is no part; it goes at once so that
    // a second source split into the same folder can use the name again.
    if (path != sourcePath)
        files::deleteFile(path);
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
