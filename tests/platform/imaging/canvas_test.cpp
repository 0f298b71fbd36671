/*
 * Checks fills, frames, lines and block copies on bitmaps a few pixels in size, mostly by
 * comparing the whole target as text. white() makes the starting target and picture() turns the
 * result into rows of characters, so pixels touched by mistake show up as well as pixels missed.
 * Where the text cannot tell values apart, as with palette indexes and alpha, the tests read the
 * pixel directly. Some tests draw repeatedly on one bitmap, so a later picture depends on the
 * calls before it.
 */
#include "platform/core/imaging/canvas.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// One character a pixel: '#' black, '.' white, 'r' red, '?' anything else.
std::string picture(const Bitmap& bitmap) {
    std::string text;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const ColorRef c = bitmap.colour(x, y);
            text += c == rgb(0, 0, 0)         ? '#'
                    : c == rgb(255, 255, 255) ? '.'
                    : c == rgb(255, 0, 0)     ? 'r'
                                              : '?';
        }
        text += '\n';
    }
    return text;
}

Bitmap white(int width, int height, PixelFormat format = PixelFormat::pf24bit) {
    Bitmap bitmap(width, height, format);
    bitmap.fill(rgb(255, 255, 255));
    return bitmap;
}

TEST(Canvas, FillRectIsClippedToTheTarget) {
    Bitmap bitmap = white(4, 3);
    // The right and bottom edges are exclusive: columns -5 to 1 and rows 1 to 9 are asked for, and
    // columns 0 to 1 of rows 1 and 2 remain after clipping.
    fillRect(bitmap, Rect{-5, 1, 2, 10}, rgb(255, 0, 0));
    EXPECT_EQ(picture(bitmap), "....\n"
                               "rr..\n"
                               "rr..\n");
}

TEST(Canvas, FillOnPalettedAndAlphaTargets) {
    Bitmap paletted = white(3, 1, PixelFormat::pf4bit);
    fillRect(paletted, Rect{0, 0, 2, 1}, rgb(255, 0, 0));
    EXPECT_EQ(paletted.index(0, 0), 9); // red of the 16 system colours
    EXPECT_EQ(paletted.colour(2, 0), rgb(255, 255, 255));

    Bitmap alpha(2, 1, PixelFormat::pf32bit);
    alpha.setPixel(0, 0, Rgba{1, 2, 3, 200});
    // Rgba lists blue first, so rgb(10, 20, 30) is stored as 30, 20, 10. The fill also replaces
    // the old alpha of 200 with 0.
    fillRect(alpha, boundsOf(alpha), rgb(10, 20, 30));
    EXPECT_EQ(alpha.pixel(0, 0), (Rgba{30, 20, 10, 0}));
}

TEST(Canvas, RectangleOutlineWithPenModes) {
    Bitmap bitmap = white(5, 4);
    drawRectangle(bitmap, Rect{0, 0, 5, 4}, PenMode::pmBlack);
    EXPECT_EQ(picture(bitmap), "#####\n"
                               "#...#\n"
                               "#...#\n"
                               "#####\n");
    // pmNot inverts each frame pixel exactly once, so twice restores it.
    drawRectangle(bitmap, Rect{0, 0, 5, 4}, PenMode::pmNot);
    EXPECT_EQ(picture(bitmap), picture(white(5, 4)));
    // The right and bottom sides would lie at x = 8 and y = 8, outside the bitmap. They are
    // dropped, not moved to the border, so pixel (4, 3) stays white.
    drawRectangle(bitmap, Rect{3, 2, 9, 9}, PenMode::pmCopy, rgb(255, 0, 0));
    EXPECT_EQ(picture(bitmap), ".....\n"
                               ".....\n"
                               "...rr\n"
                               "...r.\n");
}

TEST(Canvas, LinesLeaveOutTheirEndPoint) {
    Bitmap bitmap = white(4, 4);
    drawLine(bitmap, 0, 0, 3, 3, PenMode::pmBlack);
    // Stops at (3, 1). Pixel (3, 2) stays white, as does (3, 3) after the diagonal until the red
    // line covers the bottom row.
    drawLine(bitmap, 3, 0, 3, 2, PenMode::pmBlack);
    drawLine(bitmap, -100, 3, 100, 3, PenMode::pmCopy, rgb(255, 0, 0));
    EXPECT_EQ(picture(bitmap), "#..#\n"
                               ".#.#\n"
                               "..#.\n"
                               "rrrr\n");
}

TEST(Canvas, BitBltRasterOpsAndClipping) {
    Bitmap source(2, 2, PixelFormat::pf24bit);
    source.setColour(0, 0, rgb(255, 0, 0));
    source.setColour(1, 0, rgb(255, 255, 255));
    source.setColour(0, 1, rgb(0, 0, 0));
    source.setColour(1, 1, rgb(255, 0, 0));

    struct Case {
        RasterOp op;
        int x, y;
        const char* expected;
    };
    // NOTSRCCOPY turns red into cyan, shown as '?', and swaps black and white. SRCAND on a white
    // target gives the source itself.
    const Case cases[] = {
        {RasterOp::SRCCOPY, 1, 1, "...\n.r.\n.#r\n"},
        {RasterOp::SRCCOPY, -1, -1, "r..\n...\n...\n"},
        {RasterOp::SRCCOPY, 2, 2, "...\n...\n..r\n"},
        {RasterOp::NOTSRCCOPY, 1, 0, ".?#\n..?\n...\n"},
        {RasterOp::SRCAND, 0, 0, "r..\n#r.\n...\n"},
    };
    for (const Case& c : cases) {
        Bitmap target = white(3, 3);
        bitBlt(target, c.x, c.y, 2, 2, source, 0, 0, c.op);
        EXPECT_EQ(picture(target), c.expected) << static_cast<int>(c.op) << " at " << c.x;
    }
    Bitmap target = white(3, 3);
    bitBlt(target, 0, 0, 3, 3, source, 1, 1); // only the source's last pixel exists there
    EXPECT_EQ(picture(target), "r..\n...\n...\n");
    // Source column -1 does not exist, so target column 0 keeps what it had, including the red
    // pixel of the previous copy, and the source lands one column to the right.
    bitBlt(target, 0, 0, 3, 3, source, -1, 0);
    EXPECT_EQ(picture(target), "rr.\n.#r\n...\n");
}

TEST(Canvas, CopyBetween32BitBitmapsKeepsAlpha) {
    Bitmap source(1, 1, PixelFormat::pf32bit);
    source.setPixel(0, 0, Rgba{1, 2, 3, 77});
    Bitmap target(1, 1, PixelFormat::pf32bit);
    bitBlt(target, 0, 0, 1, 1, source, 0, 0);
    EXPECT_EQ(target.pixel(0, 0), (Rgba{1, 2, 3, 77}));
}

} // namespace
