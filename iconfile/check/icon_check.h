#pragma once
// The checker: everything about an icon file, or an executable's icon
// group, that makes one reader show it and another not, or show it
// differently (the taskbar, Explorer at large sizes, a browser tab, a Linux
// file manager). Findings come in the order of the file: those about the
// whole file first, then image by image, then those about the set.

#include "iconfile/check/finding.h"
#include "iconfile/icon_groups.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace iconfile::check {

// An ICO or CUR file. Fails only for a file shorter than the 6-byte header.
platform::Expected<std::vector<Finding>> checkIconFile(std::span<const std::uint8_t> file);

// One icon group of an executable: its list against the icon resources it
// names (image k is the group's k-th).
std::vector<Finding> checkIconGroup(const IconGroup& group);

} // namespace iconfile::check
