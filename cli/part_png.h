#pragma once
// An icon part as the PNG file extract --png writes for it.

#include "iconfile/icon_parts.h"
#include "platform/core/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cli {

// True for a block stored PNG-form whose header reads: it is a PNG file
// already, and is written as it stands.
bool isStoredPng(std::span<const std::uint8_t> block);

// The stored PNG of a PNG-form image as it is; any other image as the PNG
// the save command writes for it.
platform::Expected<std::vector<std::uint8_t>> partAsPng(const iconfile::IconPart& part);

} // namespace cli
