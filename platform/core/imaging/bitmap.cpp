/*
 * Implements the in-memory bitmap: its fixed palettes, pixel access for each format, and
 * conversion and resizing. Single-pixel access finds the row by the stride and then unpacks or
 * packs by format, with Rgba as the common form between formats. The row calls copy bytes directly
 * for 24- and 32-bit formats and otherwise fall back on the single-pixel calls. Format and size
 * changes fill a second bitmap and move it over this one, so spans from scanLine() or bits() must
 * not be kept across them.
 */
#include "platform/core/imaging/bitmap.h"

#include "platform/core/imaging/palette_lookup.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace platform {

// Built on first use and then shared by reference. The order is relied on elsewhere: in an icon
// mask, index 0 is black and 1 is white.
const std::vector<PaletteEntry>& monochromePalette() {
    static const std::vector<PaletteEntry> palette = {PaletteEntry::of(rgb(0, 0, 0)),
                                                      PaletteEntry::of(rgb(255, 255, 255))};
    return palette;
}

// The default palette of pf4bit bitmaps. Stored pixels are positions in this list, so reordering
// it would change the colours of 4-bit data that is paired with it.
const std::vector<PaletteEntry>& systemPalette16() {
    static const std::vector<PaletteEntry> palette = {
        PaletteEntry::of(rgb(0, 0, 0)),       PaletteEntry::of(rgb(128, 0, 0)),
        PaletteEntry::of(rgb(0, 128, 0)),     PaletteEntry::of(rgb(128, 128, 0)),
        PaletteEntry::of(rgb(0, 0, 128)),     PaletteEntry::of(rgb(128, 0, 128)),
        PaletteEntry::of(rgb(0, 128, 128)),   PaletteEntry::of(rgb(192, 192, 192)),
        PaletteEntry::of(rgb(128, 128, 128)), PaletteEntry::of(rgb(255, 0, 0)),
        PaletteEntry::of(rgb(0, 255, 0)),     PaletteEntry::of(rgb(255, 255, 0)),
        PaletteEntry::of(rgb(0, 0, 255)),     PaletteEntry::of(rgb(255, 0, 255)),
        PaletteEntry::of(rgb(0, 255, 255)),   PaletteEntry::of(rgb(255, 255, 255)),
    };
    return palette;
}

// Our halftone palette: black, a 6 x 6 x 6 colour cube without its black
// and white corners, a ramp of 40 greys and white. Black and white appear
// only once, at 0 and 255, so that converting a black-and-white mask to 8
// bits gives the values 0 and 255 the editor's masks use.
const std::vector<PaletteEntry>& halftonePalette() {
    // The lambda runs once, when the function is first called; later calls return the finished
    // list.
    static const std::vector<PaletteEntry> palette = [] {
        std::vector<PaletteEntry> entries;
        entries.reserve(256);
        entries.push_back(PaletteEntry::of(rgb(0, 0, 0)));
        for (int red = 0; red < 6; ++red)
            for (int green = 0; green < 6; ++green)
                for (int blue = 0; blue < 6; ++blue) {
                    // The steps add up to 0 only for black and to 15 only for white (5 + 5 + 5),
                    // so this drops just those two corners and leaves 214 colours.
                    const int sum = red + green + blue;
                    if (sum == 0 || sum == 15)
                        continue;
                    // Steps of 51 reach both ends of the range exactly: 0 * 51 = 0 and 5 * 51 =
                    // 255.
                    entries.push_back(PaletteEntry::of(rgb(static_cast<std::uint8_t>(red * 51),
                                                           static_cast<std::uint8_t>(green * 51),
                                                           static_cast<std::uint8_t>(blue * 51))));
                }
        // 215 entries so far; 40 greys between black and white, then white.
        for (int grey = 1; entries.size() < 255; ++grey) {
            // Dividing by 41 spaces 40 greys strictly between the ends: the first is 255 / 41 = 6
            // and the last 40 * 255 / 41 = 248, so neither black nor white comes in again.
            auto level = static_cast<std::uint8_t>(grey * 255 / 41);
            entries.push_back(PaletteEntry::of(rgb(level, level, level)));
        }
        entries.push_back(PaletteEntry::of(rgb(255, 255, 255)));
        return entries;
    }();
    return palette;
}

// Searches the whole list unless an exact match ends it early. An empty palette gives 0, which
// callers can't tell from a match at entry 0.
int nearestPaletteIndex(const std::vector<PaletteEntry>& palette, ColorRef colour) {
    int best = 0;
    // -1 means that no entry has been measured yet; real distances run from 0 to 3 * 255 * 255 =
    // 195075.
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = static_cast<long>(palette[i].red) - redOf(colour);
        const long dg = static_cast<long>(palette[i].green) - greenOf(colour);
        const long db = static_cast<long>(palette[i].blue) - blueOf(colour);
        const long distance = dr * dr + dg * dg + db * db;
        // The strict comparison makes the first of several equally near entries win, so the result
        // depends on palette order.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
            if (distance == 0)
                break;
        }
    }
    return best;
}

namespace {

// The palette a new bitmap starts with. Formats that store colours directly share one empty list,
// which must outlive the call because a reference is returned.
const std::vector<PaletteEntry>& defaultPalette(PixelFormat format) {
    static const std::vector<PaletteEntry> none;
    switch (format) {
    case PixelFormat::pf1bit:
        return monochromePalette();
    case PixelFormat::pf4bit:
        return systemPalette16();
    case PixelFormat::pf8bit:
        return halftonePalette();
    default:
        return none;
    }
}

// Widens 5 bits to 8 by repeating the top bits at the bottom, so that full intensity stays full:
// 31 gives 248 | 7 = 255, where a plain shift would stop at 248. 16 gives 128 | 4 = 132.
std::uint8_t expand5(unsigned value) {
    return static_cast<std::uint8_t>((value << 3) | (value >> 2));
}
// The same for 6 bits, where two low bits are to be filled: 63 gives 252 | 3 = 255, and 32 gives
// 130.
std::uint8_t expand6(unsigned value) {
    return static_cast<std::uint8_t>((value << 2) | (value >> 4));
}

} // namespace

// Negative sizes become 0 and pixels start as 0. The initialisers build on each other (the stride
// needs the width, the pixels need stride and height), and they run in the order the members are
// declared in the class, so that order must be kept. A row of 5 pixels at 24 bits takes 15 bytes
// and gets a stride of 16.
Bitmap::Bitmap(int width, int height, PixelFormat format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format),
      stride_(rowStride(width_, platform::bitsPerPixel(format))), palette_(defaultPalette(format)),
      pixels_(stride_ * static_cast<std::size_t>(height_), 0) {}

// Unlike pixel() and setPixel(), this throws for a row outside the bitmap. The span covers the
// whole stride, padding included, so it can be longer than the pixels need.
std::span<std::uint8_t> Bitmap::scanLine(int y) {
    if (y < 0 || y >= height_)
        throw std::out_of_range("Bitmap::scanLine: row outside the bitmap");
    return std::span<std::uint8_t>(pixels_).subspan(static_cast<std::size_t>(y) * stride_, stride_);
}

std::span<const std::uint8_t> Bitmap::scanLine(int y) const {
    if (y < 0 || y >= height_)
        throw std::out_of_range("Bitmap::scanLine: row outside the bitmap");
    return std::span<const std::uint8_t>(pixels_).subspan(static_cast<std::size_t>(y) * stride_,
                                                          stride_);
}

// The stored indices stay as they are, so the same pixels take on the new colours. A palette
// shorter than the format allows is accepted; pixel() reads the indices beyond it as black.
void Bitmap::setPalette(std::vector<PaletteEntry> palette) {
    palette_ = std::move(palette);
}

// Returns the raw index without comparing it with the palette's size, so a caller that looks up
// the entry itself must check that.
int Bitmap::index(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !isPaletted(format_))
        return 0;
    const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * stride_;
    switch (format_) {
    case PixelFormat::pf1bit:
        // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted right by 5.
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case PixelFormat::pf4bit:
        // Two pixels share a byte, the even column in the upper half and the odd one in the lower.
        return (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
    default:
        return row[x];
    }
}

// Only the bits that fit are kept, without clamping: 2 becomes 0 in pf1bit and 17 becomes 1 in
// pf4bit. The other pixels in the same byte are preserved.
void Bitmap::setIndex(int x, int y, int value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !isPaletted(format_))
        return;
    std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * stride_;
    switch (format_) {
    case PixelFormat::pf1bit: {
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
        row[x / 8] = (value & 1) ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
        break;
    }
    case PixelFormat::pf4bit:
        if (x % 2 == 0)
            row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & 0x0F) | ((value & 0x0F) << 4));
        else
            row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & 0xF0) | (value & 0x0F));
        break;
    default:
        row[x] = static_cast<std::uint8_t>(value);
        break;
    }
}

Rgba Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * stride_;
    switch (format_) {
    case PixelFormat::pf1bit:
    case PixelFormat::pf4bit:
    case PixelFormat::pf8bit: {
        const auto i = static_cast<std::size_t>(index(x, y));
        // Possible after setPalette() with a short list.
        if (i >= palette_.size())
            return {};
        // Rgba is filled in the order blue, green, red, alpha, here and below, while
        // PaletteEntry's fields are picked by name.
        return Rgba{palette_[i].blue, palette_[i].green, palette_[i].red, 0};
    }
    case PixelFormat::pf15bit: {
        // The low byte comes first: bytes 0x00, 0x7C form 0x7C00, whose red field is 31 and widens
        // to 255.
        const unsigned word = row[2 * x] | (row[2 * x + 1] << 8);
        return Rgba{expand5(word & 0x1F), expand5((word >> 5) & 0x1F), expand5((word >> 10) & 0x1F),
                    0};
    }
    case PixelFormat::pf16bit: {
        const unsigned word = row[2 * x] | (row[2 * x + 1] << 8);
        return Rgba{expand5(word & 0x1F), expand6((word >> 5) & 0x3F), expand5((word >> 11) & 0x1F),
                    0};
    }
    case PixelFormat::pf24bit:
        return Rgba{row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    case PixelFormat::pf32bit:
        return Rgba{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    case PixelFormat::pfDevice:
    case PixelFormat::pfCustom:
        return Rgba{row[4 * x], row[4 * x + 1], row[4 * x + 2], 0};
    }
    return {};
}

// Converts the value to the stored format, which can lose detail, so reading the pixel back need
// not give the same value. Alpha survives only in pf32bit.
void Bitmap::setPixel(int x, int y, Rgba value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * stride_;
    switch (format_) {
    case PixelFormat::pf1bit:
    case PixelFormat::pf4bit:
    case PixelFormat::pf8bit:
        // This searches the palette on every call; setPixelFormat() uses a PaletteLookup for whole
        // pictures instead.
        setIndex(x, y, nearestPaletteIndex(palette_, value.colour()));
        break;
    case PixelFormat::pf15bit: {
        const unsigned word =
            (value.blue >> 3) | ((value.green >> 3) << 5) | ((value.red >> 3) << 10);
        row[2 * x] = static_cast<std::uint8_t>(word);
        row[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
        break;
    }
    case PixelFormat::pf16bit: {
        // Low bits are cut off, not rounded: green 200 is stored as 50 and reads back as 200 | 3 =
        // 203.
        const unsigned word =
            (value.blue >> 3) | ((value.green >> 2) << 5) | ((value.red >> 3) << 11);
        row[2 * x] = static_cast<std::uint8_t>(word);
        row[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
        break;
    }
    case PixelFormat::pf24bit:
        row[3 * x] = value.blue;
        row[3 * x + 1] = value.green;
        row[3 * x + 2] = value.red;
        break;
    case PixelFormat::pf32bit:
        row[4 * x] = value.blue;
        row[4 * x + 1] = value.green;
        row[4 * x + 2] = value.red;
        row[4 * x + 3] = value.alpha;
        break;
    case PixelFormat::pfDevice:
    case PixelFormat::pfCustom:
        row[4 * x] = value.blue;
        row[4 * x + 1] = value.green;
        row[4 * x + 2] = value.red;
        // Clearing the unused byte matters for operator==, which compares the stored bytes: two
        // display bitmaps written with different alphas still come out equal.
        row[4 * x + 3] = 0;
        break;
    }
}

namespace {

// True when pixels x .. x + count - 1 of row y all lie inside the bitmap
// and the format is one the row loops below handle.
bool rowFastPathApplies(const Bitmap& bitmap, int x, int y, std::size_t count) {
    const PixelFormat format = bitmap.pixelFormat();
    return (isFourByteFormat(format) || format == PixelFormat::pf24bit) && x >= 0 && y >= 0 &&
           y < bitmap.height() && count <= static_cast<std::size_t>(bitmap.width() - x);
}

} // namespace

void Bitmap::readPixels(int x, int y, std::span<Rgba> out) const {
    // Paletted and 16-bit formats take this slower way, since their pixels can't be copied as
    // separate blue, green and red bytes.
    if (!rowFastPathApplies(*this, x, y, out.size())) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = pixel(x + static_cast<int>(i), y);
        return;
    }
    const std::uint8_t* in =
        pixels_.data() + static_cast<std::size_t>(y) * stride_ +
        static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel() / 8);
    if (format_ == PixelFormat::pf24bit) {
        for (Rgba& p : out) {
            p = Rgba{in[0], in[1], in[2], 0};
            in += 3;
        }
        return;
    }
    static_assert(sizeof(Rgba) == 4, "Rgba is stored as blue, green, red, alpha bytes");
    // Rgba has the same byte layout as a pf32bit pixel, so the run is copied in one piece, alpha
    // included.
    if (format_ == PixelFormat::pf32bit) {
        std::memcpy(out.data(), in, 4 * out.size());
        return;
    }
    // The display formats have the same stride per pixel, but their fourth byte is not alpha and
    // must be reported as 0.
    for (Rgba& p : out) {
        p = Rgba{in[0], in[1], in[2], 0};
        in += 4;
    }
}

void Bitmap::writePixels(int x, int y, std::span<const Rgba> in) {
    if (!rowFastPathApplies(*this, x, y, in.size())) {
        for (std::size_t i = 0; i < in.size(); ++i)
            setPixel(x + static_cast<int>(i), y, in[i]);
        return;
    }
    std::uint8_t* out = pixels_.data() + static_cast<std::size_t>(y) * stride_ +
                        static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel() / 8);
    if (format_ == PixelFormat::pf24bit) {
        for (const Rgba& p : in) {
            out[0] = p.blue;
            out[1] = p.green;
            out[2] = p.red;
            out += 3;
        }
        return;
    }
    if (format_ == PixelFormat::pf32bit) {
        std::memcpy(out, in.data(), 4 * in.size());
        return;
    }
    // A plain memory copy would carry the incoming alpha into the unused byte, which setPixel()
    // keeps at 0.
    for (const Rgba& p : in) {
        out[0] = p.blue;
        out[1] = p.green;
        out[2] = p.red;
        out[3] = 0;
        out += 4;
    }
}

// Passes alpha 0, so on a pf32bit bitmap this also erases the alpha the pixel had.
void Bitmap::setColour(int x, int y, ColorRef colour) {
    setPixel(x, y, Rgba{blueOf(colour), greenOf(colour), redOf(colour), 0});
}

// Asking for the current format changes nothing, so a palette set by setPalette() then stays. A
// real change to a paletted format brings in that format's default palette and drops the old one.
void Bitmap::setPixelFormat(PixelFormat format) {
    if (format == format_)
        return;
    Bitmap converted(width_, height_, format);
    if (isPaletted(format)) {
        // Nearest entries come from a lookup, not a palette search per pixel:
        // a 256-entry search for every pixel of a large mask cost seconds.
        PaletteLookup lookup(converted.palette());
        if (isPaletted(format_)) {
            // Each old palette entry is matched once, and the pixels then need just a table access
            // by their old index.
            const std::vector<std::uint8_t> indices = lookup.forPalette(palette_);
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x) {
                    const auto from = static_cast<std::size_t>(index(x, y));
                    // An index past a short palette reads as black.
                    converted.setIndex(x, y,
                                       from < indices.size() ? indices[from]
                                                             : lookup.forColour(rgb(0, 0, 0)));
                }
        } else {
            // One row of Rgba serves as the buffer for all rows, so the picture is not held a
            // third time in memory.
            std::vector<Rgba> row(static_cast<std::size_t>(width_));
            for (int y = 0; y < height_; ++y) {
                readPixels(0, y, row);
                for (int x = 0; x < width_; ++x)
                    converted.setIndex(x, y, lookup.forColour(row[static_cast<std::size_t>(x)].colour()));
            }
        }
        *this = std::move(converted);
        return;
    }
    // Between the two 32-bit layouts the bytes carry over unchanged except
    // that only pf32bit keeps an alpha byte.
    std::vector<Rgba> row(static_cast<std::size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        readPixels(0, y, row);
        converted.writePixels(0, y, row);
    }
    *this = std::move(converted);
}

// Crops or extends at the right and bottom edges without scaling. The format and the current
// palette, even one set by the caller, carry over.
void Bitmap::setSize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    Bitmap resized(width, height, format_);
    // The constructor has put in the format's default palette, under which the copied indices
    // could mean other colours.
    resized.palette_ = palette_;
    const int rows = std::min(height_, resized.height_);
    // Only the kept pixels are copied: the old rows' padding, and the bits
    // of a partly kept last byte past the kept width, would otherwise turn
    // into pixels of a wider bitmap. New pixels stay 0.
    const std::size_t keptBits =
        static_cast<std::size_t>(std::min(width_, resized.width_)) * bitsPerPixel();
    const std::size_t wholeBytes = keptBits / 8;
    const unsigned partBits = static_cast<unsigned>(keptBits % 8);
    // Keeps the leftmost partBits bits of the last byte. With 11 pixels kept at 1 bit there is 1
    // whole byte and 3 bits over: 0xFF00 >> 3 is 0x1FE0, whose low byte is 0xE0.
    const auto partMask = static_cast<std::uint8_t>(0xFF00u >> partBits);
    for (int y = 0; y < rows; ++y) {
        const auto from = scanLine(y);
        const auto to = resized.scanLine(y);
        std::copy_n(from.begin(), wholeBytes, to.begin());
        if (partBits != 0)
            to[wholeBytes] = static_cast<std::uint8_t>(from[wholeBytes] & partMask);
    }
    *this = std::move(resized);
}

// Each row's alpha bytes are taken together, without a branch per pixel.
bool Bitmap::hasAlpha() const {
    if (format_ != PixelFormat::pf32bit)
        return false;
    // Two pixels a word: the alpha bytes are the top byte of each half.
    static_assert(std::endian::native == std::endian::little);
    // Works on stored bytes, so it relies on the little-endian order asserted above: byte 3 of the
    // first pixel lands in bits 24 to 31, byte 7 in bits 56 to 63.
    constexpr std::uint64_t kAlphaBytes = 0xFF000000FF000000ull;
    const std::size_t pairs = static_cast<std::size_t>(width_) / 2;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = scanLine(y).data();
        std::uint64_t any = 0;
        for (std::size_t i = 0; i < pairs; ++i) {
            std::uint64_t word = 0;
            // memcpy is used because the row is a byte array, and reading it through a 64-bit
            // pointer would break the aliasing rules.
            std::memcpy(&word, row + 8 * i, sizeof word);
            any |= word;
        }
        // An odd width leaves one pixel outside the pairs. For width 5 there are 2 pairs, and the
        // last alpha is byte 8 * 2 + 3 = 19, shifted to where the mask expects it.
        if (width_ % 2 != 0)
            any |= static_cast<std::uint64_t>(row[8 * pairs + 3]) << 24;
        // Tested once a row, so a picture with alpha near its top is recognised without reading
        // the rest.
        if ((any & kAlphaBytes) != 0)
            return true;
    }
    return false;
}

void Bitmap::fill(ColorRef colour) {
    if (empty())
        return;
    // The first row is written through setColour, which handles the format and the nearest palette
    // entry; whole-byte formats then just repeat its bytes.
    for (int x = 0; x < width_; ++x)
        setColour(x, 0, colour);
    if (bitsPerPixel() < 8) {
        // The last byte of a row is shared with the padding bits, which
        // setColour leaves alone; so pixel by pixel here.
        for (int y = 1; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                setColour(x, y, colour);
        return;
    }
    // Every row is the first one again; only the pixels' bytes are copied,
    // never the padding. A sheet of a thousand cells is filled this way.
    const std::size_t used =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(bitsPerPixel() / 8);
    // Starting at row 1 keeps source and target apart, as the used bytes never exceed one stride.
    for (int y = 1; y < height_; ++y)
        std::copy_n(pixels_.begin(), used,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(stride_ * y));
}

} // namespace platform
