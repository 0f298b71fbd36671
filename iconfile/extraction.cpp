#include "iconfile/extraction.h"

#include "iconfile/ico_format.h"
#include "iconfile/ico_reader.h"
#include "platform/core/byte_reader.h"
#include "platform/core/files.h"
#include "platform/core/gather_write.h"

#include <array>
#include <utility>

namespace iconfile {

namespace {

namespace files = platform::files;
using platform::Expected;

// No one keeps a million part files of one number; past that the entry is
// given up rather than searched for ever.
constexpr std::size_t kMaxNameAttempts = std::size_t{1} << 20;
// A block smaller than this has no room for a bitmap header.
constexpr std::uint32_t kMinBlockSize = 40;

// A part file ready to be written: its head and the block, which stays
// where it is in the source.
struct PreparedPart {
    std::array<std::uint8_t, kIcoHeaderSize> header{};
    std::array<std::uint8_t, kIcoEntrySize> entry{};
    std::span<const std::uint8_t> block;
    PartNumbers numbers;

    std::array<std::span<const std::uint8_t>, 3> pieces() const { return {header, entry, block}; }
};

// Fails when the block does not lie wholly in the source or is too short
// for the fields the part entry is made from.
Expected<PreparedPart, SkipReason> preparePart(std::span<const std::uint8_t> source,
                                               std::int64_t offset, std::uint32_t size) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) > source.size())
        return SkipReason::BlockOutsideFile;
    // The block is copied as it stands; a block that runs past the end of
    // the file is refused rather than cut short.
    const auto block = platform::ByteReader(source).bytesAt(static_cast<std::size_t>(offset), size);
    if (!block)
        return SkipReason::BlockOutsideFile;
    const auto entry = makePartFileEntry(*block);
    if (!entry)
        return SkipReason::BlockTooSmall;
    PreparedPart part;
    part.header = IcoHeader{.reserved = 0, .type = kIcoTypeIcon, .count = 1}.toBytes();
    part.entry = entry->toBytes();
    part.block = *block;
    part.numbers = PartNumbers{entry->width, entry->height, entry->bitCount};
    return part;
}

// Writes the part as "ic<first>_<m>.ico" with the smallest m whose name is
// not taken, and gives that name. The name test and the creation are one
// step (an exclusive create), so a name that is taken is never overwritten,
// not even through a link.
Expected<std::string, SkipReason> writeUnderFreeName(const std::string& workFolder,
                                                     std::size_t first, const PreparedPart& part) {
    const std::string stem = workFolder + "ic" + std::to_string(first) + "_";
    const auto pieces = part.pieces();
    for (std::size_t second = 0; second < kMaxNameAttempts; ++second) {
        std::string name = stem + std::to_string(second) + ".ico";
        const auto created = files::writeNewFilePieces(name, pieces);
        if (!created)
            return SkipReason::NotWritten;
        if (*created)
            return name;
    }
    return SkipReason::NotWritten;
}

// One image of the source into a part file numbered first, or the reason
// it was passed over.
void extractOne(std::span<const std::uint8_t> source, std::int64_t offset, std::uint32_t size,
                std::size_t index, std::size_t first, const std::string& workFolder,
                Extraction& extraction) {
    const auto part = preparePart(source, offset, size);
    if (!part) {
        extraction.skipped.push_back(SkippedImage{index, part.error()});
        return;
    }
    auto name = writeUnderFreeName(workFolder, first, *part);
    if (!name) {
        extraction.skipped.push_back(SkippedImage{index, name.error()});
        return;
    }
    const PartNumbers& n = part->numbers;
    extraction.parts.push_back(ExtractedPart{std::move(*name), first, n.width, n.height, n.bits});
}

// Every directory entry (at most the first 1000) whose block lies inside
// the file and has room for a bitmap header; nothing else is checked.
Extraction extractFromIconFile(const IconSource& source, const std::string& workFolder) {
    Extraction extraction;
    const auto directory = readIcoDirectory(source.bytes);
    if (!directory)
        return extraction;
    const std::size_t used = std::min(directory->entries.size(), kMaxIcoImages);
    for (std::size_t k = 0; k < used; ++k) {
        const IcoDirEntry& entry = directory->entries[k];
        if (!imageBlock(source.bytes, entry)) {
            extraction.skipped.push_back(SkippedImage{k, SkipReason::BlockOutsideFile});
            continue;
        }
        if (entry.bytesInRes < kMinBlockSize) {
            extraction.skipped.push_back(SkippedImage{k, SkipReason::BlockTooSmall});
            continue;
        }
        extractOne(source.bytes, entry.imageOffset, entry.bytesInRes, k, k, workFolder, extraction);
    }
    return extraction;
}

// Marks every entry of the table by the image check; gives the reasons.
std::vector<std::optional<SkipReason>> checkAllEntries(const IconSource& source,
                                                       IconResourceTable& table) {
    std::vector<std::optional<SkipReason>> reasons(
        static_cast<std::size_t>(table.IconResourceCount));
    for (int k = 0; k < table.IconResourceCount; ++k) {
        reasons[static_cast<std::size_t>(k)] =
            checkIconImage(source.bytes, table.IconResourceOffset[k], table.IconResourceSize[k]);
        table.IconResourceBad[k] = reasons[static_cast<std::size_t>(k)] ? 1 : 0;
    }
    return reasons;
}

Expected<Extraction, ExtractionFailure> extractFromExecutable(const IconSource& source,
                                                              const std::string& workFolder,
                                                              IconResourceTable& table,
                                                              std::size_t partsBefore) {
    MORVANE_TRY_VOID(scanResourceSection(source, table));
    checkAllEntries(source, table);
    // A file the PE reader cannot map keeps the marks of the first check.
    (void)findIconResources(source, table);
    const auto reasons = checkAllEntries(source, table);
    Extraction extraction;
    for (int k = 0; k < table.IconResourceCount; ++k) {
        const auto index = static_cast<std::size_t>(k);
        if (table.IconResourceBad[k] != 0) {
            extraction.skipped.push_back(SkippedImage{index, *reasons[index]});
            continue;
        }
        extractOne(source.bytes, table.IconResourceOffset[k], table.IconResourceSize[k], index,
                   partsBefore + extraction.parts.size(), workFolder, extraction);
    }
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
    if (takesIconFileRoad(source))
        return extractFromIconFile(source, workFolder);
    return extractFromExecutable(source, workFolder, table, partsBefore);
}

Expected<PartNumbers, SkipReason> writeIconPart(std::span<const std::uint8_t> source,
                                                std::int64_t offset, std::uint32_t size,
                                                const std::string& partName) {
    MORVANE_TRY(const PreparedPart part, preparePart(source, offset, size));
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
