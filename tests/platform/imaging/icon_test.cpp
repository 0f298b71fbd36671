/*
 * Checks icon creation, reading back and drawing by comparing single pixels with values worked out
 * by hand. Each test builds small colour and mask bitmaps, turns them into an IconHandle with
 * createIconIndirect, and then reads that with getIconInfo or draws it on a target with
 * drawIconEx. The targets are 24-bit, so their pixels are expected to read back with alpha 0.
 */
#include "platform/core/imaging/icon.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

Bitmap solid(int width, int height, PixelFormat format, Rgba value) {
    Bitmap bitmap(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, value);
    return bitmap;
}

TEST(IconHandle, CreateCopiesAndGetIconInfoGivesCopies) {
    Bitmap colour = solid(3, 2, PixelFormat::pf24bit, Rgba{1, 2, 3, 0});
    Bitmap mask(3, 2, PixelFormat::pf8bit);
    mask.setIndex(1, 0, 255); // an editor mask: 255 transparent
    IconHandle icon = createIconIndirect(colour, mask);
    ASSERT_FALSE(icon.empty());
    // Changing the source after creation must not show in the icon; shared pixels would give 9, 9,
    // 9 below.
    colour.setPixel(0, 0, Rgba{9, 9, 9, 0});
    auto info = getIconInfo(icon);
    ASSERT_TRUE(info && info->colour);
    EXPECT_EQ(info->colour->pixel(0, 0), (Rgba{1, 2, 3, 0}));
    // The 8-bit mask comes back with one bit per pixel: 255 has become 1 and 0 has stayed 0.
    EXPECT_EQ(info->mask.pixelFormat(), PixelFormat::pf1bit);
    EXPECT_EQ(info->mask.index(1, 0), 1);
    EXPECT_EQ(info->mask.index(0, 0), 0);
    EXPECT_EQ(icon.width(), 3);
    EXPECT_EQ(icon.height(), 2);
    icon.reset(); // DestroyIcon
    EXPECT_FALSE(getIconInfo(icon));
    EXPECT_TRUE(createIconIndirect(Bitmap(), mask).empty());
}

TEST(IconHandle, MonochromeIconHasNoColourAndADoubleMask) {
    IconInfo info;
    // Four mask rows make an icon two rows high. Rows 0 and 1 are the AND half, rows 2 and 3 the
    // XOR half, so icon pixel (1, 1) has its XOR bit at (1, 3).
    info.mask = Bitmap(2, 4, PixelFormat::pf1bit);
    info.mask.setIndex(0, 0, 1); // AND: (0,0) keeps the target
    info.mask.setIndex(0, 2, 1); // XOR: (0,0) inverts it
    info.mask.setIndex(1, 3, 1); // XOR: (1,1) white
    IconHandle icon = createIconIndirect(info);
    ASSERT_TRUE(icon.isMonochrome());
    EXPECT_EQ(icon.height(), 2);
    auto back = getIconInfo(icon);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->colour);
    EXPECT_EQ(back->mask.height(), 4);

    Bitmap target = solid(2, 2, PixelFormat::pf24bit, Rgba{0x10, 0x20, 0x30, 0});
    drawIconEx(target, 0, 0, icon);
    EXPECT_EQ(target.pixel(0, 0), (Rgba{0xEF, 0xDF, 0xCF, 0})); // kept, then inverted
    EXPECT_EQ(target.pixel(1, 0), (Rgba{0, 0, 0, 0}));          // cleared, black
    EXPECT_EQ(target.pixel(1, 1), (Rgba{255, 255, 255, 0}));    // cleared, white
    // An odd height cannot be split into equal AND and XOR halves, so no icon is made.
    info.mask = Bitmap(2, 3, PixelFormat::pf1bit);
    EXPECT_TRUE(createIconIndirect(info).empty());
}

TEST(DrawIcon, ThroughTheMaskWhenThereIsNoAlpha) {
    // Alpha is 0 in the whole 32-bit picture, which leaves the decision to the mask. Under a mask
    // bit of 1 the colour is XORed in: 0xF0 ^ 0x0F = 0xFF, while 50 and 60 meet 0 and stay.
    Bitmap colour = solid(2, 1, PixelFormat::pf32bit, Rgba{0, 0, 0, 0});
    colour.setPixel(0, 0, Rgba{0, 0, 200, 0});
    colour.setPixel(1, 0, Rgba{0x0F, 0, 0, 0});
    Bitmap mask(2, 1, PixelFormat::pf1bit);
    mask.setIndex(1, 0, 1);
    Bitmap target = solid(3, 1, PixelFormat::pf24bit, Rgba{0xF0, 50, 60, 0});
    drawIconEx(target, 0, 0, createIconIndirect(colour, mask));
    EXPECT_EQ(target.pixel(0, 0), (Rgba{0, 0, 200, 0}));    // opaque: the colour
    EXPECT_EQ(target.pixel(1, 0), (Rgba{0xFF, 50, 60, 0})); // transparent: XORed
    EXPECT_EQ(target.pixel(2, 0), (Rgba{0xF0, 50, 60, 0})); // outside the icon
}

TEST(DrawIcon, ByAlphaWhenTheColourCarriesAlpha) {
    Bitmap colour(3, 1, PixelFormat::pf32bit);
    colour.setPixel(0, 0, Rgba{200, 100, 0, 255});
    colour.setPixel(1, 0, Rgba{200, 100, 0, 128});
    colour.setPixel(2, 0, Rgba{200, 100, 0, 0});
    Bitmap mask(3, 1, PixelFormat::pf1bit); // all opaque: ignored when alpha is there
    Bitmap target = solid(3, 1, PixelFormat::pf24bit, Rgba{0, 0, 100, 0});
    drawIconEx(target, 0, 0, createIconIndirect(colour, mask));
    EXPECT_EQ(target.pixel(0, 0), (Rgba{200, 100, 0, 0}));
    // 25727 / 255 is cut to 100; the other two channels give 12927 / 255 = 50 and 12827 / 255 =
    // 50.
    EXPECT_EQ(target.pixel(1, 0), (Rgba{100, 50, 50, 0})); // (200*128 + 0*127 + 127) / 255
    EXPECT_EQ(target.pixel(2, 0), (Rgba{0, 0, 100, 0}));
}

TEST(DrawIcon, ClippedStretchedAndAtNegativePositions) {
    // 512 wide at x = -86 on the 339-wide preview: column 86 of the icon lands at 0.
    Bitmap colour(512, 4, PixelFormat::pf24bit);
    for (int x = 0; x < 512; ++x)
        colour.setPixel(
            x, 0, Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), 0, 0});
    const IconHandle icon = createIconIndirect(colour, Bitmap(512, 4, PixelFormat::pf1bit));
    Bitmap preview(339, 353, PixelFormat::pf24bit);
    drawIconEx(preview, -86, -2, icon, 512, 4);
    EXPECT_EQ(preview.pixel(0, 0).blue, 0);
    EXPECT_EQ(preview.pixel(0, 1).blue, 0);
    Bitmap row(339, 1, PixelFormat::pf24bit);
    // At y = 0 the one-row target receives icon row 0, the row that was coloured. Its last column
    // shows icon column 424, whose low byte is 168.
    drawIconEx(row, -86, 0, icon);
    EXPECT_EQ(row.pixel(0, 0).blue, 86);
    EXPECT_EQ(row.pixel(338, 0).blue, (338 + 86) & 0xFF);
    drawIconEx(row, 400, 0, icon); // entirely outside: nothing, no fault
    drawIconEx(row, 0, 0, IconHandle{});

    // Enlarged, one icon pixel becomes a block.
    Bitmap two(2, 1, PixelFormat::pf24bit);
    two.setPixel(1, 0, Rgba{255, 255, 255, 0});
    Bitmap big(4, 2, PixelFormat::pf24bit);
    // Both directions double, so an icon pixel covers 2 x 2 target pixels: columns 0 and 1 stay
    // black, 2 and 3 are white, with no blending at the edge.
    drawIconEx(big, 0, 0, createIconIndirect(two, Bitmap(2, 1, PixelFormat::pf1bit)), 4, 2);
    EXPECT_EQ(big.pixel(1, 1).blue, 0);
    EXPECT_EQ(big.pixel(2, 1).blue, 255);
}

} // namespace
