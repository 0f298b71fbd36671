// Dialog filters in the program's form reach Qt's file dialog with the same
// captions and patterns.
#include "platform/ui/file_filter.h"
#include "tests/support/qt_test_main.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <gtest/gtest.h>

namespace {

// Feeds filter strings of the form caption|patterns|caption|patterns to qtNameFilters and checks
// the outcome twice: as plain string lists, and as the patterns a real QFileDialog hands to its
// file model. This string holds eleven pairs, and its captions contain pattern-like text of their
// own.
const std::string kOpenFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.png;*.ico;*.exe;*.ocx;*.scr;*.dll;*.wmf;*.gif;*.cur)|*.png;*.jpg;*."
    "jpeg;*.bmp;*.ico;*.wmf;*.exe;*.dll;*.ocx;*.scr;*.gif;*.cur|JPEG Image File (*.jpg)|*.jpg|JPEG "
    "Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Exe File (*.exe, *.dll, "
    "*.scr, *.ocx)|*.exe;*.dll;*.ocx;*.scr|PNG (*.png)|*.png|GIF (*.gif)|*.gif|Cursor "
    "(*.cur)|*.cur|WMF (*.wmf)|*.wmf|*.*|*.*";

TEST(FileFilter, OnePairBecomesOneQtFilterWithBothCases) {
    EXPECT_EQ(platform::ui::qtNameFilters("ICON|*.ico|BMP|*.bmp|PNG|*.png"),
              (QStringList{"ICON (*.ico *.ICO)", "BMP (*.bmp *.BMP)", "PNG (*.png *.PNG)"}));
    // The pattern *.* turns into a bare *, since as a glob *.* would miss names without a dot.
    EXPECT_EQ(platform::ui::qtNameFilters("*.*|*.*"), QStringList{"*.* (*)"});
    EXPECT_EQ(platform::ui::qtNameFilters("Odd|"), QStringList{"Odd ()"});
    // Without a separator there is no pair, so the list is empty; "Odd|" above is a pair whose
    // pattern part is empty.
    EXPECT_EQ(platform::ui::qtNameFilters("Caption without patterns"), QStringList{});
}

// What the dialog itself filters by, for each entry of the open dialog's
// filter (captions with their own parentheses included).
TEST(FileFilter, QtDialogUsesThePatternsNotTheCaptions) {
    test_support::application();
    const QStringList filters = platform::ui::qtNameFilters(kOpenFilter);
    ASSERT_EQ(filters.size(), 11);
    QFileDialog dialog;
    // Qt's own dialog keeps its QFileSystemModel as a child object, which the test needs in order
    // to see the patterns in effect.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters(filters);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);

    struct Case {
        int index;
        QStringList patterns;
    };
    // The order tells patterns from captions: the first caption begins with *.jpg but its patterns
    // with *.png, and entry 5 names *.scr before *.ocx only in its caption.
    const Case cases[] = {
        {0, {"*.png", "*.PNG", "*.jpg", "*.JPG", "*.jpeg", "*.JPEG", "*.bmp", "*.BMP",
             "*.ico", "*.ICO", "*.wmf", "*.WMF", "*.exe",  "*.EXE",  "*.dll", "*.DLL",
             "*.ocx", "*.OCX", "*.scr", "*.SCR", "*.gif",  "*.GIF",  "*.cur", "*.CUR"}},
        {1, {"*.jpg", "*.JPG"}},
        {5, {"*.exe", "*.EXE", "*.dll", "*.DLL", "*.ocx", "*.OCX", "*.scr", "*.SCR"}},
        {10, {"*"}},
    };
    for (const Case& c : cases) {
        dialog.selectNameFilter(filters[c.index]);
        EXPECT_EQ(dialog.selectedNameFilter(), filters[c.index]);
        EXPECT_EQ(model->nameFilters(), c.patterns) << filters[c.index].toStdString();
    }
}

} // namespace
