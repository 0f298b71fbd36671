#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace platform;

// Every byte of the rows set, padding included, as a decoder or an earlier
// drawing may leave them.
Bitmap allBitsSet(int width, int height, PixelFormat format) {
    Bitmap bitmap(width, height, format);
    std::fill(bitmap.bits().begin(), bitmap.bits().end(), std::uint8_t{0xFF});
    return bitmap;
}

struct WideningCase {
    const char* name;
    PixelFormat format;
    int oldWidth;
    int newWidth;
};

class Widening : public testing::TestWithParam<WideningCase> {};

// Widening keeps the old pixels and makes every new one 0: neither the old
// rows' padding nor the unused bits of a partly filled last byte may show
// up as pixels.
TEST_P(Widening, NewPixelsAreZero) {
    const WideningCase& c = GetParam();
    Bitmap bitmap = allBitsSet(c.oldWidth, 2, c.format);
    const Bitmap before = bitmap;
    bitmap.setSize(c.newWidth, 3);
    ASSERT_EQ(bitmap.width(), c.newWidth);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < c.newWidth; ++x) {
            const bool old = y < 2 && x < c.oldWidth;
            const Rgba expected = old ? before.pixel(x, y) : Rgba{0, 0, 0, 0};
            EXPECT_EQ(bitmap.pixel(x, y), expected) << "x " << x << " y " << y;
            if (isPaletted(c.format)) {
                EXPECT_EQ(bitmap.index(x, y), old ? before.index(x, y) : 0)
                    << "x " << x << " y " << y;
            }
        }
}

const WideningCase kWidening[] = {
    {"OneBitInsideTheLastByte", PixelFormat::pf1bit, 3, 6},
    {"OneBitPastThePadding", PixelFormat::pf1bit, 3, 40},
    {"FourBitsHalfAByte", PixelFormat::pf4bit, 3, 8},
    {"EightBitsPadding", PixelFormat::pf8bit, 3, 5},
    {"TwentyFourBitsPadding", PixelFormat::pf24bit, 3, 5},
    {"FifteenBitsPadding", PixelFormat::pf15bit, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, Widening, testing::ValuesIn(kWidening),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetSize, NarrowingKeepsTheLeftPixels) {
    Bitmap bitmap(6, 1, PixelFormat::pf1bit);
    for (int x = 0; x < 6; ++x)
        bitmap.setIndex(x, 0, x % 2);
    bitmap.setSize(3, 1);
    EXPECT_EQ(bitmap.index(0, 0), 0);
    EXPECT_EQ(bitmap.index(1, 0), 1);
    EXPECT_EQ(bitmap.index(2, 0), 0);
    bitmap.setSize(6, 1);
    EXPECT_EQ(bitmap.index(3, 0), 0) << "the dropped pixel does not come back";
    EXPECT_EQ(bitmap.index(5, 0), 0);
}

// The icon's promise: a mask narrower than the colour bitmap is widened with
// opaque (0) pixels, whatever its last byte held past its width.
TEST(SetSize, AMaskWidenedByCreateIconIndirectIsOpaqueInItsNewPart) {
    const Bitmap mask = allBitsSet(3, 1, PixelFormat::pf1bit); // 3 transparent pixels
    const Bitmap colour(6, 1, PixelFormat::pf24bit);
    const IconHandle icon = createIconIndirect(colour, mask);
    ASSERT_FALSE(icon.empty());
    const Bitmap& widened = *icon.maskBitmap();
    std::string bits;
    for (int x = 0; x < widened.width(); ++x)
        bits += widened.index(x, 0) ? '1' : '0';
    EXPECT_EQ(bits, "111000");
}

// The scan for alpha that decides whether a picture brings its own mask:
// one alpha byte anywhere, first or last pixel, odd or even width, is found;
// colour bytes never count.
TEST(HasAlphaTest, FindsOneAlphaByteWhereverItIs) {
    struct Row {
        int width, height, x, y;
        std::uint8_t alpha;
        bool found;
    };
    const Row rows[] = {
        {.width = 5, .height = 3, .x = 0, .y = 0, .alpha = 1, .found = true},   // first pixel
        {.width = 5, .height = 3, .x = 4, .y = 2, .alpha = 200, .found = true}, // last of an odd row
        {.width = 6, .height = 3, .x = 5, .y = 1, .alpha = 255, .found = true}, // last of an even row
        {.width = 1, .height = 1, .x = 0, .y = 0, .alpha = 7, .found = true},   // one pixel
        {.width = 7, .height = 4, .x = 3, .y = 3, .alpha = 0, .found = false},  // only colour
    };
    for (const Row& r : rows) {
        Bitmap picture(r.width, r.height, PixelFormat::pf32bit);
        picture.fill(rgb(255, 255, 255));
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                picture.scanLine(y)[4 * static_cast<std::size_t>(x) + 3] = 0;
        picture.scanLine(r.y)[4 * static_cast<std::size_t>(r.x) + 3] = r.alpha;
        EXPECT_EQ(picture.hasAlpha(), r.found) << r.width << " " << r.x << "," << r.y;
    }
    EXPECT_FALSE(Bitmap(4, 4, PixelFormat::pf24bit).hasAlpha());
}

} // namespace
