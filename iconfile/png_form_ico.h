#pragma once
// The single-image ICO whose one block is a PNG: header (0, 1, count 1);
// one entry with the low bytes of width and height (0 for 256), no colour
// count, planes 1, bit count 32, the block size and offset 22; then the
// PNG, truecolour with alpha.

#include "iconfile/write_failure.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <vector>

namespace iconfile {

// rgba: the image with its alpha (pf32bit; other formats count as opaque).
// Fails for an empty picture or one over 256 pixels a side (NoIcon), or
// when the PNG cannot be made (CannotEncode).
platform::Expected<std::vector<std::uint8_t>, WriteFailure>
pngFormIcoBytes(const platform::Bitmap& rgba);

} // namespace iconfile
