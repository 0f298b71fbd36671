#pragma once
// What extract passed over, counted by why: the one-line summary it ends
// with on standard error, or with --verbose a line for every image.

#include "cli/console.h"
#include "iconfile/icon_parts.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cli {

struct SkipCounts {
    std::size_t damaged = 0;     // outside the file, too small, or not an icon image
    std::size_t pngForm = 0;     // stored as PNG inside an executable
    std::size_t tooSmall = 0;    // icon resources under 200 bytes
    std::size_t overLimit = 0;   // icon resources past the first 1000
    std::size_t total() const { return damaged + pngForm + tooSmall + overLimit; }
};

// The counts for the images the engine passed over, and for the icon
// resources of an executable it never took.
// With untaken false (every image was offered), only the first.
SkipCounts countSkipped(const iconfile::IconParts& found, std::span<const std::uint8_t> source,
                        const iconfile::IconResourceTable& table, bool untaken = true);

// "skipped 889 images: 49 stored as PNG inside an executable, 840 past the
// first 1000"
std::string skipSummary(const SkipCounts& counts);

// One line per image the engine passed over ("image 3 lies outside the
// file"), the PNG-form ones of an executable named as such.
std::vector<std::string> skippedImageLines(const iconfile::IconParts& found,
                                           std::span<const std::uint8_t> source,
                                           const iconfile::IconResourceTable& table);

} // namespace cli
