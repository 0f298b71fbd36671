// Redrawing the sheet: the same bitmap while its size stays, shown by the
// view from its own rows, and each part file's drawn icon kept until the
// file changes.
#include "library_fixture.h"
#include "platform/ui/bitmap_view.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using library_test::colourOf;
using library_test::LibraryTest;

// The part file's modification time set back to what it was.
void restoreModified(const std::string& path, const struct stat& before) {
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(LibraryTest, SheetIsReusedWhileItsSizeStaysAndShownFromItsOwnRows) {
    auto& window = makeWindow(536, 300);
    fill(6);
    refresh();
    const platform::Bitmap* first = window.Image1Picture.get();
    EXPECT_EQ(window.Image1->image().constBits(), first->bits().data());

    window.MoveToLastExecute();
    EXPECT_EQ(window.Image1Picture.get(), first);
    EXPECT_EQ(window.Image1Picture->colour(56 - 8, 56 - 8), colourOf(1)); // 32 x 32 at 48

    // Two columns instead of four: a taller sheet, a new bitmap, in the view.
    setClientSize(279, 300);
    refresh();
    EXPECT_NE(window.Image1Picture->width(), 515);
    EXPECT_EQ(window.Image1->image().constBits(), window.Image1Picture->bits().data());
    EXPECT_EQ(window.Image1->image().size(),
              QSize(window.Image1Picture->width(), window.Image1Picture->height()));
}

TEST_F(LibraryTest, DrawnIconsComeBackFromTheCacheUntilThePartFileChanges) {
    auto& window = makeWindow(536, 300);
    fill(3);
    refresh();
    const std::string part = window.PartFiles[1];
    const auto iconColour = [&] { return window.Image1Picture->colour(128 + 60, 60); };
    ASSERT_EQ(iconColour(), colourOf(1));

    // Other bytes of the same length and the same time: taken for the
    // same file, so the cell is not loaded again.
    struct stat before {};
    ASSERT_EQ(::stat(part.c_str(), &before), 0);
    library_test::writeSolidIcon(part, 32, 32, colourOf(5));
    restoreModified(part, before);
    refresh();
    EXPECT_EQ(iconColour(), colourOf(1));

    // A newer file is drawn afresh.
    timespec later[2] = {before.st_atim, before.st_mtim};
    later[1].tv_sec += 2;
    ASSERT_EQ(::utimensat(AT_FDCWD, part.c_str(), later, 0), 0);
    refresh();
    EXPECT_EQ(iconColour(), colourOf(5));

    // So is one of another size at the same time, and a file that is gone
    // leaves its cell blank.
    library_test::writeSolidIcon(part, 16, 16, colourOf(6));
    restoreModified(part, before);
    refresh();
    EXPECT_EQ(window.Image1Picture->colour(128 + 56, 56), colourOf(6));
    EXPECT_EQ(window.Image1Picture->colour(128 + 50, 50), platform::rgb(255, 255, 255));
    platform::files::deleteFile(part);
    refresh();
    EXPECT_EQ(window.Image1Picture->colour(128 + 60, 60), platform::rgb(255, 255, 255));
    EXPECT_EQ(window.Image1Picture->colour(128, 0), platform::rgb(255, 255, 255));
    EXPECT_EQ(window.Image1Picture->colour(60, 60), colourOf(0));
}

} // namespace
