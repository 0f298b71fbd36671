/*
 * Finds the icon images in a Windows executable by reading its resource tree from the file bytes.
 * scanResourceSection goes from the PE header to the .rsrc section, then to the icon directory,
 * and records each kept icon's file offset and size in the caller's table. It clears the bad flag
 * of what it keeps, so findIconResources changes something only after the caller has flagged
 * entries in between. checkIconImage is independent of the table and judges one offset and size
 * against the file.
 */
#include "iconfile/icon_resources.h"

#include "iconfile/ico_format.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/executables/pe_reader.h"

#include <algorithm>

namespace iconfile {

namespace {

using platform::ByteReader;

constexpr std::size_t kMaxSectionsExamined = 250;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kIconType = 3;

// Where the PE header starts: where the DOS header says, or else the first
// "PE\0\0" at positions 1 to 3596 of the file (position 0 does not count).
std::optional<std::size_t> findPeHeader(std::span<const std::uint8_t> bytes) {
    const ByteReader file(bytes);
    // Offset 60 of the DOS header holds the PE header's position. Reads outside the file yield
    // nothing, so a short file or a wild position falls through to the search.
    if (const auto position = file.u32At(60)) {
        if (const auto signature = file.u32At(*position);
            signature && *signature == platform::kPeSignature)
            return *position;
    }
    const std::size_t searched = std::min(bytes.size(), kPeSearchLength);
    // The bound is written as a sum because searched - 4 would wrap round for a file shorter than
    // 4 bytes.
    for (std::size_t at = 1; at + 4 <= searched; ++at) {
        if (bytes[at] == 'P' && bytes[at + 1] == 'E' && bytes[at + 2] == 0 && bytes[at + 3] == 0)
            return at;
    }
    return std::nullopt;
}

// The section's address once loaded and its position in the file. Both are needed, since the
// resource tree gives data positions as loaded addresses.
struct ResourceSection {
    std::uint32_t virtualAddress = 0;
    std::uint32_t rawPointer = 0;
};

std::optional<ResourceSection> findResourceSection(const ByteReader& file, std::size_t peHeader) {
    const auto sectionCount = file.u16At(peHeader + 6);
    const auto optionalSize = file.u16At(peHeader + 20);
    if (!sectionCount || !optionalSize)
        return std::nullopt;
    // The table follows the 4-byte signature, the 20-byte file header and the optional header:
    // with the PE header at 128 and an optional header of 224 bytes it starts at 376.
    const std::size_t table = peHeader + 24 + *optionalSize;
    const std::size_t examined = std::min<std::size_t>(*sectionCount, kMaxSectionsExamined);
    for (std::size_t i = 0; i < examined; ++i) {
        const auto header = file.bytesAt(table + i * kSectionHeaderSize, kSectionHeaderSize);
        if (!header)
            break;
        const auto name = header->first(8);
        // All eight bytes are compared, padding zeros included, so a longer name that merely
        // begins with .rsrc does not match.
        static constexpr std::uint8_t kRsrc[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
        if (!std::equal(name.begin(), name.end(), std::begin(kRsrc)))
            continue;
        const ByteReader section(*header);
        // The 40 bytes obtained above cover both fields, which is why these reads are dereferenced
        // without a test.
        return ResourceSection{*section.u32At(12), *section.u32At(20)};
    }
    return std::nullopt;
}

// The root directory's entry numbered 3 (icons): where its directory lies
// in the section.
std::optional<std::uint32_t> findIconDirectory(const ByteReader& file, std::uint64_t raw) {
    const auto named = file.u16At(raw + 12);
    const auto numbered = file.u16At(raw + 14);
    if (!named || !numbered)
        return std::nullopt;
    // A resource directory is a 16-byte header, with its two counts at 12 and 14, followed by
    // 8-byte entries, named ones first. Named entries have the high bit set in their name field,
    // so they cannot equal kIconType and are simply passed over.
    const std::size_t rootEntries = std::size_t{*named} + *numbered;
    for (std::size_t j = 0; j < rootEntries; ++j) {
        const auto name = file.u32At(raw + 16 + 8 * j);
        const auto target = file.u32At(raw + 20 + 8 * j);
        if (!name || !target)
            break;
        // The high bit marks a subdirectory and is not part of the offset: 0x80000018 means 0x18
        // bytes from the start of the section.
        if (*name == kIconType)
            return *target & ~kHighBit;
    }
    return std::nullopt;
}

// One entry per icon resource, each followed to its first language.
void keepIconResources(const ByteReader& file, const ResourceSection& section,
                       std::uint64_t directory, IconResourceTable& table) {
    const std::uint64_t raw = section.rawPointer;
    const auto iconNamed = file.u16At(directory + 12);
    const auto iconNumbered = file.u16At(directory + 14);
    if (!iconNamed || !iconNumbered)
        return;
    const std::size_t iconEntries = std::size_t{*iconNamed} + *iconNumbered;
    int kept = 0;
    for (std::size_t j = 0; j < iconEntries && kept < IconResourceTable::kMaxIconResources; ++j) {
        // The 20 is the 16-byte directory header plus the 4-byte identifier that precedes each
        // entry's target.
        const auto target = file.u32At(directory + 20 + 8 * j);
        if (!target)
            break;
        // Without the high bit the entry leads straight to a data description, not to a language
        // directory, so the steps below would misread it.
        if ((*target & kHighBit) == 0)
            continue;
        const std::uint64_t languages = raw + (*target & ~kHighBit);
        const auto firstLanguage = file.u32At(languages + 20);
        if (!firstLanguage)
            continue;
        const std::uint64_t description = raw + *firstLanguage;
        const auto dataAddress = file.u32At(description);
        const auto dataSize = file.u32At(description + 4);
        if (!dataAddress || !dataSize)
            continue;
        // Loaded address to file offset: data at 0x5120 in a section loaded at 0x5000 and stored
        // at 0x3400 lies at 0x3520. The sum is signed and 64 bits wide, so an address below the
        // section's comes out negative instead of wrapping, and checkIconImage can reject it.
        const std::int64_t fileOffset =
            std::int64_t{*dataAddress} - section.virtualAddress + static_cast<std::int64_t>(raw);
        // A skipped resource uses up no slot, so the kept entries stay contiguous from 0.
        if (fileOffset == 0 || *dataSize < kMinIconResourceSize)
            continue;
        table.IconResourceOffset[kept] = fileOffset;
        table.IconResourceSize[kept] = *dataSize;
        table.IconResourceBad[kept] = 0;
        ++kept;
    }
    table.IconResourceCount = kept;
}

} // namespace

platform::Expected<void, ExtractionFailure> scanResourceSection(const IconSource& source,
                                                                IconResourceTable& table) {
    // The count alone says how much of the table is valid. Resetting it first makes every early
    // return below leave an empty table, though old values remain in the arrays.
    table.IconResourceCount = 0;
    const ByteReader file(source.bytes);
    const auto peHeader = findPeHeader(source.bytes);
    if (!peHeader)
        return ExtractionFailure{ExtractionFailureKind::NoPeHeader, source.path,
                                 source.path + ": no PE header in the first " +
                                     std::to_string(kPeSearchLength) + " bytes"};
    const auto section = findResourceSection(file, *peHeader);
    if (!section)
        return {};
    const auto iconDirectory = findIconDirectory(file, section->rawPointer);
    if (!iconDirectory)
        return {};
    // Offsets in the tree count from the start of the section, hence the added raw pointer. The
    // sum is made in 64 bits so that two large values cannot wrap to a position inside the file.
    keepIconResources(file, *section, std::uint64_t{section->rawPointer} + *iconDirectory, table);
    return {};
}

platform::Expected<void, ExtractionFailure> findIconResources(const IconSource& source,
                                                              IconResourceTable& table) {
    const auto image = platform::PeImage::parse(source.bytes);
    if (!image)
        return ExtractionFailure{ExtractionFailureKind::NotLoadableAsData, source.path,
                                 source.path + ": " + image.error().message};
    for (int k = 0; k < table.IconResourceCount; ++k) {
        if (table.IconResourceBad[k] == 0)
            continue;
        const auto found =
            image->findResource(platform::RT_ICON, static_cast<std::uint32_t>(k) + 1);
        // An entry that is not found keeps its flag, offset and size, so the caller can still tell
        // it is bad.
        if (!found)
            continue;
        table.IconResourceOffset[k] = static_cast<std::int64_t>(found->fileOffset);
        table.IconResourceSize[k] = found->size;
        table.IconResourceBad[k] = 0;
    }
    return {};
}

std::optional<SkipReason> checkIconImage(std::span<const std::uint8_t> file, std::int64_t offset,
                                         std::uint32_t size) {
    const std::uint64_t fileSize = file.size();
    // The order matters: the sign is tested before the cast to unsigned, and once the offset is
    // known to be within the file, adding a 32-bit size cannot overflow.
    if (offset < 0 || static_cast<std::uint64_t>(offset) > fileSize ||
        static_cast<std::uint64_t>(offset) + size > fileSize)
        return SkipReason::BlockOutsideFile;
    // The fields read below end at byte 16 of the block, so this test and the range test above
    // must both come before the unchecked dereferences.
    if (size < 40)
        return SkipReason::BlockTooSmall;
    const ByteReader bytes(file);
    const auto at = static_cast<std::size_t>(offset);
    const std::int32_t width = static_cast<std::int32_t>(*bytes.u32At(at + 4));
    const std::int32_t height = static_cast<std::int32_t>(*bytes.u32At(at + 8));
    const std::uint16_t bits = *bytes.u16At(at + 14);
    // The height limit is twice the width limit because an icon's bitmap header counts colour and
    // mask rows together: a 256-row image says 512.
    if (!isIconBitCount(bits) || width > 256 || height > 512)
        return SkipReason::NotAnIconImage;
    return std::nullopt;
}

} // namespace iconfile
