#pragma once
// extract --groups: one multi-image ICO file per icon group of an
// executable, named after the source and the group.

#include "cli/arguments.h"
#include "cli/console.h"
#include "cli/image_filter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// With filters a group keeps the images that match (--index counting in
// the group); a group with none is not written.
int extractGroups(const Console& console, const ParsedArguments& arguments,
                  const std::string& source, std::vector<std::uint8_t> bytes,
                  const ImageFilter& filter);

} // namespace cli
