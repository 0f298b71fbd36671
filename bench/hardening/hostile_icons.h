#pragma once
// Icon files that cost far more than their size, and ordinary ones of about
// the same size to hold them against.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

using Bytes = std::vector<std::uint8_t>;

// An ICO file of one PNG-form image of side x side pixels, 1-bit grey, all
// of it transparent: a few hundred bytes, however large the side.
Bytes transparentPngIcon(int side);

// An ICO file of count directory entries that all point at one BMP-form
// block of side x side pixels at 32 bits.
Bytes icoSharingOneBlock(int side, std::size_t count);

// An ordinary ICO file: one BMP-form image per side given, each its own
// block, at bits per pixel.
Bytes ordinaryIco(const std::vector<int>& sides, int bits);

} // namespace bench
