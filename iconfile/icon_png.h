#pragma once
// An icon as a truecolour PNG with alpha.

#include "iconfile/write_failure.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace iconfile {

// The pf32bit picture of the icon as it is drawn. At bitCount 32 with any
// alpha byte not 0: every colour pixel with its own alpha (black where the
// alpha is 0), the mask unused. Otherwise: where the mask is set, 0, 0, 0,
// alpha 0; elsewhere the colour pixel with alpha 255. A monochrome icon
// uses its XOR half as colour. Fails (NoIcon) for an empty icon.
platform::Expected<platform::Bitmap, WriteFailure> iconToRgba(const platform::IconHandle& icon,
                                                              int bitCount);

// SaveIconAsPng (icon, bit count of that icon, file name). Fails with the
// kinds above, CannotEncode, or CannotWrite (whose message, naming the
// file, says why).
platform::Expected<void, WriteFailure> SaveIconAsPng(const platform::IconHandle& icon, int bitCount,
                                                     const std::string& fileName);

} // namespace iconfile
