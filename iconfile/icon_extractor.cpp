#include "iconfile/icon_extractor.h"

#include "iconfile/ico_format.h"
#include "platform/core/byte_reader.h"
#include "platform/core/files.h"
#include "platform/core/gather_write.h"
#include "platform/core/pe_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace iconfile {

namespace {

namespace files = platform::files;
using platform::ByteReader;

constexpr std::size_t kMaxSectionsExamined = 250;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kIconType = 3;
// No one keeps a million part files of one number; past that the entry is
// given up rather than searched for ever.
constexpr std::size_t kMaxNameAttempts = std::size_t{1} << 20;

// Where the PE header starts: where the DOS header says, or else the first
// "PE\0\0" at positions 1 to 3596 of the file (position 0 does not count).
std::optional<std::size_t> findPeHeader(std::span<const std::uint8_t> bytes) {
    const ByteReader file(bytes);
    if (const auto position = file.u32At(60)) {
        if (const auto signature = file.u32At(*position);
            signature && *signature == platform::kPeSignature)
            return *position;
    }
    const std::size_t searched = std::min(bytes.size(), IconExtractor::kPeSearchLength);
    for (std::size_t at = 1; at + 4 <= searched; ++at) {
        if (bytes[at] == 'P' && bytes[at + 1] == 'E' && bytes[at + 2] == 0 && bytes[at + 3] == 0)
            return at;
    }
    return std::nullopt;
}

struct ResourceSection {
    std::uint32_t virtualAddress = 0;
    std::uint32_t rawPointer = 0;
};

std::optional<ResourceSection> findResourceSection(const ByteReader& file, std::size_t peHeader) {
    const auto sectionCount = file.u16At(peHeader + 6);
    const auto optionalSize = file.u16At(peHeader + 20);
    if (!sectionCount || !optionalSize)
        return std::nullopt;
    const std::size_t table = peHeader + 24 + *optionalSize;
    const std::size_t examined = std::min<std::size_t>(*sectionCount, kMaxSectionsExamined);
    for (std::size_t i = 0; i < examined; ++i) {
        const auto header = file.bytesAt(table + i * kSectionHeaderSize, kSectionHeaderSize);
        if (!header)
            break;
        const auto name = header->first(8);
        static constexpr std::uint8_t kRsrc[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
        if (!std::equal(name.begin(), name.end(), std::begin(kRsrc)))
            continue;
        const ByteReader section(*header);
        return ResourceSection{*section.u32At(12), *section.u32At(20)};
    }
    return std::nullopt;
}

// A part file ready to be written: its head and the block, which stays
// where it is in the source.
struct PreparedPart {
    std::array<std::uint8_t, kIcoHeaderSize> header{};
    std::array<std::uint8_t, kIcoEntrySize> entry{};
    std::span<const std::uint8_t> block;
    int width = 0;
    int height = 0;
    int bits = 0;

    std::array<std::span<const std::uint8_t>, 3> pieces() const { return {header, entry, block}; }
};

// Nothing when the block does not lie wholly in the source or has neither a
// bitmap header nor a PNG header.
std::optional<PreparedPart> preparePart(std::int64_t offset, std::uint32_t size,
                                        std::span<const std::uint8_t> source) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) > source.size())
        return std::nullopt;
    // The block is copied as it stands; a block that runs past the end of
    // the file is refused rather than cut short.
    const auto block = ByteReader(source).bytesAt(static_cast<std::size_t>(offset), size);
    if (!block)
        return std::nullopt;
    const auto entry = makePartFileEntry(*block);
    if (!entry)
        return std::nullopt;
    PreparedPart part;
    part.header = IcoHeader{.reserved = 0, .type = kIcoTypeIcon, .count = 1}.toBytes();
    part.entry = entry->toBytes();
    part.block = *block;
    part.width = entry->width;
    part.height = entry->height;
    part.bits = entry->bitCount;
    return part;
}

// Writes the part as "ic<first>_<m>.ico" with the smallest m whose name is
// not taken, and gives that name; empty when it could not be written. The
// name test and the creation are one step (an exclusive create), so a name
// that is taken is never overwritten, not even through a link.
std::string writeUnderFreeName(const std::string& workFolder, std::size_t first,
                               const PreparedPart& part) {
    const std::string stem = workFolder + "ic" + std::to_string(first) + "_";
    const auto pieces = part.pieces();
    for (std::size_t second = 0; second < kMaxNameAttempts; ++second) {
        std::string name = stem + std::to_string(second) + ".ico";
        const auto created = files::writeNewFilePieces(name, pieces);
        if (!created)
            return {};
        if (*created)
            return name;
    }
    return {};
}

// ".ico" in any case takes the ICO road; every other extension, or none,
// the executable road.
bool isIcoPath(const std::string& path) {
    return files::lowerCase(files::extractFileExt(path)) == ".ico";
}

bool takesIcoRoad(const IconSource& source) {
    switch (source.kind) {
    case IconSource::Kind::IconFile:
        return true;
    case IconSource::Kind::Executable:
        return false;
    default:
        return isIcoPath(source.path);
    }
}

} // namespace

std::string iconDescription(std::size_t index, int width, int height, int bits) {
    return " " + std::to_string(index) + "# " + std::to_string(width) + "x" +
           std::to_string(height) + "x" + std::to_string(bits) + "bits";
}

IconExtractor::IconExtractor(std::string workFolder, platform::MessageSink& messages)
    : workFolder_(std::move(workFolder)), messages_(messages) {}

// ---- ExtractIcons --------------------------------------------------------

int IconExtractor::ExtractIcons(const std::string& sourcePath, std::vector<std::string>& PartFiles,
                                std::vector<std::string>& PartDescriptions) {
    const auto bytes = files::readFile(sourcePath);
    if (!bytes) {
        if (isIcoPath(sourcePath)) {
            messages_.showMessage("无法打开" + sourcePath + "!");
            return -1;
        }
        messages_.showMessage("无法打开文件" + sourcePath);
        IconResourceCount = 0;
        return static_cast<int>(PartFiles.size());
    }
    return ExtractIcons(IconSource{sourcePath, *bytes}, PartFiles, PartDescriptions);
}

int IconExtractor::ExtractIcons(const IconSource& source, std::vector<std::string>& PartFiles,
                                std::vector<std::string>& PartDescriptions) {
    std::vector<std::size_t> numbers;
    return ExtractIcons(source, PartFiles, PartDescriptions, numbers);
}

int IconExtractor::ExtractIcons(const IconSource& source, std::vector<std::string>& PartFiles,
                                std::vector<std::string>& PartDescriptions,
                                std::vector<std::size_t>& PartNumbers) {
    const PartLists lists{PartFiles, PartDescriptions, PartNumbers};
    if (takesIcoRoad(source))
        extractFromIco(source, lists);
    else
        extractFromExecutable(source, lists);
    return static_cast<int>(PartFiles.size());
}

void IconExtractor::PartLists::add(std::string name, std::size_t number, int width, int height,
                                   int bits) const {
    files.push_back(std::move(name));
    descriptions.push_back(iconDescription(descriptions.size(), width, height, bits));
    numbers.push_back(number);
}

void IconExtractor::extractFromIco(const IconSource& source, const PartLists& lists) {
    const ByteReader file(source.bytes);
    const auto imageCount = file.u16At(4);
    if (!imageCount)
        return;
    const std::size_t used = std::min<std::size_t>(*imageCount, kMaxIconResources);
    for (std::size_t k = 0; k < used; ++k) {
        const auto entry = file.bytesAt(icoEntryOffset(k), kIcoEntrySize);
        if (!entry)
            break; // the directory ends with the file
        const ByteReader fields(*entry);
        const std::uint32_t size = *fields.u32At(8);
        const std::uint32_t offset = *fields.u32At(12);
        if (std::uint64_t{offset} + size > source.bytes.size() || size < 40)
            continue;
        const auto part = preparePart(offset, size, source.bytes);
        if (!part)
            continue;
        std::string name = writeUnderFreeName(workFolder_, k, *part);
        if (!name.empty())
            lists.add(std::move(name), k, part->width, part->height, part->bits);
    }
}

void IconExtractor::extractFromExecutable(const IconSource& source, const PartLists& lists) {
    ScanResourceSection(source);
    checkAllEntries(source);
    FindIconResources(source);
    checkAllEntries(source);
    for (int k = 0; k < IconResourceCount; ++k) {
        if (IconResourceBad[k] != 0)
            continue;
        const auto part = preparePart(IconResourceOffset[k], IconResourceSize[k], source.bytes);
        if (!part)
            continue;
        const std::size_t first = lists.files.size();
        std::string name = writeUnderFreeName(workFolder_, first, *part);
        if (!name.empty())
            lists.add(std::move(name), first, part->width, part->height, part->bits);
    }
}

void IconExtractor::checkAllEntries(const IconSource& source) {
    for (int k = 0; k < IconResourceCount; ++k)
        IconResourceBad[k] = static_cast<std::uint8_t>(
            CheckIconImage(IconResourceOffset[k], IconResourceSize[k], source));
}

// ---- WriteIconPart -------------------------------------------------------

int IconExtractor::WriteIconPart(std::int64_t offset, std::uint32_t size,
                                 const std::string& partName, const std::string& sourcePath,
                                 int& width, int& height, int& bits) {
    const auto bytes = files::readFile(sourcePath);
    if (!bytes)
        return 1;
    return WriteIconPart(offset, size, partName, IconSource{sourcePath, *bytes}, width, height,
                         bits);
}

int IconExtractor::WriteIconPart(std::int64_t offset, std::uint32_t size,
                                 const std::string& partName, const IconSource& source, int& width,
                                 int& height, int& bits) {
    const auto part = preparePart(offset, size, source.bytes);
    if (!part)
        return 1;
    // Any file of that name goes first; one we may not delete (read-only)
    // keeps its place and the part is not written.
    if (!files::deleteFile(partName) && files::fileExists(partName))
        return 1;
    const auto pieces = part->pieces();
    if (!files::writeFilePieces(partName, pieces)) {
        files::deleteFile(partName);
        return 1;
    }
    width = part->width;
    height = part->height;
    bits = part->bits;
    return 0;
}

// ---- ScanResourceSection -------------------------------------------------

int IconExtractor::ScanResourceSection(const std::string& sourcePath) {
    const auto bytes = files::readFile(sourcePath);
    if (!bytes) {
        IconResourceCount = 0;
        messages_.showMessage("无法打开文件" + sourcePath);
        return 1;
    }
    return ScanResourceSection(IconSource{sourcePath, *bytes});
}

int IconExtractor::ScanResourceSection(const IconSource& source) {
    IconResourceCount = 0;
    const ByteReader file(source.bytes);
    const auto peHeader = findPeHeader(source.bytes);
    if (!peHeader) {
        messages_.showMessage("此文件不存在图标文件");
        return 1;
    }
    const auto section = findResourceSection(file, *peHeader);
    if (!section)
        return 0;
    const std::uint64_t raw = section->rawPointer;

    // The root directory: its entries until the one numbered 3 (icons).
    const auto named = file.u16At(raw + 12);
    const auto numbered = file.u16At(raw + 14);
    if (!named || !numbered)
        return 0;
    std::optional<std::uint32_t> iconDirectory;
    const std::size_t rootEntries = std::size_t{*named} + *numbered;
    for (std::size_t j = 0; j < rootEntries; ++j) {
        const auto name = file.u32At(raw + 16 + 8 * j);
        const auto target = file.u32At(raw + 20 + 8 * j);
        if (!name || !target)
            break;
        if (*name == kIconType) {
            iconDirectory = *target & ~kHighBit;
            break;
        }
    }
    if (!iconDirectory)
        return 0;

    // One entry per icon resource; each is followed to its first language.
    const std::uint64_t directory = raw + *iconDirectory;
    const auto iconNamed = file.u16At(directory + 12);
    const auto iconNumbered = file.u16At(directory + 14);
    if (!iconNamed || !iconNumbered)
        return 0;
    const std::size_t iconEntries = std::size_t{*iconNamed} + *iconNumbered;
    int kept = 0;
    for (std::size_t j = 0; j < iconEntries && kept < kMaxIconResources; ++j) {
        const auto target = file.u32At(directory + 20 + 8 * j);
        if (!target)
            break;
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
        const std::int64_t fileOffset =
            std::int64_t{*dataAddress} - section->virtualAddress + static_cast<std::int64_t>(raw);
        if (fileOffset == 0 || *dataSize < kMinIconResourceSize)
            continue;
        IconResourceOffset[kept] = fileOffset;
        IconResourceSize[kept] = *dataSize;
        IconResourceBad[kept] = 0;
        ++kept;
    }
    IconResourceCount = kept;
    return 0;
}

// ---- FindIconResources ---------------------------------------------------

int IconExtractor::FindIconResources(const std::string& sourcePath) {
    const auto bytes = files::readFile(sourcePath);
    if (!bytes)
        return 2;
    return FindIconResources(IconSource{sourcePath, *bytes});
}

int IconExtractor::FindIconResources(const IconSource& source) {
    const auto image = platform::PeImage::parse(source.bytes);
    if (!image)
        return 2;
    for (int k = 0; k < IconResourceCount; ++k) {
        if (IconResourceBad[k] == 0)
            continue;
        const auto found =
            image->findResource(platform::RT_ICON, static_cast<std::uint32_t>(k) + 1);
        if (!found)
            continue;
        IconResourceOffset[k] = static_cast<std::int64_t>(found->fileOffset);
        IconResourceSize[k] = found->size;
        IconResourceBad[k] = 0;
    }
    return 0;
}

// ---- CheckIconImage ------------------------------------------------------

int IconExtractor::CheckIconImage(std::int64_t offset, std::uint32_t size,
                                  const std::string& sourcePath) {
    const auto bytes = files::readFile(sourcePath);
    if (!bytes) {
        messages_.showMessage("无法打开文件" + sourcePath);
        return 1;
    }
    return CheckIconImage(offset, size, IconSource{sourcePath, *bytes});
}

int IconExtractor::CheckIconImage(std::int64_t offset, std::uint32_t size,
                                  const IconSource& source) {
    const std::uint64_t fileSize = source.bytes.size();
    if (offset < 0 || static_cast<std::uint64_t>(offset) > fileSize ||
        static_cast<std::uint64_t>(offset) + size > fileSize || size < 40)
        return 1;
    const ByteReader file(source.bytes);
    const auto at = static_cast<std::size_t>(offset);
    const std::int32_t width = static_cast<std::int32_t>(*file.u32At(at + 4));
    const std::int32_t height = static_cast<std::int32_t>(*file.u32At(at + 8));
    const std::uint16_t bits = *file.u16At(at + 14);
    if (!isIconBitCount(bits) || width > 256 || height > 512)
        return 1;
    return 0;
}

} // namespace iconfile
