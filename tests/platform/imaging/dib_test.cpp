/*
 * Checks what happens to pixels when a bitmap changes depth, how a bitmap is described, and which
 * bytes getDIBits returns for a requested header. Most getDIBits tests set a few known pixels,
 * build the request with headerFor, and compare the returned rows and colour table byte by byte.
 * The header decides depth, compression, row count and row direction, so a test varies the header
 * while the bitmap stays the same. Results are checked with ok() before their bytes are read.
 */
#include "platform/core/codecs/bmp/dib.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace platform;

// Builds a request matching the bitmap's size, with the remaining fields left at their defaults.
// The height is positive, which asks for bottom-up rows; tests that need another size or direction
// change the header afterwards.
BitmapInfoHeader headerFor(const Bitmap& bitmap, int bits, std::uint32_t compression = BI_RGB) {
    BitmapInfoHeader header;
    header.biWidth = bitmap.width();
    header.biHeight = bitmap.height();
    header.biBitCount = static_cast<std::uint16_t>(bits);
    header.biCompression = compression;
    return header;
}

// The depth table: what a colour becomes at each depth.
struct DepthCase {
    PixelFormat format;
    ColorRef in;
    ColorRef out;
};

TEST(DepthConversion, NearestColourOfTheFixedPalettes) {
    // Paletted formats give the nearest entry: 50, 104, 200 becomes 51, 102, 204. The 15- and
    // 16-bit formats drop low bits and refill them from the high ones: green 0x34 keeps six bits
    // and stays 0x34 in 5-6-5, but with five bits it is 00110, which widens to 0x31.
    const DepthCase cases[] = {
        {PixelFormat::pf1bit, rgb(100, 100, 100), rgb(0, 0, 0)},
        {PixelFormat::pf1bit, rgb(130, 130, 130), rgb(255, 255, 255)},
        {PixelFormat::pf4bit, rgb(250, 10, 10), rgb(255, 0, 0)},
        {PixelFormat::pf4bit, rgb(150, 140, 130), rgb(128, 128, 128)},
        {PixelFormat::pf4bit, rgb(200, 200, 190), rgb(192, 192, 192)},
        {PixelFormat::pf8bit, rgb(0, 0, 0), rgb(0, 0, 0)},
        {PixelFormat::pf8bit, rgb(255, 255, 255), rgb(255, 255, 255)},
        {PixelFormat::pf8bit, rgb(50, 104, 200), rgb(51, 102, 204)},
        {PixelFormat::pf16bit, rgb(0x12, 0x34, 0x56), rgb(0x10, 0x34, 0x52)},
        {PixelFormat::pf15bit, rgb(0x12, 0x34, 0x56), rgb(0x10, 0x31, 0x52)},
        {PixelFormat::pf24bit, rgb(1, 2, 3), rgb(1, 2, 3)},
    };
    for (const DepthCase& c : cases) {
        Bitmap bitmap(1, 1, PixelFormat::pf24bit);
        bitmap.setColour(0, 0, c.in);
        bitmap.setPixelFormat(c.format);
        EXPECT_EQ(bitmap.colour(0, 0), c.out) << "format " << static_cast<int>(c.format);
    }
    EXPECT_EQ(halftonePalette().size(), 256u);
    EXPECT_EQ(halftonePalette().front().colour(), rgb(0, 0, 0));
    EXPECT_EQ(halftonePalette().back().colour(), rgb(255, 255, 255));
}

TEST(DepthConversion, To32BitsFromNoAlphaGivesAlphaZero) {
    Bitmap bitmap(1, 1, PixelFormat::pf24bit);
    bitmap.setColour(0, 0, rgb(9, 8, 7));
    bitmap.setPixelFormat(PixelFormat::pf32bit);
    EXPECT_EQ(bitmap.pixel(0, 0), (Rgba{7, 8, 9, 0}));
    EXPECT_FALSE(bitmap.hasAlpha());
}

TEST(Description, DibSectionsAndDeviceDependentBitmaps) {
    // A DIB carries a filled info header, while a device-dependent bitmap reports fewer bytes and
    // leaves biSize at 0. The image size counts padded rows: 3 pixels of 3 bytes make 9, padded to
    // 12, times two rows.
    const auto dib = describeBitmap(Bitmap(3, 2, PixelFormat::pf24bit));
    EXPECT_EQ(dib.bytesFilled, 84);
    EXPECT_EQ(dib.infoHeader.biSize, 40u);
    EXPECT_EQ(dib.infoHeader.biSizeImage, 12u * 2);
    EXPECT_EQ(dib.infoHeader.biCompression, BI_RGB);
    const auto device = describeBitmap(Bitmap(3, 2, PixelFormat::pfDevice));
    EXPECT_EQ(device.bytesFilled, 24);
    EXPECT_EQ(device.infoHeader.biSize, 0u);
    EXPECT_EQ(device.bitsPerPixel, 32);
    // BI_RGB at 16 bits means 5-5-5, so a 5-6-5 bitmap has to be described with bit fields.
    EXPECT_EQ(describeBitmap(Bitmap(1, 1, PixelFormat::pf16bit)).infoHeader.biCompression,
              BI_BITFIELDS);
}

TEST(GetDIBits, RowsAreBottomUpAndPadded) {
    Bitmap bitmap(3, 2, PixelFormat::pf24bit);
    bitmap.setColour(0, 0, rgb(1, 2, 3)); // top-left
    bitmap.setColour(2, 1, rgb(4, 5, 6)); // bottom-right
    auto rows = getDIBits(bitmap, headerFor(bitmap, 24));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->rows.size(), 24u); // 9 bytes padded to 12, two rows
    EXPECT_EQ(rows->rows[6], 6);       // first DIB row = bottom row, pixel 2, blue
    // Bytes run blue, green, red, so the red of pixel 2 is at 2 * 3 + 2 = 8.
    EXPECT_EQ(rows->rows[8], 4);
    EXPECT_EQ(rows->rows[12], 3); // second DIB row = top row
    EXPECT_TRUE(rows->table.empty());
}

// Which rows come back, and in what order, for a header asking for fewer
// rows than the bitmap has, or for top-down rows (negative height). The
// bitmap's row y holds the value 10 + y in its only pixel.
TEST(GetDIBits, RowCountAndDirectionFollowTheHeaderHeight) {
    struct Case {
        int headerHeight;
        std::vector<std::uint8_t> rowValues; // first DIB row first
    };
    const Case cases[] = {
        {4, {13, 12, 11, 10}},  // all rows, bottom first
        {2, {13, 12}},          // the bottom two, as GetDIBits from row 0 gives them
        {-4, {10, 11, 12, 13}}, // top-down
        {-2, {12, 13}},         // the same bottom two, top-down
        {9, {13, 12, 11, 10}},  // never more rows than the bitmap has
    };
    Bitmap bitmap(1, 4, PixelFormat::pf8bit);
    for (int y = 0; y < 4; ++y)
        bitmap.setIndex(0, y, 10 + y);
    for (const Case& c : cases) {
        BitmapInfoHeader header = headerFor(bitmap, 8);
        // The magnitude limits how many rows come back and the sign sets their direction. A short
        // request counts from the bottom of the picture either way, so -2 gives rows 12 and 13,
        // not 10 and 11.
        header.biHeight = c.headerHeight;
        auto rows = getDIBits(bitmap, header);
        ASSERT_TRUE(rows.ok()) << c.headerHeight;
        std::vector<std::uint8_t> values;
        for (std::size_t at = 0; at < rows->rows.size(); at += 4) // 1 byte padded to 4
            values.push_back(rows->rows[at]);
        EXPECT_EQ(values, c.rowValues) << "height " << c.headerHeight;
    }
}

TEST(GetDIBits, ColourTablesOfTwoSixteenAnd256Entries) {
    // Nine pixels reach one past a full byte at 1 bit and leave half a byte over at 4 bits, so
    // both the packing order and the padding show in the result.
    Bitmap bitmap(9, 1, PixelFormat::pf24bit);
    bitmap.fill(rgb(255, 255, 255));
    bitmap.setColour(0, 0, rgb(0, 0, 0));
    bitmap.setColour(8, 0, rgb(255, 0, 0));
    struct Case {
        int bits;
        std::size_t entries;
        std::vector<std::uint8_t> row;
    };
    // The leftmost pixel takes the highest bits. At 1 bit, a black pixel and seven white ones give
    // 0x7F, and red falls to 0 in the next byte. At 4 bits, red is index 9 in the upper half of
    // the fifth byte, 0x90, and the row is padded to 8 bytes.
    const Case cases[] = {
        {1, 2, {0x7F, 0x00, 0, 0}}, // red is nearer black than white
        {4, 16, {0x0F, 0xFF, 0xFF, 0xFF, 0x90, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto rows = getDIBits(bitmap, headerFor(bitmap, c.bits));
        ASSERT_TRUE(rows.ok());
        EXPECT_EQ(rows->table.size(), 4 * c.entries);
        EXPECT_EQ(rows->rows, c.row) << c.bits << " bits";
    }
    auto eight = getDIBits(bitmap, headerFor(bitmap, 8));
    ASSERT_TRUE(eight.ok());
    EXPECT_EQ(eight->table.size(), 4u * 256);
    EXPECT_EQ(eight->rows[0], 0);
    EXPECT_EQ(eight->rows[1], 255);
    // Table entries are four bytes in the order blue, green, red, reserved, so offset 2 is red.
    // The index is looked up through the table, so the test does not depend on where red stands in
    // the palette.
    EXPECT_EQ(eight->table[4 * eight->rows[8] + 2], 255); // red
}

TEST(GetDIBits, SixteenBitsFollowTheCompression) {
    Bitmap bitmap(1, 1, PixelFormat::pf24bit);
    bitmap.setColour(0, 0, rgb(255, 255, 255));
    auto plain = getDIBits(bitmap, headerFor(bitmap, 16));
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->rows[0] | plain->rows[1] << 8, 0x7FFF); // 5-5-5
    auto fields = getDIBits(bitmap, headerFor(bitmap, 16, BI_BITFIELDS));
    ASSERT_TRUE(fields.ok());
    EXPECT_EQ(fields->rows[0] | fields->rows[1] << 8, 0xFFFF); // 5-6-5
    // With bit fields the table holds the three channel masks in place of colours, as
    // little-endian 32-bit values: 0xF800 for red, 0x07E0 for green and 0x001F for blue.
    EXPECT_EQ(fields->table,
              (std::vector<std::uint8_t>{0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}));
}

TEST(GetDIBits, KeepsAlphaAndOwnPalette) {
    Bitmap alpha(1, 1, PixelFormat::pf32bit);
    alpha.setPixel(0, 0, Rgba{1, 2, 3, 4});
    auto rows = getDIBits(alpha, headerFor(alpha, 32));
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(rows->rows, (std::vector<std::uint8_t>{1, 2, 3, 4}));

    Bitmap own(2, 1, PixelFormat::pf1bit);
    // This palette differs from the default black and white, so a table rebuilt from the defaults
    // would fail the check on entry 0.
    own.setPalette({PaletteEntry::of(rgb(255, 0, 0)), PaletteEntry::of(rgb(0, 0, 255))});
    own.setIndex(1, 0, 1);
    auto kept = getDIBits(own, headerFor(own, 1));
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept->table[2], 255); // entry 0 red
    // Pixel 0 has index 0 and pixel 1 has index 1, giving the bits 01 followed by zeros.
    EXPECT_EQ(kept->rows[0], 0x40);
}

// An unsupported depth, a compressed format and a width other than the bitmap's must each give an
// error. Width is strict, unlike height, which may ask for fewer or more rows than exist.
TEST(GetDIBits, RefusesWhatItCannotDeliver) {
    Bitmap bitmap(2, 2, PixelFormat::pf24bit);
    EXPECT_FALSE(getDIBits(bitmap, headerFor(bitmap, 2)).ok());
    EXPECT_FALSE(getDIBits(bitmap, headerFor(bitmap, 8, BI_RLE8)).ok());
    auto wrongWidth = headerFor(bitmap, 24);
    wrongWidth.biWidth = 3;
    EXPECT_FALSE(getDIBits(bitmap, wrongWidth).ok());
}

} // namespace
