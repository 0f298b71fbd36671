// The command line takes every image of an executable: extract against
// wrestool's raw icon resources, the library window's selection with
// --like-library, info's numbering, topng and tobmp straight from a
// program (read back by Pillow), several sources and standard input.

#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace clitest {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

using EveryImageTest = CliTest;

// Each test that reads from this folder checks that its file exists first, so a machine without
// these programs skips the test instead of failing it.
const fs::path kWine = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows";

// Counts newline characters, so text after the last newline is not counted. That suits extract,
// which ends each name it prints with a newline: two names give 2.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Compares the two sets of image blocks as a whole, without relying on either program's order or
// file names.
TEST_F(EveryImageTest, ExtractWritesEveryIconResourceAsWrestoolDoes) {
    const fs::path shell32 = kWine / "shell32.dll";
    if (!fs::exists(shell32) || !hasProgram("wrestool"))
        GTEST_SKIP() << "wine's shell32.dll or wrestool is missing";
    std::vector<Bytes> theirs = wrestoolIcons(shell32, path("wrestool"));
    ASSERT_FALSE(theirs.empty());
    const CliRun every = run({"extract", "-q", shell32.string(), "-o", "every"});
    ASSERT_EQ(every.status, 0) << every.err;
    EXPECT_EQ(every.err, "");
    // One printed name for each resource; the blocks themselves are compared below.
    EXPECT_EQ(lineCount(every.out), theirs.size());
    std::vector<Bytes> ours;
    // Block 0 is taken from each file so that the image data is compared without the icon file's
    // header around it. The iteration order of a directory is unspecified, which is why both lists
    // are sorted before they are compared.
    for (const auto& entry : fs::directory_iterator(path("every")))
        ours.push_back(imageBlockOf(readFile(entry.path()), 0));
    std::ranges::sort(ours);
    std::ranges::sort(theirs);
    // The comparison sits inside EXPECT_TRUE so that a failure prints the two counts and not the
    // bytes of every block.
    EXPECT_TRUE(ours == theirs) << ours.size() << " blocks against " << theirs.size();

    const CliRun library = run({"extract", "-q", "--like-library", shell32.string(), "-o", "lib"});
    ASSERT_EQ(library.status, 0) << library.err;
    // This count depends on the icons in the installed shell32.dll, so a different build of it can
    // need a different number.
    EXPECT_EQ(lineCount(library.out), 951u);
}

// Image k of info's list is the file extract names NAME_k, and the image
// topng -i k draws.
TEST_F(EveryImageTest, InfoExtractAndTopngNumberAnExecutablesImagesAlike) {
    const fs::path notepad = kWine / "notepad.exe";
    if (!fs::exists(notepad) || !hasPillow())
        GTEST_SKIP() << "wine's notepad.exe or Pillow is missing";
    const CliRun info = run({"info", notepad.string()});
    ASSERT_EQ(info.status, 0) << info.err;
    // The whole line must match, so headings and blank lines fall through. Group 1 is the image's
    // number, groups 2 and 3 its width and height; the later groups only hold the row to its
    // expected form.
    const std::regex row(R"(^    ([0-9]+) +[0-9]+ +([0-9]+)x([0-9]+) +([0-9]+) +(PNG|BMP) +[0-9]+$)");
    // Starts at the list's heading, so rows printed before it are not counted. If the heading is
    // absent, find gives npos and substr throws, which fails the test.
    std::istringstream lines(info.out.substr(info.out.find("icon images (numbered")));
    std::vector<std::string> kept;
    for (std::string line; std::getline(lines, line);)
        kept.push_back(line);
    std::size_t listed = 0;
    for (const std::string& line : kept) {
        // The match holds iterators into line, which stays valid because line refers to an element
        // of kept.
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        ++listed;
        const std::string k = m[1].str();
        // A directory for each number keeps the runs apart. The output is compared whole, so
        // exactly one file may be named, and it keeps the number from the list: 3 gives
        // one3/notepad_3.ico, not notepad_0.ico.
        const CliRun extracted = run({"extract", "-q", "-i", k, notepad.string(), "-o", "one" + k});
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        EXPECT_EQ(extracted.out, "one" + k + "/notepad_" + k + ".ico\n");
        const CliRun png = run({"topng", "-i", k, notepad.string(), "image" + k + ".png"});
        ASSERT_EQ(png.status, 0) << png.err;
        const auto picture = readWithPillow(path("image" + k + ".png"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(std::to_string(picture->width), m[2].str()) << line;
        EXPECT_EQ(std::to_string(picture->height), m[3].str()) << line;
    }
    // Also catches a changed row format, where no line would match and the loop would check
    // nothing.
    EXPECT_EQ(listed, 10u) << info.out;
}

// topng and tobmp take a program directly: --largest and -w 256 both give
// the 256-pixel image, which Pillow reads as the same picture as the PNG
// extract writes of it.
TEST_F(EveryImageTest, TopngAndTobmpTakeTheLargestImageOfPrograms) {
    if (!hasPillow())
        GTEST_SKIP() << "Pillow is missing";
    int tried = 0;
    for (const char* name : {"notepad.exe", "winecfg.exe", "regedit.exe", "wordpad.exe"}) {
        const fs::path program = kWine / name;
        if (!fs::exists(program))
            continue;
        SCOPED_TRACE(name);
        // Counts the programs found, so that the test is skipped only when none of them is there.
        ++tried;
        const std::string stem = fs::path(name).stem().string();
        const CliRun largest = run({"topng", program.string(), "--largest", stem + "-l.png"});
        ASSERT_EQ(largest.status, 0) << largest.err;
        const auto picture = readWithPillow(path(stem + "-l.png"));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->mode, "RGBA");
        EXPECT_GE(picture->width, 48);
        // Nothing in the program is larger.
        const CliRun all = run({"extract", "-q", "--png", program.string(), "-o", stem});
        ASSERT_EQ(all.status, 0) << all.err;
        for (const auto& entry : fs::directory_iterator(path(stem))) {
            const auto other = readWithPillow(entry.path());
            ASSERT_TRUE(other);
            // Size is compared by area, and equal areas are accepted because a program can hold
            // one size at several depths.
            EXPECT_LE(other->width * other->height, picture->width * picture->height);
        }
        const CliRun wide = run({"topng", "-w", "256", program.string(), stem + "-256.png"});
        // Which result -w 256 must give depends on the program: the same pixels when its largest
        // image is 256 wide, otherwise a refusal with status 1.
        if (picture->width == 256) {
            ASSERT_EQ(wide.status, 0) << wide.err;
            const auto at256 = readWithPillow(path(stem + "-256.png"));
            ASSERT_TRUE(at256);
            EXPECT_TRUE(samePixels(*at256, *picture));
        } else {
            EXPECT_EQ(wide.status, 1);
            EXPECT_THAT(wide.err, HasSubstr("no image matches --width 256"));
        }
        const CliRun bmp = run({"tobmp", "--largest", program.string(), stem + ".bmp"});
        ASSERT_EQ(bmp.status, 0) << bmp.err;
        const auto drawn = readWithPillow(path(stem + ".bmp"));
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->width, picture->width);
        EXPECT_EQ(drawn->height, picture->height);
    }
    if (tried == 0)
        GTEST_SKIP() << "no wine programs on this machine";
}

TEST_F(EveryImageTest, LargestPicksTheLargestDeepestImageOfAnIconFile) {
    // The images are numbered 0 to 3 in this order. Numbers 1 and 2 tie at 48 pixels, so the depth
    // decides and 2 wins with 32 bits against 4.
    writeFile(path("mixed.ico"), joinIconFiles({makeIconFile(16, 32), makeIconFile(48, 4),
                                                makeIconFile(48, 32), makeIconFile(32, 32)}));
    const CliRun largest = run({"topng", "--largest", "mixed.ico", "l.png"});
    ASSERT_EQ(largest.status, 0) << largest.err;
    const CliRun third = run({"topng", "-i", "2", "mixed.ico", "i2.png"});
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(readFile(path("l.png")), readFile(path("i2.png")));
    // Among those the filters let through.
    const CliRun of4 = run({"topng", "--largest", "-b", "32", "-H", "32", "mixed.ico", "h.png"});
    ASSERT_EQ(of4.status, 0) << of4.err;
    // The filters drop image 0 for its height of 16 and both 48-pixel images, which leaves number
    // 3. Ignoring the filters would give number 2 again.
    const CliRun fourth = run({"topng", "-i", "3", "mixed.ico", "i3.png"});
    ASSERT_EQ(fourth.status, 0) << fourth.err;
    EXPECT_EQ(readFile(path("h.png")), readFile(path("i3.png")));
}

TEST_F(EveryImageTest, ExtractTakesSeveralSourcesAndNamesStandardInputStdin) {
    writeFile(path("a.ico"), joinIconFiles({makeIconFile(16, 32), makeIconFile(32, 8)}));
    writeFile(path("b.ico"), makeIconFile(48, 32));
    const CliRun both = run({"extract", "a.ico", "b.ico", "-o", "out"});
    ASSERT_EQ(both.status, 0) << both.err;
    // Numbering starts again at 0 for each source, and the names follow the order of the
    // arguments.
    EXPECT_EQ(both.out, "out/a_0.ico\nout/a_1.ico\nout/b_0.ico\n");
    // Goes through a shell because the input redirection is the shell's work; the lone dash makes
    // extract read standard input.
    const CliRun piped = runShell(std::string(MORVANE_CLI) + " extract - -o in < a.ico");
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, "in/stdin_0.ico\nin/stdin_1.ico\n");
    // Two sources of one name would write the same files: refused before
    // anything is written.
    fs::create_directories(path("sub"));
    // One image is enough: its name a_0.ico is also the first one from the other a.ico.
    writeFile(path("sub/a.ico"), makeIconFile(16, 32));
    const CliRun clash = run({"extract", "a.ico", "sub/a.ico", "-o", "clash"});
    EXPECT_EQ(clash.status, 1);
    EXPECT_THAT(clash.err, HasSubstr("clash/a_0.ico: two sources give this name"));
    // An empty output directory is accepted as well as none, since only written files would break
    // the rule.
    EXPECT_TRUE(!fs::exists(path("clash")) || fs::is_empty(path("clash")));
}

} // namespace
} // namespace clitest
