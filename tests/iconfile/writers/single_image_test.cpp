/*
 * Checks the writing of one icon as an ICO or PNG file, from the exact bytes up to what other
 * programs see. Test pictures come from pattern and their masks from editorMask, which makes the
 * left column and the bottom row transparent. The icon is written from the two bitmaps or from an
 * icon handle, and then inspected by offset, by the project's own reader, or by Pillow and icotool
 * where they are installed. The recurring question is whether alpha or the mask decides
 * transparency: an ICO keeps both, while the PNG has to settle on one of them.
 */
#include "iconfile/ico_reader.h"
#include "iconfile/icon_png.h"
#include "iconfile/icon_writer.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace writer_test;

// One expected layout. The bits are those found in the file, which can differ from the bitmap's
// format; tableBytes is what lies between the 40-byte header and the colour rows, either a palette
// or the 16-bit colour masks. The block excludes the 22 bytes of header and entry, and file
// includes them.
struct SizeCase {
    int width;
    int height;
    PixelFormat format;
    int bits;
    std::uint32_t tableBytes;
    std::uint32_t block;
    std::size_t file;
};

class SingleImageSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(SingleImageSizes, ByteForByteLayout) {
    const SizeCase c = GetParam();
    TempDir folder;
    const auto path = folder.path("mvtemp.ico").string();
    ASSERT_TRUE(iconfile::SaveBitmapsAsIcon(pattern(c.width, c.height, c.format),
                                            editorMask(c.width, c.height), path)
                    .ok());
    const auto file = test_support::readFile(path);
    ASSERT_EQ(file.size(), c.file);
    EXPECT_EQ(u16At(file, 0), 0);
    EXPECT_EQ(u16At(file, 2), 1);
    EXPECT_EQ(u16At(file, 4), 1);
    // The standard entry: low bytes of the size (256 as 0), 2^bits colours
    // below 8 bits (else 0), reserved 0, planes 1, the real bit count.
    EXPECT_EQ(file[6], c.width & 0xFF);
    EXPECT_EQ(file[7], c.height & 0xFF);
    EXPECT_EQ(file[8], c.bits < 8 ? (1 << c.bits) : 0);
    EXPECT_EQ(file[9], 0);
    EXPECT_EQ(u16At(file, 10), 1);
    EXPECT_EQ(u16At(file, 12), c.bits);
    EXPECT_EQ(u32At(file, 14), c.block);
    EXPECT_EQ(u32At(file, 18), 22u);
    // The block's header: doubled height, colours used, image size of the colour rows.
    EXPECT_EQ(u32At(file, 22), 40u);
    EXPECT_EQ(u32At(file, 26), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(u32At(file, 30), static_cast<std::uint32_t>(2 * c.height));
    EXPECT_EQ(u16At(file, 34), 1);
    EXPECT_EQ(u16At(file, 36), c.bits);
    // Value 3 marks a bitmap whose channel masks follow the header. These are three 32-bit values,
    // which is why the 16-bit case has 12 table bytes without having a palette.
    EXPECT_EQ(u32At(file, 22 + 16), c.bits == 16 ? 3u : 0u);
    // Rows are padded to whole 32-bit units. At 24 bits a row of 5 pixels has 120 bits, (120 + 31)
    // / 32 = 4 units or 16 bytes, so 5 rows take 80.
    const std::uint32_t colourRows = ((c.bits * c.width + 31) / 32) * 4 * c.height;
    EXPECT_EQ(u32At(file, 22 + 20), colourRows);
    EXPECT_EQ(u32At(file, 22 + 32), c.bits <= 8 ? (1u << c.bits) : 0u);
    // This ties the case's own numbers together: header, table, colour rows and one-bit mask rows
    // must add up to the block. For 3 x 2 at 16 bits that is 40 + 12 + 16 + 8 = 76.
    EXPECT_EQ(40 + c.tableBytes + colourRows + ((c.width + 31) / 32) * 4 * c.height, c.block);

    // Our reader takes the size from the block, so 256 comes back as 256.
    auto images = iconfile::readIcoImages(file);
    ASSERT_TRUE(images.ok()) << images.error().message;
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ((*images)[0].info, (iconfile::IcoImageInfo{c.width, c.height, c.bits, false}));
}

// The odd widths exercise row padding, and 256 the size that an entry stores as 0. The 15-bit and
// device formats have no depth of their own in the file and are written at 24 bits, with the same
// sizes.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SingleImageSizes,
    testing::Values(SizeCase{32, 32, PixelFormat::pf32bit, 32, 0, 4264, 4286},
                    SizeCase{16, 16, PixelFormat::pf8bit, 8, 1024, 1384, 1406},
                    SizeCase{48, 48, PixelFormat::pf4bit, 4, 64, 1640, 1662},
                    SizeCase{256, 256, PixelFormat::pf32bit, 32, 0, 270376, 270398},
                    SizeCase{16, 16, PixelFormat::pf1bit, 1, 8, 176, 198},
                    SizeCase{20, 10, PixelFormat::pf24bit, 24, 0, 40 + 600 + 40, 702},
                    SizeCase{3, 2, PixelFormat::pf16bit, 16, 12, 40 + 12 + 16 + 8, 98},
                    SizeCase{5, 5, PixelFormat::pf15bit, 24, 0, 40 + 80 + 20, 162},
                    SizeCase{5, 5, PixelFormat::pfDevice, 24, 0, 40 + 80 + 20, 162}));

// The mask is written in full although the picture has alpha, because readers differ in which of
// the two they use.
TEST(SingleImage, ThirtyTwoBitsKeepAlphaAndAFullMask) {
    const Bitmap colour = pattern(4, 2, PixelFormat::pf32bit);
    auto bytes = iconfile::singleImageIcoBytes(createIconIndirect(colour, editorMask(4, 2)), 0);
    ASSERT_TRUE(bytes.ok());
    const auto& file = *bytes;
    // At 32 bits no palette follows the header, so the colour rows begin at 62. A pixel is stored
    // as blue, green, red, alpha, which puts alpha at + 3, and a row of 4 pixels takes 16 bytes.
    const std::size_t rows = 22 + 40;
    // DIB row 0 is the picture's bottom row (y = 1); pixel x = 2 alpha 253.
    EXPECT_EQ(file[rows + 2 * 4 + 3], 253);
    EXPECT_EQ(file[rows + 16 + 3 * 4 + 3], 252); // top row, x = 3
    // Two colour rows of 16 bytes come first. A mask row is padded to 4 bytes and its leftmost
    // pixel is the highest bit, so 4 transparent pixels give 0xF0 and the first one alone 0x80.
    const std::size_t mask = rows + 32;
    EXPECT_EQ(file[mask], 0xF0);     // bottom row fully transparent (4 pixels)
    EXPECT_EQ(file[mask + 4], 0x80); // top row: only the left column
}

TEST(SingleImage, RefusesWhatItCannotWrite) {
    TempDir folder;
    const auto path = folder.path("x.ico").string();
    const IconHandle icon =
        createIconIndirect(pattern(2, 2, PixelFormat::pf24bit), editorMask(2, 2));
    // A refused depth must leave no file behind, which the shell test after the loop confirms.
    // Depth 15 is refused here even though a 15-bit bitmap can be saved, because that one is
    // written as 24 bits.
    for (int bits : {2, 3, 15, 64, -1})
        EXPECT_FALSE(iconfile::SaveIconToFile(icon, path, bits).ok()) << bits;
    EXPECT_FALSE(test_support::run("test -e " + test_support::shellQuoted(path)));
    EXPECT_FALSE(iconfile::SaveIconToFile(IconHandle{}, path, 32).ok());
    EXPECT_FALSE(iconfile::SaveIconToFile(icon, "", 32).ok());
    EXPECT_FALSE(
        iconfile::SaveIconToFile(icon, folder.path("no/such/folder.ico").string(), 32).ok());
    // A write at another depth converts: the 8-bit table is the halftone palette.
    auto eight = iconfile::singleImageIcoBytes(icon, 8);
    ASSERT_TRUE(eight.ok());
    // After 22 + 40 bytes come 256 palette entries of 4 bytes, then two colour rows and two mask
    // rows, each padded to 4 bytes: 1102 in all.
    EXPECT_EQ(eight->size(), 22u + 40 + 1024 + 8 + 8);
}

// Without a colour bitmap the mask holds both halves, AND rows above XOR rows, so a mask of height
// 4 makes an icon of height 2. The bit at (0, 0) is in the AND half, and the one at (1, 2) is
// pixel (1, 0) of the XOR half.
TEST(SingleImage, MonochromeIconIsWrittenAtOneBit) {
    IconInfo info;
    info.mask = Bitmap(8, 4, PixelFormat::pf1bit);
    info.mask.setIndex(0, 0, 1);
    info.mask.setIndex(1, 2, 1);
    auto bytes = iconfile::singleImageIcoBytes(createIconIndirect(info), 0);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    auto images = iconfile::readIcoImages(*bytes);
    ASSERT_TRUE(images.ok());
    EXPECT_EQ((*images)[0].info, (iconfile::IcoImageInfo{8, 2, 1, false}));
    const auto& file = *bytes;
    // The two-colour palette takes 8 bytes, so the XOR rows start at 70 and the AND rows at 78.
    // Rows are stored bottom first and take 4 bytes, which puts the top rows at 74 and 82.
    EXPECT_EQ(file[22 + 40 + 8 + 4], 0x40);     // XOR rows: top row second in the file
    EXPECT_EQ(file[22 + 40 + 8 + 8 + 4], 0x80); // AND rows
}

TEST(SingleImage, PillowAndIcotoolReadTheSamePixels) {
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow (Debian python3-pil) is not installed";
    TempDir folder;
    struct Case {
        PixelFormat format;
        const char* name;
    };
    for (const Case c :
         {Case{PixelFormat::pf32bit, "a32.ico"}, Case{PixelFormat::pf24bit, "a24.ico"},
          Case{PixelFormat::pf8bit, "a8.ico"}, Case{PixelFormat::pf4bit, "a4.ico"},
          Case{PixelFormat::pf1bit, "a1.ico"}}) {
        const Bitmap colour = pattern(16, 16, c.format);
        const auto path = folder.path(c.name);
        ASSERT_TRUE(iconfile::SaveBitmapsAsIcon(colour, editorMask(16, 16), path.string()).ok());
        auto seen = test_support::readWithPillow(path);
        ASSERT_TRUE(seen) << c.name;
        ASSERT_EQ(seen->width, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The same rule as editorMask for a 16 x 16 picture: left column and bottom row.
                const bool transparent = x == 0 || y == 15;
                const Rgba p = seen->at(x, y);
                // Pillow takes a 32-bit image's transparency from its alpha
                // (the entry says 32 bits), every other depth's from the mask.
                if (c.format == PixelFormat::pf32bit) {
                    EXPECT_EQ(p, colour.pixel(x, y)) << c.name << " " << x << "," << y;
                    continue;
                }
                EXPECT_EQ(p.alpha, transparent ? 0 : 255) << c.name << " " << x << "," << y;
                // Colours are compared only where the pixel is visible. The expected value is read
                // from the bitmap itself, so at low depths it is already the palette colour.
                if (!transparent) {
                    EXPECT_EQ(p.colour(), colour.colour(x, y)) << c.name << " " << x << "," << y;
                }
            }
        if (test_support::hasProgram("icotool")) {
            const auto out = folder.path(std::string(c.name) + ".png");
            ASSERT_TRUE(test_support::run("icotool -x -o " + test_support::shellQuoted(out) + " " +
                                          test_support::shellQuoted(path)))
                << c.name;
            auto extracted = test_support::readWithPillow(out);
            ASSERT_TRUE(extracted);
            // Pixel (5, 5) is opaque in the mask, while (0, 5) lies in its transparent left
            // column. The pattern's alpha there is 255, so the two sources of transparency give
            // opposite answers and show which one was used.
            EXPECT_EQ(extracted->at(5, 5).colour(), colour.colour(5, 5)) << c.name;
            // icotool takes a 32-bit image's transparency from its alpha alone.
            EXPECT_EQ(extracted->at(0, 5).alpha, c.format == PixelFormat::pf32bit ? 255 : 0)
                << c.name;
            if (c.format == PixelFormat::pf32bit) {
                EXPECT_EQ(extracted->at(5, 5), colour.pixel(5, 5)); // the alpha bytes survive
            }
        }
    }
}

// The PNG shows what drawing the icon shows: a 32-bit image with any alpha
// by its alpha alone, whatever the mask says; every other image through its
// mask.
TEST(IconPng, DrawnByAlphaWhenThereIsAlphaElseByTheMask) {
    // With an all-white palette each index means white, so this mask makes the whole picture
    // transparent whatever indices it holds.
    Bitmap fullMask(3, 2, PixelFormat::pf8bit);
    fullMask.setPalette(std::vector<PaletteEntry>(256, PaletteEntry::of(rgb(255, 255, 255))));
    // The colours stay and only the alpha is cleared. Such a picture counts as having no alpha and
    // goes through the mask; going by its alpha would make the whole icon invisible.
    Bitmap zeroAlpha = pattern(3, 2, PixelFormat::pf32bit);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            Rgba p = zeroAlpha.pixel(x, y);
            p.alpha = 0;
            zeroAlpha.setPixel(x, y, p);
        }
    struct Row {
        const char* name;
        Bitmap colour;
        Bitmap mask;
        int bits;
        Rgba atLeftEdge; // (0, 0): transparent in the editor's mask
        Rgba inside;     // (2, 0)
    };
    // The two probes tell the rules apart. The pattern has alpha 255 at (0, 0) and 253 at (2, 0),
    // while the mask hides the first and shows the second. Drawing by alpha therefore gives 255
    // and 253, and drawing by the mask gives 0 and 255. A pixel hidden by the mask also loses its
    // colour and comes out as four zeros.
    const Row rows[] = {
        {.name = "24 bits through the mask", .colour = pattern(3, 2, PixelFormat::pf24bit),
         .mask = editorMask(3, 2), .bits = 24, .atLeftEdge = Rgba{0, 0, 0, 0},
         .inside = Rgba{14, 0, 6, 255}},
        {.name = "32 bits by the alpha, the mask unused", .colour = pattern(3, 2, PixelFormat::pf32bit),
         .mask = editorMask(3, 2), .bits = 32, .atLeftEdge = Rgba{0, 0, 0, 255},
         .inside = Rgba{14, 0, 6, 253}},
        {.name = "32 bits with alpha under a full mask", .colour = pattern(3, 2, PixelFormat::pf32bit),
         .mask = fullMask, .bits = 32, .atLeftEdge = Rgba{0, 0, 0, 255},
         .inside = Rgba{14, 0, 6, 253}},
        {.name = "32 bits of alpha 0 through the mask", .colour = zeroAlpha,
         .mask = editorMask(3, 2), .bits = 32, .atLeftEdge = Rgba{0, 0, 0, 0},
         .inside = Rgba{14, 0, 6, 255}},
        {.name = "a full mask without alpha", .colour = pattern(3, 2, PixelFormat::pf24bit),
         .mask = fullMask, .bits = 24, .atLeftEdge = Rgba{0, 0, 0, 0}, .inside = Rgba{0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto rgba = iconfile::iconToRgba(createIconIndirect(row.colour, row.mask), row.bits);
        ASSERT_TRUE(rgba.ok());
        EXPECT_EQ(rgba->pixel(0, 0), row.atLeftEdge);
        EXPECT_EQ(rgba->pixel(2, 0), row.inside);
    }
}

// The write and failure checks come before the Pillow test, so they run on machines without it
// too. The error has to contain the path that could not be written.
TEST(IconPng, WrittenFileReadsBackInPillowAndFailuresAreReported) {
    TempDir folder;
    const Bitmap colour = pattern(8, 8, PixelFormat::pf32bit);
    const IconHandle icon = createIconIndirect(colour, editorMask(8, 8));
    const auto path = folder.path("icon.png");
    ASSERT_TRUE(iconfile::SaveIconAsPng(icon, 32, path.string()).ok());
    auto failed = iconfile::SaveIconAsPng(icon, 32, folder.path("missing/icon.png").string());
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find("missing/icon.png"), std::string::npos);
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow (Debian python3-pil) is not installed";
    // The comparison includes the left column and bottom row, which the mask marks transparent, so
    // it would fail if the mask had been applied.
    auto seen = test_support::readWithPillow(path);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->mode, "RGBA");
    // A 32-bit image with alpha: every pixel with its own alpha.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(seen->at(x, y), colour.pixel(x, y)) << x << "," << y;
}

} // namespace
