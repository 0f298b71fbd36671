// Whole icon files loaded as icon handles, the way the windows load the
// current icon and every part file.

#include "iconfile/icon_loading.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/codecs/bmp/dib.h"
#include "platform/core/codecs/png/png_codec.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// A one-image ICO file around block.
std::vector<std::uint8_t> icoAround(std::span<const std::uint8_t> block) {
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(1);
    // Zeros for width, height, colour count, planes and bit count: the tests still expect the
    // right dimensions, so the loader has to take them from the block itself.
    out.zeros(8);
    out.u32(static_cast<std::uint32_t>(block.size()));
    // The block starts right after the 6-byte header and the single 16-byte entry: 6 + 16 = 22.
    out.u32(22);
    out.append(block);
    return std::move(out).take();
}

// A BMP-form block: header, table, colour rows and mask rows as given.
std::vector<std::uint8_t> bmpBlock(int width, int height, int bits,
                                   const std::vector<std::uint8_t>& table,
                                   const std::vector<std::uint8_t>& colourRows,
                                   const std::vector<std::uint8_t>& maskRows) {
    BitmapInfoHeader header;
    header.biWidth = width;
    // An icon's header counts the colour rows and the mask rows together, hence twice the height.
    // Callers pass rows already padded to 4 bytes and ordered bottom first.
    header.biHeight = 2 * height;
    header.biBitCount = static_cast<std::uint16_t>(bits);
    ByteWriter out;
    header.writeTo(out);
    out.append(table);
    out.append(colourRows);
    out.append(maskRows);
    return std::move(out).take();
}

TEST(LoadIcon, BmpFormOfEveryBitCount) {
    // 2 x 1 images; pixel 0 opaque, pixel 1 transparent in the mask.
    const std::vector<std::uint8_t> mask = {0x40, 0, 0, 0};
    // Table entries are stored blue, green, red, zero, so {0, 0, 255, 0} is red.
    const std::vector<std::uint8_t> table2 = {0, 0, 255, 0, 255, 0, 0, 0}; // red, blue
    std::vector<std::uint8_t> table16(64, 0);
    table16[4 * 3 + 1] = 255; // 3 = green
    struct Case {
        int bits;
        std::vector<std::uint8_t> table;
        std::vector<std::uint8_t> rows;
        PixelFormat format;
        ColorRef first;
    };
    // The first pixel of each row, traced: 0x30 has high nibble 3, the green entry; index 1 is
    // blue in table2; 0x00 0x7C is 0x7C00, the five red bits of a 5-5-5 pixel; bytes 1, 2, 3 are
    // blue, green, red and so rgb(3, 2, 1). The 32-bit row has alpha 0 in both pixels, yet pixel 0
    // must stay opaque in the mask, so the mask rows decide there.
    const Case cases[] = {
        {4, table16, {0x30, 0, 0, 0}, PixelFormat::pf4bit, rgb(0, 255, 0)},
        {8, table2, {1, 0, 0, 0}, PixelFormat::pf8bit, rgb(0, 0, 255)},
        {16, {}, {0x00, 0x7C, 0, 0}, PixelFormat::pf15bit, rgb(255, 0, 0)},
        {24, {}, {1, 2, 3, 4, 5, 6, 0, 0}, PixelFormat::pf24bit, rgb(3, 2, 1)},
        {32, {}, {1, 2, 3, 0, 4, 5, 6, 0}, PixelFormat::pf32bit, rgb(3, 2, 1)},
    };
    for (const Case& c : cases) {
        auto block = bmpBlock(2, 1, c.bits, c.table, c.rows, mask);
        // bmpBlock sets no biClrUsed, so an 8-bit image needs a full table. The 254 missing
        // entries go in after the 40-byte header and the two real entries (8 bytes), before the
        // rows.
        if (c.bits == 8)
            block.insert(block.begin() + 40 + 8, 254 * 4, 0); // pad the table to 256
        auto icon = iconfile::loadIconFromMemory(icoAround(block));
        ASSERT_TRUE(icon.ok()) << c.bits << ": " << icon.error().message;
        ASSERT_NE(icon->colourBitmap(), nullptr);
        EXPECT_EQ(icon->colourBitmap()->pixelFormat(), c.format) << c.bits;
        EXPECT_EQ(icon->colourBitmap()->colour(0, 0), c.first) << c.bits;
        EXPECT_EQ(icon->maskBitmap()->index(1, 0), 1) << c.bits;
        EXPECT_EQ(icon->maskBitmap()->index(0, 0), 0) << c.bits;
    }
}

TEST(LoadIcon, OneBitImageBecomesAMonochromeIcon) {
    // 2 x 2, rows bottom first; XOR row of the top: pixel 0 white.
    const std::vector<std::uint8_t> table = {0, 0, 0, 0, 255, 255, 255, 0};
    const std::vector<std::uint8_t> colourRows = {0x00, 0, 0, 0, 0x80, 0, 0, 0};
    const std::vector<std::uint8_t> maskRows = {0x40, 0, 0, 0, 0x00, 0, 0, 0};
    auto icon =
        iconfile::loadIconFromMemory(icoAround(bmpBlock(2, 2, 1, table, colourRows, maskRows)));
    ASSERT_TRUE(icon.ok()) << icon.error().message;
    EXPECT_TRUE(icon->isMonochrome());
    EXPECT_EQ(icon->width(), 2);
    EXPECT_EQ(icon->height(), 2);
    // A monochrome icon keeps both planes in one bitmap of double height: for 2 x 2, rows 0 and 1
    // are the AND mask and rows 2 and 3 the XOR image, each top row first. The file's rows are
    // bottom first, so 0x40, the first mask row, lands in row 1, and 0x80, the second colour row,
    // in row 2.
    const Bitmap& mask = *icon->maskBitmap();
    ASSERT_EQ(mask.height(), 4);
    EXPECT_EQ(mask.index(1, 1), 1); // AND half, bottom row, pixel 1
    EXPECT_EQ(mask.index(0, 2), 1); // XOR half, top row, pixel 0
    EXPECT_EQ(mask.index(0, 3), 0);
}

TEST(LoadIcon, PngFormGivesAlphaAndAMaskWhereAlphaIsZero) {
    Bitmap picture(2, 1, PixelFormat::pf32bit);
    picture.setPixel(0, 0, Rgba{10, 20, 30, 255});
    picture.setPixel(1, 0, Rgba{0, 0, 0, 0});
    auto png = encodePng(picture);
    ASSERT_TRUE(png.ok()) << png.error().message;
    auto icon = iconfile::loadIconFromMemory(icoAround(*png));
    ASSERT_TRUE(icon.ok()) << icon.error().message;
    EXPECT_EQ(icon->colourBitmap()->pixelFormat(), PixelFormat::pf32bit);
    EXPECT_EQ(icon->colourBitmap()->pixel(0, 0), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(icon->maskBitmap()->index(0, 0), 0);
    // A PNG block has no mask rows; the mask bit comes from the alpha, set for pixel 1 with alpha
    // 0.
    EXPECT_EQ(icon->maskBitmap()->index(1, 0), 1);
}

TEST(LoadIcon, FromAFile) {
    test_support::TempDir folder;
    const auto path = folder.path("one.ico");
    const std::vector<std::uint8_t> rows = {1, 2, 3, 0};
    // One 32-bit pixel fills a 4-byte row, and the single mask bit is padded to 4 bytes as well.
    test_support::writeFile(path, icoAround(bmpBlock(1, 1, 32, {}, rows, {0, 0, 0, 0})));
    auto icon = iconfile::loadIconFromFile(path.string());
    ASSERT_TRUE(icon.ok());
    EXPECT_EQ(icon->width(), 1);
    EXPECT_FALSE(iconfile::loadIconFromFile(folder.path("missing.ico").string()).ok());
}

TEST(LoadIcon, BadInputIsAnErrorNeverAFault) {
    // Builds a file with one entry whose count, size and offset may contradict the real length;
    // total pads it with zeros.
    auto withEntry = [](std::uint16_t count, std::uint32_t size, std::uint32_t offset,
                        std::size_t total) {
        ByteWriter out;
        out.u16(0);
        out.u16(1);
        out.u16(count);
        out.zeros(8);
        out.u32(size);
        out.u32(offset);
        out.zeros(total > out.size() ? total - out.size() : 0);
        return std::move(out).take();
    };
    // 30000 x 30000 pixels of 4 bytes are 3.6 billion bytes, more than a signed 32-bit size holds,
    // claimed by a block that is only a header.
    BitmapInfoHeader huge;
    huge.biWidth = 30000;
    huge.biHeight = 60000;
    huge.biBitCount = 32;
    ByteWriter hugeBlock;
    huge.writeTo(hugeBlock);
    // 0xFFFFFFFF table entries of 4 bytes overflow a 32-bit product, and no table follows the
    // header.
    BitmapInfoHeader lyingTable;
    lyingTable.biWidth = 1;
    lyingTable.biHeight = 2;
    lyingTable.biBitCount = 8;
    lyingTable.biClrUsed = 0xFFFFFFFF;
    ByteWriter tableBlock;
    lyingTable.writeTo(tableBlock);
    // 256 x 256 pixels of 4 bytes need 262144 bytes of colour rows; only 1000 follow.
    BitmapInfoHeader shortRows;
    shortRows.biWidth = 256;
    shortRows.biHeight = 512;
    shortRows.biBitCount = 32;
    ByteWriter rowsBlock;
    shortRows.writeTo(rowsBlock);
    rowsBlock.zeros(1000);

    // The entry cases in turn: no images; 2000 entries, needing 32006 bytes, in a file of 30; a
    // block ending at 62 in a file of 30; then two sums that wrap in 32 bits. 0xFFFFFFF0 + 22
    // becomes 6 and 0xFFFFFFF8 + 16 becomes 8, both below 64, so a bounds check that adds in 32
    // bits would accept them. The last file holds a PNG signature with no complete chunk after it.
    const std::vector<std::vector<std::uint8_t>> files = {
        {},
        {0, 0, 1, 0},
        withEntry(0, 0, 0, 22),
        withEntry(2000, 8, 22, 30),
        withEntry(1, 40, 22, 30),
        withEntry(1, 0xFFFFFFF0u, 22, 64),
        withEntry(1, 16, 0xFFFFFFF8u, 64),
        icoAround(hugeBlock.bytes()),
        icoAround(tableBlock.bytes()),
        icoAround(rowsBlock.bytes()),
        icoAround(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}),
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto icon = iconfile::loadIconFromMemory(files[i]);
        EXPECT_FALSE(icon.ok()) << "file " << i;
        // EXPECT_FALSE does not stop the test, so the error is read only when there is one.
        if (!icon.ok()) {
            EXPECT_FALSE(icon.error().message.empty());
        }
    }
}

} // namespace
