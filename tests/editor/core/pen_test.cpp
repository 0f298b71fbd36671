// The square pen, and pen strokes and fills as undoable edits.
#include "editor/core/mask.h"
#include "editor/core/pixel_edits.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using editor::core::kOpaque;
using editor::core::kTransparent;
using editor::core::PaintChoice;
using platform::Bitmap;
using platform::PixelFormat;
using platform::Rgba;

struct PenCase {
    const char* name;
    PixelFormat format;
    int px;
    int py;
    int penSize;
    PaintChoice paint;
    // A block whose left is greater than its right, or top greater than its bottom, holds no
    // pixels; the row that paints nothing uses 1, 1, 0, 0.
    int left, top, right, bottom; // the painted block, inclusive
    Rgba painted;
    std::uint8_t mask;
};

TEST(PaintPenTest, PaintsTheClippedSquare) {
    // The alpha is wider than a byte on purpose. Only its low byte, 0x80, is expected in a 32-bit
    // picture, and a 24-bit one reads back alpha 0.
    const PaintChoice green{platform::rgb(0, 200, 0), 0x180, false};
    const PaintChoice clear{platform::rgb(0, 200, 0), 255, true};
    // A pen of size n reaches n - 1 pixels each way from its centre, so its side is 2n - 1. Size 3
    // at (0, 0) covers -2 to 2 and is clipped to 0 to 2; size 2 at (9, 9) covers 8 to 10 and is
    // clipped to 8 to 9.
    const PenCase cases[] = {
        {"SizeOneOnePixel", PixelFormat::pf24bit, 3, 4, 1, green, 3, 4, 3, 4, {0, 200, 0, 0}, kOpaque},
        {"SizeThreeAtTheCornerClipped", PixelFormat::pf24bit, 0, 0, 3, green, 0, 0, 2, 2,
         {0, 200, 0, 0}, kOpaque},
        {"AlphaLowByteOn32Bit", PixelFormat::pf32bit, 9, 9, 2, green, 8, 8, 9, 9, {0, 200, 0, 0x80},
         kOpaque},
        {"TransparentClearsTo32BitBlack", PixelFormat::pf32bit, 5, 5, 2, clear, 4, 4, 6, 6,
         {0, 0, 0, 0}, kTransparent},
        {"FarOutsidePaintsNothing", PixelFormat::pf24bit, 40, -20, 5, green, 1, 1, 0, 0, {}, kOpaque},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap colour(10, 10, c.format);
        // The mask starts at 17, a value apart from those the pen should write, so a mask pixel
        // changed outside the block shows up whichever paint is used.
        Bitmap mask = editor::core::makeMask(10, 10, 17);
        colour.fill(platform::rgb(9, 9, 9));
        // Copied after the fill, so pixels outside the block are compared with what this format
        // really stores, alpha included.
        const Bitmap before = colour;
        editor::core::PaintPen(colour, mask, c.px, c.py, c.paint, editor::core::penRadius(c.penSize));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                EXPECT_EQ(colour.pixel(x, y), inside ? c.painted : before.pixel(x, y)) << x << "," << y;
                EXPECT_EQ(editor::core::maskAt(mask, x, y), inside ? c.mask : 17) << x << "," << y;
            }
    }
}

TEST(PaintPenTest, FootprintAndImagePositionFollowTheZoom) {
    // Size 3 covers columns 3 to 7 and rows 4 to 8 around (5, 6). At zoom 4 the left edge is 3 * 4
    // = 12 and the right edge, just past the last column, is 8 * 4 = 32.
    EXPECT_EQ(editor::core::penFootprint(5, 6, 3, 4.0f), (platform::Rect{12, 16, 32, 36}));
    // One pixel at zoom 2.5 ends at 2.5, and the fraction is dropped to give 2.
    EXPECT_EQ(editor::core::penFootprint(0, 0, 1, 2.5f), (platform::Rect{0, 0, 2, 2}));
    // Going back to image pixels also rounds down: 23 / 4 = 5.75 gives 5 and 7 / 4 = 1.75 gives 1.
    const auto at = editor::core::imagePositionAt(23, 7, 4.0f);
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 1);
}

// A stroke drawn the plain way: at each step along the longer axis of a
// move, the point whose other coordinate is nearest the straight line
// (halves away from zero, as std::lround rounds), and the pen's square
// around every such point.
Bitmap referenceStroke(Bitmap picture, editor::core::ImagePosition start,
                       editor::core::ImagePosition step, int moves, int penSize, Rgba ink) {
    const int r = penSize - 1;
    // Clips pixel by pixel, since a centre may lie near the edge or outside the picture. Painting
    // a pixel twice does no harm because the ink is the same.
    const auto square = [&](int cx, int cy) {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height())
                    picture.setPixel(x, y, ink);
    };
    // The press paints at the start before any move, so a stroke with no moves still leaves one
    // square.
    square(start.x, start.y);
    editor::core::ImagePosition from = start;
    for (int move = 0; move < moves; ++move) {
        // Stepping along the longer axis leaves no gaps, as neither coordinate changes by more
        // than 1 between points. For the step (4, -2) n is 4 and the offsets are (0, 0), (1, -1),
        // (2, -1), (3, -2) and (4, -2), with -0.5 and -1.5 rounded away from zero.
        const int n = std::max(std::abs(step.x), std::abs(step.y));
        for (int i = 0; i <= n; ++i) {
            // A move that stays in place has n = 0. The guard avoids dividing by zero, and the
            // loop still runs once to paint the square.
            const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
            square(from.x + static_cast<int>(std::lround(t * step.x)),
                   from.y + static_cast<int>(std::lround(t * step.y)));
        }
        // The next move starts from the exact end of this one, so rounding errors don't add up
        // along the stroke.
        from = {from.x + step.x, from.y + step.y};
    }
    return picture;
}

TEST(PenStrokeTest, AFastStrokeIsTheLineDrawingOfItsPositions) {
    struct Row {
        const char* name;
        editor::core::ImagePosition start;
        editor::core::ImagePosition step; // one move of the pointer
        int moves;
        int penSize;
    };
    // Steps longer than one pixel make the stroke fill in the points between two pointer
    // positions. The Halves rows meet exact .5 coordinates in both directions, and
    // OffTheImageAndOn goes through x = 55, 70 and 85 in a picture 64 wide, so its last two
    // positions lie outside.
    const Row rows[] = {
        {.name = "SlowAcross", .start = {2, 10}, .step = {1, 0}, .moves = 20, .penSize = 1},
        {.name = "FastAcross", .start = {2, 10}, .step = {9, 0}, .moves = 6, .penSize = 1},
        {.name = "FastDown", .start = {30, 0}, .step = {0, 13}, .moves = 4, .penSize = 1},
        {.name = "SteepFast", .start = {20, 1}, .step = {2, 11}, .moves = 5, .penSize = 1},
        {.name = "ShallowFastWide", .start = {1, 3}, .step = {11, 3}, .moves = 5, .penSize = 3},
        {.name = "DiagonalFast", .start = {0, 0}, .step = {7, 7}, .moves = 8, .penSize = 2},
        {.name = "LeftAndUp", .start = {60, 60}, .step = {-13, -5}, .moves = 4, .penSize = 1},
        {.name = "HalvesUpRight", .start = {10, 40}, .step = {4, -2}, .moves = 6, .penSize = 1},
        {.name = "HalvesDownLeft", .start = {50, 20}, .step = {-4, 2}, .moves = 6, .penSize = 1},
        {.name = "OffTheImageAndOn", .start = {40, 30}, .step = {15, 4}, .moves = 3, .penSize = 2},
        {.name = "LargestPenFast", .start = {5, 5}, .step = {17, 9}, .moves = 3, .penSize = 20},
        {.name = "StandingStill", .start = {33, 33}, .step = {0, 0}, .moves = 3, .penSize = 4},
    };
    const PaintChoice ink{platform::rgb(250, 120, 5), 255, false};
    // The same ink as a pixel reads it back: blue first, and alpha 0 because the picture has 24
    // bits.
    const Rgba inkPixel{5, 120, 250, 0};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the history, whose file path lies inside it, so the folder is destroyed
        // after the history.
        test_support::TempDir folder("morvane-stroke");
        editor::core::UndoHistory history(folder.path("icxor.bmp").string());
        Bitmap colour(64, 64, PixelFormat::pf24bit);
        colour.fill(platform::rgb(9, 9, 9));
        Bitmap mask = editor::core::makeMask(64, 64);
        const Bitmap original = colour;

        editor::core::PenStroke stroke;
        // The row gives a pen size but press takes a radius, hence the conversion. The press must
        // succeed here, or the undo checks at the end would mean nothing.
        ASSERT_EQ(stroke.press(history, colour, mask, row.start, ink,
                               editor::core::penRadius(row.penSize)),
                  editor::core::UndoOutcome::done);
        editor::core::ImagePosition at = row.start;
        for (int move = 0; move < row.moves; ++move) {
            at = {at.x + row.step.x, at.y + row.step.y};
            // A fresh copy for each move, so the loop below looks only at pixels this move changed
            // and not at those of earlier moves.
            const Bitmap before = colour;
            const platform::Rect area = stroke.move(colour, mask, at);
            // What the move painted lies inside the area it gives, which is
            // all the view draws again.
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    if (colour.pixel(x, y) != before.pixel(x, y)) {
                        ASSERT_TRUE(area.contains(x, y)) << x << "," << y << " after move " << move;
                    }
        }
        stroke.release();
        EXPECT_EQ(colour, referenceStroke(original, row.start, row.step, row.moves, row.penSize,
                                          inkPixel));
        // The press and all the moves share one snapshot, so the position is 1 however many moves
        // the row has.
        EXPECT_EQ(history.undoPos(), 1) << "the stroke is one undo step";
        ASSERT_EQ(history.UndoStep(colour, mask), editor::core::UndoOutcome::done);
        EXPECT_EQ(colour, original);
    }
}

TEST(PixelEditsTest, AStrokeIsOneUndoStepAndAFillOutsideTakesNoSnapshot) {
    test_support::TempDir folder("morvane-pen");
    editor::core::UndoHistory history(folder.path("icxor.bmp").string());
    Bitmap colour(8, 8, PixelFormat::pf24bit);
    Bitmap mask = editor::core::makeMask(8, 8);
    const Bitmap original = colour;
    const PaintChoice white{platform::rgb(255, 255, 255), 255, false};

    editor::core::PenStroke stroke;
    // Radius 0 paints single pixels, so the stroke becomes a diagonal one pixel wide from (0, 0)
    // to (7, 7), which the fill below relies on as its border.
    ASSERT_EQ(stroke.press(history, colour, mask, {0, 0}, white, 0), editor::core::UndoOutcome::done);
    for (int x = 1; x < 8; ++x)
        stroke.move(colour, mask, {x, x});
    stroke.release();
    stroke.move(colour, mask, {0, 7}); // pen up: nothing
    EXPECT_EQ(colour.pixel(7, 7), (Rgba{255, 255, 255, 0}));
    // Had the move after the release still drawn, its line from (7, 7) would have ended on this
    // pixel.
    EXPECT_EQ(colour.pixel(0, 7), (Rgba{}));
    EXPECT_EQ(history.undoPos(), 1);

    editor::core::FloodFiller filler;
    // Columns run from 0 to 7, so x = 8 is just outside. The fill must report nothing and leave
    // the undo position alone, or the user would get an undo step that changes nothing.
    const auto outside = editor::core::fillAt(history, filler, colour, mask, {8, 2}, white, 1);
    EXPECT_EQ(outside.snapshot, editor::core::UndoOutcome::nothing);
    EXPECT_EQ(history.undoPos(), 1);
    const auto fill = editor::core::fillAt(history, filler, colour, mask, {3, 0},
                                           PaintChoice{platform::rgb(0, 0, 255), 255, false}, 1);
    EXPECT_EQ(fill.snapshot, editor::core::UndoOutcome::done);
    // The fill covers the triangle above the diagonal: 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 pixels. Were
    // corner neighbours joined, it would slip from (1, 0) to (0, 1) and paint both triangles, 56
    // pixels.
    EXPECT_EQ(fill.fill.pixelsPainted, 28);

    // The first undo takes back the fill and the second the stroke. A snapshot taken by the
    // outside fill would use up one of them, and the picture would not be back to the original.
    ASSERT_EQ(history.UndoStep(colour, mask), editor::core::UndoOutcome::done);
    ASSERT_EQ(history.UndoStep(colour, mask), editor::core::UndoOutcome::done);
    EXPECT_EQ(colour, original);
}

} // namespace
