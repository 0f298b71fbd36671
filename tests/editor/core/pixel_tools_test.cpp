// The pixel page's tools: what each says it changed for a press and a move,
// which is all the view draws again.
#include "editor/core/mask.h"
#include "editor/core/pixel_tools.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using editor::core::ImagePosition;
using editor::core::ToolSettings;
using editor::core::ToolStep;
using editor::core::UndoOutcome;
using platform::Bitmap;
using platform::PixelFormat;
using platform::Rect;

// A 20x12 picture with a block over columns 3 to 8 and rows 2 to 5. Each tool gets a new one, so
// no tool sees the painting of another.
struct Images {
    editor::core::WorkingImages images;
    Images() {
        images.ColorBitmap = Bitmap(20, 12, PixelFormat::pf24bit);
        images.ColorBitmap.fill(platform::rgb(10, 10, 10));
        // A block of another colour, the fill's region.
        for (int y = 2; y < 6; ++y)
            for (int x = 3; x < 9; ++x)
                images.ColorBitmap.setColour(x, y, platform::rgb(200, 0, 0));
        images.MaskBitmap = editor::core::makeMask(20, 12);
    }
};

// The area in which the images differ; empty when they do not.
Rect differing(const Bitmap& a, const Bitmap& b) {
    // The right and bottom edges are exclusive, hence the x + 1 and y + 1. Both bitmaps must have
    // the same size, since the loops run over the first one only.
    Rect area;
    bool any = false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            // The first difference starts the area. Growing it from the empty rectangle instead
            // would pull the left and top edges to 0.
            area = any ? Rect{std::min(area.left, x), std::min(area.top, y),
                              std::max(area.right, x + 1), std::max(area.bottom, y + 1)}
                       : Rect{x, y, x + 1, y + 1};
            any = true;
        }
    return area;
}

TEST(PixelToolsTest, EachToolSaysWhatItChanged) {
    test_support::TempDir folder("morvane-tools");
    ToolSettings settings;
    // Blue differs from both the ground and the block, so each newly painted pixel counts as a
    // difference.
    settings.paint.colour = platform::rgb(0, 0, 255);
    settings.penSize = 2;

    {
        SCOPED_TRACE("pen");
        Images work;
        // Each tool's history has its own picture name, which keeps the snapshot files apart in
        // the shared folder.
        editor::core::UndoHistory history(folder.path("pen.bmp").string());
        editor::core::PenTool pen;
        // Hovering: the footprint to show, nothing painted.
        const Bitmap before = work.images.ColorBitmap;
        // With the pen up, a size of 2 covers one pixel on each side of the position: 10, 10 gives
        // 9 up to but not including 12.
        const ToolStep hover = pen.move(work.images, {10, 10}, settings);
        // ASSERT, because the next line dereferences the footprint.
        ASSERT_TRUE(hover.footprint);
        EXPECT_EQ(*hover.footprint, (Rect{9, 9, 12, 12}));
        EXPECT_EQ(work.images.ColorBitmap, before);
        // Press and a move: a snapshot, and the areas painted.
        const ToolStep press = pen.press(work.images, history, {1, 1}, settings);
        EXPECT_EQ(press.snapshot, UndoOutcome::done);
        EXPECT_EQ(press.snapshotNumber, 0);
        EXPECT_EQ(press.changed, (Rect{0, 0, 3, 3}));
        // Taken after the press, so that the comparison below finds only what the move painted.
        const Bitmap pressed = work.images.ColorBitmap;
        const ToolStep move = pen.move(work.images, {15, 4}, settings);
        EXPECT_FALSE(move.footprint);
        const Rect painted = differing(pressed, work.images.ColorBitmap);
        // The intersection equals the painted area only if the reported area contains it. The
        // report may be larger, as it is the box around the whole stroke from 1, 1 to 15, 4: right
        // 15 + 2 = 17, bottom 4 + 2 = 6.
        EXPECT_EQ(move.changed.intersected(painted), painted);
        EXPECT_EQ(move.changed, (Rect{0, 0, 17, 6}));
        pen.release();
        EXPECT_FALSE(pen.penDown());
    }
    {
        SCOPED_TRACE("fill");
        Images work;
        editor::core::UndoHistory history(folder.path("fill.bmp").string());
        editor::core::FillTool fill;
        // The press lies inside the block, so the changed area is exactly the block, and the
        // ground around it is not reported.
        const ToolStep press = fill.press(work.images, history, {4, 3}, settings);
        EXPECT_EQ(press.snapshot, UndoOutcome::done);
        EXPECT_EQ(press.changed, (Rect{3, 2, 9, 6}));
        EXPECT_FALSE(press.redrawAll);
        EXPECT_FALSE(fill.move(work.images, {5, 5}, settings).footprint);
        // Outside the images: no snapshot, nothing changed.
        const ToolStep outside = fill.press(work.images, history, {25, 3}, settings);
        EXPECT_EQ(outside.snapshot, UndoOutcome::nothing);
        EXPECT_TRUE(outside.changed.empty());
    }
    {
        SCOPED_TRACE("none");
        Images work;
        editor::core::UndoHistory history(folder.path("none.bmp").string());
        editor::core::NoTool none;
        // Without a tool a press asks for a full redraw but takes no snapshot, so the undo
        // position stays at 0.
        const ToolStep press = none.press(work.images, history, {4, 3}, settings);
        EXPECT_TRUE(press.redrawAll);
        EXPECT_EQ(press.snapshot, UndoOutcome::nothing);
        EXPECT_EQ(history.undoPos(), 0);
    }
}

} // namespace
