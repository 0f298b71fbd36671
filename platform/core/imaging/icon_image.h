#pragma once
// One icon image as the program makes, edits and saves it: a colour bitmap
// and its mask.
//
// The mask rule: the mask is a pf8bit bitmap of the colour's width and
// height, one byte a pixel, kOpaque (0) where the image is seen and
// kTransparent (255) where it is not. The constructor is the one place that
// checks it, so an IconImage never holds a mask that breaks it.

#include "platform/core/imaging/bitmap.h"

#include <cstdint>

namespace platform {

class IconImage {
public:
    static constexpr std::uint8_t kOpaque = 0;
    static constexpr std::uint8_t kTransparent = 255;

    // Whether mask follows the rule for colour.
    static bool maskFits(const Bitmap& colour, const Bitmap& mask);

    // Throws std::invalid_argument when mask does not fit colour: a pair
    // that breaks the rule is a fault of the code that made it.
    IconImage(Bitmap colour, Bitmap mask);

    const Bitmap& colour() const { return colour_; }
    const Bitmap& mask() const { return mask_; }

private:
    Bitmap colour_;
    Bitmap mask_;
};

} // namespace platform
