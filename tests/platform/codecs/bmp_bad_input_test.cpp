// Truncated and lying BMP files: each must end in a clear error (or, where
// the format allows it, a clipped picture), never a crash, an out-of-bounds
// access or a huge allocation. Run under the sanitizer build too.

#include "bmp_fixture.h"
#include "platform/core/codecs/bmp/bmp_codec.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using namespace codec_test;

namespace {

// Positions count from the start of the file. The file header takes 14 bytes, so the width, 4
// bytes into the picture header, sits at 18. They fit headers of 40 bytes and up; a 12-byte core
// header has 16-bit sizes and its bit count at 24, so it can't be patched with these.
constexpr std::size_t kWidthAt = 18, kHeightAt = 22, kBitsAt = 28, kCompressionAt = 30,
                      kColoursUsedAt = 46, kOffsetAt = 10, kHeaderSizeAt = 14;

// Overwrites four bytes in place, low byte first as BMP stores numbers: 40000 is 0x9C40 and
// becomes 40 9C 00 00. Nothing checks the range, so the vector must already hold at + 4 bytes.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A valid file for the cases to damage. Five 8-bit pixels are padded to 8 bytes a row, hence 8 *
// 3. With 256 palette entries of 4 bytes the pixels start at 14 + 40 + 1024 = 1078 and the file
// ends at 1102, right after the last row, so losing even one padding byte leaves the rows short.
BmpLayout paletted8() {
    BmpLayout layout;
    layout.width = 5;
    layout.height = 3;
    layout.bits = 8;
    layout.palette.assign(256, PaletteEntry{1, 2, 3, 0});
    layout.pixelData.assign(8 * 3, 7);
    return layout;
}

// The stream replaces the padded rows, so the length of the data no longer follows from the
// picture size. With a positive height its first commands fill the bottom row.
BmpLayout rle8(std::vector<std::uint8_t> stream, int width = 5, int height = 3) {
    BmpLayout layout = paletted8();
    layout.width = width;
    layout.height = height;
    layout.compression = 1;
    layout.pixelData = std::move(stream);
    return layout;
}

struct BadCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    const char* message; // a part of the expected error
};

// Patches the finished bytes rather than the layout, because buildBmp derives the data offset from
// headerSize and the palette: a changed layout would give a consistent file again, not a lying
// one.
std::vector<std::uint8_t> mutated(BmpLayout layout,
                                  const std::function<void(std::vector<std::uint8_t>&)>& change) {
    auto bytes = buildBmp(layout);
    change(bytes);
    return bytes;
}

const std::vector<BadCase>& badCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<BadCase> cases = {
        {"empty", [] { return std::vector<std::uint8_t>{}; }, "too short"},
        {"only_the_magic",
         [] {
             return std::vector<std::uint8_t>{'B', 'M'};
         },
         "too short"},
        {"not_a_bmp", [] { return mutated(paletted8(), [](auto& b) { b[0] = 'P'; }); }, "\"BM\""},
        {"unknown_header_size",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kHeaderSizeAt, 200); }); },
         "header size 200"},
        {"header_longer_than_file",
         [] {
             // 124 is a size the format knows, so the size itself is no reason to refuse. The
             // header would end at 14 + 124 = 138, but the file stops at 74.
             auto b = buildBmp(paletted8());
             put32(b, kHeaderSizeAt, 124);
             b.resize(14 + 60);
             return b;
         },
         "header lies beyond"},
        {"zero_width", [] { return mutated(paletted8(), [](auto& b) { put32(b, kWidthAt, 0); }); },
         "no pixels"},
        {"negative_width",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kWidthAt, 0xFFFFFFF0u); }); },
         "no pixels"},
        {"huge_width",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kWidthAt, 40000); }); },
         "too large"},
        {"huge_top_down_height",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kHeightAt, 0xFFFF0000u); }); },
         "too large"},
        {"most_negative_height",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kHeightAt, 0x80000000u); }); },
         "too large"},
        {"largest_allowed_size_in_a_small_file",
         [] {
             // The size has to pass the limit here, since the expected error is about the data:
             // 8000 rows of 8000 bytes are 64,000,000 bytes, and the file holds 24.
             return mutated(paletted8(), [](auto& b) {
                 put32(b, kWidthAt, 8000);
                 put32(b, kHeightAt, 8000);
             });
         },
         "pixel data lies beyond the end of the file"},
        {"rows_one_byte_short", [] { return mutated(paletted8(), [](auto& b) { b.pop_back(); }); },
         "pixel data lies beyond the end of the file"},
        {"unsupported_bit_count",
         [] { return mutated(paletted8(), [](auto& b) { put16(b, kBitsAt, 7); }); }, "bit count 7"},
        {"unknown_compression",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kCompressionAt, 9); }); },
         "unknown compression"},
        {"embedded_jpeg",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kCompressionAt, 4); }); },
         "not supported"},
        {"rle8_with_24_bits",
         [] {
             // At 24 bits the three rows would need 48 bytes and only 24 are there, yet the
             // expected message is about the compression, so that check has to come before the one
             // on the data length.
             return mutated(paletted8(), [](auto& b) {
                 put16(b, kBitsAt, 24);
                 put32(b, kCompressionAt, 1);
             });
         },
         "does not match"},
        {"bit_fields_on_8_bits",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kCompressionAt, 3); }); },
         "colour masks need"},
        {"masks_past_the_end",
         [] {
             // Palette and pixels are emptied so that the file ends at 14 + 40 = 54. Left in, the
             // palette bytes would stand where the masks are looked for and the file would not be
             // too short.
             BmpLayout layout = paletted8();
             layout.bits = 16;
             layout.compression = 3;
             layout.palette.clear();
             layout.pixelData.clear();
             auto b = buildBmp(layout);
             return b; // 40-byte header, no room for the masks after it
         },
         "colour masks lie beyond"},
        {"offset_past_the_end",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kOffsetAt, 100000); }); },
         "offset lies beyond the end"},
        {"offset_into_the_headers",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kOffsetAt, 20); }); },
         "points into the headers"},
        {"more_colours_than_the_depth_holds",
         [] { return mutated(paletted8(), [](auto& b) { put32(b, kColoursUsedAt, 300); }); },
         "more than 256"},
        {"palette_past_the_end",
         [] {
             // The palette starts at 54 and 200 entries of 4 bytes would end at 854, while the
             // file is only 54 + 16 + 24 = 94 bytes long.
             BmpLayout layout = paletted8();
             layout.palette.resize(4);
             layout.coloursUsed = 200; // the file holds only 4 entries and the pixels
             return buildBmp(layout);
         },
         "palette lies beyond the end of the file"},
        {"core_header_with_32_bits",
         [] {
             // Two rows of two 4-byte pixels make exactly 16 bytes, so the data fits and the bit
             // count is the only thing wrong.
             BmpLayout layout;
             layout.headerSize = 12;
             layout.width = 2;
             layout.height = 2;
             layout.bits = 32;
             layout.pixelData.assign(16, 0);
             return buildBmp(layout);
         },
         "core header"},
        {"rle_picture_too_large_for_its_data",
         [] {
             // The stream is a proper end-of-bitmap command, but two bytes stand against 64
             // million pixels; this has to be refused before memory for them is taken.
             return buildBmp(rle8({0x00, 0x01}, 8000, 8000));
         },
         "too large for its data"},
        {"rle_absolute_block_past_the_end",
         [] {
             // The block announces 0x20 = 32 index bytes and three follow.
             return buildBmp(rle8({0x00, 0x20, 1, 2, 3}));
         },
         "ends in the middle"},
        {"rle_delta_cut_short",
         [] {
             // A delta needs two bytes, the steps right and up; the second is absent.
             return buildBmp(rle8({0x00, 0x02, 0x01}));
         },
         "ends in the middle"},
    };
    return cases;
}

// ASSERT_FALSE leaves the whole test, so the first file that decodes hides the cases after it; it
// also keeps error() from being asked of a success. The two EXPECT checks let the loop go on.
TEST(BmpBadInput, EachLieEndsInAClearError) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.name);
        auto decoded = decodeBmp(c.make());
        ASSERT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error().message.find(c.message), std::string::npos)
            << decoded.error().message;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the prefix.
        EXPECT_EQ(decoded.error().message.rfind("BMP: ", 0), 0u) << decoded.error().message;
    }
}

// Every prefix of a valid file: the uncompressed ones must all fail (rows
// must fit), the compressed one may give a partial picture; none may crash.
TEST(BmpBadInput, EveryTruncationIsSafe) {
    // Three 4-bit pixels take 12 bits, padded to 4 bytes, so two rows are 8 bytes. In v5 below a
    // row is 3 * 4 = 12 bytes, 24 in all. Both files thus end with their last row and no prefix
    // can be complete.
    BmpLayout core;
    core.headerSize = 12;
    core.width = 3;
    core.height = 2;
    core.bits = 4;
    core.palette.assign(16, PaletteEntry{9, 8, 7, 0});
    core.pixelData.assign(8, 0x12);
    BmpLayout v5;
    v5.headerSize = 124;
    v5.width = 3;
    v5.height = -2;
    v5.bits = 32;
    v5.compression = 3;
    v5.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    v5.pixelData.assign(24, 0x80);
    const std::vector<std::uint8_t> files[] = {buildBmp(paletted8()), buildBmp(core), buildBmp(v5)};
    for (const auto& file : files) {
        for (std::size_t length = 0; length < file.size(); ++length) {
            // A separate copy, so that a read past the prefix leaves the buffer instead of landing
            // on valid bytes of the full file.
            const std::vector<std::uint8_t> prefix(file.begin(), file.begin() + length);
            EXPECT_FALSE(decodeBmp(prefix).ok()) << "prefix of " << length << " bytes";
        }
        // Shows that the prefixes failed for their length and not because the file was bad to
        // begin with.
        EXPECT_TRUE(decodeBmp(file).ok());
    }
    const auto rle =
        buildBmp(rle8({0x05, 0x01, 0x00, 0x00, 0x00, 0x03, 4, 5, 6, 0x00, 0x00, 0x01}));
    for (std::size_t length = 0; length <= rle.size(); ++length) {
        const std::vector<std::uint8_t> prefix(rle.begin(), rle.begin() + length);
        (void)decodeBmp(prefix); // must simply return
    }
}

// Streams that try to write outside the picture are clipped, and a stream of
// nothing but line ends finishes.
TEST(BmpBadInput, RleNeverWritesOutsideThePicture) {
    const std::vector<std::vector<std::uint8_t>> streams = {
        {0xFF, 0x01, 0xFF, 0x02, 0xFF, 0x03},  // runs far past the right edge
        {0x00, 0x02, 0xFF, 0xFF, 0x05, 0x09},  // delta past the top
        {0x00, 0x02, 0xFF, 0x00, 0x03, 0x04},  // delta past the right edge
        {0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // long block running out of data
        std::vector<std::uint8_t>(4000, 0x00), // only line ends
    };
    for (std::size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(i);
        auto decoded = decodeBmp(buildBmp(rle8(streams[i])));
        // Either outcome is accepted for these streams. A picture, if there is one, must keep the
        // size from the header; stray writes are left to the sanitizer to catch.
        if (decoded.ok()) {
            EXPECT_EQ(decoded->width(), 5);
            EXPECT_EQ(decoded->height(), 3);
        }
    }
    // A run of 255 starts at the left of a 5-pixel row: five land, 250 are dropped. Index rows
    // count from the top, so the bottom row, filled first, is y = 2.
    auto clipped = decodeBmp(buildBmp(rle8({0xFF, 0x01, 0x00, 0x01})));
    ASSERT_TRUE(clipped.ok());
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(clipped->index(x, 2), 1); // the bottom row, full
        EXPECT_EQ(clipped->index(x, 1), 0); // nothing wrapped into the next row
    }
}

} // namespace
