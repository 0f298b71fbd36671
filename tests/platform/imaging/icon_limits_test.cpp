// How large an icon image the icon reader decodes, and what a whole-image
// depth conversion gives.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/codecs/bmp/dib.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/codecs/png/png_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// Selects the kind of image block blockOf builds, so that the same size limit is tried on both
// kinds an icon can hold.
enum class Form { Bitmap, Png };

// A 1-bit bitmap block with zero rows, or a PNG of one colour: a few bytes
// that describe an image of any size.
std::vector<std::uint8_t> blockOf(Form form, int width, int height) {
    if (form == Form::Png) {
        // A failed encoding becomes an empty block, which the test rejects before it calls the
        // icon reader.
        auto png = encodePng(Bitmap(width, height, PixelFormat::pf32bit));
        return png ? *png : std::vector<std::uint8_t>{};
    }
    ByteWriter writer;
    // An icon's bitmap header gives twice the picture's height, because the colour rows and the
    // mask rows are counted together. A 1024-pixel-tall image therefore has biHeight 2048 and must
    // still be accepted.
    BitmapInfoHeader{.biWidth = width, .biHeight = 2 * height, .biBitCount = 1, .biClrUsed = 2}
        .writeTo(writer);
    writer.u32(0);
    writer.u32(0x00FFFFFF);
    // Covers colour and mask rows, which have the same stride at 1 bit. For 256 x 256 that is 2 *
    // 32 * 256 = 16384 bytes, so the block is complete and a refusal comes from the size, not from
    // missing data.
    writer.zeros(2 * rowStride(width, 1) * static_cast<std::size_t>(height));
    return writer.bytes();
}

struct SizeCase {
    const char* name;
    Form form;
    int width;
    int height;
    bool decoded;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class IconImageSize : public testing::TestWithParam<SizeCase> {};

TEST_P(IconImageSize, IsDecodedUpTo1024PixelsASideAndRefusedWithItsSizeBeyond) {
    const SizeCase& c = GetParam();
    const auto block = blockOf(c.form, c.width, c.height);
    ASSERT_FALSE(block.empty());
    const auto icon = iconFromImageBlock(block);
    if (c.decoded) {
        ASSERT_TRUE(icon) << icon.error().message;
        EXPECT_EQ(icon->width(), c.width);
        EXPECT_EQ(icon->height(), c.height);
        return;
    }
    ASSERT_FALSE(icon);
    // The message must give the picture's own size, such as "1 x 1025", and not the doubled height
    // from the bitmap header.
    EXPECT_NE(icon.error().message.find(std::to_string(c.width) + " x " +
                                        std::to_string(c.height)),
              std::string::npos)
        << icon.error().message;
}

// Width and height are tried separately on both sides of the limit, with the other side 1 pixel,
// so a limit on the total pixel count would not pass.
const SizeCase kSizes[] = {
    {"bitmap_256_square", Form::Bitmap, 256, 256, true},
    {"bitmap_1024_wide", Form::Bitmap, 1024, 1, true},
    {"bitmap_1024_tall", Form::Bitmap, 1, 1024, true},
    {"bitmap_1025_wide", Form::Bitmap, 1025, 1, false},
    {"bitmap_1025_tall", Form::Bitmap, 1, 1025, false},
    {"bitmap_4096_square", Form::Bitmap, 4096, 4096, false},
    {"png_1024_wide", Form::Png, 1024, 1, true},
    {"png_1025_wide", Form::Png, 1025, 1, false},
    {"png_1025_tall", Form::Png, 1, 1025, false},
};

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, IconImageSize, testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole-image conversion to a paletted format must pick, pixel by pixel,
// the entry nearestPaletteIndex picks (it looks colours up rather than
// searching the palette for each pixel).
struct ConversionCase {
    const char* name;
    PixelFormat from;
    PixelFormat to;
    std::vector<PaletteEntry> palette; // the source's own, when not empty
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class PalettedConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(PalettedConversion, PicksTheNearestEntryForEveryPixel) {
    const ConversionCase& c = GetParam();
    constexpr int kSide = 17;
    Bitmap source(kSide, kSide, c.from);
    if (!c.palette.empty())
        source.setPalette(c.palette);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Paletted sources are filled by index and the others by colour. With 17 pixels a side
            // the colour channels climb in steps of 15 up to 240, and red switches from 255 to 0
            // at x = 8, which gives many colours that lie between palette entries.
            if (isPaletted(c.from))
                source.setIndex(x, y, (x * 7 + y * 13) % 256);
            else
                source.setPixel(x, y,
                                Rgba{static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 15),
                                     static_cast<std::uint8_t>(x < 8 ? 255 : 0), 0});
        }
    // Converts a copy, since the source's colours are still needed to work out the expected
    // entries.
    Bitmap converted = source;
    converted.setPixelFormat(c.to);
    ASSERT_EQ(converted.pixelFormat(), c.to);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            ASSERT_EQ(converted.index(x, y),
                      nearestPaletteIndex(converted.palette(), source.colour(x, y)))
                << "at " << x << ", " << y;
}

// Covers sources with default palettes, with tables in reversed or shortened form, and with no
// palette at all. The white-first table would expose a conversion that copied indexes without
// looking at their colours.
const ConversionCase kConversions[] = {
    {"mask_to_8_bits", PixelFormat::pf1bit, PixelFormat::pf8bit, {}},
    {"white_black_table_to_8_bits",
     PixelFormat::pf1bit,
     PixelFormat::pf8bit,
     {PaletteEntry::of(rgb(255, 255, 255)), PaletteEntry::of(rgb(0, 0, 0))}},
    {"short_table_to_4_bits",
     PixelFormat::pf8bit,
     PixelFormat::pf4bit,
     {PaletteEntry::of(rgb(10, 200, 30)), PaletteEntry::of(rgb(250, 5, 128))}},
    {"halftone_to_1_bit", PixelFormat::pf8bit, PixelFormat::pf1bit, {}},
    {"truecolour_to_8_bits", PixelFormat::pf24bit, PixelFormat::pf8bit, {}},
    {"alpha_to_4_bits", PixelFormat::pf32bit, PixelFormat::pf4bit, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, PalettedConversion, testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
