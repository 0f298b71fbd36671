#include "cli/part_files.h"

#include "cli/engine_reasons.h"
#include "iconfile/ico_reader.h"

namespace cli {

std::variant<SplitSource, Failure> splitIntoParts(const WorkFolder& folder,
                                                  const std::string& sourcePath,
                                                  std::span<const std::uint8_t> bytes) {
    // The program tells an icon file from an executable by its ".ico"
    // extension; here the content decides, so a cursor, an icon file
    // without that extension and an executable named ".ico" all take their
    // proper road. The bytes are the ones already read and checked.
    const bool iconFile = iconfile::hasIcoHeader(bytes);
    const iconfile::IconSource source{sourcePath, bytes,
                                      iconFile ? iconfile::IconSource::Kind::IconFile
                                               : iconfile::IconSource::Kind::Executable};
    iconfile::IconResourceTable table;
    auto extraction = iconfile::extractIcons(source, folder.path(), table);
    if (!extraction)
        return extractionFailure(extraction.error());
    SplitSource split{iconFile, {}, extraction->skipped};
    split.parts.reserve(extraction->parts.size());
    for (const iconfile::ExtractedPart& part : extraction->parts)
        split.parts.push_back(PartFile{
            part.path, part.number,
            iconfile::iconDescription(split.parts.size(), part.width, part.height, part.bits)});
    return split;
}

std::variant<std::vector<PartFile>, Failure>
splitKeepingEveryImage(const WorkFolder& folder, const std::string& sourcePath,
                       std::span<const std::uint8_t> bytes, std::size_t imageCount) {
    auto split = splitIntoParts(folder, sourcePath, bytes);
    if (const Failure* failure = std::get_if<Failure>(&split))
        return *failure;
    SplitSource& source = std::get<SplitSource>(split);
    if (source.parts.size() == imageCount)
        return std::move(source.parts);
    if (!source.skipped.empty())
        return Failure{sourcePath, skippedReason(source.skipped.front()) + "; nothing was written"};
    // The program takes no more images than this from one icon file.
    constexpr std::size_t kMaxImages = iconfile::kMaxIcoImages;
    return Failure{sourcePath, "holds " + std::to_string(imageCount) + " images; at most " +
                                   std::to_string(kMaxImages) + " are taken from one file"};
}

} // namespace cli
