// The row fast paths of the imaging code against plain per-pixel loops
// (reference_imaging.cpp) on pseudo-random pictures: every pixel format as
// source and target, sizes that are odd, one pixel, shrunk, enlarged and
// clipped. Random bytes reach the padding and the unused byte of pfDevice
// too, so a fast path that keeps or drops a byte the generic one does not
// shows up here.
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/imaging/stretch.h"
#include "tests/platform/fastpaths/reference_imaging.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using namespace platform;

// The nested loops below use this list for sources and for targets, so a format added here is
// tested in both roles. Nine formats give 81 pairs in the conversion test.
constexpr PixelFormat kFormats[] = {
    PixelFormat::pfDevice, PixelFormat::pf1bit,  PixelFormat::pf4bit,
    PixelFormat::pf8bit,   PixelFormat::pf15bit, PixelFormat::pf16bit,
    PixelFormat::pf24bit,  PixelFormat::pf32bit, PixelFormat::pfCustom};

constexpr RasterOp kOps[] = {RasterOp::SRCCOPY, RasterOp::NOTSRCCOPY, RasterOp::SRCAND,
                             RasterOp::SRCPAINT, RasterOp::SRCINVERT};

// The number is the enumerator's value, which is enough to find the failing case from the trace.
std::string nameOf(PixelFormat format) {
    return "format " + std::to_string(static_cast<int>(format));
}

// Fills the whole storage, not pixel by pixel, so bits that belong to no visible pixel are random
// as well. The cast keeps the low 8 bits of each 32-bit draw.
Bitmap randomBitmap(int width, int height, PixelFormat format, std::mt19937& random) {
    Bitmap bitmap(width, height, format);
    for (auto& byte : bitmap.bits())
        byte = static_cast<std::uint8_t>(random());
    return bitmap;
}

// Every pixel fully transparent, fully opaque or in between, so the alpha
// blend meets its end points.
Bitmap randomAlphaBitmap(int width, int height, std::mt19937& random) {
    Bitmap bitmap = randomBitmap(width, height, PixelFormat::pf32bit, random);
    for (int y = 0; y < height; ++y) {
        auto row = bitmap.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // 0 writes alpha 0, 1 writes alpha 255, and 2 leaves the random byte already there.
            // The draw happens for each pixel whatever the outcome, so the sequence does not
            // depend on earlier picks.
            const unsigned pick = random() % 3;
            if (pick < 2)
                row[4 * static_cast<std::size_t>(x) + 3] = pick == 0 ? 0 : 255;
        }
    }
    return bitmap;
}

struct Size {
    int width;
    int height;
};
// Odd widths end a row inside a byte in the packed formats: 33 pixels of 1 bit take 4 bytes and
// one bit of a fifth, and 7 pixels of 4 bits take three and a half bytes.
constexpr Size kSizes[] = {{1, 1}, {3, 5}, {7, 2}, {33, 17}, {64, 64}};

TEST(FastPaths, FillMatchesPerPixelFill) {
    // A fixed seed repeats the same pictures in each run, as the standard defines the output of
    // mt19937. Adding or reordering draws changes the pictures of the cases that come after.
    std::mt19937 random(1);
    for (const PixelFormat format : kFormats)
        for (const Size size : kSizes) {
            SCOPED_TRACE(nameOf(format) + " " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            Bitmap fast = randomBitmap(size.width, size.height, format, random);
            // The copy must be taken before either fill, so that both sides start from the same
            // random bits and a byte that only one of them touches makes a difference.
            Bitmap slow = fast;
            // The mask leaves the three colour bytes and clears the top byte of the ColorRef.
            const ColorRef colour = random() & 0xFFFFFF;
            fast.fill(colour);
            reference::fill(slow, colour);
            EXPECT_EQ(fast, slow);
        }
}

TEST(FastPaths, FillRectMatchesPerPixelFill) {
    std::mt19937 random(7);
    // Inside, over every edge, one pixel, and nothing at all.
    const Rect rects[] = {Rect{2, 1, 9, 4}, Rect{-3, -2, 40, 40}, Rect{5, 6, 6, 7},
                          Rect{4, 4, 4, 9}};
    // All pictures here are 13 by 9, so the second rectangle covers the whole bitmap and the last,
    // with left equal to right, must leave it unchanged.
    for (const PixelFormat format : kFormats)
        for (const Rect& rect : rects) {
            SCOPED_TRACE(nameOf(format) + " from " + std::to_string(rect.left));
            Bitmap fast = randomBitmap(13, 9, format, random);
            Bitmap slow = fast;
            const ColorRef colour = random() & 0xFFFFFF;
            fillRect(fast, rect, colour);
            reference::fillRect(slow, rect, colour);
            EXPECT_EQ(fast, slow);
        }
}

TEST(FastPaths, RectangleMatchesPerPixelFrame) {
    std::mt19937 random(7);
    // Inside, hanging over every edge, thinner than two pens, one pixel.
    const Rect rects[] = {{2, 3, 15, 9}, {-4, -2, 30, 5}, {5, 4, 8, 40}, {3, 3, 4, 4},
                          {16, 10, 40, 30}};
    // On the 17 by 11 target the last rectangle touches just the corner pixel (16, 10). With the
    // 3-pixel pen, the one from column 5 to 8 is all frame, as its 3 columns are fewer than two
    // pens.
    for (const PixelFormat format : kFormats)
        for (const PenMode mode :
             {PenMode::pmCopy, PenMode::pmNot, PenMode::pmBlack, PenMode::pmWhite})
            for (const int penWidth : {1, 3})
                for (const Rect& rect : rects) {
                    SCOPED_TRACE(nameOf(format) + " mode " + std::to_string(static_cast<int>(mode)) +
                                 " pen " + std::to_string(penWidth) + " at " +
                                 std::to_string(rect.left) + "," + std::to_string(rect.top));
                    Bitmap fast = randomBitmap(17, 11, format, random);
                    Bitmap slow = fast;
                    const ColorRef colour = random() & 0xFFFFFF;
                    drawRectangle(fast, rect, mode, colour, penWidth);
                    reference::drawRectangle(slow, rect, mode, colour, penWidth);
                    // ASSERT ends the test at the first mismatch, so one fault in these nested
                    // loops does not print a failure for each combination.
                    ASSERT_EQ(fast, slow);
                }
}

TEST(FastPaths, FormatConversionMatchesPerPixelConversion) {
    std::mt19937 random(2);
    for (const PixelFormat from : kFormats)
        for (const PixelFormat to : kFormats)
            for (const Size size : {Size{5, 3}, Size{33, 17}}) {
                SCOPED_TRACE(nameOf(from) + " to " + nameOf(to));
                Bitmap fast = randomBitmap(size.width, size.height, from, random);
                // The reference result comes first because setPixelFormat changes fast in place.
                // When from equals to, both sides must give back the picture as it was.
                const Bitmap slow = reference::withPixelFormat(fast, to);
                fast.setPixelFormat(to);
                EXPECT_EQ(fast, slow);
            }
}

TEST(FastPaths, BitBltMatchesPerPixelCopy) {
    std::mt19937 random(3);
    struct Placement {
        int x, y, width, height, sourceX, sourceY;
    };
    // Inside, clipped by the target, clipped by the source on every side.
    constexpr Placement kPlacements[] = {
        {2, 1, 9, 6, 3, 2}, {-3, -2, 40, 40, 0, 0}, {5, 4, 20, 20, -4, -3}, {0, 0, 1, 1, 12, 6}};
    // The source is 13 by 7 and the target 17 by 11. In the third placement the source starts at
    // (-4, -3), so its pixel (0, 0) lands at (5 + 4, 4 + 3) = (9, 7), and the copy then runs off
    // the target's right and bottom edges. The last one copies just the source's bottom right
    // pixel.
    for (const PixelFormat from : kFormats)
        for (const PixelFormat to : kFormats)
            for (const RasterOp op : kOps)
                for (const Placement& at : kPlacements) {
                    SCOPED_TRACE(nameOf(from) + " onto " + nameOf(to) + " op " +
                                 std::to_string(static_cast<int>(op)) + " at " +
                                 std::to_string(at.x));
                    // Source and target are drawn separately, so the raster operations that
                    // combine both have unrelated values to work on.
                    const Bitmap source = randomBitmap(13, 7, from, random);
                    Bitmap fast = randomBitmap(17, 11, to, random);
                    Bitmap slow = fast;
                    bitBlt(fast, at.x, at.y, at.width, at.height, source, at.sourceX, at.sourceY,
                           op);
                    reference::bitBlt(slow, at.x, at.y, at.width, at.height, source, at.sourceX,
                                      at.sourceY, op);
                    ASSERT_EQ(fast, slow);
                }
}

TEST(FastPaths, HalftoneMatchesPerPixelStretch) {
    std::mt19937 random(4);
    struct Case {
        Size source;
        Rect sourceRect;
        Rect targetRect;
    };
    // Shrinking as the library sheet does (256 to 118), by whole and broken
    // factors, enlarging, one way each, partly outside source and target.
    const Case cases[] = {
        {{256, 256}, {0, 0, 256, 256}, Rect::ofSize(5, 3, 118, 118)},
        {{48, 40}, {0, 0, 48, 40}, Rect::ofSize(0, 0, 24, 20)},
        {{37, 29}, {0, 0, 37, 29}, Rect::ofSize(1, 2, 20, 11)},
        {{5, 4}, {0, 0, 5, 4}, Rect::ofSize(0, 0, 17, 13)},
        {{9, 9}, {0, 0, 9, 9}, Rect::ofSize(0, 0, 4, 21)},
        {{30, 20}, {-5, 3, 28, 30}, Rect::ofSize(-7, -4, 40, 33)},
        {{1, 1}, {0, 0, 1, 1}, Rect::ofSize(0, 0, 3, 2)},
    };
    // The targets are a shorter list than kFormats: the device format, 32, 24 and 16 bits and one
    // paletted format. One operation replaces the target and the other reads it, so both ways of
    // writing a stretched row are met.
    for (const PixelFormat from : kFormats)
        for (const PixelFormat to :
             {PixelFormat::pfDevice, PixelFormat::pf32bit, PixelFormat::pf24bit,
              PixelFormat::pf16bit, PixelFormat::pf8bit})
            for (const RasterOp op : {RasterOp::SRCCOPY, RasterOp::SRCINVERT})
                for (const Case& c : cases) {
                    SCOPED_TRACE(nameOf(from) + " onto " + nameOf(to) + " from " +
                                 std::to_string(c.source.width) + " to " +
                                 std::to_string(c.targetRect.width()));
                    // Only the 32-bit source gets the alpha mix with many 0 and 255 values; in the
                    // other formats a plain random picture is enough.
                    const Bitmap source =
                        from == PixelFormat::pf32bit
                            ? randomAlphaBitmap(c.source.width, c.source.height, random)
                            : randomBitmap(c.source.width, c.source.height, from, random);
                    // Large enough to hold the 118 by 118 result at (5, 3) whole, which ends at
                    // column 123 and row 121.
                    Bitmap fast = randomBitmap(130, 125, to, random);
                    Bitmap slow = fast;
                    stretchBlt(fast, c.targetRect, source, c.sourceRect, StretchMode::HALFTONE, op);
                    reference::halftoneBlt(slow, c.targetRect, source, c.sourceRect, op);
                    ASSERT_EQ(fast, slow);
                    // stretched takes neither a target nor an operation, so one pairing per source
                    // format and case is enough. It stretches the entire source to the target
                    // rectangle's size and ignores the case's source rectangle.
                    if (op == RasterOp::SRCCOPY && to == PixelFormat::pfDevice) {
                        ASSERT_EQ(stretched(source, c.targetRect.width(), c.targetRect.height(),
                                            StretchMode::HALFTONE),
                                  reference::halftoneStretched(source, c.targetRect.width(),
                                                               c.targetRect.height()));
                    }
                }
}

// The fixed-point halftone stays within one level of the exact average on
// every channel, for shrinks by whole and broken factors up to 256 to 1 and
// for enlargements; a plain colour comes out exactly as it went in.
TEST(FastPaths, HalftoneIsWithinOneLevelOfTheExactAverage) {
    std::mt19937 random(6);
    struct Case {
        Size source;
        Size target;
    };
    // The fourth case squeezes 256 columns into one, the fifth shrinks across while it enlarges
    // down, and the last changes each side by a single pixel, where the factor is closest to 1.
    const Case cases[] = {{{256, 256}, {118, 118}}, {{256, 64}, {118, 59}}, {{255, 7}, {9, 3}},
                          {{256, 1}, {1, 1}},       {{300, 200}, {7, 250}}, {{3, 2}, {256, 255}},
                          {{48, 48}, {47, 49}}};
    // The largest difference of one channel at one pixel, alpha included. The subtraction is done
    // in int, so a lower first value gives a negative number and does not wrap.
    const auto farthest = [](const Bitmap& a, const Bitmap& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Rgba p = a.pixel(x, y);
                const Rgba q = b.pixel(x, y);
                for (const auto& [u, v] : {std::pair{p.blue, q.blue}, std::pair{p.green, q.green},
                                          std::pair{p.red, q.red}, std::pair{p.alpha, q.alpha}})
                    most = std::max(most, std::abs(u - v));
            }
        return most;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source.width) + "x" + std::to_string(c.source.height) +
                     " to " + std::to_string(c.target.width) + "x" +
                     std::to_string(c.target.height));
        const Bitmap source = randomAlphaBitmap(c.source.width, c.source.height, random);
        const Bitmap result =
            stretched(source, c.target.width, c.target.height, StretchMode::HALFTONE);
        // One level is allowed because the fixed-point rule rounds the weights, then each row sum,
        // then the result, while the exact average is rounded once at the end.
        EXPECT_LE(farthest(result, reference::exactHalftoneStretched(source, c.target.width,
                                                                     c.target.height)),
                  1);

        const Rgba colour{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                          static_cast<std::uint8_t>(random()), 255};
        const auto plain = [&](Size size) {
            Bitmap bitmap(size.width, size.height, PixelFormat::pf32bit);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x)
                    bitmap.setPixel(x, y, colour);
            return bitmap;
        };
        // Exactness holds because the fixed weights of each tap list add up to 16384. A flat value
        // v becomes v * 128 after the row step and v * 2097152 after the column step, which shifts
        // back to v with nothing lost.
        EXPECT_EQ(stretched(plain(c.source), c.target.width, c.target.height,
                            StretchMode::HALFTONE),
                  plain(c.target));
    }
}

TEST(FastPaths, DrawIconMatchesPerPixelDrawing) {
    std::mt19937 random(5);
    struct Draw {
        int x, y, width, height;
    };
    // Own size, enlarged, shrunk, and hanging over every edge of the target.
    constexpr Draw kDraws[] = {
        {3, 2, 0, 0}, {0, 0, 40, 37}, {4, 5, 7, 5}, {-6, -4, 0, 0}, {20, 15, 0, 0}};
    // A width and height of 0 in kDraws ask for the icon's own size. The targets are 29 by 23, so
    // the fourth draw crosses the left and top edges and the fifth the right and bottom ones.
    for (const PixelFormat colourFormat : kFormats)
        for (const bool withAlpha : {false, true}) {
            // Only the 32-bit format has an alpha channel to blend with, so the alpha round is
            // skipped for the rest.
            if (withAlpha && colourFormat != PixelFormat::pf32bit)
                continue;
            for (const PixelFormat to : kFormats)
                for (const Size size : {Size{16, 16}, Size{13, 9}})
                    for (const Draw& draw : kDraws) {
                        SCOPED_TRACE(nameOf(colourFormat) + (withAlpha ? " alpha" : "") + " onto " +
                                     nameOf(to) + " at " + std::to_string(draw.x));
                        Bitmap colour =
                            withAlpha ? randomAlphaBitmap(size.width, size.height, random)
                                      : randomBitmap(size.width, size.height, colourFormat, random);
                        // The reference chooses between blending and the mask by hasAlpha on the
                        // colour bitmap. Random alpha bytes would ask for blending, so they are
                        // cleared here to put this 32-bit picture through the mask.
                        if (colourFormat == PixelFormat::pf32bit && !withAlpha)
                            for (int y = 0; y < size.height; ++y)
                                for (int x = 0; x < size.width; ++x)
                                    colour.scanLine(y)[4 * static_cast<std::size_t>(x) + 3] = 0;
                        // Random mask bits mix pixels that keep the target with pixels that black
                        // it out before the colour is XORed in.
                        const Bitmap mask =
                            randomBitmap(size.width, size.height, PixelFormat::pf1bit, random);
                        const IconHandle icon = createIconIndirect(colour, mask);
                        ASSERT_FALSE(icon.empty());
                        Bitmap fast = randomBitmap(29, 23, to, random);
                        Bitmap slow = fast;
                        drawIconEx(fast, draw.x, draw.y, icon, draw.width, draw.height);
                        reference::drawIconEx(slow, draw.x, draw.y, icon, draw.width, draw.height);
                        ASSERT_EQ(fast, slow);
                    }
        }
}

TEST(FastPaths, MonochromeIconMatchesPerPixelDrawing) {
    std::mt19937 random(6);
    for (const PixelFormat to : kFormats)
        for (const bool enlarged : {false, true}) {
            SCOPED_TRACE(nameOf(to));
            IconInfo info;
            // Without a colour bitmap the mask holds two pictures, one above the other: 7 rows of
            // AND mask and then 7 rows of XOR mask. The icon is therefore 11 by 7, not 11 by 14.
            info.mask = randomBitmap(11, 2 * 7, PixelFormat::pf1bit, random);
            const IconHandle icon = createIconIndirect(info);
            ASSERT_TRUE(icon.isMonochrome());
            Bitmap fast = randomBitmap(19, 17, to, random);
            Bitmap slow = fast;
            // 0 draws at the icon's own size. 25 is passed for both sides, which stretches 11 by 7
            // unevenly and runs past the right and bottom edges of the 19 by 17 target.
            const int width = enlarged ? 25 : 0;
            // Starting at column -1 cuts the left edge of the icon in both rounds, so the source
            // position must be counted from the icon's corner and not from the first visible
            // pixel.
            drawIconEx(fast, -1, 2, icon, width, width);
            reference::drawIconEx(slow, -1, 2, icon, width, width);
            ASSERT_EQ(fast, slow);
        }
}

} // namespace
