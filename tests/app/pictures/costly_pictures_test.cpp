// Small files that promise far more work than they hold, through the
// program's import: each is refused with its message before the work is
// done, the current icon kept, or reaches the editor at the editor's size
// like any picture.

#include "tests/app/pictures/picture_fixture.h"
#include "tests/support/hostile_pictures.h"

#include <gtest/gtest.h>

namespace picture_test {
namespace {

struct CostlyCase {
    const char* name;
    std::string file;
    Bytes bytes;
    bool refused;
    int width = 0; // of the picture the editor is given, when not refused
    int height = 0;
};

TEST_F(PictureImport, CostlyPicturesAreRefusedOrReadAtTheirWorth) {
    const std::vector<CostlyCase> cases = {
        {.name = "RLE8 BMP promising 8192 x 8192",
         .file = "rows.bmp",
         .bytes = test_support::rle8OfEmptyRows(8192, 8192),
         .refused = true},
        {.name = "RLE8 BMP of real runs",
         .file = "runs.bmp",
         .bytes = test_support::rle8OfRuns(600, 400),
         .refused = false,
         .width = 256,
         .height = 256},
        {.name = "progressive JPEG of 600 small scans",
         .file = "scans.jpg",
         .bytes = test_support::progressiveJpeg(64, 64, 600),
         .refused = true},
        {.name = "progressive JPEG as an encoder writes it",
         .file = "photo.jpg",
         .bytes = test_support::progressiveJpeg(300, 200, 0),
         .refused = false,
         .width = 256,
         .height = 200},
        {.name = "4729 x 4729 RGBA PNG of zeros",
         .file = "zeros.png",
         .bytes = test_support::zeroPng(4729, 4729, 6),
         .refused = false,
         .width = 256,
         .height = 256},
        {.name = "GIF of one 4096 x 4096 frame",
         .file = "frame.gif",
         .bytes = test_support::uniformGif(4096, 4096, 1),
         .refused = false,
         .width = 256,
         .height = 256},
    };
    for (const CostlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeSolidIco(source("keep.ico"), 16, 16, platform::rgb(10, 20, 30));
        importNamed(source("keep.ico"));
        const Bytes before = readBytes(current());
        host.events.clear();
        editorFiles.clear();

        writeBytes(source(c.file), c.bytes);
        importNamed(source(c.file));
        if (c.refused) {
            EXPECT_FALSE(host.messages().empty());
            EXPECT_TRUE(editorFiles.empty());
            EXPECT_EQ(readBytes(current()), before);
            continue;
        }
        EXPECT_TRUE(host.messages().empty());
        ASSERT_EQ(editorFiles.size(), 1u);
        EXPECT_EQ(editorPicture.width(), c.width);
        EXPECT_EQ(editorPicture.height(), c.height);
    }
}

} // namespace
} // namespace picture_test
