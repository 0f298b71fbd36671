// The tool in pipes and scripts: - for standard input and output, names
// whose extension does not match what is written, pack's warning on
// repeated sizes, icotool's filters choosing the images, what extract says
// of the images it passes over when filters are given, and file names in
// the text output quoted as GNU tools quote them (JSON keeps them as they
// are). Written files are read back with icotool and Pillow.

#include "tests/cli/tool/fixtures.h"
#include "tests/support/shell.h"

#include <gmock/gmock.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using UnixHabitsTest = CliTest;

// Put into the shell lines without quotes and also part of an expected message, so it must stay
// free of spaces and other characters the shell or the tool's quoting would act on.
const char* const kShell32 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll";

// Pillow's size and mode of the picture file named after it.
const char* const kPillowSize =
    "/usr/bin/python3 -c 'import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
    "print(im.size, im.mode)'";

// One shell line and what it must give. The last two members have defaults, so a row that leaves
// them out is compared by substring and runs without wine's library.
struct HabitCase {
    const char* name;
    // Run in the scratch folder: CLI stands for the tool, SHELL32 for wine's
    // shell32.dll, SIZE for Pillow printing "(width, height) mode".
    std::string shell;
    // The status of the whole shell line. In a pipeline that is normally the last command's, not
    // the tool's; rows that need the tool's status after further commands keep it with s=$? and
    // end in exit $s.
    int status;
    // An empty text means two things: with exact set the stream must be empty, without it every
    // output matches, so the upper-case extension row checks only the status.
    std::string outHas;
    std::string errHas;
    bool exact = false; // outHas and errHas are the whole output
    bool shell32 = false;
};

// Turns a row's text into the line to run by replacing the three capital words wherever they
// occur, even inside a longer word, so a row must not use those letters for anything else. "CLI
// info -" becomes the quoted path of the tool followed by " info -".
std::string commandLine(std::string line) {
    const std::vector<std::pair<std::string, std::string>> words = {
        {"CLI", test_support::shellQuoted(MORVANE_CLI)},
        {"SHELL32", kShell32},
        {"SIZE", kPillowSize}};
    // Each search starts again from the beginning of the line, so a meaning must not contain its
    // own word or the loop would not end. The search is case-sensitive: the lower-case shell32.dll
    // in the library's path is not found again.
    for (const auto& [word, meaning] : words)
        for (std::size_t at; (at = line.find(word)) != std::string::npos;)
            line.replace(at, word.size(), meaning);
    return line;
}

// The input files are written once and all rows run in order in the same folder. What one row
// writes is still there for the next, so each row needs output names of its own.
TEST_F(UnixHabitsTest, StreamsExtensionsFiltersSummariesAndNames) {
    writeFile(path("a.ico"), makeIconFile(32, 32));
    // Packed after a.ico this gives image 0 of 32 pixels at 32 bits, image 1 of 16 at 8 and image
    // 2 of 32 at 32. Images 0 and 2 repeat each other, which is what the warning rows expect.
    writeFile(path("b.ico"), joinIconFiles({makeIconFile(16, 8), makeIconFile(32, 32)}));
    // Images 0 to 3: 16 pixels at 8 bits, 32 at 32, 32 at 8, 48 at 4.
    writeFile(path("c.ico"), joinIconFiles({makeIconFile(16, 8), makeIconFile(32, 32),
                                            makeIconFile(32, 8), makeIconFile(48, 4)}));
    // The rows below rely on its image 0 being sound and 16 pixels wide, and on one further image
    // being damaged.
    writeFile(path("broken.ico"), damagedIcon());
    // These three names each call for another form of quoting: $'\n' for the newline, double
    // quotes around the single quote, and single quotes around the space. The rows reach them
    // through wildcards such as new*line.ico, so no other file in the folder may match those
    // patterns.
    writeFile(path("new\nline.ico"), makeIconFile(16, 8));
    writeFile(path("it's mine.ico"), makeIconFile(16, 8));
    writeFile(path("my icon.ico"), makeIconFile(16, 8));
    // The byte 0xff cannot occur in UTF-8, and the message must show it in octal: 3 * 64 + 7 * 8 +
    // 7 = 255, hence \377. Forty bytes of 0x5a do not begin with the zero word of an icon header,
    // so the content is refused too.
    writeFile(path("bad\xff.ico"), Bytes(40, 0x5a));
    const bool haveShell32 = fs::exists(kShell32);
    // Status 2 goes with option values and names refused as such (width 0, bit depth 3, an empty
    // name), status 1 with a run that finds no match, meets damage or would write under a
    // misleading extension. Of a thousand equal images the first repeats nothing, hence 999
    // verbose lines. The counts for shell32, such as 178 and 110, belong to the icons in that one
    // library; a build of it with other icons needs new numbers.
    const std::vector<HabitCase> cases = {
        {"topng to standard output", "CLI topng a.ico - | head -c 4 | od -An -c", 0, "P   N   G",
         ""},
        {"topng from standard input", "CLI topng - in.png < a.ico && od -An -c -N4 in.png", 0,
         "P   N   G", ""},
        {"tobmp both ways", "CLI tobmp - - < a.ico | head -c 2", 0, "BM", ""},
        {"info from standard input", "CLI info - < b.ico", 0, "-: icon file, 2 images", ""},
        {"pack to standard output", "CLI pack - a.ico | CLI info -", 0, "icon file, 1 image", ""},
        {"topng to a .jpg name", "CLI topng a.ico out.jpg", 1, "",
         "out.jpg: the name ends in .jpg but a PNG file is written (name it *.png)"},
        {"tobmp to a .png name", "CLI tobmp a.ico out.png", 1, "", "but a BMP file is written"},
        {"pack to a .png name", "CLI pack out.png a.ico", 1, "", "but an ICO file is written"},
        {"upper-case extension", "CLI topng a.ico OUT.PNG", 0, "", ""},
        {"pack of a repeated size", "CLI pack twice.ico a.ico b.ico", 0, "",
         "morvane-cli: twice.ico: warning: 1 image repeats the size and bit count of an earlier "
         "one: 32x32 at 32 bits (image 0 and 1 more); --verbose lists them\n", true},
        {"pack of a repeated size, verbose", "CLI pack -v twice-v.ico a.ico b.ico", 0, "",
         "morvane-cli: twice-v.ico: warning: images 0 and 2 have the same size and bit count\n",
         true},
        // A thousand images of one kind: one line, each of them with --verbose.
        {"pack of a thousand of a kind", "CLI pack many.ico $(for i in $(seq 1000); do echo a.ico; "
         "done) 2>&1 | wc -l; CLI pack -v many-v.ico $(for i in $(seq 1000); do echo a.ico; "
         "done) 2>&1 | wc -l",
         0, "1\n999\n", "", true},

        // Filters: every one given must match.
        {"extract by width", "CLI extract -w 32 c.ico -o w && ls w", 0,
         "w/c_1.ico\nw/c_2.ico\nc_1.ico\nc_2.ico\n", "", true},
        {"extract by width, height and bit depth, read by icotool",
         "CLI extract --width 32 -H 32 --bit-depth 8 c.ico -o wb && icotool -l wb/*.ico", 0,
         "wb/c_2.ico\n--icon --index=1 --width=32 --height=32 --bit-depth=8 --palette-size=256\n",
         "", true},
        {"extract by index, as the file is named", "CLI extract -i 3 c.ico -o i", 0, "i/c_3.ico\n",
         "", true},
        {"extract with no image matching writes nothing",
         "CLI extract -i 3 -b 8 c.ico -o none; s=$?; ls -A none 2>/dev/null | wc -l; exit $s", 1,
         "0\n", "morvane-cli: c.ico: no image matches --index 3 --bit-depth 8\n", true},
        {"extract --png by height, read by Pillow", "CLI extract --png -H 16 c.ico -o p && SIZE p/c_0.png",
         0, "p/c_0.png\n(16, 16) RGBA\n", "", true},
        {"topng takes the first image that matches",
         "CLI topng -w 32 c.ico x1.png && CLI topng -i 1 c.ico y1.png && cmp x1.png y1.png && "
         "echo same",
         0, "same\n", "", true},
        {"topng by width and bit depth to standard output",
         "CLI topng -w 32 -b 8 c.ico - > x2.png && CLI topng -i 2 c.ico y2.png && "
         "cmp x2.png y2.png && SIZE x2.png",
         0, "(32, 32) RGBA\n", "", true},
        {"topng with no image matching writes nothing",
         "CLI topng -w 64 c.ico x3.png; s=$?; test -e x3.png && echo written; exit $s", 1, "",
         "morvane-cli: c.ico: no image matches --width 64\n", true},
        {"tobmp by bit depth, read by Pillow", "CLI tobmp -b 4 - - < c.ico > t.bmp && SIZE t.bmp", 0,
         "(48, 48) RGB\n", "", true},
        {"tobmp -b is the bit depth, the background long-only",
         "CLI tobmp -b white c.ico t2.bmp", 2, "",
         "morvane-cli: --bit-depth needs 1, 2, 4, 8, 16, 24 or 32 (the background is "
         "--background)\n"},
        {"tobmp --background with a filter", "CLI tobmp --background white -w 16 c.ico - | SIZE /dev/stdin",
         0, "(16, 16) RGB\n", "", true},
        {"a width that is no number of pixels", "CLI extract -w 0 c.ico", 2, "",
         "morvane-cli: --width needs a whole number of pixels from 1 up\n"},
        {"a bit depth icons do not have", "CLI topng --bit-depth 3 c.ico x4.png", 2, "",
         "morvane-cli: --bit-depth needs 1, 2, 4, 8, 16, 24 or 32\n"},
        {"--groups with a filter keeps the matching images, read by icotool",
         "CLI extract -q --groups -w 48 -b 32 SHELL32 -o g48 | wc -l && "
         "icotool -l g48/*.ico | grep -c -- '--width=48 --height=48 --bit-depth=32' && "
         "icotool -l g48/*.ico | wc -l",
         0, "178\n178\n178\n", "", true, true},

        // What extract passes over is still said, and still sets the status.
        {"a damaged icon filtered", "CLI extract -i 0 broken.ico -o d", 1, "d/broken_0.ico\n",
         "morvane-cli: broken.ico: skipped 1 image: 1 damaged\n", true},
        {"a damaged icon filtered, quiet", "CLI extract -q -w 16 broken.ico -o dq", 1,
         "dq/broken_0.ico\n", "", true},
        // Every image saved matches, and none of those the whole extraction
        // saves is missing.
        {"shell32 by size and depth, quiet, read by icotool",
         "CLI extract -q -w 48 -b 32 SHELL32 -o s48 | wc -l && "
         "icotool -l s48/*.ico | grep -c -- '--width=48 --height=48 --bit-depth=32' && "
         "CLI extract -q SHELL32 -o sall > /dev/null && "
         "icotool -l sall/*.ico | grep -c -- '--width=48 --height=48 --bit-depth=32'",
         0, "178\n178\n178\n", "", true, true},
        {"shell32 by size and depth like the library",
         "CLI extract -q --like-library -w 48 -b 32 SHELL32 -o l48 | wc -l", 0, "110\n", "", true,
         true},
        {"shell32 by index, verbose", "CLI extract --like-library -v -i 0 SHELL32 -o sv", 0,
         "sv/shell32_0.ico\n",
         "shell32.dll: image 9 is stored as PNG, which the program does not take from an "
         "executable\n",
         false, true},
        {"shell32 with no image matching", "CLI extract --like-library -w 1000 SHELL32 -o sn", 1, "",
         "shell32.dll: no image matches --width 1000\nmorvane-cli: " + std::string(kShell32) +
             ": skipped 889 images: 49 stored as PNG inside an executable, 18 under 200 "
             "bytes, 822 past the first 1000\n",
         false, true},

        // Names in the text output.
        {"a newline in a name keeps one line per file", "CLI extract new*line.ico -o nl", 0,
         "'nl/new'$'\\n''line_0.ico'\n", "", true},
        {"a single quote in a name, and the JSON as it is",
         "CLI info it*mine.ico && CLI info --json it*mine.ico new*line.ico", 0,
         "\"it's mine.ico\": icon file, 1 image", ""},
        {"the JSON keeps a newline escaped its own way", "CLI info --json new*line.ico", 0,
         "\"file\": \"new\\nline.ico\"", ""},
        {"a space in a message", "CLI topng -w 64 my*icon.ico x5.png", 1, "",
         "morvane-cli: 'my icon.ico': no image matches --width 64\n", true},
        {"a byte that is not UTF-8 in a message", "CLI info bad*.ico", 1,
         "", "morvane-cli: 'bad'$'\\377''.ico': not an ICO or CUR file\n"},
        {"an empty output folder", "CLI extract c.ico -o ''", 2, "",
         "morvane-cli: empty output name given to --output\n"},
        {"an empty file name", "CLI topng c.ico ''", 2, "", "morvane-cli: empty file name\n"},
    };
    for (const HabitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that need the library are passed over without a message when it is not installed,
        // while the others still run.
        if (c.shell32 && !haveShell32)
            continue;
        const CliRun result = runShell(commandLine(c.shell));
        EXPECT_EQ(result.status, c.status) << result.err;
        // An exact row also pins the stream it says nothing about: the quiet extraction of the
        // damaged icon must print its one file name and leave standard error empty.
        if (c.exact) {
            EXPECT_EQ(result.out, c.outHas);
            EXPECT_EQ(result.err, c.errHas);
        } else {
            EXPECT_THAT(result.out, HasSubstr(c.outHas));
            EXPECT_THAT(result.err, HasSubstr(c.errHas));
        }
    }
    // The row that asks for out.jpg must be refused before anything is written. Checking after the
    // loop is enough, since no other row writes that name.
    EXPECT_FALSE(fs::exists(path("out.jpg")));
}

} // namespace
} // namespace clitest
