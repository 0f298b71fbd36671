/*
 * Gathers the images of a source as parts in memory, with a reason for each one passed over. The
 * icon directory, the resource table or the list of executable images supplies an offset and size,
 * which go through addPart to preparePart for the range check and the single-image head. One
 * CopyBudget per source bounds the block bytes of its parts together. Blocks are views, so the
 * source bytes must outlive the parts.
 */
#include "iconfile/icon_parts.h"

#include "iconfile/executable_images.h"
#include "iconfile/ico_reader.h"
#include "platform/core/base/byte_reader.h"

#include <algorithm>
#include <cstdint>

namespace iconfile {

namespace {

using platform::Expected;

// A block smaller than this has no room for a bitmap header.
constexpr std::uint32_t kMinBlockSize = 40;

// What the parts of one source may still copy of it.
class CopyBudget {
public:
    // Many entries may point at the same bytes, so a small file could otherwise ask for a huge
    // output.
    explicit CopyBudget(std::span<const std::uint8_t> source)
        : left_(kMaxCopiesOfSource * source.size()) {}

    // A refused block costs nothing, so a smaller one may still fit later: with 100 left, 60 is
    // taken, 50 refused, and 40 then brings it to 0. Comparing first keeps the unsigned
    // subtraction from wrapping.
    bool take(std::size_t bytes) {
        if (bytes > left_)
            return false;
        left_ -= bytes;
        return true;
    }

private:
    std::uint64_t left_;
};

// The budget is charged only once the part has been made, and for its block alone, not its head.
void addPart(std::span<const std::uint8_t> source, std::int64_t offset, std::uint32_t size,
             std::size_t index, CopyBudget& budget, IconParts& found) {
    auto part = preparePart(source, offset, size, index);
    if (!part)
        found.skipped.push_back(SkippedImage{index, part.error()});
    else if (!budget.take(part->block.size()))
        found.skipped.push_back(SkippedImage{index, SkipReason::CopyLimit});
    else
        found.parts.push_back(*part);
}

// Every directory entry (at most limit of them) whose block lies inside
// the file and has room for a bitmap header; nothing else is checked.
IconParts partsOfIconFile(const IconSource& source, std::size_t limit = kMaxIcoImages) {
    IconParts found;
    found.iconFile = true;
    CopyBudget budget(source.bytes);
    const auto directory = readIcoDirectory(source.bytes);
    // A file too short for the header gives an empty result, not a failure, with iconFile already
    // set.
    if (!directory)
        return found;
    const std::size_t used = std::min(directory->entries.size(), limit);
    for (std::size_t k = 0; k < used; ++k) {
        const IcoDirEntry& entry = directory->entries[k];
        // The range is tested before the size, so an entry failing both is reported as outside the
        // file. Skipped entries still use up their k, which stays the directory position.
        if (!imageBlock(source.bytes, entry)) {
            found.skipped.push_back(SkippedImage{k, SkipReason::BlockOutsideFile});
            continue;
        }
        if (entry.bytesInRes < kMinBlockSize) {
            found.skipped.push_back(SkippedImage{k, SkipReason::BlockTooSmall});
            continue;
        }
        addPart(source.bytes, entry.imageOffset, entry.bytesInRes, k, budget, found);
    }
    return found;
}

// Marks every entry of the table by the image check; gives the reasons.
std::vector<std::optional<SkipReason>> checkAllEntries(const IconSource& source,
                                                       IconResourceTable& table) {
    std::vector<std::optional<SkipReason>> reasons(
        static_cast<std::size_t>(table.IconResourceCount));
    for (int k = 0; k < table.IconResourceCount; ++k) {
        reasons[static_cast<std::size_t>(k)] =
            checkIconImage(source.bytes, table.IconResourceOffset[k], table.IconResourceSize[k]);
        // Written both ways, so an entry whose replacement passes loses its earlier bad mark.
        table.IconResourceBad[k] = reasons[static_cast<std::size_t>(k)] ? 1 : 0;
    }
    return reasons;
}

Expected<IconParts, ExtractionFailure> partsOfExecutable(const IconSource& source,
                                                         IconResourceTable& table) {
    MORVANE_TRY_VOID(scanResourceSection(source, table));
    // findIconResources replaces only entries marked bad, so the marks must exist before it runs:
    // a bad entry 2 is looked up as resource 3. The second check then judges the replacements and
    // gives the reasons used below.
    checkAllEntries(source, table);
    // A file the PE reader cannot map keeps the marks of the first check.
    (void)findIconResources(source, table);
    const auto reasons = checkAllEntries(source, table);
    IconParts found;
    CopyBudget budget(source.bytes);
    for (int k = 0; k < table.IconResourceCount; ++k) {
        const auto index = static_cast<std::size_t>(k);
        if (table.IconResourceBad[k] != 0) {
            // The last check set mark and reason together, so a bad mark means the optional holds
            // a value.
            found.skipped.push_back(SkippedImage{index, *reasons[index]});
            continue;
        }
        addPart(source.bytes, table.IconResourceOffset[k], table.IconResourceSize[k], index, budget,
                found);
    }
    return found;
}

} // namespace

Expected<IconPart, SkipReason> preparePart(std::span<const std::uint8_t> source,
                                           std::int64_t offset, std::uint32_t size,
                                           std::size_t index) {
    // The sign is tested before the cast, which would turn -1 into a huge number. An offset equal
    // to the source size passes here and is left to bytesAt.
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
    IconPart part;
    part.index = index;
    // The head says icon even when the block comes from a cursor file.
    part.header = IcoHeader{.reserved = 0, .type = kIcoTypeIcon, .count = 1}.toBytes();
    part.entry = *entry;
    part.entryBytes = entry->toBytes();
    part.block = *block;
    // These come from the entry made from the block, not from what the source's directory says.
    part.numbers = PartNumbers{entry->width, entry->height, entry->bitCount};
    return part;
}

Expected<IconParts, ExtractionFailure> findEveryIconPart(const IconSource& source) {
    // SIZE_MAX lifts the limit, leaving the directory's own length as the bound.
    if (takesIconFileRoad(source))
        return partsOfIconFile(source, SIZE_MAX);
    const auto images = readExecutableImages(source.bytes);
    if (!images)
        return ExtractionFailure{ExtractionFailureKind::NoPeHeader, source.path,
                                 source.path + ": " + images.error().message};
    IconParts found;
    CopyBudget budget(source.bytes);
    for (std::size_t k = 0; k < images->size(); ++k) {
        const ExecutableImage& image = (*images)[k];
        // Relies on image.block being a view into source.bytes: a block starting 512 bytes in
        // gives 512. A copied block would make this difference meaningless.
        const auto offset = static_cast<std::int64_t>(image.block.data() - source.bytes.data());
        addPart(source.bytes, offset, static_cast<std::uint32_t>(image.block.size()), k, budget,
                found);
    }
    return found;
}

Expected<IconParts, ExtractionFailure> findIconParts(const IconSource& source,
                                                     IconResourceTable& table) {
    if (takesIconFileRoad(source))
        return partsOfIconFile(source);
    return partsOfExecutable(source, table);
}

} // namespace iconfile
