#pragma once
// The icon resources of a Windows executable, found twice over: a walk of
// the ".rsrc" section done byte by byte (scanResourceSection) fills the icon
// resource table, and entries that walk got wrong are looked up again by
// number through the PE reader (findIconResources). Every entry is checked
// (checkIconImage) before it is copied.
//
// The section table is found from the file header's size-of-optional-header
// field, so 64-bit (PE32+) files, whose optional header is longer than a
// 32-bit one, give their icons like 32-bit files do.

#include "iconfile/extraction_outcome.h"
#include "platform/core/base/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace iconfile {

// The icon resource table, kept between calls.
struct IconResourceTable {
    static constexpr int kMaxIconResources = 1000;

    int IconResourceCount = 0;
    std::array<std::int64_t, kMaxIconResources> IconResourceOffset{};
    std::array<std::uint32_t, kMaxIconResources> IconResourceSize{};
    std::array<std::uint8_t, kMaxIconResources> IconResourceBad{};
};

// Resources smaller than this are not icons for this program (a 16 x 16
// monochrome image is 176 bytes).
inline constexpr std::uint32_t kMinIconResourceSize = 200;
// How far into a file the PE header is searched for when the DOS header
// does not point at it.
inline constexpr std::size_t kPeSearchLength = 3600;

// Fills the table from the ".rsrc" section (emptying it first). Finding no
// resource section or no icons is no failure: the table stays empty. Fails
// only for a file without a PE header (kind NoPeHeader).
platform::Expected<void, ExtractionFailure> scanResourceSection(const IconSource& source,
                                                                IconResourceTable& table);

// Replaces every bad entry k by the icon resource numbered k + 1, found
// through the PE reader. Fails (kind NotLoadableAsData) when the file is
// not a loadable PE file; the table is then left as it was.
platform::Expected<void, ExtractionFailure> findIconResources(const IconSource& source,
                                                              IconResourceTable& table);

// Why the block at offset is not a usable icon image, or nothing when it is.
std::optional<SkipReason> checkIconImage(std::span<const std::uint8_t> file, std::int64_t offset,
                                         std::uint32_t size);

} // namespace iconfile
