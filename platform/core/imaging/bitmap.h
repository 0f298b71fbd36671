#pragma once
// The program's in-memory picture: width, height, pixel format, palette and
// top-down rows. Rows are stored the way a device-independent bitmap stores
// them (each padded to a multiple of 4 bytes), only top-down, so a row can be
// handed to a file writer as it stands.
//
// Pixel formats and their storage:
//   pf1bit, pf4bit, pf8bit  palette indices, most significant bits leftmost
//   pf15bit                 16-bit little-endian words, 5-5-5 (x rrrrr ggggg bbbbb)
//   pf16bit                 16-bit little-endian words, 5-6-5
//   pf24bit                 blue, green, red
//   pf32bit                 blue, green, red, alpha
//   pfDevice                the display format: 32 bits, blue, green, red, unused
//   pfCustom                treated as pfDevice

#include "platform/core/imaging/colour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

enum class PixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

// Every pixel format and its bit counts, in one table:
//   namedBits   the bit count the format is named by (15 for 5-5-5), 0 for
//               the display formats, which have none of their own;
//   storedBits  the bits one pixel takes in a row;
//   iconBits    the bit count an icon image is written at when its colour
//               bitmap has this format (pf15bit and the display formats go
//               out at 24 bits).
struct PixelFormatInfo {
    PixelFormat format;
    int namedBits;
    int storedBits;
    int iconBits;
};
inline constexpr std::array<PixelFormatInfo, 9> kPixelFormats = {{
    {PixelFormat::pfDevice, 0, 32, 24},
    {PixelFormat::pf1bit, 1, 1, 1},
    {PixelFormat::pf4bit, 4, 4, 4},
    {PixelFormat::pf8bit, 8, 8, 8},
    {PixelFormat::pf15bit, 15, 16, 24},
    {PixelFormat::pf16bit, 16, 16, 16},
    {PixelFormat::pf24bit, 24, 24, 24},
    {PixelFormat::pf32bit, 32, 32, 32},
    {PixelFormat::pfCustom, 0, 32, 24},
}};

constexpr const PixelFormatInfo& pixelFormatInfo(PixelFormat format) {
    for (const PixelFormatInfo& info : kPixelFormats)
        if (info.format == format)
            return info;
    return kPixelFormats.front();
}

constexpr int bitsPerPixel(PixelFormat format) { return pixelFormatInfo(format).storedBits; }
// pf32bit, pfDevice and pfCustom: blue, green, red and a fourth byte that
// only pf32bit keeps (as alpha).
constexpr bool isFourByteFormat(PixelFormat format) {
    return pixelFormatInfo(format).storedBits == 32;
}
constexpr bool isPaletted(PixelFormat format) {
    const int bits = pixelFormatInfo(format).namedBits;
    return bits > 0 && bits <= 8;
}
// The format named by bits: pf1bit for 1, pf15bit for 15, pf16bit for 16,
// ... pf32bit for 32; pfDevice for anything else.
constexpr PixelFormat pixelFormatForBits(int bits) {
    for (const PixelFormatInfo& info : kPixelFormats)
        if (info.namedBits == bits && bits != 0)
            return info.format;
    return PixelFormat::pfDevice;
}

// Bytes in one row of width pixels at bits per pixel, padded to 4 bytes.
constexpr std::size_t rowStride(int width, int bits) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

// The fixed palettes the depth conversions use.
const std::vector<PaletteEntry>& monochromePalette(); // black, white
const std::vector<PaletteEntry>& systemPalette16();   // the 16 standard system colours
const std::vector<PaletteEntry>& halftonePalette();   // 256 entries, 0 black, 255 white
// Index of the entry nearest to colour (squared RGB distance, first wins).
int nearestPaletteIndex(const std::vector<PaletteEntry>& palette, ColorRef colour);

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, PixelFormat format = PixelFormat::pfDevice);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    PixelFormat pixelFormat() const { return format_; }
    int bitsPerPixel() const { return platform::bitsPerPixel(format_); }
    std::size_t bytesPerRow() const { return stride_; }

    // Row y, counted from the top. y must lie in [0, height).
    std::span<std::uint8_t> scanLine(int y);
    std::span<const std::uint8_t> scanLine(int y) const;
    // All rows, top row first.
    std::span<const std::uint8_t> bits() const { return pixels_; }
    std::span<std::uint8_t> bits() { return pixels_; }

    // Palette of a paletted bitmap (2, 16 or 256 entries by default); empty otherwise.
    const std::vector<PaletteEntry>& palette() const { return palette_; }
    void setPalette(std::vector<PaletteEntry> palette);

    // Pixel access for any format. Reading a paletted pixel looks the index
    // up; alpha is the stored byte for pf32bit and 0 for every other format.
    // Writing a paletted pixel picks the nearest palette entry. Coordinates
    // outside the bitmap read as black and are ignored on write.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba value);
    ColorRef colour(int x, int y) const { return pixel(x, y).colour(); }
    void setColour(int x, int y, ColorRef colour);

    // Pixels x .. x + count - 1 of row y at once, exactly as pixel() and
    // setPixel() would read and write them one by one. The 24- and 32-bit
    // formats go straight through the row, which is what makes copying,
    // stretching and drawing icons affordable for a sheet of large icons.
    void readPixels(int x, int y, std::span<Rgba> out) const;
    void writePixels(int x, int y, std::span<const Rgba> in);

    // Palette index of a paletted pixel (0 for other formats).
    int index(int x, int y) const;
    void setIndex(int x, int y, int index);

    // Converts every pixel to the new format (see docs/platform-imaging.md for the
    // rules: nearest colour of the fixed palettes, no dithering, alpha 0 when
    // the old format had none).
    void setPixelFormat(PixelFormat format);

    // New size; the overlapping top-left part keeps its pixels, new pixels
    // are 0 (for a mask: opaque), whatever the old rows held in their
    // padding.
    void setSize(int width, int height);

    // True when the format is pf32bit and some alpha byte is not 0.
    bool hasAlpha() const;

    // Fills the whole bitmap with one colour (alpha 0).
    void fill(ColorRef colour);

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::pfDevice;
    std::size_t stride_ = 0;
    std::vector<PaletteEntry> palette_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace platform
