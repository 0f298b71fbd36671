#pragma once
// The checks of an icon's images together: the sizes and depths it offers
// and the order readers meet them in.

#include "iconfile/check/finding.h"
#include "iconfile/ico_reader.h"

#include <cstddef>
#include <span>
#include <vector>

namespace iconfile::check {

struct ReadImage {
    std::size_t index = 0; // in the directory or the group
    IcoImageInfo info;
};

// Duplicates, the place of a PNG-form image and, for an icon (not a
// cursor), the sizes the desktop shell and browsers ask for.
void checkImageSet(std::span<const ReadImage> images, bool cursor, std::vector<Finding>& findings);

// The order readers like: largest first, then deepest; ties keep their
// place. Gives positions into images.
std::vector<std::size_t> preferredOrder(std::span<const ReadImage> images);

} // namespace iconfile::check
