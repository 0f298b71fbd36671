#pragma once
// The icon part files of a source, made in memory: for every image the
// extraction keeps, the single-image ICO head the part file starts with
// and the block it copies, which stays where it is in the source. The
// extraction writes them into its work folder; the command line writes
// them straight into the user's folder or joins them into one file.

#include "iconfile/extraction_outcome.h"
#include "iconfile/ico_format.h"
#include "iconfile/icon_resources.h"
#include "platform/core/base/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace iconfile {

// At most this many directory entries are taken from one ICO file.
inline constexpr std::size_t kMaxIcoImages = IconResourceTable::kMaxIconResources;

// A part file's numbers: the entry's width and height bytes and the block's
// bit count.
struct PartNumbers {
    int width = 0;
    int height = 0;
    int bits = 0;
};

struct IconPart {
    std::size_t index = 0; // in the ICO directory, or in the icon resource table
    std::array<std::uint8_t, kIcoHeaderSize> header{};
    IcoDirEntry entry;
    std::array<std::uint8_t, kIcoEntrySize> entryBytes{};
    std::span<const std::uint8_t> block; // into the source
    PartNumbers numbers;

    std::array<std::span<const std::uint8_t>, 3> pieces() const {
        return {header, entryBytes, block};
    }
    std::size_t size() const { return header.size() + entryBytes.size() + block.size(); }
};

struct IconParts {
    bool iconFile = false; // the ICO road was taken (else the executable road)
    std::vector<IconPart> parts;
    std::vector<SkippedImage> skipped;
};

// Fails when the block does not lie wholly in the source or is too short
// for the fields the part entry is made from.
platform::Expected<IconPart, SkipReason> preparePart(std::span<const std::uint8_t> source,
                                                     std::int64_t offset, std::uint32_t size,
                                                     std::size_t index = 0);

// Every image the extraction would write, in its order, and every image it
// passes over with the reason. The executable road fills table on the way.
platform::Expected<IconParts, ExtractionFailure> findIconParts(const IconSource& source,
                                                               IconResourceTable& table);

// Every image of the source, for whoever wants them all: each directory
// entry of an ICO or CUR file (no count limit), or each icon resource of an
// executable in the resource directory's order (PNG-form and small ones
// too; iconfile/executable_images.h), part k being image k. Passed over
// are only blocks outside the file, blocks too short for an entry to be
// made from them, and what would copy the source more than
// kMaxCopiesOfSource times over. Fails (kind NoPeHeader) for a source that
// is neither an icon file nor a PE image.
platform::Expected<IconParts, ExtractionFailure> findEveryIconPart(const IconSource& source);

} // namespace iconfile
