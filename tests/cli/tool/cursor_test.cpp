// Cursors: create OUTPUT.cur with a hot spot scaled to each size, pack of
// cursors, extract of a cursor, each keeping type 2 and the hot spots, read
// back by our info, icotool and Pillow's cursor reader.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/reference_tools.h"

#include "iconfile/ico_reader.h"
#include "platform/core/codecs/png/png_codec.h"

#include <gtest/gtest.h>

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

TEST_F(Cursors, WhatDoesNotMakeACursorIsRefused) {
    const CliRun notCursor = run({"create", path("x.ico").string(), path("arrow.png").string(), "--hotspot", "1,1"});
    EXPECT_EQ(notCursor.status, 2);
    EXPECT_NE(notCursor.err.find("--hotspot is for a cursor"), std::string::npos) << notCursor.err;
    const CliRun bad = run({"create", path("x.cur").string(), path("arrow.png").string(), "--hotspot", "1"});
    EXPECT_EQ(bad.status, 2);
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
