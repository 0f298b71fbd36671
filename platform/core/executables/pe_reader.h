#pragma once
// A Windows executable or library read as data, the way the program's
// original platform maps a file it loads as a data file: the DOS header, the
// PE headers (32- and 64-bit), the section table, and the resource
// directory. Nothing is run and nothing is relocated; every position a
// header gives is checked against the bytes before it is used.
//
// The image does not own the bytes: they must outlive it.

#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// "PE\0\0", read as a little-endian 32-bit number.
inline constexpr std::uint32_t kPeSignature = 0x00004550;

inline constexpr std::uint32_t RT_ICON = 3;
inline constexpr std::uint32_t RT_GROUP_ICON = 14;

struct PeSection {
    std::string name; // up to 8 characters, trailing NULs removed
    std::uint32_t virtualSize = 0;
    std::uint32_t virtualAddress = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawPointer = 0;
};

// Where a resource's data lies in the file.
struct PeResourceData {
    std::size_t fileOffset = 0;
    std::uint32_t size = 0;
    std::uint32_t language = 0; // the language entry's number
};

// One resource of a type: its number, or (nullopt) its name, kept as
// UTF-8 with a lone surrogate as U+FFFD; and its data.
struct PeResource {
    std::optional<std::uint32_t> number;
    std::string name;
    PeResourceData data;
};

class PeImage {
public:
    // The loader's limits: more sections than this is not a loadable file,
    // and a resource tree deeper than type / name / language is not one we
    // follow.
    static constexpr std::size_t kMaxSections = 96;
    static constexpr int kResourceLevels = 3;

    // Fails for anything the platform would refuse to load as data: no "MZ",
    // a PE header position outside the file, no "PE\0\0" there, an unknown
    // optional header, a section table that does not fit in the file.
    static Expected<PeImage> parse(std::span<const std::uint8_t> bytes);

    bool is64Bit() const { return is64Bit_; }
    std::uint32_t peHeaderOffset() const { return peHeaderOffset_; }
    std::uint16_t machine() const { return machine_; }
    const std::vector<PeSection>& sections() const { return sections_; }

    // The file position of the length bytes that start at rva, when one
    // section holds all of them in its raw data (and the file does too).
    Expected<std::size_t> fileOffsetOfRva(std::uint32_t rva, std::uint32_t length = 1) const;

    // The resource of that type and number, first language, the way
    // FindResource / LoadResource / SizeofResource find it.
    Expected<PeResourceData> findResource(std::uint32_t type, std::uint32_t number) const;

    // Every resource of a type, named ones too, in directory order (names
    // first, then numbers, as the directory sorts them), first language
    // each; a resource whose data cannot be found is left out.
    Expected<std::vector<PeResource>> resourcesOfType(std::uint32_t type) const;

    // The numbers of every resource of a type, in directory order (named
    // resources are left out).
    Expected<std::vector<std::uint32_t>> resourceNumbers(std::uint32_t type) const;

private:
    struct DirectoryEntry {
        std::uint32_t name = 0;   // number, or a name offset with the top bit set
        std::uint32_t target = 0; // data entry offset, or a directory offset with the top bit set
    };

    // The section whose raw data holds rva, and rva's file position.
    struct RvaPlace {
        const PeSection* section = nullptr;
        std::uint64_t position = 0;
    };
    std::optional<RvaPlace> placeOfRva(std::uint32_t rva) const;
    Expected<std::string> resourceName(std::uint32_t nameOffset) const;

    Expected<std::vector<DirectoryEntry>> directoryEntries(std::uint32_t directoryOffset) const;
    // The data of the first language in a resource's language directory.
    Expected<PeResourceData> firstLanguageData(std::uint32_t languages) const;
    Expected<std::uint32_t> subdirectory(std::uint32_t directoryOffset, std::uint32_t number,
                                         std::vector<std::uint32_t>& visited) const;

    std::span<const std::uint8_t> bytes_;
    bool is64Bit_ = false;
    std::uint16_t machine_ = 0;
    std::uint32_t peHeaderOffset_ = 0;
    std::vector<PeSection> sections_;
    // The resource directory, as a view into bytes_ (empty when there is none).
    std::span<const std::uint8_t> resources_;
};

} // namespace platform
