/*
 * Reads the headers and section table of a PE file held in memory and finds resources in it,
 * keeping views instead of copying the file. parse comes first and sets up the span that starts at
 * the resource directory; the lookups walk it as a tree of type, name and language, with offsets
 * counted from its start. The data entry at the bottom holds an address in the mapped image
 * instead, which the section table turns into a file position. Failures travel up as errors,
 * except that a missing resource directory leaves an image without resources, and listing a type
 * skips single entries it cannot follow.
 */
#include "platform/core/executables/pe_reader.h"

#include "platform/core/base/byte_reader.h"

#include <algorithm>

namespace platform {

namespace {

// These numbers open the optional header and tell its 32-bit layout from its 64-bit one, which
// place the directory count differently.
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
// The data directories have a fixed order: exports at 0, imports at 1, resources at 2.
constexpr std::size_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;

// Cuts at the first NUL, so ".text" padded with three NULs gives ".text". A name that fills all
// eight bytes has no NUL; the search then returns the end and nothing is erased.
std::string sectionName(std::span<const std::uint8_t> raw) {
    std::string name(raw.begin(), raw.end());
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    return name;
}

} // namespace

Expected<PeImage> PeImage::parse(std::span<const std::uint8_t> bytes) {
    PeImage image;
    image.bytes_ = bytes;
    const ByteReader file(bytes);

    MORVANE_TRY(const auto mz, file.u16At(0));
    // The letters MZ, bytes 0x4D and 0x5A, read as a little-endian number.
    if (mz != 0x5A4D)
        return makeError("no DOS header");
    // The DOS header keeps the position of the PE signature at offset 60.
    MORVANE_TRY(image.peHeaderOffset_, file.u32At(60));
    MORVANE_TRY(const auto signature, file.u32At(image.peHeaderOffset_));
    if (signature != kPeSignature)
        return makeError("no PE signature at the position the DOS header gives");

    // Steps over the four signature bytes. Widening before the addition keeps an offset near the
    // 32-bit maximum from wrapping where size_t has 64 bits.
    const std::size_t fileHeader = std::size_t{image.peHeaderOffset_} + 4;
    MORVANE_TRY(image.machine_, file.u16At(fileHeader));
    MORVANE_TRY(const auto sectionCount, file.u16At(fileHeader + 2));
    MORVANE_TRY(const auto optionalSize, file.u16At(fileHeader + 16));
    if (sectionCount > kMaxSections)
        return makeError("too many sections");

    const std::size_t optional = fileHeader + kFileHeaderSize;
    MORVANE_TRY(const auto optionalBytes, file.bytesAt(optional, optionalSize));
    // Reads through this reader are relative to the optional header and bounded by its stated
    // size, so a short header cannot borrow bytes from the section table behind it.
    const ByteReader header(optionalBytes);
    MORVANE_TRY(const auto magic, header.u16At(0));
    std::size_t directoryCountAt = 0;
    if (magic == kMagicPe32) {
        directoryCountAt = 92;
    } else if (magic == kMagicPe32Plus) {
        // 16 bytes further than in the 32-bit layout, because the four stack and heap sizes take 8
        // bytes instead of 4. The wider image base moves nothing: it also fills the place of a
        // 4-byte field that this layout drops.
        directoryCountAt = 108;
        image.is64Bit_ = true;
    } else {
        return makeError("unknown optional header");
    }

    // The section table follows the optional header, however long the file
    // says that is.
    const std::size_t sectionTable = optional + optionalSize;
    // The whole table is fetched at once, so the slices taken in the loop lie within it: 5
    // sections need 5 * 40 = 200 bytes.
    MORVANE_TRY(const auto table,
                file.bytesAt(sectionTable, std::size_t{sectionCount} * kSectionHeaderSize));
    image.sections_.reserve(sectionCount);
    for (std::size_t i = 0; i < sectionCount; ++i) {
        ByteReader section(table.subspan(i * kSectionHeaderSize, kSectionHeaderSize));
        PeSection entry;
        // The reader moves forward with each call, so these reads must keep the order of the
        // header's fields. The last 16 of the 40 bytes are not needed.
        MORVANE_TRY(const auto name, section.bytes(8));
        entry.name = sectionName(name);
        MORVANE_TRY(entry.virtualSize, section.u32());
        MORVANE_TRY(entry.virtualAddress, section.u32());
        MORVANE_TRY(entry.rawSize, section.u32());
        MORVANE_TRY(entry.rawPointer, section.u32());
        image.sections_.push_back(std::move(entry));
    }

    // A file without a resource directory still loads; it just has no
    // resources to find.
    const auto directoryCount = header.u32At(directoryCountAt);
    // Skips the 4-byte count and two 8-byte entries: 92 + 4 + 16 = 112 in the 32-bit layout, 128
    // in the 64-bit one.
    const std::size_t resourceEntryAt = directoryCountAt + 4 + 8 * kResourceDirectoryIndex;
    if (directoryCount && *directoryCount > kResourceDirectoryIndex) {
        const auto rva = header.u32At(resourceEntryAt);
        if (rva && *rva != 0) {
            // Needs the section list, so it can run only after the table has been read.
            if (const auto place = image.placeOfRva(*rva)) {
                // The span runs to the end of the section's raw data, not to the directory's own
                // stated size, and is clipped to the file: raw data at 0x400 of size 0x200 in a
                // file of 0x500 bytes ends at 0x500.
                const std::uint64_t sectionEnd = std::min<std::uint64_t>(
                    std::uint64_t{place->section->rawPointer} + place->section->rawSize,
                    bytes.size());
                // A section may claim a place beyond the file; without this test the subtraction
                // below would wrap to a huge length.
                if (place->position < sectionEnd)
                    image.resources_ =
                        bytes.subspan(static_cast<std::size_t>(place->position),
                                      static_cast<std::size_t>(sectionEnd - place->position));
            }
        }
    }
    return image;
}

// The first section whose raw data covers the address wins. The raw size counts, not the virtual
// one, since memory past the raw data has no bytes in the file. With a section at address 0x1000
// and raw data at 0x400, address 0x1010 gives position 0x410. The position is not checked against
// the file here; callers do that.
std::optional<PeImage::RvaPlace> PeImage::placeOfRva(std::uint32_t rva) const {
    for (const PeSection& section : sections_) {
        const std::uint64_t start = section.virtualAddress;
        const std::uint64_t end = start + section.rawSize;
        if (rva < start || rva >= end)
            continue;
        return RvaPlace{&section, section.rawPointer + (std::uint64_t{rva} - start)};
    }
    return std::nullopt;
}

Expected<std::size_t> PeImage::fileOffsetOfRva(std::uint32_t rva, std::uint32_t length) const {
    const auto place = placeOfRva(rva);
    if (!place)
        return makeError("no section holds this address");
    const std::uint64_t sectionEnd =
        std::uint64_t{place->section->virtualAddress} + place->section->rawSize;
    // The sum is made in 64 bits, as an address and length near the 32-bit maximum would otherwise
    // wrap and pass.
    if (std::uint64_t{rva} + length > sectionEnd)
        return makeError("data runs past the end of its section");
    // Needed besides the section test because a section header can state more raw data than the
    // file holds.
    if (place->position + length > bytes_.size())
        return makeError("data runs past the end of the file");
    return static_cast<std::size_t>(place->position);
}

Expected<std::vector<PeImage::DirectoryEntry>>
PeImage::directoryEntries(std::uint32_t directoryOffset) const {
    const ByteReader tree(resources_);
    MORVANE_TRY(const auto named, tree.u16At(std::size_t{directoryOffset} + 12));
    MORVANE_TRY(const auto numbered, tree.u16At(std::size_t{directoryOffset} + 14));
    // Named entries come first and numbered ones follow in the same table, so one count covers
    // both.
    const std::size_t count = std::size_t{named} + numbered;
    // Fetched before the reserve, so a count the directory cannot back up fails here and no memory
    // is set aside for it.
    MORVANE_TRY(const auto raw, tree.bytesAt(std::size_t{directoryOffset} + kDirectoryHeaderSize,
                                             count * kDirectoryEntrySize));
    std::vector<DirectoryEntry> entries;
    entries.reserve(count);
    ByteReader reader(raw);
    for (std::size_t i = 0; i < count; ++i) {
        MORVANE_TRY(const auto name, reader.u32());
        MORVANE_TRY(const auto target, reader.u32());
        entries.push_back({name, target});
    }
    return entries;
}

// Goes one level down, to the directory filed under a number, and returns its offset. visited
// holds the offsets already entered on this walk and gains the new one, so the caller passes the
// same list from level to level.
Expected<std::uint32_t> PeImage::subdirectory(std::uint32_t directoryOffset, std::uint32_t number,
                                              std::vector<std::uint32_t>& visited) const {
    MORVANE_TRY(const auto entries, directoryEntries(directoryOffset));
    for (const DirectoryEntry& entry : entries) {
        // With the top bit set the field is the offset of a name, which must not be compared with
        // a number.
        if ((entry.name & kHighBit) != 0 || entry.name != number)
            continue;
        if ((entry.target & kHighBit) == 0)
            return makeError("a directory entry points to data where a directory belongs");
        const std::uint32_t next = entry.target & ~kHighBit;
        // Refuses a directory that leads back to one above it.
        if (std::find(visited.begin(), visited.end(), next) != visited.end())
            return makeError("the resource directory points back into itself");
        visited.push_back(next);
        return next;
    }
    return makeError("no resource with that number");
}

Expected<PeResourceData> PeImage::findResource(std::uint32_t type, std::uint32_t number) const {
    if (resources_.empty())
        return makeError("no resource directory");
    // The root directory lies at offset 0 and counts as visited from the start, so an entry that
    // leads back to it is refused.
    std::vector<std::uint32_t> visited{0};
    MORVANE_TRY(const auto typeDirectory, subdirectory(0, type, visited));
    MORVANE_TRY(const auto languages, subdirectory(typeDirectory, number, visited));
    return firstLanguageData(languages);
}

Expected<PeResourceData> PeImage::firstLanguageData(std::uint32_t languages) const {
    // Only the first entry is read: a language directory may be long, and
    // many names may share it.
    const ByteReader tree(resources_);
    MORVANE_TRY(const auto named, tree.u16At(std::size_t{languages} + 12));
    MORVANE_TRY(const auto numbered, tree.u16At(std::size_t{languages} + 14));
    // One entry of either kind is enough, since the first entry follows the 16-byte header
    // whichever kind it is.
    if (named == 0 && numbered == 0)
        return makeError("a resource without any language");
    DirectoryEntry first;
    MORVANE_TRY(first.name, tree.u32At(std::size_t{languages} + kDirectoryHeaderSize));
    MORVANE_TRY(first.target, tree.u32At(std::size_t{languages} + kDirectoryHeaderSize + 4));
    // At this level the target must be a data entry; the top bit would make it a further
    // directory.
    if ((first.target & kHighBit) != 0)
        return makeError("the resource directory is deeper than type, name and language");

    // The entry itself lies at an offset in the tree, but its first field is an address in the
    // mapped image, so it has to go through the sections.
    MORVANE_TRY(const auto dataEntry, tree.bytesAt(first.target, kDataEntrySize));
    const ByteReader data(dataEntry);
    MORVANE_TRY(const auto rva, data.u32At(0));
    MORVANE_TRY(const auto size, data.u32At(4));
    MORVANE_TRY(const auto position, fileOffsetOfRva(rva, size));
    return PeResourceData{position, size, first.name};
}

Expected<std::vector<std::uint32_t>> PeImage::resourceNumbers(std::uint32_t type) const {
    // An image without resources gives an empty list, while a type absent from an existing
    // directory is an error from subdirectory.
    if (resources_.empty())
        return std::vector<std::uint32_t>{};
    std::vector<std::uint32_t> visited{0};
    MORVANE_TRY(const auto typeDirectory, subdirectory(0, type, visited));
    MORVANE_TRY(const auto entries, directoryEntries(typeDirectory));
    std::vector<std::uint32_t> numbers;
    for (const DirectoryEntry& entry : entries)
        if ((entry.name & kHighBit) == 0)
            numbers.push_back(entry.name);
    return numbers;
}

Expected<std::string> PeImage::resourceName(std::uint32_t nameOffset) const {
    // A count of UTF-16 units, then the units; kept as UTF-8, a lone
    // surrogate as U+FFFD.
    const ByteReader tree(resources_);
    // The length counts units of two bytes and does not include itself: 3 units are 6 bytes,
    // starting 2 past the offset.
    MORVANE_TRY(const auto length, tree.u16At(nameOffset));
    MORVANE_TRY(const auto raw, tree.bytesAt(std::size_t{nameOffset} + 2, std::size_t{length} * 2));
    std::string name;
    // Appends one code point as one to four UTF-8 bytes, six bits to each following byte: U+00E9
    // becomes 0xC3 0xA9.
    const auto put = [&name](std::uint32_t code) {
        if (code < 0x80) {
            name += static_cast<char>(code);
        } else if (code < 0x800) {
            name += static_cast<char>(0xC0 | (code >> 6));
            name += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            name += static_cast<char>(0xE0 | (code >> 12));
            name += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            name += static_cast<char>(0xF0 | (code >> 18));
            name += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            name += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (code & 0x3F));
        }
    };
    for (std::size_t i = 0; i < length; ++i) {
        // Put together from single bytes, so neither the machine's byte order nor the alignment of
        // the name matters.
        const std::uint32_t unit = raw[2 * i] | (std::uint32_t{raw[2 * i + 1]} << 8);
        // The test on i keeps a high surrogate in last place from reading past the name.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length) {
            const std::uint32_t low = raw[2 * i + 2] | (std::uint32_t{raw[2 * i + 3]} << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half brings ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                put(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A high surrogate without its partner is replaced alone; the unit after it is then read
        // on its own.
        put(unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
    return name;
}

Expected<std::vector<PeResource>> PeImage::resourcesOfType(std::uint32_t type) const {
    std::vector<PeResource> found;
    if (resources_.empty())
        return found;
    std::vector<std::uint32_t> visited{0};
    MORVANE_TRY(const auto typeDirectory, subdirectory(0, type, visited));
    MORVANE_TRY(const auto entries, directoryEntries(typeDirectory));
    for (const DirectoryEntry& entry : entries) {
        // A name's directory must lie below the type's, like any other.
        const std::uint32_t languages = entry.target & ~kHighBit;
        // Leaves out entries that point to data, to the root or to the type's own directory. No
        // visited list is needed below this point, because firstLanguageData goes no deeper.
        if ((entry.target & kHighBit) == 0 || languages == 0 || languages == typeDirectory)
            continue;
        auto data = firstLanguageData(languages);
        if (!data)
            continue;
        PeResource resource{std::nullopt, {}, *data};
        if ((entry.name & kHighBit) == 0) {
            resource.number = entry.name;
        } else {
            auto name = resourceName(entry.name & ~kHighBit);
            // A name that cannot be read drops this one resource and the listing goes on.
            if (!name)
                continue;
            resource.name = std::move(*name);
        }
        found.push_back(std::move(resource));
    }
    return found;
}

} // namespace platform
