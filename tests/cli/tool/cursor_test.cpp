// Cursors: create OUTPUT.cur with a hot spot scaled to each size (on the
// pixel drawn from the picture's, under every fit, from a raster picture, a
// JPEG read at a reduced scale and an SVG), pack of cursors, extract of a
// cursor, each keeping type 2 and the hot spots, read back by our info,
// icotool and Pillow's cursor reader.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/reference_tools.h"

#include "iconfile/ico_reader.h"
#include "platform/core/codecs/png/png_codec.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace clitest {
namespace {

namespace fs = std::filesystem;

struct HotSpotOf {
    int side;
    int x;
    int y;
    friend bool operator==(const HotSpotOf&, const HotSpotOf&) = default;
};
std::ostream& operator<<(std::ostream& os, const HotSpotOf& h) {
    return os << h.side << ": " << h.x << "," << h.y;
}

// The type and the hot spots of a file, as its header and entries say.
std::pair<int, std::vector<HotSpotOf>> cursorOf(const Bytes& file) {
    std::vector<HotSpotOf> spots;
    auto directory = iconfile::readIcoDirectory(file);
    if (!directory)
        return {0, spots};
    for (const auto& e : directory->entries)
        spots.push_back(HotSpotOf{e.width == 0 ? 256 : e.width, e.planes, e.bitCount});
    return {directory->header.type, spots};
}

// The hot spots of a cursor as icotool lists them, in its order.
std::vector<HotSpotOf> icotoolHotSpots(const fs::path& cursor) {
    std::vector<HotSpotOf> spots;
    std::istringstream list(icotoolList(cursor));
    const std::regex entry(R"(--width=(\d+) .*--hotspot-x=(\d+) --hotspot-y=(\d+))");
    std::smatch m;
    for (std::string line; std::getline(list, line);)
        if (std::regex_search(line, m, entry))
            spots.push_back(HotSpotOf{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])});
    return spots;
}

class Cursors : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        platform::Bitmap arrow(64, 64, platform::PixelFormat::pf32bit);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                arrow.setPixel(x, y, platform::Rgba{0, 0, 0, static_cast<std::uint8_t>(x <= y ? 255 : 0)});
        writeFile(path("arrow.png"), *platform::encodePng(arrow));
    }
};

TEST_F(Cursors, CreatePackAndExtractKeepTypeTwoAndTheHotSpots) {
    ASSERT_EQ(run({"create", path("big.cur").string(), path("arrow.png").string(), "--sizes", "32,48",
                   "--hotspot", "40,20"})
                  .status,
              0);
    ASSERT_EQ(run({"create", path("small.cur").string(), path("arrow.png").string(), "--sizes", "16"}).status, 0);
    ASSERT_EQ(run({"pack", path("both.cur").string(), path("big.cur").string(), path("small.cur").string()}).status, 0);
    ASSERT_EQ(run({"extract", path("both.cur").string(), "-o", path("parts").string()}).status, 0);
    struct Row {
        const char* file;
        std::vector<HotSpotOf> spots;
    };
    const Row rows[] = {
        {.file = "big.cur", .spots = {{48, 30, 15}, {32, 20, 10}}},
        {.file = "small.cur", .spots = {{16, 0, 0}}},
        {.file = "both.cur", .spots = {{48, 30, 15}, {32, 20, 10}, {16, 0, 0}}},
        {.file = "parts/both_1.cur", .spots = {{32, 20, 10}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const auto [type, spots] = cursorOf(readFile(path(row.file)));
        EXPECT_EQ(type, 2);
        EXPECT_EQ(spots, row.spots);
        const CliRun info = run({"info", path(row.file).string()});
        EXPECT_NE(info.out.find("cursor file"), std::string::npos) << info.out;
        const HotSpotOf& first = row.spots.front();
        EXPECT_NE(info.out.find(std::to_string(first.side) + " " + std::to_string(first.side) + " 0 0 " +
                                std::to_string(first.x) + " " + std::to_string(first.y)),
                  std::string::npos)
            << info.out;
        if (hasProgram("icotool")) {
            const std::string listing = icotoolList(path(row.file));
            EXPECT_NE(listing.find("--cursor --index=1 --width=" + std::to_string(first.side)), std::string::npos)
                << listing;
            EXPECT_NE(listing.find("--hotspot-x=" + std::to_string(first.x) +
                                   " --hotspot-y=" + std::to_string(first.y)),
                      std::string::npos)
                << listing;
        }
    }
    if (!hasPillow())
        GTEST_SKIP() << "Pillow is not installed";
    // Pillow's cursor reader takes the file as a cursor and its largest
    // image first; it reads the colour rows only (no mask, no alpha: its
    // own limit), so only the size is compared.
    const auto seen = readWithPillow(path("both.cur"));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->width, 48);
    EXPECT_EQ(seen->height, 48);
    const auto format = shellOutput(std::string(test_support::kPython) +
                                    " -c \"import sys; from PIL import Image; print(Image.open(sys.argv[1]).format)\" " +
                                    shellQuoted(path("both.cur")));
    ASSERT_TRUE(format);
    EXPECT_EQ(*format, "CUR\n");
}

// Each fixture is blue with a red mark (one pixel, or one unit of an SVG,
// or a block of a large JPEG) at the hot spot given: in every image, as
// icotool takes it out and Pillow reads it, the pixel under the hot spot
// is drawn from the mark (exactly red when resampled roughly, mostly red
// when smoothly), at whole and broken ratios alike.
TEST_F(Cursors, EachImagesHotSpotIsOnThePixelDrawnFromTheMark) {
    ASSERT_TRUE(hasProgram("icotool") && hasPillow());
    enum class Kind { png, svg, jpeg };
    struct Row {
        const char* fit;
        Kind kind;
        int width;
        int height;
        int x;
        int y;
    };
    const Row rows[] = {
        {.fit = "stretch", .kind = Kind::png, .width = 7, .height = 3, .x = 4, .y = 2},
        {.fit = "pad", .kind = Kind::png, .width = 3, .height = 7, .x = 2, .y = 4},
        {.fit = "crop", .kind = Kind::png, .width = 7, .height = 3, .x = 4, .y = 1},
        {.fit = "pad", .kind = Kind::svg, .width = 14, .height = 6, .x = 9, .y = 4},
        {.fit = "crop", .kind = Kind::svg, .width = 6, .height = 14, .x = 2, .y = 8},
        {.fit = "pad", .kind = Kind::jpeg, .width = 1600, .height = 800, .x = 1250, .y = 450},
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "mark" + std::to_string(++n);
        SCOPED_TRACE(name + " (" + row.fit + ")");
        fs::path picture;
        if (row.kind == Kind::png) {
            picture = path(name + ".png");
            platform::Bitmap bitmap(row.width, row.height, platform::PixelFormat::pf32bit);
            for (int y = 0; y < row.height; ++y)
                for (int x = 0; x < row.width; ++x)
                    bitmap.setPixel(x, y, x == row.x && y == row.y ? platform::Rgba{0, 0, 255, 255}
                                                                   : platform::Rgba{255, 0, 0, 255});
            writeFile(picture, *platform::encodePng(bitmap));
        } else if (row.kind == Kind::svg) {
            picture = path(name + ".svg");
            const std::string text =
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(row.width) +
                "\" height=\"" + std::to_string(row.height) + "\"><rect width=\"100%\" height=\"100%\" "
                "fill=\"#0000ff\"/><rect x=\"" + std::to_string(row.x) + "\" y=\"" + std::to_string(row.y) +
                "\" width=\"1\" height=\"1\" fill=\"#ff0000\"/></svg>";
            writeFile(picture, Bytes(text.begin(), text.end()));
        } else {
            // A block of 100 pixels: the reduced reading averages blocks of 8.
            picture = path(name + ".jpg");
            ASSERT_TRUE(shellOutput(
                std::string(test_support::kPython) +
                " -c \"import sys; from PIL import Image, ImageDraw; im = Image.new('RGB', (" +
                std::to_string(row.width) + ", " + std::to_string(row.height) +
                "), (0, 0, 255)); ImageDraw.Draw(im).rectangle((" + std::to_string(row.x - 50) + ", " +
                std::to_string(row.y - 50) + ", " + std::to_string(row.x + 49) + ", " +
                std::to_string(row.y + 49) + "), fill=(255, 0, 0)); im.save(sys.argv[1], quality=95)\" " +
                shellQuoted(picture)));
        }
        for (const bool rough : {false, true}) {
            if (rough && row.kind != Kind::png)
                continue;
            SCOPED_TRACE(rough ? "--no-smooth" : "smooth");
            const fs::path cursor = path(name + ".cur");
            std::vector<std::string> arguments = {"create", "--force", cursor.string(), picture.string(),
                                                  "--sizes", "16,20,32,48", "--fit", row.fit,
                                                  "--hotspot", std::to_string(row.x) + "," + std::to_string(row.y)};
            if (rough)
                arguments.push_back("--no-smooth");
            const CliRun made = run(arguments);
            ASSERT_EQ(made.status, 0) << made.err;
            const std::vector<HotSpotOf> spots = icotoolHotSpots(cursor);
            ASSERT_EQ(spots.size(), 4u) << icotoolList(cursor);
            EXPECT_EQ(spots, cursorOf(readFile(cursor)).second);
            for (std::size_t i = 0; i < spots.size(); ++i) {
                const auto png = icotoolExtract(cursor, static_cast<int>(i), path(name + "-parts"));
                ASSERT_TRUE(png);
                const auto image = readWithPillow(*png);
                ASSERT_TRUE(image);
                ASSERT_EQ(image->width, spots[i].side);
                const platform::Rgba under = image->at(spots[i].x, spots[i].y);
                if (rough)
                    EXPECT_EQ(under, (platform::Rgba{0, 0, 255, 255})) << spots[i];
                else
                    EXPECT_TRUE(under.red > under.blue && under.alpha == 255)
                        << spots[i] << ": " << int(under.red) << " " << int(under.green) << " "
                        << int(under.blue) << " " << int(under.alpha);
            }
        }
    }
}

// Without --hotspot every image's hot spot is its corner, however much
// the picture is enlarged.
TEST_F(Cursors, WithoutAHotSpotEachImageHasItsCorner) {
    platform::Bitmap small(4, 2, platform::PixelFormat::pf32bit);
    writeFile(path("small.png"), *platform::encodePng(small));
    for (const char* fit : {"stretch", "pad", "crop"}) {
        ASSERT_EQ(run({"create", "--force", path("c.cur").string(), path("small.png").string(), "-s", "16,48",
                       "--fit", fit})
                      .status,
                  0);
        EXPECT_EQ(cursorOf(readFile(path("c.cur"))).second, (std::vector<HotSpotOf>{{48, 0, 0}, {16, 0, 0}}))
            << fit;
    }
}

TEST_F(Cursors, WhatDoesNotMakeACursorIsRefused) {
    const CliRun notCursor = run({"create", path("x.ico").string(), path("arrow.png").string(), "--hotspot", "1,1"});
    EXPECT_EQ(notCursor.status, 2);
    EXPECT_NE(notCursor.err.find("--hotspot is for a cursor"), std::string::npos) << notCursor.err;
    const CliRun bad = run({"create", path("x.cur").string(), path("arrow.png").string(), "--hotspot", "1"});
    EXPECT_EQ(bad.status, 2);
    // An SVG that states no size has no pixels for a hot spot to be given
    // in; its corner 0,0 is still the same place at every size.
    const std::string unsized = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"9\" height=\"9\"/></svg>";
    writeFile(path("unsized.svg"), Bytes(unsized.begin(), unsized.end()));
    const CliRun noPixels = run({"create", path("u.cur").string(), path("unsized.svg").string(), "--hotspot", "3,3"});
    EXPECT_EQ(noPixels.status, 2);
    EXPECT_NE(noPixels.err.find("unsized.svg: --hotspot needs an SVG picture that states its size"),
              std::string::npos)
        << noPixels.err;
    EXPECT_FALSE(fs::exists(path("u.cur")));
    EXPECT_EQ(run({"create", path("u.cur").string(), path("unsized.svg").string(), "-s", "16,32"}).status, 0);
    EXPECT_EQ(cursorOf(readFile(path("u.cur"))).second, (std::vector<HotSpotOf>{{32, 0, 0}, {16, 0, 0}}));
    // A cursor and an icon make an icon, named so.
    ASSERT_EQ(run({"create", path("c.cur").string(), path("arrow.png").string(), "-s", "16"}).status, 0);
    ASSERT_EQ(run({"create", path("i.ico").string(), path("arrow.png").string(), "-s", "32"}).status, 0);
    const CliRun mixed = run({"pack", path("m.cur").string(), path("c.cur").string(), path("i.ico").string()});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.err.find("name it *.ico"), std::string::npos) << mixed.err;
    ASSERT_EQ(run({"pack", path("m.ico").string(), path("c.cur").string(), path("i.ico").string()}).status, 0);
    EXPECT_EQ(cursorOf(readFile(path("m.ico"))).first, 1);
}

} // namespace
} // namespace clitest
