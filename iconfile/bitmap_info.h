#pragma once
// The bitmap info header, sizes and rows of a Bitmap at a wanted bit count
// (0 keeps the bitmap's own), as the ICO writers need them.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/codecs/bmp/dib.h"

#include <cstdint>
#include <vector>

namespace iconfile {

// Fills header from the bitmap's description: a DIB section's own header,
// or for a device-dependent bitmap one made from width, height and
// planes x bits. A wanted bit count other than 0 replaces the bit count;
// colours used = 2^bits at 8 bits or less; planes 1; important colours at
// most colours used; image size = the row bytes x height when 0.
//
// When the wanted bit count changes the bit count, the image size is
// worked out again for the new bit count and the compression becomes 0,
// since the header then describes rows of another depth.
void GetBitmapInfoHeader(const platform::Bitmap& bitmap, platform::BitmapInfoHeader& header,
                         int bitCount);

// headerSize = 40 + the colour table (4 x colours used at 8 bits or less)
// or + 12 for the three masks of a BI_BITFIELDS header; imageSize = the
// header's image size.
void GetBitmapInfoSizes(const platform::Bitmap& bitmap, std::uint32_t& headerSize,
                        std::uint32_t& imageSize, int bitCount);

// headerAndTable gets the header and its colour table or masks, pixels the
// rows, bottom row first; both are resized to the sizes above. False when
// the bitmap cannot be delivered at that bit count (both left empty).
bool GetBitmapBits(const platform::Bitmap& bitmap, std::vector<std::uint8_t>& headerAndTable,
                   std::vector<std::uint8_t>& pixels, int bitCount);

} // namespace iconfile
