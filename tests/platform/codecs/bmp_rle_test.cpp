// Run-length encoded BMP files: every escape (end of line, end of bitmap,
// delta, absolute blocks with their padding), clipping at the edges.

#include "bmp_fixture.h"
#include "external_tools.h"
#include "platform/core/codecs/bmp/bmp_codec.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace codec_test;

namespace {

struct RleCase {
    const char* name;
    int bits;
    int width;
    int height; // negative: top-down
    // In file order, so for a positive height its first row is the last row of the expected
    // indices. Pixels that no command reaches are expected as 0.
    std::vector<std::uint8_t> stream;
    std::vector<int> indices; // expected, top row first
    // Pillow 9 reads deltas and odd RLE4 blocks wrongly and refuses streams
    // that leave pixels unset.
    bool pillowAgrees;
};

// Spreads the levels evenly: with 16 entries, entry 1 is 17, 238, 17. Every entry differs, so a
// wrong index also shows as a wrong colour. The count must be at least 2, as it is divided by
// count - 1.
std::vector<PaletteEntry> grey16Palette(int count) {
    std::vector<PaletteEntry> palette;
    for (int i = 0; i < count; ++i) {
        const auto level = static_cast<std::uint8_t>(i * 255 / (count - 1));
        palette.push_back(PaletteEntry{level, static_cast<std::uint8_t>(255 - level), level, 0});
    }
    return palette;
}

// In the first case 03 04 is a run of three 4s, 00 03 01 02 03 00 three literal indices with a
// padding byte, and 01 09 a single 9: the bottom row 4 4 4 1 2 3 9. The later delta 02 01, met at
// x = 2 of row 2, moves to x = 4 of row 3. In 4-bit runs the two halves of the byte alternate, so
// 07 12 gives 1 2 1 2 1 2 1; a literal block of five takes three bytes and one of padding.
const RleCase kCases[] = {
    {"rle8_runs_absolute_delta_clip",
     8,
     7,
     5,
     {0x03, 0x04, 0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x01, 0x09, 0x00, 0x00, // row 0
      0x07, 0x05, 0x00, 0x00,                                                 // row 1
      0x02, 0x01, 0x00, 0x02, 0x02, 0x01,                                     // row 2, delta
      0x03, 0x06, 0x00, 0x00,                                                 // row 3
      0x09, 0x07,                                                             // row 4, clipped
      0x00, 0x01},
     {7, 7, 7, 7, 7, 7, 7, //
      0, 0, 0, 0, 6, 6, 6, //
      1, 1, 0, 0, 0, 0, 0, //
      5, 5, 5, 5, 5, 5, 5, //
      4, 4, 4, 1, 2, 3, 9},
     false},
    {"rle8_no_delta",
     8,
     5,
     3,
     {0x05, 0x0A, 0x00, 0x00, 0x00, 0x05, 1, 2, 3, 4, 5, 0x00, 0x00, 0x00, 0x02, 0x03, 0x00, 0x01},
     {3, 3, 0, 0, 0, //
      1, 2, 3, 4, 5, //
      10, 10, 10, 10, 10},
     false},
    {"rle8_filling_every_pixel",
     8,
     3,
     2,
     {0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x03, 0x07, 0x00, 0x01},
     {7, 7, 7, //
      1, 2, 3},
     true},
    {"rle8_top_down",
     8,
     3,
     -2,
     {0x03, 0x01, 0x00, 0x00, 0x03, 0x02, 0x00, 0x01},
     {1, 1, 1, //
      2, 2, 2},
     false},
    {"rle4_runs_odd_absolute_delta",
     4,
     7,
     3,
     {0x07, 0x12, 0x00, 0x00,                                     // row 0
      0x00, 0x05, 0x34, 0x56, 0x70, 0x00, 0x02, 0xAB, 0x00, 0x00, // row 1
      0x00, 0x02, 0x03, 0x00, 0x04, 0xFF, 0x00, 0x01},            // row 2
     {0, 0, 0, 15, 15, 15, 15,                                    //
      3, 4, 5, 6,  7,  10, 11,                                    //
      1, 2, 1, 2,  1,  2,  1},
     false},
    {"rle4_even_blocks",
     4,
     6,
     2,
     {0x00, 0x04, 0x12, 0x34, 0x02, 0x56, 0x00, 0x00, 0x06, 0x9A, 0x00, 0x01},
     {9, 10, 9, 10, 9, 10, //
      1, 2, 3, 4, 5, 6},
     true},
    {"data_ends_without_end_of_bitmap",
     8,
     4,
     2,
     {0x04, 0x03},
     {0, 0, 0, 0, //
      3, 3, 3, 3},
     false},
    {"runs_after_the_last_row_are_ignored",
     8,
     2,
     1,
     {0x02, 0x01, 0x00, 0x00, 0xFF, 0x02, 0xFF, 0x02, 0x00, 0x01},
     {1, 1},
     false},
};

// The file holds just 16 palette entries even at 8 bits, so coloursUsed has to say so; 0 would
// promise 256. Streams in the table must therefore keep to indices 0 to 15.
std::vector<std::uint8_t> fileFor(const RleCase& c) {
    BmpLayout layout;
    layout.width = c.width;
    layout.height = c.height;
    layout.bits = c.bits;
    layout.compression = c.bits == 8 ? 1 : 2;
    layout.palette = grey16Palette(16);
    layout.coloursUsed = 16;
    layout.pixelData = c.stream;
    return buildBmp(layout);
}

void PrintTo(const RleCase& c, std::ostream* out) {
    *out << c.name;
}

class RleBmp : public ::testing::TestWithParam<RleCase> {};

TEST_P(RleBmp, ExpandsToTheExpectedIndices) {
    const RleCase& c = GetParam();
    auto decoded = decodeBmp(fileFor(c));
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    // The sign of the height only gives the row order; the decoded picture reports a plain row
    // count and has its top row at 0.
    const int height = std::abs(c.height);
    ASSERT_EQ(decoded->width(), c.width);
    ASSERT_EQ(decoded->height(), height);
    // Expanding a 4-bit stream must not widen the picture to 8 bits.
    EXPECT_EQ(decoded->pixelFormat(), c.bits == 8 ? PixelFormat::pf8bit : PixelFormat::pf4bit);
    std::vector<int> got;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < c.width; ++x)
            got.push_back(decoded->index(x, y));
    EXPECT_EQ(got, c.indices);
    // The last entry is the one lost first if the palette were read too short.
    EXPECT_EQ(decoded->palette()[15], grey16Palette(16)[15]);
}

TEST_P(RleBmp, MatchesPillowWhereItFollowsTheFormat) {
    const RleCase& c = GetParam();
    // Leaves the two cases that set every pixel and use neither deltas nor odd 4-bit blocks.
    if (!c.pillowAgrees || c.height < 0)
        GTEST_SKIP() << "Pillow reads this stream differently";
    if (!hasPillow())
        GTEST_SKIP() << "Pillow (/usr/bin/python3 with PIL) is not installed";
    TempDir dir;
    // The same bytes go to both readers, Pillow by way of the file on disk.
    const auto file = fileFor(c);
    writeFile(dir.path("rle.bmp"), file);
    const auto pillow = readWithPillow(dir.path("rle.bmp"));
    ASSERT_TRUE(pillow.has_value());
    auto decoded = decodeBmp(file);
    ASSERT_TRUE(decoded.ok());
    // Compares colours, since Pillow's answer comes back as colours here; the distinct palette
    // entries make this as strict as comparing indices.
    for (int y = 0; y < decoded->height(); ++y)
        for (int x = 0; x < decoded->width(); ++x)
            ASSERT_EQ(decoded->colour(x, y), pillow->at(x, y).colour()) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Table, RleBmp, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
