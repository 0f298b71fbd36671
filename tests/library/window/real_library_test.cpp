// The window on a real source that others made: wine's shell32.dll (package
// libwine) with its 951 icons of 16, 32 and 48 pixels at 4, 8, 24 and 32
// bits. Skipped where it is not installed.
#include "library_fixture.h"

#include <QScrollBar>
#include <QStatusBar>

namespace {

using library_test::LibraryTest;

constexpr const char* kShell32 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll";

// A redraw from the drawn icons kept (after a move) shows exactly what a
// window that never drew them before shows for the same list.
TEST_F(LibraryTest, RedrawFromKeptIconsEqualsAFreshDrawingOnARealLibrary) {
    if (!std::filesystem::exists(kShell32))
        GTEST_SKIP() << kShell32 << " is not installed (package libwine)";
    auto& window = makeWindow(536, 300);
    window.extractor().ExtractIcons(kShell32, window.PartFiles, window.PartDescriptions);
    ASSERT_GT(window.PartFiles.size(), 900u);
    refresh();
    window.SelectedIndex = 3;
    window.MoveToLastExecute();
    window.SelectedIndex = 500;
    window.MoveToFirstExecute();

    TListIcons fresh(host_, work_);
    fresh.show();
    fresh.ResizeTimer->stop();
    fresh.ScrollBox1->setGeometry(window.ScrollBox1->geometry());
    // The first window's tall sheet brought up its vertical scroll bar,
    // which narrowed the view (the moves were drawn at three columns).
    ASSERT_TRUE(window.ScrollBox1->verticalScrollBar()->isVisible());
    fresh.ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fresh.PartFiles = window.PartFiles;
    fresh.PartDescriptions = window.PartDescriptions;
    fresh.SelectedIndex = window.SelectedIndex;
    fresh.Edit1KeyDown(library::keys::F5, Qt::NoModifier);
    const bool same = *fresh.Image1Picture == *window.Image1Picture;
    // The part files belong to the first window.
    fresh.PartFiles.clear();
    EXPECT_TRUE(same);

    // And what it shows is the icons: nearly every cell has something
    // other than white where its icon goes.
    const platform::Bitmap& sheet = *window.Image1Picture;
    std::vector<platform::Rgba> row(48);
    int drawn = 0;
    for (int i = 0; i < static_cast<int>(window.PartFiles.size()); ++i) {
        const int x = 128 * (i % TListIcons::SheetColumns) + 40;
        const int y = 128 * (i / TListIcons::SheetColumns) + 40;
        bool seen = false;
        for (int line = y; line < y + 48 && !seen; ++line) {
            sheet.readPixels(x, line, row);
            for (const platform::Rgba& p : row)
                seen = seen || p.red != 255 || p.green != 255 || p.blue != 255;
        }
        drawn += seen ? 1 : 0;
    }
    EXPECT_GT(drawn, 900);
}

// "最后" moves the selected icon to the end, and a description line keeps
// the number it got when it was extracted: after the first icon of
// shell32.dll is moved there, the last cell reads "0# ..." right after
// "950#", and the status line counts places, "(951/951)".
TEST_F(LibraryTest, MovedIconKeepsItsExtractionNumberAtItsNewPlace) {
    if (!std::filesystem::exists(kShell32))
        GTEST_SKIP() << kShell32 << " is not installed (package libwine)";
    auto& window = makeWindow(536, 300);
    window.extractor().ExtractIcons(kShell32, window.PartFiles, window.PartDescriptions);
    const std::size_t count = window.PartFiles.size();
    ASSERT_GT(count, 900u);
    refresh();
    const std::string first = window.PartDescriptions.front();
    ASSERT_TRUE(first.starts_with(" 0# "));
    window.SelectedIndex = 0;
    window.MoveToLastExecute();
    EXPECT_EQ(window.SelectedIndex, static_cast<int>(count) - 1);
    EXPECT_EQ(window.PartDescriptions.back(), first);
    EXPECT_TRUE(window.PartDescriptions[count - 2].starts_with(" " + std::to_string(count - 1) + "# "));
    EXPECT_EQ(window.StatusBar1->currentMessage().toStdString(),
              "(" + std::to_string(count) + "/" + std::to_string(count) + ")    " + first +
                  "     点击右键保存图标.");
}

} // namespace
