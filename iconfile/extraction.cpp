#include "iconfile/extraction.h"

#include "iconfile/icon_parts.h"
#include "platform/core/files/files.h"
#include "platform/core/files/gather_write.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace iconfile {

namespace {

namespace files = platform::files;
using platform::Expected;

// No one keeps a million part files of one number; past that the entry is
// given up rather than searched for ever.
constexpr std::size_t kMaxNameAttempts = std::size_t{1} << 20;

// Writes the part as "ic<first>_<m>.ico" with the smallest m whose name is
// not taken, and gives that name. The name test and the creation are one
// step (an exclusive create), so a name that is taken is never overwritten,
// not even through a link. A failure names the file it tried last and why.
Expected<std::string, SkippedImage> writeUnderFreeName(const std::string& workFolder,
                                                       std::size_t first, const IconPart& part) {
    const std::string stem = workFolder + "ic" + std::to_string(first) + "_";
    const auto pieces = part.pieces();
    std::string name;
    for (std::size_t second = 0; second < kMaxNameAttempts; ++second) {
        name = stem + std::to_string(second) + ".ico";
        const auto created = files::writeNewFilePieces(name, pieces);
        if (!created)
            return SkippedImage{part.index, SkipReason::NotWritten, name, created.error().cause};
        if (*created)
            return name;
    }
    return SkippedImage{part.index, SkipReason::NotWritten, name, EEXIST};
}

// The executable road numbers its parts in the order written, after the
// parts the caller lists already; the ICO road by the directory index.
Extraction writeParts(const IconParts& found, const std::string& workFolder,
                      std::size_t partsBefore) {
    Extraction extraction;
    extraction.skipped = found.skipped;
    for (const IconPart& part : found.parts) {
        const std::size_t first =
            found.iconFile ? part.index : partsBefore + extraction.parts.size();
        auto name = writeUnderFreeName(workFolder, first, part);
        if (!name) {
            extraction.skipped.push_back(name.error());
            continue;
        }
        const PartNumbers& n = part.numbers;
        extraction.parts.push_back(ExtractedPart{std::move(*name), first, n.width, n.height, n.bits});
    }
    // The images passed over are reported in source order.
    std::stable_sort(extraction.skipped.begin(), extraction.skipped.end(),
                     [](const SkippedImage& a, const SkippedImage& b) { return a.index < b.index; });
    return extraction;
}

} // namespace

bool takesIconFileRoad(const IconSource& source) {
    switch (source.kind) {
    case IconSource::Kind::IconFile:
        return true;
    case IconSource::Kind::Executable:
        return false;
    default:
        return files::lowerCase(files::extractFileExt(source.path)) == ".ico";
    }
}

Expected<std::vector<std::uint8_t>, ExtractionFailure> readIconSource(const std::string& path) {
    auto bytes = files::readFile(path);
    if (bytes)
        return std::move(*bytes);
    const bool iconFile = takesIconFileRoad(IconSource{path, {}});
    return ExtractionFailure{iconFile ? ExtractionFailureKind::IconFileUnreadable
                                      : ExtractionFailureKind::ExecutableUnreadable,
                             path, bytes.error().message};
}

Expected<Extraction, ExtractionFailure> extractIcons(const IconSource& source,
                                                     const std::string& workFolder,
                                                     IconResourceTable& table,
                                                     std::size_t partsBefore) {
    MORVANE_TRY(const IconParts found, findIconParts(source, table));
    return writeParts(found, workFolder, partsBefore);
}

Expected<PartNumbers, SkipReason> writeIconPart(std::span<const std::uint8_t> source,
                                                std::int64_t offset, std::uint32_t size,
                                                const std::string& partName) {
    MORVANE_TRY(const IconPart part, preparePart(source, offset, size));
    // Any file of that name goes first; one we may not delete (read-only)
    // keeps its place and the part is not written.
    if (!files::deleteFile(partName) && files::fileExists(partName))
        return SkipReason::NotWritten;
    const auto pieces = part.pieces();
    if (!files::writeFilePieces(partName, pieces)) {
        files::deleteFile(partName);
        return SkipReason::NotWritten;
    }
    return part.numbers;
}

std::string iconDescription(std::size_t index, int width, int height, int bits) {
    return " " + std::to_string(index) + "# " + std::to_string(width) + "x" +
           std::to_string(height) + "x" + std::to_string(bits) + "bits";
}

} // namespace iconfile
