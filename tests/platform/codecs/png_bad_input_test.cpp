// Broken and lying PNG files end in an error ("PNG: ..."), never a crash, a
// longjmp through C++ frames, or an allocation the file cannot justify.

#include "platform/core/codecs/png/png_codec.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

using namespace platform;

namespace {

void put32be(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Recomputes the CRC of the chunk starting at offset, so that a change gets
// past libpng's checksum and reaches the code under test.
void fixCrc(std::vector<std::uint8_t>& bytes, std::size_t offset) {
    const std::uint32_t length = static_cast<std::uint32_t>(bytes[offset]) << 24 |
                                 bytes[offset + 1] << 16 | bytes[offset + 2] << 8 |
                                 bytes[offset + 3];
    const auto crc = crc32(0, bytes.data() + offset + 4, length + 4);
    put32be(bytes, offset + 8 + length, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> validPng() {
    Bitmap bitmap(6, 4, PixelFormat::pf32bit);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            bitmap.setPixel(
                x, y,
                Rgba{static_cast<std::uint8_t>(x * 40), 9, static_cast<std::uint8_t>(y * 60), 200});
    return *encodePng(bitmap);
}

constexpr std::size_t kIhdr = 8, kWidthAt = 16, kHeightAt = 20, kDepthAt = 24, kTypeAt = 25;
constexpr std::size_t kFirstAfterIhdr = 33;

// A text chunk right behind the IHDR whose length field claims about 1.6 GB,
// followed by a few bytes only.
std::vector<std::uint8_t> withHugeTextChunk() {
    auto b = validPng();
    const std::vector<std::uint8_t> chunk = {0x63, 0x48, 0x65, 0x00, 't', 'E', 'X', 't', 'd', 'a'};
    b.insert(b.begin() + kFirstAfterIhdr, chunk.begin(), chunk.end());
    b.resize(kFirstAfterIhdr + chunk.size());
    return b;
}

std::vector<std::uint8_t> withIhdr(const std::function<void(std::vector<std::uint8_t>&)>& change) {
    auto bytes = validPng();
    change(bytes);
    fixCrc(bytes, kIhdr);
    return bytes;
}

// Counts what a row reader hands out.
struct RowCount final : PictureRowSink {
    void begin(int, int height) override { declared = height; }
    void row(int, std::span<const std::uint8_t>) override { ++rows; }
    int declared = -1;
    int rows = 0;
};

struct BadPng {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    const char* message;
    // What the row reader says where it differs: rows handed out one at a
    // time are not held, so only a picture held whole must keep the caps.
    const char* rowsMessage = nullptr;
};

TEST(PngBadInput, EachLieEndsInAnError) {
    const BadPng cases[] = {
        {"no_signature",
         [] {
             auto b = validPng();
             b[1] = 'X';
             return b;
         },
         "signature"},
        {"signature_only",
         [] {
             auto b = validPng();
             b.resize(8);
             return b;
         },
         "ends before its IHDR"},
        {"ihdr_cut_short",
         [] {
             auto b = validPng();
             b.resize(20);
             return b;
         },
         "ends inside its IHDR"},
        {"first_chunk_not_ihdr",
         [] {
             auto b = validPng();
             b[15] = 'X';
             return b;
         },
         "not IHDR"},
        {"ihdr_wrong_length",
         [] {
             auto b = validPng();
             put32be(b, kIhdr, 12);
             return b;
         },
         "length 12"},
        {"zero_width", [] { return withIhdr([](auto& b) { put32be(b, kWidthAt, 0); }); },
         "invalid picture size"},
        {"width_over_2_31",
         [] { return withIhdr([](auto& b) { put32be(b, kWidthAt, 0x80000000u); }); },
         "invalid picture size"},
        {"bad_depth_for_rgb",
         [] {
             return withIhdr([](auto& b) {
                 b[kDepthAt] = 4;
                 b[kTypeAt] = 2;
             });
         },
         "invalid bit depth"},
        {"unknown_interlace", [] { return withIhdr([](auto& b) { b[kTypeAt + 3] = 2; }); },
         "interlace method"},
        {"unknown_colour_type", [] { return withIhdr([](auto& b) { b[kTypeAt] = 5; }); },
         "invalid bit depth"},
        {"side_over_the_limit",
         [] { return withIhdr([](auto& b) { put32be(b, kWidthAt, 40000); }); }, "too large"},
        {"too_many_pixels",
         [] {
             return withIhdr([](auto& b) {
                 put32be(b, kWidthAt, 30000);
                 put32be(b, kHeightAt, 30000);
             });
         },
         "too large", "larger than its compressed data can hold"},
        {"more_pixels_than_the_data_can_hold",
         [] {
             return withIhdr([](auto& b) {
                 put32be(b, kWidthAt, 5000);
                 put32be(b, kHeightAt, 5000);
             });
         },
         "larger than its compressed data"},
        {"text_chunk_claiming_gigabytes", withHugeTextChunk, "PNG: "},
        {"taller_than_its_data",
         [] { return withIhdr([](auto& b) { put32be(b, kHeightAt, 400); }); }, "PNG: "},
        // The checksums hold in every build but the fuzz build, which skips
        // them so that mutated files get past the first chunk.
        {"ihdr_checksum_wrong",
         [] {
             auto b = validPng();
             b[kIhdr + 8 + 13] ^= 0xFF;
             return b;
         },
         "PNG: "},
        {"image_data_checksum_wrong",
         [] {
             auto b = validPng();
             b[kFirstAfterIhdr + 10] ^= 0x55;
             return b;
         },
         "PNG: "},
        {"image_data_adler32_wrong",
         [] {
             auto b = validPng();
             const std::size_t length = static_cast<std::size_t>(b[kFirstAfterIhdr + 2]) << 8 |
                                        b[kFirstAfterIhdr + 3];
             b[kFirstAfterIhdr + 8 + length - 1] ^= 0x01; // the stream's last byte
             fixCrc(b, kFirstAfterIhdr);
             return b;
         },
         "PNG: "},
        {"image_data_not_deflate",
         [] {
             auto b = validPng();
             for (std::size_t i = kFirstAfterIhdr + 8; i < kFirstAfterIhdr + 14; ++i)
                 b[i] = 0xFF;
             fixCrc(b, kFirstAfterIhdr);
             return b;
         },
         "PNG: "},
        {"palette_image_without_palette",
         [] {
             return withIhdr([](auto& b) {
                 b[kDepthAt] = 8;
                 b[kTypeAt] = 3;
             });
         },
         "PNG: "},
    };
    for (const BadPng& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = c.make();
        auto decoded = decodePng(file);
        ASSERT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error().message.find(c.message), std::string::npos)
            << decoded.error().message;
        EXPECT_EQ(decoded.error().message.rfind("PNG: ", 0), 0u) << decoded.error().message;
        // The row reader refuses it alike.
        RowCount rows;
        const auto read = readPngRows(file, rows);
        ASSERT_FALSE(read.ok());
        if (c.rowsMessage)
            EXPECT_NE(read.error().message.find(c.rowsMessage), std::string::npos)
                << read.error().message;
        else
            EXPECT_EQ(read.error().message, decoded.error().message);
    }
}

// libpng sizes a chunk's buffer from its length field; the reader must not
// let a hundred bytes of file take gigabytes. Run in a child, whose peak
// resident size then tells what the decoding took.
TEST(PngBadInput, LyingChunkLengthDoesNotTakeTheMemoryItClaims) {
    const auto file = withHugeTextChunk();
    const auto decodeAndReportPeak = [&file] {
        const bool decoded = decodePng(file).ok();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long peakMegabytes = usage.ru_maxrss / 1024;
        std::_Exit(decoded ? 2 : peakMegabytes < 512 ? 0 : 3);
    };
    EXPECT_EXIT(decodeAndReportPeak(), ::testing::ExitedWithCode(0), "");
}

TEST(PngBadInput, EveryTruncationIsAnError) {
    const auto file = validPng();
    ASSERT_TRUE(decodePng(file).ok());
    // Up to the end of the image data; a missing IEND is forgiven.
    const std::size_t iend = file.size() - 12;
    for (std::size_t length = 0; length < iend; ++length) {
        const std::vector<std::uint8_t> prefix(file.begin(), file.begin() + length);
        EXPECT_FALSE(decodePng(prefix).ok()) << "prefix of " << length << " bytes";
        RowCount rows;
        EXPECT_FALSE(readPngRows(prefix, rows).ok()) << "prefix of " << length << " bytes";
        EXPECT_LT(rows.rows, 4) << "prefix of " << length << " bytes";
        if (length < 29) { // the IHDR fields end at 29; its CRC is libpng's to check
            EXPECT_FALSE(readPngHeader(prefix).ok()) << "prefix of " << length << " bytes";
        }
    }
}

} // namespace
