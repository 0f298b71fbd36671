// Every BMP header variant and depth the program meets, built in the test,
// decoded by us, and read by Pillow from the same bytes.

#include "bmp_fixture.h"
#include "external_tools.h"
#include "platform/core/codecs/bmp/bmp_codec.h"

#include <bit>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;
using namespace codec_test;

namespace {

// Builds BMP files from a table of header variants and works out the colours they must show from
// the same pixel values that are packed into them, without asking the decoder. makeFixture turns a
// table row into a layout, packs the pixels and returns the file bytes with the expected colours.
// One test compares decodeBmp with those colours, the other compares it with what Pillow reads
// from identical bytes. The table also says which pixel format must come out and how far channels
// may differ.
constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

struct VariantCase {
    const char* name;
    std::uint32_t headerSize;
    int bits;
    std::uint32_t compression;
    bool topDown;
    BmpMasks masks;
    // True in the bit-field rows with a 40-byte header, whose masks follow it; headers of 52 bytes
    // and more carry the masks inside themselves.
    bool masksAfterHeader;
    std::uint32_t paletteSize; // entries written; 0 for direct colour
    std::uint32_t coloursUsed;
    // Not always the depth of the file: the 16-bit row with 4-4-4 masks expects pf24bit, and the
    // one with an alpha bit pf32bit.
    PixelFormat expectedFormat;
    bool pillowReads; // Pillow knows only the common mask layouts and header sizes
    int tolerance;    // 16-bit channels are widened differently by different readers
};

// 7 x 5: odd width so every depth has row padding, odd height so a flipped
// row order cannot pass by symmetry.
constexpr int kWidth = 7, kHeight = 5;

// Unsigned arithmetic wraps modulo 2^32, so both tests get identical files for a row. The shift
// mixes high bits into the low ones, which are all the small depths use: for i = 0, 12345 ^ (12345
// >> 13) is 12344, and the even product gives 0 at 1 bit.
std::uint32_t patternValue(int i) {
    std::uint32_t v = static_cast<std::uint32_t>(i) * 2654435761u + 12345u;
    v ^= v >> 13;
    return v * 0x5bd1e995u;
}

// The factors are odd, so each channel runs through 256 different bytes before it repeats; even in
// a full 8-bit palette no two entries share a colour, and a wrong index shows.
std::vector<PaletteEntry> makePalette(std::uint32_t count) {
    std::vector<PaletteEntry> palette;
    for (std::uint32_t i = 0; i < count; ++i)
        palette.push_back(PaletteEntry{static_cast<std::uint8_t>(i * 37 + 5),
                                       static_cast<std::uint8_t>(i * 91 + 17),
                                       static_cast<std::uint8_t>(255 - i * 13), 0});
    return palette;
}

std::uint8_t scaled(std::uint32_t value, std::uint32_t mask) {
    // A layout without this channel has mask 0; going on would shift by all 32 bits and then
    // divide by zero.
    if (mask == 0)
        return 0;
    // Expects the mask's set bits to be contiguous; only then is the shifted mask the largest
    // value the field can hold.
    const int shift = std::countr_zero(mask);
    const std::uint64_t maximum = mask >> shift;
    // Rounds to nearest by adding half the maximum. For mask 0x03E0 the shift is 5 and the maximum
    // 31, so a field of 3 gives (765 + 15) / 31 = 25. An 8-bit field comes out unchanged, and a
    // 1-bit alpha becomes 0 or 255.
    return static_cast<std::uint8_t>((((value & mask) >> shift) * 255 + maximum / 2) / maximum);
}

struct Fixture {
    std::vector<std::uint8_t> file;
    std::vector<Rgba> expected; // top row first
};

Fixture makeFixture(const VariantCase& c) {
    BmpLayout layout;
    layout.headerSize = c.headerSize;
    layout.width = kWidth;
    // A negative height is how a BMP says that its rows start at the top.
    layout.height = c.topDown ? -kHeight : kHeight;
    layout.bits = c.bits;
    layout.compression = c.compression;
    layout.coloursUsed = c.coloursUsed;
    layout.masks = c.masks;
    layout.masksAfterHeader = c.masksAfterHeader;
    layout.alphaMaskAfterHeader = c.compression == kAlphaBitFields;
    layout.palette = makePalette(c.paletteSize);

    const bool fields = c.compression == kBitFields || c.compression == kAlphaBitFields;
    // Without bit fields a 16-bit pixel is 5-5-5 with its top bit ignored.
    const BmpMasks masks = fields ? c.masks : BmpMasks{0x7C00, 0x03E0, 0x001F, 0};
    // Indices are kept below this count so that they do not point past a short palette. It is 0
    // for direct colour, so the modulo must stay inside the branch for 8 bits and less.
    const std::uint32_t usable = c.coloursUsed ? c.coloursUsed : c.paletteSize;

    Fixture fixture;
    std::vector<std::uint32_t> values;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        std::uint32_t v = patternValue(i);
        Rgba pixel;
        if (c.bits <= 8) {
            v %= usable;
            const auto& entry = layout.palette[v];
            pixel = Rgba{entry.blue, entry.green, entry.red, 0};
        } else if (c.bits == 24) {
            v &= 0xFFFFFF;
            pixel = Rgba{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), 0};
        } else if (c.bits == 32 && !fields) {
            // No mask names the fourth byte, yet it is expected as alpha: 0x80102030 gives red
            // 0x10, green 0x20, blue 0x30 and alpha 0x80.
            pixel = Rgba{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        } else {
            if (c.bits == 16)
                v &= 0xFFFF;
            pixel = Rgba{scaled(v, masks.blue), scaled(v, masks.green), scaled(v, masks.red),
                         c.expectedFormat == PixelFormat::pf32bit ? scaled(v, masks.alpha)
                                                                  : std::uint8_t{0}};
        }
        values.push_back(v);
        fixture.expected.push_back(pixel);
    }
    layout.pixelData = packRows(values, kWidth, kHeight, c.bits, c.topDown);
    fixture.file = buildBmp(layout);
    return fixture;
}

bool near(std::uint8_t a, std::uint8_t b, int tolerance) {
    // Both bytes are promoted to int first, so 3 - 250 is -247 and does not wrap.
    return std::abs(a - b) <= tolerance;
}

// Leaves alpha out, because Pillow may give none; each caller checks alpha on its own terms.
bool sameColour(Rgba a, Rgba b, int tolerance) {
    return near(a.red, b.red, tolerance) && near(a.green, b.green, tolerance) &&
           near(a.blue, b.blue, tolerance);
}

const BmpMasks kBgra{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
// Red and blue are swapped against kBgra, whose order equals the plain 32-bit one, so a decoder
// that ignored the masks would fail on the row that uses this.
const BmpMasks kRgba{0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

const VariantCase kVariants[] = {
    // name, header, bits, compression, top-down, masks, masks after header,
    // palette entries, colours used, format, Pillow, tolerance
    {"core_1bit", 12, 1, kRgb, false, {}, false, 2, 0, PixelFormat::pf1bit, true, 0},
    {"core_4bit", 12, 4, kRgb, false, {}, false, 16, 0, PixelFormat::pf4bit, true, 0},
    {"core_8bit", 12, 8, kRgb, false, {}, false, 256, 0, PixelFormat::pf8bit, true, 0},
    {"core_24bit", 12, 24, kRgb, false, {}, false, 0, 0, PixelFormat::pf24bit, true, 0},
    {"info_1bit", 40, 1, kRgb, false, {}, false, 2, 0, PixelFormat::pf1bit, true, 0},
    {"info_4bit_short_palette", 40, 4, kRgb, false, {}, false, 5, 5, PixelFormat::pf4bit, true, 0},
    {"info_8bit", 40, 8, kRgb, false, {}, false, 256, 0, PixelFormat::pf8bit, true, 0},
    {"info_8bit_short_palette",
     40,
     8,
     kRgb,
     false,
     {},
     false,
     20,
     20,
     PixelFormat::pf8bit,
     true,
     0},
    {"info_8bit_top_down", 40, 8, kRgb, true, {}, false, 256, 0, PixelFormat::pf8bit, true, 0},
    {"info_16bit_default_555", 40, 16, kRgb, false, {}, false, 0, 0, PixelFormat::pf15bit, true, 2},
    {"info_16bit_fields_565", 40, 16, kBitFields, false, k565, true, 0, 0, PixelFormat::pf16bit,
     true, 2},
    {"info_16bit_fields_555", 40, 16, kBitFields, false, k555, true, 0, 0, PixelFormat::pf15bit,
     true, 2},
    {"info_16bit_fields_444",
     40,
     16,
     kBitFields,
     false,
     {0x0F00, 0x00F0, 0x000F, 0},
     true,
     0,
     0,
     PixelFormat::pf24bit,
     false,
     0},
    {"info_24bit", 40, 24, kRgb, false, {}, false, 0, 0, PixelFormat::pf24bit, true, 0},
    {"info_24bit_top_down", 40, 24, kRgb, true, {}, false, 0, 0, PixelFormat::pf24bit, true, 0},
    {"info_32bit_keeps_fourth_byte",
     40,
     32,
     kRgb,
     false,
     {},
     false,
     0,
     0,
     PixelFormat::pf32bit,
     true,
     0},
    {"info_32bit_fields", 40, 32, kBitFields, false, kBgrx, true, 0, 0, PixelFormat::pf32bit, true,
     0},
    {"info_32bit_alpha_fields", 40, 32, kAlphaBitFields, false, kBgra, true, 0, 0,
     PixelFormat::pf32bit, false, 0},
    {"v2_16bit_565", 52, 16, kBitFields, false, k565, false, 0, 0, PixelFormat::pf16bit, false, 2},
    {"v3_16bit_1555_alpha",
     56,
     16,
     kBitFields,
     false,
     {0x7C00, 0x03E0, 0x001F, 0x8000},
     false,
     0,
     0,
     PixelFormat::pf32bit,
     false,
     2},
    {"v3_32bit_bgra", 56, 32, kBitFields, false, kBgra, false, 0, 0, PixelFormat::pf32bit, false,
     0},
    {"v4_32bit_rgba_order", 108, 32, kBitFields, false, kRgba, false, 0, 0, PixelFormat::pf32bit,
     true, 0},
    {"v4_8bit", 108, 8, kRgb, false, {}, false, 256, 0, PixelFormat::pf8bit, true, 0},
    {"v5_24bit_top_down", 124, 24, kRgb, true, {}, false, 0, 0, PixelFormat::pf24bit, true, 0},
    {"v5_32bit_bgra", 124, 32, kBitFields, false, kBgra, false, 0, 0, PixelFormat::pf32bit, true,
     0},
    {"v5_4bit_top_down", 124, 4, kRgb, true, {}, false, 16, 0, PixelFormat::pf4bit, true, 0},
};

void PrintTo(const VariantCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(BmpVariant, DecodesEveryPixel) {
    const VariantCase& c = GetParam();
    const Fixture fixture = makeFixture(c);
    auto decoded = decodeBmp(fixture.file);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    ASSERT_EQ(decoded->width(), kWidth);
    ASSERT_EQ(decoded->height(), kHeight);
    EXPECT_EQ(decoded->pixelFormat(), c.expectedFormat);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba want = fixture.expected[static_cast<std::size_t>(y) * kWidth + x];
            const Rgba got = decoded->pixel(x, y);
            ASSERT_TRUE(sameColour(got, want, c.tolerance) &&
                        near(got.alpha, want.alpha, c.tolerance))
                << "pixel " << x << "," << y;
        }
    // A short palette is filled up: the row that writes 5 entries at 4 bits still expects 16.
    if (isPaletted(c.expectedFormat)) {
        EXPECT_EQ(decoded->palette().size(), std::size_t{1} << c.bits);
    }
}

TEST_P(BmpVariant, MatchesPillow) {
    const VariantCase& c = GetParam();
    // Rows Pillow cannot read are still covered by DecodesEveryPixel, against colours worked out
    // from the packed values.
    if (!c.pillowReads)
        GTEST_SKIP() << "Pillow does not read this mask layout";
    if (!hasPillow())
        GTEST_SKIP() << "Pillow (/usr/bin/python3 with PIL) is not installed";
    const Fixture fixture = makeFixture(c);
    TempDir dir;
    const auto path = dir.path("variant.bmp");
    writeFile(path, fixture.file);
    const auto pillow = readWithPillow(path);
    ASSERT_TRUE(pillow.has_value()) << "Pillow could not read the fixture";
    auto decoded = decodeBmp(fixture.file);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    ASSERT_EQ(pillow->width, decoded->width());
    ASSERT_EQ(pillow->height, decoded->height());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba ours = decoded->pixel(x, y);
            const Rgba theirs = pillow->at(x, y);
            ASSERT_TRUE(sameColour(ours, theirs, c.tolerance)) << "pixel " << x << "," << y;
            // Pillow can open a 32-bit file without an alpha channel; alpha is compared only when
            // both sides have it, and then exactly, whatever the tolerance.
            if (pillow->hasAlpha() && decoded->pixelFormat() == PixelFormat::pf32bit) {
                ASSERT_EQ(ours.alpha, theirs.alpha) << "alpha of pixel " << x << "," << y;
            }
        }
}

// The suffix of each test name comes from the table, so the names there must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BmpVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
