// create's own choices: what an icon maker expects of an icon file made
// without options, of a picture drawn at one of the sizes, of a key colour
// on a PNG, of several depths and of 16 bits.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/reference_tools.h"

#include "iconfile/ico_reader.h"
#include "platform/core/codecs/png/png_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace clitest {
namespace {

namespace fs = std::filesystem;

// What the tests compare of one image: four fields from its directory entry and whether its block
// is a PNG. entriesOf fills it in file order, so a test can check the order of the sizes by index.
struct Entry {
    int width;
    int colours;
    int planes;
    int bits;
    bool pngForm;
};

// Bytes that cannot be read as an icon give an empty list, not a failure here. Each caller
// therefore asserts the number of entries before it indexes them.
std::vector<Entry> entriesOf(const Bytes& ico) {
    std::vector<Entry> entries;
    auto images = iconfile::readIcoImages(ico);
    if (!images)
        return entries;
    // The width field of an entry is one byte and cannot hold 256, so the format stores that side
    // as 0. It is turned back here, and the tests can compare plain pixel sizes.
    for (const auto& image : *images)
        entries.push_back(Entry{image.entry.width == 0 ? 256 : image.entry.width,
                                image.entry.colourCount, image.entry.planes, image.entry.bitCount,
                                image.info.pngForm});
    return entries;
}

class CreateDefaults : public CliTest {};

TEST_F(CreateDefaults, WithoutOptionsLargestFirstStandardEntriesAnd256AsPng) {
    const fs::path icon = "/usr/share/icons/Adwaita/256x256/places/user-trash.png";
    if (!fs::exists(icon))
        GTEST_SKIP() << icon << " is missing (adwaita-icon-theme)";
    const CliRun made = run({"create", path("trash.ico").string(), icon.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const auto entries = entriesOf(readFile(path("trash.ico")));
    // Both the sizes create picks by itself and the order it must write them in: entry k is
    // compared with sides[k].
    const std::vector<int> sides = {256, 128, 64, 48, 32, 24, 16};
    ASSERT_EQ(entries.size(), sides.size());
    for (std::size_t k = 0; k < sides.size(); ++k) {
        SCOPED_TRACE(sides[k]);
        EXPECT_EQ(entries[k].width, sides[k]);
        // An icon entry's colour count is only for small palettes, so a 32-bit image has 0 there.
        EXPECT_EQ(entries[k].colours, 0);
        EXPECT_EQ(entries[k].planes, 1);
        EXPECT_EQ(entries[k].bits, 32);
        EXPECT_EQ(entries[k].pngForm, sides[k] == 256);
    }
    // GdkPixbuf, which reads no PNG-form image, shows the 128 image as
    // Pillow reads it.
    const std::string gdk = std::string(test_support::kPython) +
                            " -c \"import gi, sys; gi.require_version('GdkPixbuf', '2.0'); "
                            "from gi.repository import GdkPixbuf; "
                            "GdkPixbuf.Pixbuf.new_from_file(sys.argv[1]).savev(sys.argv[2], 'png', [], [])\" ";
    // Pillow is asked for first, since without it the picture GdkPixbuf saves could not be read
    // back. The entries have been checked by now, so a skip here leaves only the comparison of the
    // readers undone.
    if (!hasPillow() || !test_support::run(gdk + shellQuoted(path("trash.ico")) + " " +
                                           shellQuoted(path("gdk.png")) + " 2>/dev/null"))
        GTEST_SKIP() << "GdkPixbuf (python3-gi) or Pillow is not installed";
    const auto shown = readWithPillow(path("gdk.png"));
    ASSERT_TRUE(shown);
    // Pillow opens an icon at its largest image, here the 256 one. Setting im.size before the
    // pixels are loaded makes it take the 128 image, the one GdkPixbuf is expected to show.
    ASSERT_TRUE(test_support::run(std::string(test_support::kPython) +
                                  " -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                  "im.size = (128, 128); im.convert('RGBA').save(sys.argv[2])\" " +
                                  shellQuoted(path("trash.ico")) + " " + shellQuoted(path("pillow.png"))));
    const auto pillow = readWithPillow(path("pillow.png"));
    ASSERT_TRUE(pillow);
    EXPECT_TRUE(samePixels(*shown, *pillow, 1));
}

// Hand-drawn pixel art of one of the sizes: every pixel as it was, alpha
// too, at every depth that keeps alpha, smooth or not.
TEST_F(CreateDefaults, APictureOfAnAskedSizeIsTakenAsItIs) {
    platform::Bitmap art(16, 16, platform::PixelFormat::pf32bit);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A diamond around (8, 8), measured as the sum of both distances: below 7 is opaque,
            // exactly 7 has alpha 96, beyond is clear. So (8, 1) with 0 + 7 is edge, and (0, 0)
            // with 16 is clear but still has a colour.
            const bool inside = std::abs(x - 8) + std::abs(y - 8) < 7;
            const bool edge = std::abs(x - 8) + std::abs(y - 8) == 7;
            art.setPixel(x, y, platform::Rgba{static_cast<std::uint8_t>(x * 16),
                                              static_cast<std::uint8_t>(y * 16), 90,
                                              static_cast<std::uint8_t>(inside ? 255 : edge ? 96 : 0)});
        }
    writeFile(path("art.png"), *platform::encodePng(art));
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "not smooth");
        // Both passes write art.ico, so --force lets the second replace the first one's file.
        std::vector<std::string> arguments{"create", path("art.ico").string(), path("art.png").string(),
                                           "--sizes", "16,32", "--force"};
        if (!smooth)
            arguments.push_back("--no-smooth");
        ASSERT_EQ(run(arguments).status, 0);
        const Bytes file = readFile(path("art.ico"));
        auto images = iconfile::readIcoImages(file); // views into file
        ASSERT_TRUE(images);
        ASSERT_EQ(images->size(), 2u);
        const auto& block = (*images)[1].block; // 16, after 32
        ASSERT_EQ((*images)[1].info.width, 16);
        // The colour rows of the block, bottom row first.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The pixels follow a 40-byte bitmap header, 4 bytes each, with the bottom row
                // first. Row 15 starts at byte 40 and row 0 at 40 + 4 * 240 = 1000.
                const std::uint8_t* p = &block[40 + 4 * ((15 - y) * 16 + x)];
                const platform::Rgba want = art.pixel(x, y);
                // The block stores blue, green, red, alpha, and Rgba is initialised in that same
                // order, so the bytes go in unswapped.
                const platform::Rgba got{p[0], p[1], p[2], p[3]};
                // The colour under a fully clear pixel does not show, so only its alpha has to
                // match.
                if (want.alpha == 0) {
                    EXPECT_EQ(got.alpha, 0) << x << "," << y;
                    continue;
                }
                EXPECT_EQ(got, want) << x << "," << y;
            }
    }
}

// A red disc on white, an opaque PNG: --transparent white clears the white.
TEST_F(CreateDefaults, TransparentWorksOnPngPictures) {
    platform::Bitmap disc(64, 64, platform::PixelFormat::pf24bit);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            disc.setColour(x, y, std::hypot(x - 31.5, y - 31.5) < 24 ? platform::rgb(255, 0, 0)
                                                                      : platform::rgb(255, 255, 255));
    writeFile(path("disc.png"), *platform::encodePng(disc));
    ASSERT_EQ(run({"create", path("disc.ico").string(), path("disc.png").string(), "--sizes", "32",
                   "--transparent", "white"})
                  .status,
              0);
    if (!hasPillow())
        GTEST_SKIP() << "Pillow is not installed";
    const auto seen = readWithPillow(path("disc.ico"));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->at(0, 0).alpha, 0);
    EXPECT_EQ(seen->at(31, 0).alpha, 0);
    // Rgba lists blue first, so this is opaque red: only the white was cleared.
    EXPECT_EQ(seen->at(16, 16), (platform::Rgba{0, 0, 255, 255}));
}

TEST_F(CreateDefaults, DepthListsPngFromNoneAndSixteenBits) {
    platform::Bitmap picture(64, 64, platform::PixelFormat::pf24bit);
    picture.fill(platform::rgb(10, 120, 200));
    writeFile(path("p.png"), *platform::encodePng(picture));
    struct Row {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::pair<int, int>> images; // side and bit count, in file order
        // Whether the row expects the 16-bit warning from create, and with it the note from info.
        bool warned;
    };
    const Row rows[] = {
        {.name = "both depths, deepest first, 256 once as PNG",
         .options = {"--sizes", "16,256", "--depth", "8,32"},
         .images = {{256, 32}, {16, 32}, {16, 8}},
         .warned = false},
        {.name = "BMP-form only", .options = {"--sizes", "256,16", "--png-from", "none"},
         .images = {{256, 32}, {16, 32}}, .warned = false},
        {.name = "16 bits warned about in one line", .options = {"--sizes", "16", "--depth", "16"},
         .images = {{16, 16}}, .warned = true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share p.ico, hence --force.
        std::vector<std::string> arguments{"create", path("p.ico").string(), path("p.png").string(), "--force"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const CliRun made = run(arguments);
        ASSERT_EQ(made.status, 0) << made.err;
        // Counting line ends proves that the warning is a single line, and that a run without one
        // prints no line at all.
        EXPECT_EQ(std::count(made.err.begin(), made.err.end(), '\n'), row.warned ? 1 : 0) << made.err;
        // info notes a 16-bit image; no other file gets the note.
        const CliRun info = run({"info", path("p.ico").string()});
        EXPECT_EQ(info.out.find("note: 16-bit") != std::string::npos, row.warned) << info.out;
        if (row.warned) {
            EXPECT_NE(made.err.find("warning: 16-bit"), std::string::npos) << made.err;
        }
        const auto entries = entriesOf(readFile(path("p.ico")));
        ASSERT_EQ(entries.size(), row.images.size());
        for (std::size_t k = 0; k < entries.size(); ++k) {
            EXPECT_EQ(entries[k].width, row.images[k].first) << k;
            EXPECT_EQ(entries[k].bits, row.images[k].second) << k;
            // Only the first row expects a PNG: its third option is --depth and it has a 256
            // image. The second row also has four options, but there --png-from none keeps 256 in
            // BMP form. The size test comes first, because the last row's options differ and the
            // index must be in range.
            EXPECT_EQ(entries[k].pngForm, entries[k].width == 256 && row.options.size() == 4 &&
                                              row.options[2] == "--depth")
                << k;
        }
    }
    // One wrong depth in the list is enough to refuse the command, although 32 alone is accepted.
    // Status 2 marks a wrong command line.
    const CliRun bad = run({"create", path("q.ico").string(), path("p.png").string(), "--depth", "32,7"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--depth needs"), std::string::npos) << bad.err;
}

} // namespace
} // namespace clitest
