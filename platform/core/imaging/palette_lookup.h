#pragma once

#include "platform/core/imaging/bitmap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// The nearest entry of one target palette for colours of a whole image,
// answering exactly as nearestPaletteIndex does but without searching the
// palette for every pixel: the colours of a source palette are matched once
// each, and a run of one colour in a truecolour row (the common case in
// icons and masks) is matched once per run.
class PaletteLookup {
public:
    explicit PaletteLookup(const std::vector<PaletteEntry>& target) : target_(target) {}

    // Index for every entry of a source palette (at most 256 entries used).
    std::vector<std::uint8_t> forPalette(const std::vector<PaletteEntry>& source) const;

    // Index for one colour; remembers the last colour asked for.
    std::uint8_t forColour(ColorRef colour);

private:
    const std::vector<PaletteEntry>& target_;
    bool haveLast_ = false;
    ColorRef lastColour_ = 0;
    std::uint8_t lastIndex_ = 0;
};

} // namespace platform
