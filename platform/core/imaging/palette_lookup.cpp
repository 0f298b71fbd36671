/*
 * Matches colours to the target palette through nearestPaletteIndex, caching only the latest
 * single colour.
 */
#include "platform/core/imaging/palette_lookup.h"

#include <algorithm>

namespace platform {

std::vector<std::uint8_t> PaletteLookup::forPalette(const std::vector<PaletteEntry>& source) const {
    // Entries past 256 get no index, so the result can be shorter than source.
    std::vector<std::uint8_t> indices(std::min<std::size_t>(source.size(), 256));
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>(
            nearestPaletteIndex(target_, rgb(source[i].red, source[i].green, source[i].blue)));
    return indices;
}

std::uint8_t PaletteLookup::forColour(ColorRef colour) {
    // haveLast_ is needed because lastColour_ starts at 0, itself a valid first colour.
    if (!haveLast_ || colour != lastColour_) {
        lastIndex_ = static_cast<std::uint8_t>(nearestPaletteIndex(target_, colour));
        lastColour_ = colour;
        haveLast_ = true;
    }
    return lastIndex_;
}

} // namespace platform
