// create of real scalable icons: every size drawn from the vector, so each
// image (read back by icotool and Pillow) is what librsvg's own command
// line draws at that size, over black and over white; bad SVG files end
// in a clear error.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/reference_tools.h"
#include "tests/platform/codecs/svg_fixtures.h"
#include "tests/platform/codecs/svg_real_icons.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace clitest {
namespace {

// Adds nothing to CliTest; the name only groups the two tests. Both go through the command line:
// one compares drawings of real icons, the other tries unusual sizes and unreadable input.
class SvgCreate : public CliTest {};

TEST_F(SvgCreate, EachSizeOfARealIconIsRsvgConvertsDrawingAtThatSize) {
    // Asserted, not skipped: a machine without one of these programs fails the test.
    ASSERT_TRUE(hasProgram("rsvg-convert") && hasProgram("icotool") && hasPillow());
    for (const auto& icon : codec_test::realScalableIcons()) {
        ASSERT_TRUE(std::filesystem::exists(icon)) << icon;
        // BMP-form throughout: icotool cannot take images out of a file
        // whose first image is PNG-form.
        const CliRun made = run({"create", "--force", "--png-from", "none", path("out.ico").string(),
                                 icon.string()});
        ASSERT_EQ(made.status, 0) << icon << ": " << made.err;
        // The image of each side, by its place in icotool's list.
        std::istringstream list(icotoolList(path("out.ico")));
        // Keyed by the width as text. In "--icon --index=1 --width=32 --height=32" the match is at
        // 17 and the next space at 27, so 27 - 17 - 8 = 2 characters, "32", are kept.
        std::map<std::string, int> indexOf;
        int index = 0;
        // The index goes up for every line, also one without a width, so it stays the image's
        // place in the list counted from 0.
        for (std::string line; std::getline(list, line); ++index)
            if (const auto at = line.find("--width="); at != std::string::npos)
                indexOf[line.substr(at + 8, line.find(' ', at) - at - 8)] = index;
        for (const int each : codec_test::iconSides()) {
            const std::string side = std::to_string(each);
            // Must come before indexOf[side]: operator[] would add a missing side with index 0,
            // and the first image would be compared instead.
            ASSERT_TRUE(indexOf.contains(side)) << icon << " " << side;
            const auto ours = icotoolExtract(path("out.ico"), indexOf[side], scratch());
            ASSERT_TRUE(ours) << icon << " " << side;
            ASSERT_TRUE(test_support::run("rsvg-convert -w " + side + " -h " + side + " -o " +
                                          shellQuoted(path("theirs.png")) + " " +
                                          shellQuoted(icon)));
            const auto a = readWithPillow(*ours);
            const auto b = readWithPillow(path("theirs.png"));
            ASSERT_TRUE(a && b) << icon << " " << side;
            // One background is not enough: a clear pixel and an opaque black one both look 0 over
            // black, but 255 and 0 over white.
            for (const std::uint32_t ground : {0x000000u, 0xFFFFFFu})
                EXPECT_TRUE(samePixels(overBackground(*a, ground), overBackground(*b, ground), 1))
                    << icon << " at " << side << " over " << ground;
        }
    }
}

TEST_F(SvgCreate, AnySizeFrom1To256IsDrawnAndBadFilesSayWhy) {
    writeFile(path("dot.svg"),
              codec_test::bytesOf(codec_test::svgText("<circle cx=\"8\" cy=\"8\" r=\"8\"/>")));
    // Only 255 is looked up in the list afterwards; for 1 and 7 the exit status is the whole
    // check.
    const CliRun odd = run({"create", "one.ico", "dot.svg", "--sizes", "1,7,255"});
    ASSERT_EQ(odd.status, 0) << odd.err;
    EXPECT_NE(icotoolList(path("one.ico")).find("--width=255"), std::string::npos);

    struct Bad {
        const char* name;
        Bytes bytes;
        const char* says;
    };
    std::string nested;
    // Each pass wraps the text once more, giving 3000 nested groups in only 3000 * 7 = 21000
    // characters, so it is the depth and not the file size that is put to the test.
    for (int i = 0; i < 3000; ++i)
        nested = "<g>" + nested + "</g>";
    const std::string deep = codec_test::svgText(nested);
    const Bad cases[] = {
        {.name = "cut.svg", .bytes = codec_test::bytesOf(codec_test::svgText("").substr(0, 60)),
         .says = "cut.svg: the SVG picture cannot be read"},
        {.name = "deep.svg", .bytes = codec_test::bytesOf(deep),
         .says = "deep.svg: the SVG picture is too large to draw"},
        {.name = "bomb.svgz",
         .bytes = codec_test::gzipBomb(std::size_t{64} << 20, "<svg>"),
         .says = "bomb.svgz: the SVG picture is too large to draw"},
    };
    for (const Bad& c : cases) {
        writeFile(path(c.name), c.bytes);
        const CliRun failed = run({"create", "bad.ico", c.name});
        EXPECT_NE(failed.status, 0) << c.name;
        EXPECT_NE(failed.err.find(c.says), std::string::npos) << c.name << ": " << failed.err;
        // Status and message do not show whether something was written before the error, so the
        // absence of the output is checked as well.
        EXPECT_FALSE(std::filesystem::exists(path("bad.ico"))) << c.name;
    }
}

} // namespace
} // namespace clitest
