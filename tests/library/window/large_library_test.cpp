// A library of a thousand icons: the drawing lets input run between cells.
#include "library_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>

namespace {

using library_test::LibraryTest;

TEST_F(LibraryTest, ThousandIconsDrawWithInputHandledBetweenCells) {
    auto& window = makeWindow(600, 300);
    fill(1000, 16);
    std::vector<int> progress;
    std::vector<int> progressAtSelection;
    QObject::connect(window.ProgressBar1, &QProgressBar::valueChanged,
                     [&](int value) { progress.push_back(value); });
    QObject::connect(window.StatusBar1, &QStatusBar::messageChanged,
                     [&] { progressAtSelection.push_back(window.ProgressBar1->value()); });
    // A key pressed before the drawing starts is handled while it runs.
    QCoreApplication::postEvent(window.Edit1,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    const int before = host_.processEventsCalls;
    window.BitBtn6Click();

    EXPECT_GE(host_.processEventsCalls - before, 1000);
    EXPECT_EQ(window.ProgressBar1->maximum(), 1000);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 999);
    EXPECT_GE(progress.size(), 999u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Handled right after the first cell, long before the last.
    ASSERT_EQ(progressAtSelection.size(), 1u);
    EXPECT_LT(progressAtSelection[0], 10);
    EXPECT_EQ(window.SelectedIndex, 1);
    // The key's frame is drawn once the sheet is complete.
    EXPECT_EQ(TListIcons::SelectionFrame, (platform::Rect{132, 4, 251, 123}));
    EXPECT_EQ(window.Image1Picture->height(), 250 * 128);
    EXPECT_EQ(window.Image1Picture->colour(3 * 128 + 56, 249 * 128 + 56),
              library_test::colourOf(999));
}

TEST_F(LibraryTest, ARefreshAskedForDuringADrawingStartsItOver) {
    auto& window = makeWindow(600, 300);
    fill(40, 16);
    bool deleted = false;
    QObject::connect(window.ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
        if (value == 20 && !deleted) {
            deleted = true;
            // Runs between two cells, as a click on the menu would.
            window.SelectedIndex = 0;
            window.DeleteSelectedIconExecute();
        }
    });
    window.BitBtn6Click();
    ASSERT_TRUE(deleted);
    EXPECT_EQ(window.PartFiles.size(), 39u);
    // The sheet shows the list as it is now: the old icon 1 first.
    EXPECT_EQ(window.Image1Picture->colour(56, 56), library_test::colourOf(1));
    EXPECT_EQ(window.Image1Picture->height(), 10 * 128);
}

} // namespace
