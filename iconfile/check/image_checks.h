#pragma once
// The checks of one image on its own: its entry against its block, and what
// readers make of the block.

#include "iconfile/check/finding.h"
#include "iconfile/ico_format.h"
#include "iconfile/ico_reader.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace iconfile::check {

// Adds the findings of image index (entry and block as the file holds
// them; a cursor's planes and bit count are its hot spot). Gives what the
// block says of itself, or nothing when its header does not read.
std::optional<IcoImageInfo> checkImage(const IcoDirEntry& entry,
                                       std::span<const std::uint8_t> block, std::size_t index,
                                       bool cursor, std::vector<Finding>& findings);

// The entry a block should have: width and height bytes (256 and more as
// 0), colour count 2^bits below 8 bits (else 0), planes 1, the bit count
// (32 for a PNG-form image, which every reader decodes to 32 bits) and the
// block's size; offset 0.
IcoDirEntry standardEntry(const IcoImageInfo& info, std::uint32_t blockSize);

} // namespace iconfile::check
