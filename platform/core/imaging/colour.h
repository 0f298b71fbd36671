#pragma once
// Colour values as the program passes them around: 0x00BBGGRR, red in the
// low byte. Palette entries and pixels are stored blue, green, red(, alpha).

#include <cstdint>

namespace platform {

using ColorRef = std::uint32_t;

constexpr ColorRef rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<ColorRef>(red) | static_cast<ColorRef>(green) << 8 |
           static_cast<ColorRef>(blue) << 16;
}
constexpr std::uint8_t redOf(ColorRef colour) { return colour & 0xFF; }
constexpr std::uint8_t greenOf(ColorRef colour) { return (colour >> 8) & 0xFF; }
constexpr std::uint8_t blueOf(ColorRef colour) { return (colour >> 16) & 0xFF; }

// One palette entry in file order: blue, green, red, reserved.
struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    constexpr ColorRef colour() const { return rgb(red, green, blue); }
    static constexpr PaletteEntry of(ColorRef colour) {
        return PaletteEntry{blueOf(colour), greenOf(colour), redOf(colour), 0};
    }
    friend constexpr bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// A pixel with its alpha byte, for reading and writing any pixel format.
struct Rgba {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;

    constexpr ColorRef colour() const { return rgb(red, green, blue); }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

} // namespace platform
