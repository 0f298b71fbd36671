#pragma once
// The single-image ICO writer and the writer of a colour and mask pair.
//
// Layout written: header (0, 1, count 1); one standard entry (the low
// bytes of width and height, colour count 2^bits below 8 bits else 0,
// reserved 0, planes 1, the bit count, the block size, offset 22); then the
// block: the colour bitmap's header (height doubled) with its colour table,
// the colour rows and the 1-bit mask rows, both bottom row first.

#include "iconfile/write_failure.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace iconfile {

// The file SaveIconToFile writes, built in memory. Fails for an empty
// icon (NoIcon) or an unsupported bit count (UnsupportedBitCount).
platform::Expected<std::vector<std::uint8_t>, WriteFailure>
singleImageIcoBytes(const platform::IconHandle& icon, int bitCount);

// Writes the icon as a single-image ICO file. Writes nothing for an
// unsupported bit count, an empty icon or an empty name. The file is
// replaced only once the new one is complete, so a failure leaves
// whatever was there. Callers use no result; the failure kind is there for
// those who want it (NoFileName, CannotWrite and those above).
platform::Expected<void, WriteFailure> SaveIconToFile(const platform::IconHandle& icon,
                                                      const std::string& fileName, int bitCount);

// Bit count of a colour bitmap by its pixel format: 1, 4, 8, 16, 32 for
// pf1bit, pf4bit, pf8bit, pf16bit, pf32bit, and 24 for everything else
// (pf24bit, pf15bit, pfDevice, pfCustom).
int iconBitCountFor(platform::PixelFormat format);

// Makes an icon of the pair and writes it with SaveIconToFile at the bit
// count of the colour bitmap's pixel format.
platform::Expected<void, WriteFailure> SaveBitmapsAsIcon(const platform::Bitmap& colour,
                                                         const platform::Bitmap& mask,
                                                         const std::string& fileName);

} // namespace iconfile
