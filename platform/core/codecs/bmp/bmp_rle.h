#pragma once
// Expansion of the run-length encoded BMP pixel data (RLE8 and RLE4) into a
// paletted bitmap. Only the BMP decoder uses this.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>

namespace platform::bmp {

// Expands data into target (pf8bit for RLE8, pf4bit for RLE4), which must
// already have its final size; pixels the data never reaches keep index 0.
// bottomUp says that the first row of the data is the bottom row of the
// picture. Runs that cross the right edge are clipped, commands after the
// last row end the expansion, and a command cut short by the end of the data
// is an error: no write ever lands outside target, and every step consumes
// input, so the loop ends.
Expected<void> expandRle(std::span<const std::uint8_t> data, int bitsPerIndex, bool bottomUp,
                         Bitmap& target);

} // namespace platform::bmp
