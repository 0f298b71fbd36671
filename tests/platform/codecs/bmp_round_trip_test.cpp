// encodeBmp for every pixel format: read back by us with the same bytes, and
// by Pillow with the same colours.

#include "external_tools.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/base/byte_reader.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;
using namespace codec_test;

namespace {

// Encodes a small patterned bitmap in each pixel format of a table and checks the bytes three
// ways: header fields at their fixed offsets, decodeBmp on the result, and the colours Pillow
// reads from the saved file. Each table row reaches the parameterised tests through GetParam, and
// each test builds its own bitmap with patterned, so no state passes between them. A last test,
// outside the table, covers a palette with fewer entries than its format can hold.
struct FormatCase {
    const char* name;
    PixelFormat format;
    // Differs from format in the pfDevice and pfCustom rows: both are written as plain 32-bit
    // files, which decode as pf32bit.
    PixelFormat readBackAs;
    int bits;
    std::uint32_t compression;
    // Five bits can be widened to eight in more than one way: 3 becomes 24 by repeating its bits
    // and 25 by rounding 3 * 255 / 31. The 15-bit and 16-bit rows therefore allow a difference of
    // 2.
    int tolerance; // against Pillow
};

const FormatCase kFormats[] = {
    {"pf1bit", PixelFormat::pf1bit, PixelFormat::pf1bit, 1, 0, 0},
    {"pf4bit", PixelFormat::pf4bit, PixelFormat::pf4bit, 4, 0, 0},
    {"pf8bit", PixelFormat::pf8bit, PixelFormat::pf8bit, 8, 0, 0},
    {"pf15bit", PixelFormat::pf15bit, PixelFormat::pf15bit, 16, 0, 2},
    {"pf16bit", PixelFormat::pf16bit, PixelFormat::pf16bit, 16, 3, 2},
    {"pf24bit", PixelFormat::pf24bit, PixelFormat::pf24bit, 24, 0, 0},
    {"pf32bit", PixelFormat::pf32bit, PixelFormat::pf32bit, 32, 0, 0},
    // The display format is 32 bits too; its fourth byte comes back as alpha.
    {"pfDevice", PixelFormat::pfDevice, PixelFormat::pf32bit, 32, 0, 0},
    {"pfCustom", PixelFormat::pfCustom, PixelFormat::pf32bit, 32, 0, 0},
};

// 11 x 6 with every byte of the rows set (padding stays 0, as Bitmap keeps it).
Bitmap patterned(PixelFormat format) {
    Bitmap bitmap(11, 6, format);
    if (isPaletted(format)) {
        std::vector<PaletteEntry> palette;
        for (int i = 0; i < (1 << bitsPerPixel(format)); ++i)
            palette.push_back(PaletteEntry{static_cast<std::uint8_t>(i * 7),
                                           static_cast<std::uint8_t>(255 - i),
                                           static_cast<std::uint8_t>(i * 3 + 1), 0});
        bitmap.setPalette(palette);
    }
    // Whole bytes the pixels touch, rounded up: 11 pixels take 2 bytes at 1 bit, 6 at 4 bits and
    // 33 at 24 bits. The loop below stops there so that the padding is not written.
    const std::size_t used =
        (static_cast<std::size_t>(bitmap.width()) * bitmap.bitsPerPixel() + 7) / 8;
    for (int y = 0; y < bitmap.height(); ++y) {
        auto row = bitmap.scanLine(y);
        for (std::size_t i = 0; i < used; ++i)
            row[i] = static_cast<std::uint8_t>(y * 61 + i * 17 + 3);
        // At 1 bit, 11 % 8 leaves 3 pixels in the last byte, and 0xFF << 5 cut to a byte is 0xE0,
        // which keeps just those three.
        if (bitmap.width() * bitmap.bitsPerPixel() % 8 != 0) // keep the unused low bits 0
            row[used - 1] &=
                static_cast<std::uint8_t>(0xFF << (8 - bitmap.width() * bitmap.bitsPerPixel() % 8));
    }
    return bitmap;
}

// GoogleTest finds this overload by argument type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpRoundTrip : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BmpRoundTrip, HeaderSaysWhatTheFormatIs) {
    const FormatCase& c = GetParam();
    const Bitmap bitmap = patterned(c.format);
    const auto file = encodeBmp(bitmap);
    ByteReader reader(file);
    EXPECT_EQ(*reader.u32At(2), file.size());
    EXPECT_EQ(*reader.u32At(14), 40u);
    // A negative height would mean rows stored from the top, so the field is read as signed.
    EXPECT_EQ(static_cast<std::int32_t>(*reader.u32At(22)), 6); // bottom-up
    EXPECT_EQ(*reader.u16At(28), c.bits);
    EXPECT_EQ(*reader.u32At(30), c.compression);
    // Four bytes for each of the 2^bits colours: 8, 64 or 1024. With 54 bytes of headers (14 +
    // 40), the pixels of the 8-bit file start at 1078.
    const std::uint32_t paletteBytes = c.bits <= 8 ? 4u << c.bits : 0;
    const std::uint32_t maskBytes = c.compression == 3 ? 12 : 0;
    EXPECT_EQ(*reader.u32At(10), 54 + maskBytes + paletteBytes);
    if (c.compression == 3) {
        EXPECT_EQ(*reader.u32At(54), 0xF800u);
        EXPECT_EQ(*reader.u32At(58), 0x07E0u);
        EXPECT_EQ(*reader.u32At(62), 0x001Fu);
    }
    // The first row in the file is the bitmap's bottom row.
    const auto firstRow = *reader.bytesAt(*reader.u32At(10), bitmap.bytesPerRow());
    const auto bottom = bitmap.scanLine(5);
    EXPECT_TRUE(std::equal(firstRow.begin(), firstRow.end(), bottom.begin()));
}

TEST_P(BmpRoundTrip, DecodesToTheSameBitmap) {
    const FormatCase& c = GetParam();
    const Bitmap bitmap = patterned(c.format);
    auto decoded = decodeBmp(encodeBmp(bitmap));
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded->pixelFormat(), c.readBackAs);
    EXPECT_EQ(decoded->width(), bitmap.width());
    EXPECT_EQ(decoded->height(), bitmap.height());
    EXPECT_EQ(decoded->palette(), bitmap.palette());
    // Raw bytes are compared, not just colours, so the spare top bit of a 15-bit pixel must
    // survive too: byte 9 of row 0 is 9 * 17 + 3 = 156, which sets it in pixel 4.
    EXPECT_TRUE(std::ranges::equal(decoded->bits(), bitmap.bits()));
}

TEST_P(BmpRoundTrip, PillowReadsTheSameColours) {
    const FormatCase& c = GetParam();
    if (!hasPillow())
        GTEST_SKIP() << "Pillow (/usr/bin/python3 with PIL) is not installed";
    const Bitmap bitmap = patterned(c.format);
    TempDir dir;
    writeFile(dir.path("ours.bmp"), encodeBmp(bitmap));
    const auto pillow = readWithPillow(dir.path("ours.bmp"));
    ASSERT_TRUE(pillow.has_value()) << "Pillow could not read our file";
    ASSERT_EQ(pillow->width, bitmap.width());
    ASSERT_EQ(pillow->height, bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const Rgba ours = bitmap.pixel(x, y);
            const Rgba theirs = pillow->at(x, y);
            ASSERT_LE(std::abs(ours.red - theirs.red), c.tolerance) << x << "," << y;
            ASSERT_LE(std::abs(ours.green - theirs.green), c.tolerance) << x << "," << y;
            ASSERT_LE(std::abs(ours.blue - theirs.blue), c.tolerance) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Table, BmpRoundTrip, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpRoundTrip, PartialPaletteIsWrittenInFull) {
    Bitmap bitmap(3, 1, PixelFormat::pf8bit);
    bitmap.setPalette({PaletteEntry{1, 2, 3, 0}, PaletteEntry{4, 5, 6, 0}});
    bitmap.setIndex(0, 0, 1);
    auto decoded = decodeBmp(encodeBmp(bitmap));
    ASSERT_TRUE(decoded.ok());
    ASSERT_EQ(decoded->palette().size(), 256u);
    EXPECT_EQ(decoded->palette()[1], (PaletteEntry{4, 5, 6, 0}));
    // Entry 2 was not given to setPalette; the file holds it all the same, as zeros.
    EXPECT_EQ(decoded->palette()[2], PaletteEntry{});
    EXPECT_EQ(decoded->colour(0, 0), rgb(6, 5, 4));
}

} // namespace
