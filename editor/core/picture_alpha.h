#pragma once
// Row work on the picture the editor is given, shared by the size page and
// the command line's pipeline: its alpha, the mask made of it, and the
// picture drawn over a background colour.

#include "platform/core/imaging/bitmap.h"

#include <cstdint>

namespace editor::core {

// Every alpha byte of a pf32bit picture set to alpha.
void setEveryAlpha(platform::Bitmap& picture, std::uint8_t alpha);
// mask (8 bits, the picture's size): transparent where the alpha is 0,
// opaque for every other alpha, partial ones too.
void maskFromAlpha(const platform::Bitmap& picture, platform::Bitmap& mask);

// (value + 127) / 255 for every value up to 255 * 255 + 127, without a
// division.
constexpr unsigned divideBy255(unsigned value) { return (value + 1 + (value >> 8)) >> 8; }

// A channel of a picture drawn by its alpha over a background channel, as
// the platform draws an icon with alpha: (c * a + bg * (255 - a) + 127) / 255.
constexpr std::uint8_t blendChannel(unsigned channel, unsigned alpha, unsigned background) {
    return static_cast<std::uint8_t>(
        divideBy255(channel * alpha + background * (255 - alpha) + 127));
}

} // namespace editor::core
