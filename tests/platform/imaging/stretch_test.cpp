/*
 * Checks the stretch modes and the row-by-row halftone reducer against small pictures whose
 * results can be worked out by hand. The greys helper lays a list of numbers out as a picture,
 * stretched or stretchBlt scales it, and blues flattens the result to a list again, so one
 * comparison covers all the pixels. The last test has no hand-made numbers: it uses stretched as
 * the reference for HalftoneReducer.
 */
#include "platform/core/imaging/stretch.h"

#include "platform/core/imaging/halftone.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Takes the values row by row. The list needs at least width * height of them, since the iterator
// is advanced without a check against the end. The value also goes into alpha, which the 32-bit
// alpha test relies on.
Bitmap greys(int width, int height, std::initializer_list<int> values,
             PixelFormat format = PixelFormat::pf24bit) {
    Bitmap bitmap(width, height, format);
    auto it = values.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++it) {
            const auto v = static_cast<std::uint8_t>(*it);
            bitmap.setPixel(x, y, Rgba{v, v, v, v});
        }
    return bitmap;
}

// Reads one channel only, which is enough because greys gives all channels the same value.
std::vector<int> blues(const Bitmap& bitmap) {
    std::vector<int> values;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            values.push_back(bitmap.pixel(x, y).blue);
    return values;
}

TEST(Stretch, HalftoneShrinkAveragesWholeBlocks) {
    const Bitmap source = greys(4, 2, {0, 100, 200, 255, 40, 60, 0, 1});
    EXPECT_EQ(blues(stretched(source, 2, 1, StretchMode::HALFTONE)),
              (std::vector<int>{50, 114})); // (0+100+40+60)/4, (200+255+0+1)/4 rounded
}

TEST(Stretch, HalftoneShrinkCountsPartlyCoveredPixels) {
    // 3 -> 2: target 0 covers pixel 0 fully and half of pixel 1.
    const Bitmap source = greys(3, 1, {0, 90, 255});
    EXPECT_EQ(blues(stretched(source, 2, 1, StretchMode::HALFTONE)),
              (std::vector<int>{30, 200})); // (0 + 45) / 1.5 and (45 + 255) / 1.5
}

TEST(Stretch, HalftoneEnlargeIsBilinearAroundCentres) {
    // Outside the two source centres the edge value is held, giving 0 and 200. Between them the
    // weights follow the distance: at 0.25 it is 0.75 * 0 + 0.25 * 200 = 50, and at 0.75 it is
    // 150.
    const Bitmap source = greys(2, 1, {0, 200});
    // Centres map to -0.25, 0.25, 0.75, 1.25 of the source.
    EXPECT_EQ(blues(stretched(source, 4, 1, StretchMode::HALFTONE)),
              (std::vector<int>{0, 50, 150, 200}));
}

TEST(Stretch, HalftoneAveragesAlphaToo) {
    const Bitmap source = greys(2, 1, {0, 255}, PixelFormat::pf32bit);
    const Bitmap result = stretched(source, 1, 1, StretchMode::HALFTONE);
    ASSERT_EQ(result.pixelFormat(), PixelFormat::pf32bit);
    // The mean of 0 and 255 is 127.5, which has to round up.
    EXPECT_EQ(result.pixel(0, 0).alpha, 128);
}

TEST(Stretch, BlackOnWhiteAndsWhenShrinkingAndPicksNearestWhenEnlarging) {
    // Each target pixel ANDs two source pixels: 255 & 0 = 0 and 255 & 255 = 255. An average would
    // give 128 for the first.
    const Bitmap source = greys(4, 1, {255, 0, 255, 255});
    EXPECT_EQ(blues(stretched(source, 2, 1, StretchMode::BLACKONWHITE)),
              (std::vector<int>{0, 255}));
    // Column x takes source column x * 2 / 5 cut to a whole number: 0, 0, 0, 1, 1. Picking by
    // pixel centres would already give 20 in the middle column.
    const Bitmap small = greys(2, 1, {10, 20});
    EXPECT_EQ(blues(stretched(small, 5, 1, StretchMode::BLACKONWHITE)),
              (std::vector<int>{10, 10, 10, 20, 20}));
}

TEST(Stretch, ShrinkOneWayEnlargeTheOther) {
    const Bitmap source = greys(2, 1, {0, 100});
    // The two directions are handled apart: across, (0 + 100) / 2 = 50; down, the single row has
    // no neighbour to blend with and is repeated.
    const Bitmap result = stretched(source, 1, 3, StretchMode::HALFTONE);
    EXPECT_EQ(blues(result), (std::vector<int>{50, 50, 50}));
}

TEST(Stretch, StretchBltIsClippedAndOnlyTheVisiblePartIsWorked) {
    const Bitmap source = greys(2, 2, {0, 255, 255, 0});
    Bitmap target(3, 3, PixelFormat::pf24bit);
    // 7 occurs nowhere in the source, so a 7 in the result proves that the pixel was left alone.
    target.fill(rgb(7, 7, 7));
    // 2x2 -> 4x4 at (-2, -2): only the bottom-right quarter (source pixel 3) shows.
    stretchBlt(target, Rect::ofSize(-2, -2, 4, 4), source, boundsOf(source),
               StretchMode::COLORONCOLOR);
    EXPECT_EQ(blues(target), (std::vector<int>{0, 0, 7, 0, 0, 7, 7, 7, 7}));
    // A huge target costs only what is visible.
    stretchBlt(target, Rect::ofSize(-1000000, -1000000, 2000000, 2000000), source, boundsOf(source),
               StretchMode::HALFTONE);
    // Target (0, 0) lies where the four source pixels meet.
    EXPECT_NEAR(target.pixel(0, 0).blue, 128, 1);
}

TEST(Stretch, ShrinksAnIconSizedPictureSmoothly) {
    Bitmap source(256, 256, PixelFormat::pf32bit);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            source.setPixel(x, y, Rgba{static_cast<std::uint8_t>(x), 0, 0, 255});
    const Bitmap result = stretched(source, 118, 118, StretchMode::HALFTONE);
    ASSERT_EQ(result.width(), 118);
    // The source rises from left to right, so the shrunk row may never fall, even though 256 / 118
    // is not whole and the source pixels are shared unevenly between target pixels.
    for (int x = 1; x < 118; ++x)
        EXPECT_GE(result.pixel(x, 50).blue, result.pixel(x - 1, 50).blue);
    // Constant alpha must survive the averaging up to the last corner, so the weights of a partly
    // covered edge have to add up to a whole.
    EXPECT_EQ(result.pixel(117, 117).alpha, 255);
}

} // namespace

// The reducer fed a row at a time makes the very pixels of the halftone
// stretch of the whole picture, for 3- and 4-byte rows, whole and uneven
// ratios, one side kept, a single row or column, and enlarging.
TEST(HalftoneReducer, RowByRowGivesTheStretchOfTheWholePicture) {
    struct Case {
        int sourceWidth, sourceHeight, width, height;
        PixelFormat format;
    };
    const Case cases[] = {
        {8, 6, 8, 6, PixelFormat::pf24bit},       {8, 6, 4, 3, PixelFormat::pf32bit},
        {1000, 7, 256, 7, PixelFormat::pf24bit},  {301, 707, 256, 256, PixelFormat::pf32bit},
        {257, 300, 256, 256, PixelFormat::pf24bit}, {1, 40, 1, 3, PixelFormat::pf32bit},
        {40, 1, 3, 1, PixelFormat::pf24bit},      {5, 4, 13, 9, PixelFormat::pf32bit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << " x " << c.sourceHeight << " to "
                                        << c.width << " x " << c.height);
        Bitmap source(c.sourceWidth, c.sourceHeight, c.format);
        // The fixed start value gives the same noise on every run, and the unsigned arithmetic
        // wraps at 2^32 by definition. Each channel takes a different byte of the seed, so swapped
        // channels would show.
        std::uint32_t seed = 12345;
        for (int y = 0; y < c.sourceHeight; ++y)
            for (int x = 0; x < c.sourceWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                source.setPixel(x, y, Rgba{static_cast<std::uint8_t>(seed >> 24),
                                           static_cast<std::uint8_t>(seed >> 16),
                                           static_cast<std::uint8_t>(seed >> 8),
                                           static_cast<std::uint8_t>(seed)});
            }
        const bool withAlpha = c.format == PixelFormat::pf32bit;
        const Bitmap expected = stretched(source, c.width, c.height, StretchMode::HALFTONE);
        Bitmap made(c.width, c.height, c.format);
        int rowsMade = 0;
        // The callback captures made and rowsMade by reference, so both are declared before the
        // reducer. Pixel size and alpha flag must fit the format of the rows passed to addRow.
        HalftoneReducer reducer(c.sourceWidth, c.sourceHeight, c.width, c.height,
                                withAlpha ? 4 : 3, withAlpha,
                                [&](int y, std::span<const Rgba> row) {
                                    // Rows have to arrive from the top down, with none skipped or
                                    // repeated.
                                    EXPECT_EQ(y, rowsMade++);
                                    made.writePixels(0, y, row);
                                });
        for (int y = 0; y < c.sourceHeight; ++y) {
            // The reducer may not report the end before the last source row is in, even when it
            // enlarges.
            EXPECT_FALSE(reducer.finished());
            reducer.addRow(source.scanLine(y));
        }
        EXPECT_TRUE(reducer.finished());
        // Rows missing at the end would pass the order check in the callback, so they are counted
        // here.
        EXPECT_EQ(rowsMade, c.height);
        // ASSERT_EQ ends the test at the first wrong pixel instead of reporting up to 65536 of
        // them for a 256 x 256 case.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(made.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
    }
}
