/*
 * Pins the pixel arithmetic of the icon sheet to fixed numbers: columns and sheet width, hit
 * testing, outline colour, icon size and caption rectangle. The functions are called directly with
 * plain values, with no window behind them. Most positions rest on a 128-pixel cell, so a change
 * to the cell size breaks several tests at once.
 */
#include "library/sheet_geometry.h"

#include <gtest/gtest.h>

namespace {

using library::cellColour;
using library::drawnIconSize;
using library::IconSize;

struct WidthCase {
    int clientWidth;
    int columns;
    int sheetWidth;
};

class SheetWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(SheetWidth, ColumnsAndSheetWidthFollowTheView) {
    const WidthCase c = GetParam();
    EXPECT_EQ(library::sheetColumnsFor(c.clientWidth), c.columns);
    EXPECT_EQ(library::sheetWidthFor(c.columns, c.clientWidth), c.sheetWidth);
}

// 515 is 4 * 128 + 3, while 576 is 600 - 24: each row expects the larger of the two. A width of
// 100 still gives two columns.
INSTANTIATE_TEST_SUITE_P(Widths, SheetWidth,
                         testing::Values(WidthCase{279, 2, 259}, WidthCase{100, 2, 259},
                                         WidthCase{536, 4, 515}, WidthCase{600, 4, 576},
                                         WidthCase{664, 5, 643}));

TEST(SheetGeometry, HitTestCountsTheRightMarginIntoTheNextRow) {
    // Four columns on a 576-wide sheet: x = 520 is column 4, so index 4.
    EXPECT_EQ(library::hitIndex(520, 10, 4), 4);
    EXPECT_EQ(library::hitIndex(127, 127, 4), 0);
    EXPECT_EQ(library::hitIndex(128, 128, 4), 5);
}

TEST(SheetGeometry, OutlineColourComesFromTheFirstCharacter) {
    // A space is 32, and 32 * 2533 = 81056 = 160 + 60 * 256 + 1 * 65536.
    EXPECT_EQ(cellColour(" 0# 32x32x32bits"), platform::rgb(160, 60, 1));
    EXPECT_EQ(cellColour("@ 0# 32x32x32bits"), platform::rgb(64, 121, 2));
    EXPECT_EQ(cellColour("A 0# 32x32x32bits"), platform::rgb(37, 131, 2));
    EXPECT_EQ(cellColour("Y 0# 32x32x32bits"), platform::rgb(157, 112, 3));
    // A byte above 127 counts negative.
    EXPECT_EQ(cellColour("\xff"), (static_cast<platform::ColorRef>(-2533)) & 0xFFFFFFu);
}

TEST(SheetGeometry, LargeIconsShrinkToTheCellKeepingTheirShape) {
    EXPECT_EQ(drawnIconSize(256, 256), (IconSize{118, 118}));
    EXPECT_EQ(drawnIconSize(128, 64), (IconSize{118, 59}));
    EXPECT_EQ(drawnIconSize(118, 118), (IconSize{118, 118}));
    EXPECT_EQ(drawnIconSize(16, 16), (IconSize{16, 16}));
    // 64 * 118 / 512 = 14.75, cut down to 14.
    EXPECT_EQ(drawnIconSize(64, 512), (IconSize{14, 118}));
}

TEST(SheetGeometry, CaptionIsClippedAndCentred) {
    const auto rect = library::captionRect({128, 256}, 300, 13);
    EXPECT_EQ(rect, (platform::Rect{129, 256 + 109, 128 + 127, 256 + 122}));
    // (128 - 40) / 2 = 44 on the left, 122 - 12 = 110 at the top.
    const auto narrow = library::captionRect({0, 0}, 40, 12);
    EXPECT_EQ(narrow, (platform::Rect{44, 110, 84, 122}));
}

} // namespace
