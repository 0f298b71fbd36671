// Icon images built from bitmaps of every variant an icon may hold, each
// shown by the icon reader with the pixels the BMP reader shows for the
// same bitmap, and with the pixels Pillow shows for the icon file.

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/imaging/icon.h"
#include "tests/platform/codecs/bmp_fixture.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <bit>
#include <gtest/gtest.h>

namespace {

using namespace platform;
using codec_test::BmpLayout;
using codec_test::BmpMasks;
using codec_test::k555;
using codec_test::k565;
using codec_test::kBgrx;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kRgb = 0, kBitFields = 3;
// Odd sizes, so every depth has row padding and a flipped row order shows.
constexpr int kWidth = 7, kHeight = 5;

struct IconVariant {
    const char* name;
    int bits;
    std::uint32_t compression;
    BmpMasks masks;             // behind the 40-byte header when compression is bit fields
    std::uint32_t tableEntries; // colour table in front of the rows (colours used)
    bool pillowReads;           // Pillow knows only the common mask layouts and full 1-bit tables
};

// Pillow (9.4) reads the rows of a bitmap of more than 8 bits inside an
// icon right behind its header, as if no colour table could stand there;
// its BMP reader finds them through the file header. Such an icon is
// compared with what Pillow shows for the bitmap as a BMP file.
bool pillowSkipsTheTable(const IconVariant& c) {
    return c.bits > 8 && c.tableEntries > 0;
}

const BmpMasks k444{0x0F00, 0x00F0, 0x000F, 0};
const BmpMasks kRgbOrder{0x000000FF, 0x0000FF00, 0x00FF0000, 0};
const BmpMasks k101010{0x3FF00000, 0x000FFC00, 0x000003FF, 0};

const IconVariant kVariants[] = {
    {"bits1_full_table", 1, kRgb, {}, 0, true},
    {"bits1_short_table", 1, kRgb, {}, 1, false},
    {"bits4_full_table", 4, kRgb, {}, 0, true},
    {"bits4_short_table", 4, kRgb, {}, 5, true},
    {"bits8_full_table", 8, kRgb, {}, 0, true},
    {"bits8_short_table", 8, kRgb, {}, 20, true},
    {"bits16_555", 16, kRgb, {}, 0, true},
    {"bits16_555_table_in_front", 16, kRgb, {}, 3, true},
    {"bits16_fields_565", 16, kBitFields, k565, 0, true},
    {"bits16_fields_565_table_in_front", 16, kBitFields, k565, 2, true},
    {"bits16_fields_555", 16, kBitFields, k555, 0, true},
    {"bits16_fields_444", 16, kBitFields, k444, 0, false},
    {"bits24", 24, kRgb, {}, 0, true},
    {"bits24_table_in_front", 24, kRgb, {}, 4, true},
    {"bits32", 32, kRgb, {}, 0, true},
    {"bits32_table_in_front", 32, kRgb, {}, 1, true},
    {"bits32_fields_bgrx", 32, kBitFields, kBgrx, 0, true},
    {"bits32_fields_bgrx_table_in_front", 32, kBitFields, kBgrx, 6, true},
    {"bits32_fields_rgb_order", 32, kBitFields, kRgbOrder, 0, false},
    {"bits32_fields_10_10_10", 32, kBitFields, k101010, 0, false},
};

void PrintTo(const IconVariant& c, std::ostream* out) {
    *out << c.name;
}

std::uint32_t valueAt(int i) {
    std::uint32_t v = static_cast<std::uint32_t>(i) * 2654435761u + 977u;
    v ^= v >> 15;
    return v * 0x2c1b3c6du;
}

// A palette of colours for 4 and 8 bits; black and white for 1 bit, whose
// icons are black and white whatever their table says.
std::vector<PaletteEntry> paletteFor(const IconVariant& c) {
    std::vector<PaletteEntry> palette;
    if (c.bits > 8) {
        for (std::uint32_t i = 0; i < c.tableEntries; ++i)
            palette.push_back(PaletteEntry{static_cast<std::uint8_t>(9 * i), 1, 2, 0});
        return palette;
    }
    const std::uint32_t entries = c.tableEntries ? c.tableEntries : 1u << c.bits;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (c.bits == 1)
            palette.push_back(i == 0 ? PaletteEntry{0, 0, 0, 0} : PaletteEntry{255, 255, 255, 0});
        else
            palette.push_back(PaletteEntry{static_cast<std::uint8_t>(i * 37 + 5),
                                           static_cast<std::uint8_t>(i * 91 + 17),
                                           static_cast<std::uint8_t>(255 - i * 13), 0});
    }
    return palette;
}

// The free fourth byte of a 32-bit pixel is its alpha in an icon.
bool alphaInFourthByte(const IconVariant& c) {
    return c.bits == 32 && (c.compression == kRgb ||
                            ((c.masks.red | c.masks.green | c.masks.blue) & 0xFF000000u) == 0);
}

bool transparentInMask(const IconVariant& c, int x, int y) {
    return c.bits != 32 && (x + 2 * y) % 3 == 0; // Pillow takes a 32-bit image's alpha alone
}

struct IconFixture {
    Bytes bmp;   // the bitmap as a BMP file
    Bytes block; // the same bitmap as an icon image: height doubled, mask rows behind
    std::vector<std::uint32_t> values; // stored pixel values, top row first
};

IconFixture makeFixture(const IconVariant& c) {
    BmpLayout layout;
    layout.headerSize = 40;
    layout.width = kWidth;
    layout.height = kHeight;
    layout.bits = c.bits;
    layout.compression = c.compression;
    layout.coloursUsed = c.tableEntries;
    layout.masks = c.masks;
    layout.masksAfterHeader = c.compression == kBitFields;
    layout.palette = paletteFor(c);
    IconFixture fixture;
    const std::uint32_t usable =
        c.bits <= 8 ? static_cast<std::uint32_t>(layout.palette.size()) : 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        std::uint32_t v = valueAt(i);
        if (c.bits <= 8)
            v %= usable;
        else if (c.bits < 32)
            v &= (1u << c.bits) - 1;
        fixture.values.push_back(v);
    }
    layout.pixelData = codec_test::packRows(fixture.values, kWidth, kHeight, c.bits, false);
    fixture.bmp = codec_test::buildBmp(layout);

    fixture.block.assign(fixture.bmp.begin() + 14, fixture.bmp.end());
    const std::uint32_t doubled = 2 * kHeight;
    for (int b = 0; b < 4; ++b)
        fixture.block[8 + b] = static_cast<std::uint8_t>(doubled >> (8 * b));
    std::vector<std::uint32_t> maskValues;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            maskValues.push_back(transparentInMask(c, x, y) ? 1 : 0);
    const Bytes maskRows = codec_test::packRows(maskValues, kWidth, kHeight, 1, false);
    fixture.block.insert(fixture.block.end(), maskRows.begin(), maskRows.end());
    return fixture;
}

Bytes icoAround(const Bytes& block, int bits) {
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(1);
    out.u8(kWidth);
    out.u8(kHeight);
    out.u8(0);
    out.u8(0);
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(bits));
    out.u32(static_cast<std::uint32_t>(block.size()));
    out.u32(22);
    out.append(block);
    return std::move(out).take();
}

// What the icon shows at (x, y): its colour and alpha, and its mask bit.
struct Shown {
    Rgba colour;
    bool transparent;
};

Shown shownAt(const IconHandle& icon, int x, int y) {
    const IconImage parts = splitIconImage(*getIconInfo(icon));
    return Shown{parts.colour().pixel(x, y), parts.mask().index(x, y) == IconImage::kTransparent};
}

bool sameColour(Rgba a, Rgba b, int tolerance = 0) {
    const auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

// Readers widen 5- and 6-bit channels each by their own rounding.
int toleranceFor(const IconVariant& c) {
    return c.bits == 16 ? 2 : 0;
}

class IconBlockVariant : public testing::TestWithParam<IconVariant> {};

TEST_P(IconBlockVariant, ShowsWhatTheBmpReaderShows) {
    const IconVariant& c = GetParam();
    const IconFixture fixture = makeFixture(c);
    const auto bmp = decodeBmp(fixture.bmp);
    ASSERT_TRUE(bmp.ok()) << bmp.error().message;
    const auto icon = iconFromImageBlock(fixture.block);
    ASSERT_TRUE(icon.ok()) << icon.error().message;
    ASSERT_EQ(icon->width(), kWidth);
    ASSERT_EQ(icon->height(), kHeight);
    EXPECT_EQ(icon->isMonochrome(), c.bits == 1);
    if (c.bits != 1) {
        EXPECT_EQ(icon->colourBitmap()->pixelFormat(), bmp->pixelFormat());
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Shown shown = shownAt(*icon, x, y);
            ASSERT_TRUE(sameColour(shown.colour, bmp->pixel(x, y))) << "pixel " << x << "," << y;
            EXPECT_EQ(shown.transparent, transparentInMask(c, x, y)) << "mask " << x << "," << y;
            const std::uint32_t stored = fixture.values[static_cast<std::size_t>(y) * kWidth + x];
            const std::uint8_t alpha =
                alphaInFourthByte(c) ? static_cast<std::uint8_t>(stored >> 24) : std::uint8_t{0};
            ASSERT_EQ(shown.colour.alpha, alpha) << "alpha " << x << "," << y;
        }
}

TEST_P(IconBlockVariant, ShowsWhatPillowShowsForTheIconFile) {
    const IconVariant& c = GetParam();
    if (!c.pillowReads)
        GTEST_SKIP() << "Pillow does not read this mask layout";
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow (/usr/bin/python3 with PIL) is not installed";
    const IconFixture fixture = makeFixture(c);
    const test_support::TempDir folder;
    const bool asBmp = pillowSkipsTheTable(c);
    const auto path = folder.path(asBmp ? "variant.bmp" : "variant.ico");
    test_support::writeFile(path, asBmp ? fixture.bmp : icoAround(fixture.block, c.bits));
    const auto pillow = test_support::readWithPillow(path);
    ASSERT_TRUE(pillow.has_value()) << "Pillow could not read the picture";
    ASSERT_EQ(pillow->width, kWidth);
    ASSERT_EQ(pillow->height, kHeight);
    const auto icon = iconFromImageBlock(fixture.block);
    ASSERT_TRUE(icon.ok()) << icon.error().message;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Shown shown = shownAt(*icon, x, y);
            const Rgba theirs = pillow->at(x, y);
            // Transparency: the mask below 32 bits, the alpha at 32 (a BMP
            // file has neither).
            const std::uint8_t alpha =
                c.bits == 32 ? shown.colour.alpha : (shown.transparent ? 0 : 255);
            if (!asBmp) {
                ASSERT_EQ(theirs.alpha, alpha) << "alpha " << x << "," << y;
            }
            if (asBmp || alpha != 0) {
                ASSERT_TRUE(sameColour(shown.colour, theirs, toleranceFor(c)))
                    << "pixel " << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Table, IconBlockVariant, testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
