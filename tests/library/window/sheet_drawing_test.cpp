// The sheet checked pixel by pixel on the bitmap the window draws.
#include "library/sheet_geometry.h"
#include "library_fixture.h"

namespace {

using library_test::colourOf;
using library_test::LibraryTest;
using platform::ColorRef;
using platform::rgb;

constexpr ColorRef kWhite = rgb(255, 255, 255);
// The outline of a cell whose description begins with a space, as those of extracted icons do.
constexpr ColorRef kExtracted = rgb(160, 60, 1);

// True when the three channels average below 160. The outline counts as dark too, its sum being
// 160 + 60 + 1 = 221, so callers must keep outline pixels out of the range they scan.
bool isDark(ColorRef c) {
    return platform::redOf(c) + platform::greenOf(c) + platform::blueOf(c) < 3 * 160;
}

struct LayoutCase {
    int clientWidth;
    int columns;
    int sheetWidth;
    int sheetHeight; // client height 300: H - 24 = 276 unless the rows need more
};

class SheetLayout : public LibraryTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(SheetLayout, CellsSitOnTheGridWithTheirOutlineAndIcon) {
    const LayoutCase c = GetParam();
    auto& window = makeWindow(c.clientWidth, 300);
    fill(5);
    // F5 also draws a thin selection frame, which starts at offset 4 of its cell. The points
    // checked below all miss it.
    refresh();
    const auto& sheet = *window.Image1Picture;
    EXPECT_EQ(TListIcons::SheetColumns, c.columns);
    EXPECT_EQ(sheet.width(), c.sheetWidth);
    EXPECT_EQ(sheet.height(), c.sheetHeight);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int x = 128 * (i % c.columns);
        const int y = 128 * (i / c.columns);
        EXPECT_EQ(sheet.colour(x, y), kExtracted);
        EXPECT_EQ(sheet.colour(x + 126, y + 126), kExtracted);
        EXPECT_EQ(sheet.colour(x + 126, y + 30), kExtracted);
        EXPECT_EQ(sheet.colour(x + 127, y + 30), kWhite); // right edge exclusive
        EXPECT_EQ(sheet.colour(x + 30, y + 127), kWhite);
        EXPECT_EQ(sheet.colour(x + 1, y + 1), kWhite);
        // A 32 x 32 icon sits at offset 48 in both directions.
        EXPECT_EQ(sheet.colour(x + 48, y + 48), colourOf(i));
        EXPECT_EQ(sheet.colour(x + 79, y + 79), colourOf(i));
        EXPECT_EQ(sheet.colour(x + 47, y + 48), kWhite);
        EXPECT_EQ(sheet.colour(x + 80, y + 48), kWhite);
        EXPECT_EQ(sheet.colour(x + 48, y + 47), kWhite);
    }
}

// The widths fit the larger of columns * 128 + 3 and client width - 24: 536 gives 515 against 512,
// 600 gives 576 against 515. Five icons in two columns need three rows, 3 * 128 = 384; in four
// columns two rows take 256, less than 276.
INSTANTIATE_TEST_SUITE_P(Widths, SheetLayout,
                         testing::Values(LayoutCase{279, 2, 259, 384}, LayoutCase{536, 4, 515, 276},
                                         LayoutCase{600, 4, 576, 276}));

TEST_F(LibraryTest, LargeIconsShrinkTo118AndSmallOnesKeepTheirSize) {
    auto& window = makeWindow(536, 300);
    const std::string source = writeMultiIco("sizes.ico", {256, 16, 118});
    window.extractor().ExtractIcons(source, window.PartFiles, window.PartDescriptions);
    window.BitBtn6Click(); // no selection frame over the icons
    const auto& sheet = *window.Image1Picture;
    // 256 x 256 drawn 118 x 118 at offset 5.
    EXPECT_EQ(sheet.colour(5, 5), colourOf(0));
    EXPECT_EQ(sheet.colour(122, 5), colourOf(0));
    // Offset 4 is the first column of the selection frame, which would turn this white pixel black
    // in a selected cell.
    EXPECT_EQ(sheet.colour(4, 5), kWhite);
    EXPECT_EQ(sheet.colour(123, 5), kWhite);
    EXPECT_EQ(sheet.colour(5, 4), kWhite);
    // 16 x 16 at offset 56.
    EXPECT_EQ(sheet.colour(128 + 56, 56), colourOf(1));
    EXPECT_EQ(sheet.colour(128 + 71, 71), colourOf(1));
    EXPECT_EQ(sheet.colour(128 + 55, 56), kWhite);
    EXPECT_EQ(sheet.colour(128 + 72, 56), kWhite);
    EXPECT_EQ(sheet.colour(128 + 56, 72), kWhite);
    // 118 x 118 at its own size, offset 5.
    EXPECT_EQ(sheet.colour(256 + 5, 5), colourOf(2));
    EXPECT_EQ(sheet.colour(256 + 4, 5), kWhite);
}

TEST_F(LibraryTest, ShrinkingAveragesRatherThanDroppingPixels) {
    auto& window = makeWindow(536, 300);
    // A one-pixel checkerboard of black and white: averaged, it turns grey.
    platform::Bitmap picture(256, 256, platform::PixelFormat::pf24bit);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            picture.setColour(x, y, (x + y) % 2 ? kWhite : 0);
    platform::Bitmap mask(256, 256, platform::PixelFormat::pf1bit);
    mask.fill(0);
    const std::string path = work_ + "checker.ico";
    ASSERT_TRUE(iconfile::SaveIconToFile(platform::createIconIndirect(picture, mask), path, 24));
    window.PartFiles = {path};
    window.PartDescriptions = {" 0# 0x0x24bits"};
    refresh();
    // Equal shares of 0 and 255 average to about 128. A shrink that picked single pixels would
    // give 0 or 255, far outside the tolerance of 12.
    for (const auto& [x, y] : {std::pair{20, 20}, {64, 40}, {100, 90}}) {
        const ColorRef c = window.Image1Picture->colour(x, y);
        EXPECT_NEAR(platform::redOf(c), 128, 12) << x << "," << y;
        EXPECT_EQ(platform::redOf(c), platform::blueOf(c));
    }
}

TEST_F(LibraryTest, AddedIconsGetTheOutlineOfTheirLetter) {
    auto& window = makeWindow(536, 300);
    fill(1);
    window.OpenDialog1.Tag = 1;
    window.OpenDialog1.FileName = writeMultiIco("more.ico", {32}, 3);
    window.AddIconExecute(); // the first add: A
    // The counter belongs to the class, not to one window, and SetUp resets it, so the first add
    // gives A. From 25 the next add gives '@' rather than 'Z'.
    TListIcons::AddCounter = 25;
    window.OpenDialog1.FileName = writeMultiIco("again.ico", {32}, 4);
    window.SelectedIndex = 0;
    window.AddIconExecute(); // wraps to the at sign
    ASSERT_EQ(window.PartDescriptions.size(), 3u);
    EXPECT_EQ(window.PartDescriptions[0].front(), '@');
    EXPECT_EQ(window.PartDescriptions[1].front(), 'A');
    const auto& sheet = *window.Image1Picture;
    // Each outline equals the code of the description's first character times 2533, with red in
    // the low byte: '@' is 64, and 64 * 2533 = 162112 = 2 * 65536 + 121 * 256 + 64.
    EXPECT_EQ(sheet.colour(0, 60), rgb(64, 121, 2));
    EXPECT_EQ(sheet.colour(128, 60), rgb(37, 131, 2));
    EXPECT_EQ(sheet.colour(256, 60), kExtracted);
}

TEST_F(LibraryTest, SelectionFrameIsInvertedAndErasedByDrawingItAgain) {
    auto& window = makeWindow(536, 300);
    fill(3);
    window.BitBtn6Click();
    const platform::Bitmap clean = *window.Image1Picture;
    EXPECT_EQ(TListIcons::SelectionFrame, TListIcons::kNoFrame);

    window.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 128 + 60, 60);
    EXPECT_EQ(window.SelectedIndex, 1);
    // Cell 1 starts at x 128, so the frame runs from 128 + 4 to 128 + 123 with the right edge
    // exclusive: 250 is the last inverted column.
    EXPECT_EQ(TListIcons::SelectionFrame, (platform::Rect{132, 4, 251, 123}));
    const auto& sheet = *window.Image1Picture;
    // White under the frame turns black; the icon under it turns to its inverse.
    EXPECT_EQ(sheet.colour(132, 30), 0u);
    EXPECT_EQ(sheet.colour(134, 30), 0u);
    EXPECT_EQ(sheet.colour(135, 30), kWhite);
    EXPECT_EQ(sheet.colour(250, 30), 0u);
    EXPECT_EQ(sheet.colour(131, 30), kWhite);
    EXPECT_NE(sheet, clean);

    // Inverting the same pixels twice restores them, so selecting icon 2 takes the frame off cell
    // 1 exactly. Press and release share a cell, so no icon moves.
    window.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 256 + 10, 10);
    window.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 256 + 10, 10);
    for (int y = 0; y < 128; ++y)
        for (int x = 128; x < 256; ++x)
            ASSERT_EQ(sheet.colour(x, y), clean.colour(x, y)) << x << "," << y;
    EXPECT_EQ(sheet.colour(260, 30), 0u);

    // 刷新 leaves no frame; F5 draws it again at the selected cell.
    window.BitBtn6Click();
    // SelectionFrame has to be cleared along with the redraw: a stale one would be inverted at the
    // next selection, and so drawn instead of erased.
    EXPECT_EQ(TListIcons::SelectionFrame, TListIcons::kNoFrame);
    EXPECT_EQ(window.Image1Picture->colour(260, 30), kWhite);
    refresh();
    EXPECT_EQ(window.Image1Picture->colour(260, 30), 0u);
    EXPECT_EQ(window.SelectedIndex, 2);
}

TEST_F(LibraryTest, CaptionIsCentredClippedAndEndsAbove122) {
    auto& window = makeWindow(536, 300);
    fill(2);
    window.PartDescriptions[1] = " " + std::string(80, 'W');
    window.BitBtn6Click();
    const auto& sheet = *window.Image1Picture;
    const auto darkColumns = [&sheet](int x0, int x1) {
        // Starts as an empty span: a dark x lowers first and raises second, and second stays -1 if
        // nothing is dark, which the ASSERT_GE below relies on.
        std::pair<int, int> span{1 << 20, -1};
        // These rows lie below the 32-pixel icon, which ends at 79, and above the bottom outline
        // at 126. The callers' column ranges leave out the side outlines in the same way.
        for (int y = 90; y < 126; ++y)
            for (int x = x0; x < x1; ++x)
                if (isDark(sheet.colour(x, y))) {
                    span.first = std::min(span.first, x);
                    span.second = std::max(span.second, x);
                    EXPECT_LT(y, 122) << "caption below its bottom at " << x;
                }
        return span;
    };
    // The short line is centred under the icon.
    const auto shortLine = darkColumns(1, 126);
    ASSERT_GE(shortLine.second, 0);
    // First plus last is twice the centre, so 128 with a tolerance of 6 puts the middle within 3
    // pixels of 64.
    EXPECT_NEAR(shortLine.first + shortLine.second, 128, 6);
    // The long one fills its 126 pixels and goes no further.
    const auto longLine = darkColumns(129, 254);
    EXPECT_LE(longLine.first, 134);
    EXPECT_GE(longLine.second, 250);
    EXPECT_LT(longLine.second, 128 + 127);
    EXPECT_EQ(sheet.colour(128 + 127, 115), kWhite);
}

TEST_F(LibraryTest, PartFileThatDoesNotLoadLeavesItsCellBlank) {
    auto& window = makeWindow(536, 300);
    fill(3);
    window.PartFiles[1] = work_ + "missing.ico";
    refresh();
    const auto& sheet = *window.Image1Picture;
    // The whole cell stays white, outline and caption included, and the next icon keeps cell 2
    // instead of moving up.
    for (int y = 0; y < 128; ++y)
        for (int x = 128; x < 256; ++x)
            ASSERT_EQ(sheet.colour(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(sheet.colour(256, 0), kExtracted);
    EXPECT_EQ(sheet.colour(256 + 48, 48), colourOf(2));
}

TEST_F(LibraryTest, EmptyListDrawsAWhiteSheetAndSelectsNothing) {
    auto& window = makeWindow(536, 300);
    refresh();
    EXPECT_EQ(window.SelectedIndex, -1);
    EXPECT_EQ(TListIcons::SelectionFrame, TListIcons::kNoFrame);
    // The sheet is as wide as with icons in it: 4 * 128 + 3 = 515.
    EXPECT_EQ(window.Image1Picture->width(), 515);
    EXPECT_EQ(window.Image1Picture->colour(0, 0), kWhite);
    EXPECT_EQ(window.Image1Picture->colour(200, 200), kWhite);
}

} // namespace
