#pragma once
// Whether an icon image can be shown: decoded by the same reader that every
// drawing of an icon goes through. The ICO reader only looks at an image's
// header; a block whose rows are missing, compressed or of a depth we do
// not draw passes it, so the commands that copy images check this too
// before they write anything.

#include "iconfile/ico_reader.h"
#include "platform/core/base/result.h"

#include <cstddef>
#include <span>

namespace iconfile {

// Fails with the reader's reason when the block cannot be decoded.
platform::Expected<void> checkDrawable(std::span<const std::uint8_t> block);

// Fails, naming the first image that cannot be decoded ("image 3: ...").
platform::Expected<void> checkAllDrawable(std::span<const IcoImage> images);

} // namespace iconfile
