// Small files that promise far more work than they hold, through the
// commands that read pictures and icon images: each is refused with its
// reason before the work is done, or read at the cost of what it really
// holds, beside an ordinary file of the same kind that goes through. Icon
// images that cannot be shown are never copied out as if they were sound.

#include "tests/cli/tool/fixtures.h"
#include "tests/platform/pe/pe_builder.h"
#include "tests/support/hostile_pictures.h"

#include <gmock/gmock.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using namespace test_support;

struct CostlyCase {
    const char* name;
    std::string file; // the input's name
    Bytes bytes;
    std::vector<std::string> command; // the input named "in"
    std::string refusal{};            // empty: the command succeeds
};

std::vector<std::string> withInput(std::vector<std::string> words, const std::string& file) {
    for (std::string& word : words)
        if (word == "in")
            word = file;
    return words;
}

// A PNG-form icon whose image data is cut short: its header reads, its
// pixels do not.
Bytes cutPngIcon() {
    Bytes png = testpe::pngIconBlock(32, 32);
    // Drop the end of the IDAT chunk and the IEND chunk after it.
    png.resize(png.size() - 12 - 20);
    return testpe::buildIco({png});
}

class CostlyPicturesTest : public CliTest {};

TEST_F(CostlyPicturesTest, EachIsRefusedWithItsReasonOrCostsWhatItHolds) {
    const std::vector<CostlyCase> cases = {
        {.name = "RLE8 BMP promising 8192 x 8192",
         .file = "rows.bmp",
         .bytes = rle8OfEmptyRows(8192, 8192),
         .command = {"create", "out.ico", "in"},
         .refusal = "the compressed picture is too large for its data (8192 x 8192)"},
        {.name = "RLE8 BMP of real runs",
         .file = "runs.bmp",
         .bytes = rle8OfRuns(600, 400),
         .command = {"create", "out.ico", "in"}},
        {.name = "progressive JPEG of 600 small scans",
         .file = "scans.jpg",
         .bytes = progressiveJpeg(64, 64, 600),
         .command = {"create", "out.ico", "in"},
         .refusal = "JPEG: too many scans (600) for a 64 x 64 picture"},
        {.name = "progressive JPEG whose 480 scans cost too much together",
         .file = "large-scans.jpg",
         .bytes = progressiveJpeg(1500, 1500, 480),
         .command = {"create", "out.ico", "in"},
         .refusal = "JPEG: too many scans (480) for a 1500 x 1500 picture"},
        {.name = "progressive JPEG as an encoder writes it",
         .file = "photo.jpg",
         .bytes = progressiveJpeg(1500, 1500, 0),
         .command = {"create", "out.ico", "in"}},
        {.name = "4729 x 4729 RGBA PNG of zeros",
         .file = "zeros.png",
         .bytes = zeroPng(4729, 4729, 6),
         .command = {"create", "out.ico", "in"}},
        {.name = "GIF of 300 frames of 4096 x 4096, the last one",
         .file = "frames.gif",
         .bytes = uniformGif(4096, 4096, 300),
         .command = {"create", "--frame", "299", "out.ico", "in"}},
        {.name = "PNG-form icon cut short, topng",
         .file = "cut.ico",
         .bytes = cutPngIcon(),
         .command = {"topng", "in", "out.png"},
         .refusal = "cut.ico: image 0: cannot be shown: "},
        {.name = "PNG-form icon cut short, extract --png",
         .file = "cut.ico",
         .bytes = cutPngIcon(),
         .command = {"extract", "--png", "in", "-o", "parts"},
         .refusal = "cut.ico: image 0: cannot convert to PNG: cannot be shown: "},
        {.name = "PNG-form icon, whole, topng",
         .file = "whole.ico",
         .bytes = testpe::buildIco({testpe::pngIconBlock(32, 32)}),
         .command = {"topng", "in", "out.png"}},
        {.name = "1100-pixel BMP-form icon, extract --png",
         .file = "wide.ico",
         .bytes = bmpIcon(1100),
         .command = {"extract", "--png", "in", "-o", "parts"},
         .refusal = "wide.ico: image 0: cannot convert to PNG: cannot be shown: "},
    };
    for (const CostlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path("parts"));
        fs::remove(path("out.ico"));
        fs::remove(path("out.png"));
        writeFile(path(c.file), c.bytes);
        const CliRun result = run(withInput(c.command, c.file));
        if (c.refusal.empty()) {
            EXPECT_EQ(result.status, 0) << result.err;
            continue;
        }
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, testing::HasSubstr(c.refusal));
        // Nothing is written for a refused file.
        EXPECT_FALSE(fs::exists(path("out.ico")));
        EXPECT_FALSE(fs::exists(path("out.png")));
        EXPECT_TRUE(!fs::exists(path("parts")) || fs::is_empty(path("parts")));
    }
}

} // namespace
} // namespace clitest
