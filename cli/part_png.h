#pragma once
// An icon part as the PNG file extract --png writes for it.

#include "iconfile/icon_parts.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cli {

// True for a block stored PNG-form whose header reads: it is a PNG file
// already, and is written as it stands.
bool isStoredPng(std::span<const std::uint8_t> block);

// The stored PNG of a PNG-form image as it is; any other image as the PNG
// the save command writes for it. An image the program cannot show (a PNG
// whose data is cut short, say) is refused, as info reports it: a copy
// would pass it on as if it were sound.
platform::Expected<std::vector<std::uint8_t>> partAsPng(const iconfile::IconPart& part);

// Fails ("cannot be shown: ...") when the drawing decoder cannot decode
// the stored PNG.
platform::Expected<void> checkStoredPngDrawable(std::span<const std::uint8_t> png);

// Image index of an ICO or CUR file's bytes, when it is stored PNG-form:
// a view of its PNG. nullopt for anything else (or a damaged file, which
// the caller's decoding then reports).
std::optional<std::span<const std::uint8_t>> storedPngImage(std::span<const std::uint8_t> file,
                                                            std::size_t index);

} // namespace cli
