// morvane-cli thumbnail: the icon of real Windows programs (wine's) as Pillow
// reads the same group that wrestool takes out, the choice of image among
// sizes and depths, and the failures a file manager may hand it.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;

// Tests that read from this folder check that the file exists first, so a machine without wine
// here skips the comparison with wine's programs and drops one case from the failure test, rather
// than failing.
const fs::path kWine = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows";

// Mean difference per channel of two pictures drawn over white.
double meanDifferenceOverWhite(const Pixels& a, const Pixels& b) {
    // Colours stored beneath fully transparent pixels may differ without being visible; over white
    // they become equal, so only what a viewer would see is counted.
    const Pixels overA = overBackground(a, 0xFFFFFF);
    const Pixels overB = overBackground(b, 0xFFFFFF);
    double total = 0;
    // The bound comes from a alone, so b must have at least as many bytes: the caller asserts the
    // thumbnail's sides before calling. An empty a would give 0.0 / 0, which is NaN and fails the
    // caller's EXPECT_LT.
    for (std::size_t i = 0; i < overA.rgba.size(); ++i)
        total += std::abs(int{overA.rgba[i]} - int{overB.rgba[i]});
    return total / static_cast<double>(overA.rgba.size());
}

// The reference side of the comparisons: wrestool takes the group out of the program, then Pillow
// decodes one image of it, so neither step relies on the tool under test. Both helpers return
// nullopt when a command fails, and the tests assert on that before using the result.
class Thumbnail : public CliTest {
protected:
    // The first icon group of a program, as an ICO file that wrestool wrote.
    std::optional<fs::path> firstGroupByWrestool(const fs::path& program) {
        // Type 14 is the Windows resource type for icon groups; the single images have a type of
        // their own.
        const auto listing =
            shellOutput("wrestool -l --type=14 " + shellQuoted(program) + " 2>/dev/null");
        if (!listing)
            return std::nullopt;
        const std::string name = "--name=";
        const std::size_t at = listing->find(name);
        if (at == std::string::npos)
            return std::nullopt;
        // From "--type=14 --name=1 --language=1033" this cuts out "1". If no space follows, end is
        // npos and the count stays huge, which substr clamps to the end of the listing.
        const std::size_t end = listing->find(' ', at);
        std::string group = listing->substr(at + name.size(), end - at - name.size());
        // A group named by text is listed in single quotes: 'ICON' has 6 characters, and substr(1,
        // 4) leaves ICON. Quotes kept here would be escaped by shellQuoted and reach wrestool as
        // part of the name.
        if (group.size() >= 2 && group.front() == '\'')
            group = group.substr(1, group.size() - 2);
        // The file name is the same on every call, so a returned path must be used before the next
        // group is extracted.
        const fs::path ico = path("group.ico");
        if (!test_support::run("wrestool -x --type=14 --name=" + shellQuoted(group) + " -o " +
                               shellQuoted(ico) + " " + shellQuoted(program)))
            return std::nullopt;
        return ico;
    }

    // Pillow's picture of the ICO file's image of side pixels, resized to
    // resized pixels when not 0.
    std::optional<Pixels> pillowImage(const fs::path& ico, int side, int resized = 0) {
        const fs::path out = path("expected.png");
        std::string command = std::string(test_support::kPython) + " " +
                              shellQuoted(std::string(MORVANE_THUMBNAIL_TEST_DIR) + "/ico_image.py") +
                              " " + shellQuoted(ico) + " " + std::to_string(side) + " " +
                              shellQuoted(out);
        if (resized != 0)
            command += " " + std::to_string(resized);
        // Returning here on failure matters because expected.png may still hold the picture of an
        // earlier case, which would otherwise be read as this one's.
        if (!test_support::run(command))
            return std::nullopt;
        return readWithPillow(out);
    }
};

TEST_F(Thumbnail, WinesProgramsGiveTheImageOfTheirFirstIconGroup) {
    if (!hasPillow() || !hasProgram("wrestool") || !fs::exists(kWine / "notepad.exe"))
        GTEST_SKIP() << "needs Pillow, wrestool and wine (libwine)";
    struct Case {
        const char* program;
        int size;
        int imageSide; // the image of the group that should be drawn
        int thumbnailSide;
    };
    const Case cases[] = {
        {"notepad.exe", 48, 48, 48},      // exactly there: the 32-bit one of three
        {"notepad.exe", 30, 32, 30},      // the next larger, shrunk
        {"notepad.exe", 100, 256, 100},   // the PNG-stored 256 shrunk
        {"notepad.exe", 1000, 256, 256},  // none larger: the largest, as it is
        {"shell32.dll", 16, 16, 16},      // a named group comes first
        {"shell32.dll", 100, 256, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " -s " + std::to_string(c.size));
        const fs::path program = kWine / c.program;
        const auto group = firstGroupByWrestool(program);
        ASSERT_TRUE(group);
        // The -f lets each case replace the thumb.png that the case before it left.
        const CliRun result =
            run({"thumbnail", "-f", "-s", std::to_string(c.size), program.string(), "thumb.png"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        const auto thumbnail = readWithPillow(path("thumb.png"));
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->mode, "RGBA");
        // These must stop the case rather than just report, since the pixel comparison below
        // relies on equal sides.
        ASSERT_EQ(thumbnail->width, c.thumbnailSide);
        ASSERT_EQ(thumbnail->height, c.thumbnailSide);
        // Without scaling there is nothing to round, so the pixels must match exactly; this covers
        // sizes 48, 16 and also 1000, where the 256 image is kept as it is.
        if (c.imageSide == c.thumbnailSide) {
            const auto expected = pillowImage(*group, c.imageSide);
            ASSERT_TRUE(expected);
            EXPECT_TRUE(samePixels(*thumbnail, *expected));
        } else {
            // Pillow's shrink weighs pixels in its own way; the wrong image,
            // a mirror or swapped channels are far off this (30 and more).
            const auto expected = pillowImage(*group, c.imageSide, c.thumbnailSide);
            ASSERT_TRUE(expected);
            // The limit is in channel steps of 0 to 255, averaged over the whole picture.
            EXPECT_LT(meanDifferenceOverWhite(*thumbnail, *expected), 4.0);
        }
    }
}

TEST_F(Thumbnail, ChoosesTheSmallestLargeEnoughImageAndTheDeepestOfASize) {
    if (!hasPillow())
        GTEST_SKIP() << "needs Pillow";
    // Images: 0 16x16x32, 1 48x48x8, 2 48x48x32, 3 32x32x4.
    writeFile(path("sizes.ico"), joinIconFiles({makeIconFile(16, 32), makeIconFile(48, 8),
                                                makeIconFile(48, 32), makeIconFile(32, 4)}));
    struct Case {
        int size;
        int index; // the image drawn, at its own size
    };
    // 17 passes over the 16 image and takes the 32 one, although that has only 4 bits. 48 fits two
    // images, and the 32-bit one at index 2 beats the 8-bit one at index 1. 64 and 1024 exceed
    // them all and fall back to that same image.
    for (const Case c : {Case{1, 0}, Case{16, 0}, Case{17, 3}, Case{32, 3}, Case{48, 2},
                         Case{64, 2}, Case{1024, 2}}) {
        SCOPED_TRACE(c.size);
        // The expected picture comes from the tool's own topng, so this test checks which image is
        // chosen, not how it is decoded.
        ASSERT_EQ(run({"topng", "-f", "-i", std::to_string(c.index), "sizes.ico", "image.png"})
                      .status,
                  0);
        const auto image = readWithPillow(path("image.png"));
        ASSERT_TRUE(image);
        const CliRun result =
            run({"thumbnail", "-f", "--size=" + std::to_string(c.size), "sizes.ico", "thumb.png"});
        ASSERT_EQ(result.status, 0) << result.err;
        const auto thumbnail = readWithPillow(path("thumb.png"));
        ASSERT_TRUE(thumbnail);
        // Only sizes 1 and 17 take the other branch, as their images are 16 and 32 wide; there the
        // shrunk picture is checked by its sides alone.
        if (image->width <= c.size) {
            EXPECT_TRUE(samePixels(*thumbnail, *image));
        } else {
            EXPECT_EQ(thumbnail->width, c.size);
            EXPECT_EQ(thumbnail->height, c.size);
        }
    }
}

TEST_F(Thumbnail, CursorsAndIconsWithAlphaKeepTheirAlpha) {
    if (!hasPillow())
        GTEST_SKIP() << "needs Pillow";
    writeFile(path("arrow.cur"), asCursor(makeIconFile(32, 32)));
    ASSERT_EQ(run({"topng", "arrow.cur", "image.png"}).status, 0);
    ASSERT_EQ(run({"thumbnail", "-s", "32", "arrow.cur", "thumb.png"}).status, 0);
    const auto image = readWithPillow(path("image.png"));
    const auto thumbnail = readWithPillow(path("thumb.png"));
    ASSERT_TRUE(image && thumbnail);
    EXPECT_TRUE(samePixels(*thumbnail, *image));
    bool soft = false;
    // Alpha is the fourth byte of each RGBA pixel, hence the start at 3 and the step of 4. A
    // one-bit mask could give only 0 or 255, so a single value in between shows that real alpha
    // came through.
    for (std::size_t i = 3; i < thumbnail->rgba.size(); i += 4)
        soft = soft || (thumbnail->rgba[i] != 0 && thumbnail->rgba[i] != 255);
    EXPECT_TRUE(soft) << "the alpha ramp survives";
}

TEST_F(Thumbnail, FilesWithoutIconsFailClearlyAndWriteNothing) {
    writeFile(path("notes.txt"), Bytes{'h', 'e', 'l', 'l', 'o', '\n'});
    // A bare ICO header: reserved 0, type 1, count 0, each a little-endian word. It is recognised
    // as an icon file with no images, so its message differs from that of notes.txt.
    writeFile(path("empty.ico"), Bytes{0, 0, 1, 0, 0, 0});
    writeFile(path("zero"), Bytes{});
    fs::create_directory(path("folder"));
    // Opening a pipe for plain reading blocks until a writer appears, and none ever does here, so
    // the tool has to refuse it by its file type.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string input;
        int status;
        // Looked for anywhere in the error output, so a case may give just a part, as missing.exe
        // gives only the file's name.
        std::string message;
    };
    std::vector<Case> cases = {
        {"notes.txt", 1, "notes.txt: no icons found: not an ICO or CUR file, nor a Windows program"},
        {"zero", 1, "zero: no icons found"},
        {"empty.ico", 1, "empty.ico: no usable icon image in this file"},
        {"missing.exe", 1, "missing.exe"},
        {"folder", 1, "folder: is a directory"},
        {"pipe", 1, "not a regular file"},
    };
    if (fs::exists(kWine / "kernel32.dll"))
        cases.push_back({(kWine / "kernel32.dll").string(), 1, "no icons found in this program"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Listing the whole folder before and after also catches a leftover temporary file, not
        // just a thumb.png.
        const auto before = listTree(scratch());
        const CliRun result = run({"thumbnail", "-s", "128", c.input, "thumb.png"});
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_TRUE(result.err.starts_with("morvane-cli: ")) << result.err;
        EXPECT_EQ(listTree(scratch()), before);
    }
}

TEST_F(Thumbnail, SizeMustBeAWholeNumberFrom1To1024) {
    writeFile(path("a.ico"), makeIconFile(16, 32));
    for (const std::string size : {"0", "1025", "-3", "12px", ""}) {
        SCOPED_TRACE(size);
        const CliRun result = run({"thumbnail", "-s", size, "a.ico", "thumb.png"});
        // Status 2 marks a wrong command line, as against 1 for an input that cannot be used.
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("--size needs a whole number from 1 to 1024"), std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(path("thumb.png")));
    }
    // The desktop's own words: "-s %s -- %i %o".
    ASSERT_EQ(run({"thumbnail", "--force", "-s", "256", "--", "a.ico", "thumb.png"}).status, 0);
    // The refused sizes left no thumb.png behind, so the file found here comes from this last run.
    EXPECT_TRUE(fs::exists(path("thumb.png")));
}

// The whole of an open file, read through its descriptor from the start.
Bytes readThrough(int fd) {
    Bytes bytes;
    std::uint8_t chunk[4096];
    ssize_t got = 0;
    for (off_t at = 0; (got = ::pread(fd, chunk, sizeof chunk, at)) > 0; at += got)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return bytes;
}

// A thumbnail service that makes the output file itself, keeps it open and
// reads the picture back through its own descriptor: the tool must write
// into that very file, whatever was in it before.
TEST_F(Thumbnail, AnOutputTheCallerHoldsOpenIsWrittenInPlace) {
    writeFile(path("a.ico"), makeIconFile(48, 32));
    ASSERT_EQ(run({"thumbnail", "-s", "48", "a.ico", "fresh.png"}).status, 0);
    const Bytes expected = readFile(path("fresh.png"));
    ASSERT_FALSE(expected.empty());
    struct Case {
        const char* name;
        Bytes before; // what the caller's file holds when the tool starts
    };
    const Case cases[] = {
        {.name = "empty, as the service made it", .before = {}},
        {.name = "an older, longer thumbnail", .before = Bytes(expected.size() * 3, 0x55)},
        {.name = "a shorter file", .before = Bytes(7, 0x55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("held.png"), c.before);
        const int fd = ::open(path("held.png").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct stat opened {};
        ASSERT_EQ(::fstat(fd, &opened), 0);
        const CliRun result = run({"thumbnail", "--force", "-s", "48", "--", "a.ico", "held.png"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(readThrough(fd), expected);
        struct stat now {};
        ASSERT_EQ(::stat(path("held.png").c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, opened.st_ino) << "the file was replaced, not written";
        ::close(fd);
    }
}

// A write that fails part way (here at the file size limit, as a full disk
// would) leaves no half picture: the caller's file is left empty, a file
// the tool made is gone.
TEST_F(Thumbnail, AFailedWriteLeavesNoHalfPicture) {
    writeFile(path("a.ico"), makeIconFile(256, 32));
    ASSERT_EQ(run({"thumbnail", "-s", "256", "a.ico", "fresh.png"}).status, 0);
    ASSERT_GT(fs::file_size(path("fresh.png")), 1024u) << "the limit must cut the picture";
    writeFile(path("held.png"), Bytes(100, 0x55));
    const std::string limited = "trap '' XFSZ; ulimit -f 1; exec " + shellQuoted(MORVANE_CLI) +
                                " thumbnail --force -s 256 a.ico ";
    for (const std::string output : {"held.png", "new.png"}) {
        SCOPED_TRACE(output);
        const CliRun result = runShell(limited + output);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(output + ": cannot write"), std::string::npos) << result.err;
    }
    EXPECT_EQ(fs::file_size(path("held.png")), 0u);
    EXPECT_FALSE(fs::exists(path("new.png")));
}

// Favicons are often PNG files named .ico; the desktop hands them over as
// icons, and the thumbnail is the picture itself.
TEST_F(Thumbnail, APngFileNamedIcoIsDrawnFromItsBytes) {
    if (!hasPillow())
        GTEST_SKIP() << "needs Pillow";
    writeFile(path("a.ico"), makeIconFile(32, 32));
    ASSERT_EQ(run({"topng", "a.ico", "picture.png"}).status, 0);
    fs::copy_file(path("picture.png"), path("favicon.ico"));
    struct Case {
        int size;
        int side;
    };
    for (const Case c : {Case{.size = 32, .side = 32}, Case{.size = 128, .side = 32},
                         Case{.size = 16, .side = 16}}) {
        SCOPED_TRACE(c.size);
        const CliRun result =
            run({"thumbnail", "-f", "-s", std::to_string(c.size), "favicon.ico", "thumb.png"});
        ASSERT_EQ(result.status, 0) << result.err;
        const auto thumbnail = readWithPillow(path("thumb.png"));
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->width, c.side);
        if (c.side == 32) {
            const auto picture = readWithPillow(path("picture.png"));
            ASSERT_TRUE(picture);
            EXPECT_TRUE(samePixels(*thumbnail, *picture));
        }
    }
    // A PNG whose header is cut short is no picture.
    Bytes cut = readFile(path("picture.png"));
    cut.resize(20);
    writeFile(path("cut.ico"), cut);
    const CliRun result = run({"thumbnail", "cut.ico", "cut.png"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cut.ico: no usable image in this PNG file"), std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(path("cut.png")));
}

} // namespace
} // namespace clitest
