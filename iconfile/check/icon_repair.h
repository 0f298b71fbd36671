#pragma once
// The repair of an icon file that keeps every pixel: each entry written
// again from its block, each block copied once in a file of its own layout
// (so no bytes belong to no image and no blocks share bytes), the images
// in the order readers like (largest and deepest first). A cursor keeps
// its hot spots.

#include "iconfile/check/finding.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace iconfile::check {

// What the repair cannot mend without changing pixels: the first such
// finding (a block cut short or missing, an image that does not decode, a
// 16-bit bit-field image, a 32-bit image whose alpha is all 0, ...).
struct RepairRefusal {
    Finding finding;
};

platform::Expected<std::vector<std::uint8_t>, RepairRefusal>
repairIconFile(std::span<const std::uint8_t> file);

} // namespace iconfile::check
