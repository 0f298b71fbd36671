// The backdrop behind the preview: size, depth and its look (green above,
// blue below, light vertical rays).
#include "app/backdrop.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

struct RowShade {
    double red = 0, green = 0, blue = 0;
    int darkest = 255 * 3, lightest = 0;
};

RowShade shadeOf(const platform::Bitmap& bitmap, int y) {
    RowShade shade;
    for (int x = 0; x < bitmap.width(); ++x) {
        const platform::Rgba p = bitmap.pixel(x, y);
        shade.red += p.red;
        shade.green += p.green;
        shade.blue += p.blue;
        const int sum = p.red + p.green + p.blue;
        shade.darkest = std::min(shade.darkest, sum);
        shade.lightest = std::max(shade.lightest, sum);
    }
    shade.red /= bitmap.width();
    shade.green /= bitmap.width();
    shade.blue /= bitmap.width();
    return shade;
}

TEST(Backdrop, Is400By400At24Bits) {
    const platform::Bitmap backdrop = app::makeBackdrop();
    EXPECT_EQ(backdrop.width(), 400);
    EXPECT_EQ(backdrop.height(), 400);
    EXPECT_EQ(backdrop.pixelFormat(), platform::PixelFormat::pf24bit);
}

TEST(Backdrop, ShadesFromGreenAtTheTopToBlueAtTheBottom) {
    const platform::Bitmap backdrop = app::makeBackdrop();
    const RowShade top = shadeOf(backdrop, 0);
    const RowShade bottom = shadeOf(backdrop, 399);
    EXPECT_GT(top.green, top.blue + 30);
    EXPECT_GT(top.green, top.red + 30);
    EXPECT_GT(bottom.blue, bottom.green + 30);
    EXPECT_GT(bottom.blue, bottom.red + 30);
    // Smoothly: no row jumps far from the one above.
    for (int y = 1; y < 400; ++y) {
        const RowShade above = shadeOf(backdrop, y - 1);
        const RowShade here = shadeOf(backdrop, y);
        EXPECT_LT(std::abs(here.blue - above.blue) + std::abs(here.green - above.green), 4.0)
            << "row " << y;
    }
}

TEST(Backdrop, HasLightVerticalRays) {
    const platform::Bitmap backdrop = app::makeBackdrop();
    // Across a row the rays make clearly lighter columns ...
    for (const int y : {0, 176, 352}) {
        const RowShade row = shadeOf(backdrop, y);
        EXPECT_GT(row.lightest - row.darkest, 60) << "row " << y;
    }
    // ... and a ray is a column: the lightest column of the top row stays
    // lighter than its neighbourhood further down.
    int brightest = 0;
    int best = -1;
    for (int x = 0; x < 400; ++x) {
        const platform::Rgba p = backdrop.pixel(x, 0);
        if (p.red + p.green + p.blue > best) {
            best = p.red + p.green + p.blue;
            brightest = x;
        }
    }
    const auto sumAt = [&](int x, int y) {
        const platform::Rgba p = backdrop.pixel(x, y);
        return p.red + p.green + p.blue;
    };
    const int far = brightest >= 200 ? brightest - 40 : brightest + 40;
    for (const int y : {100, 200, 300})
        EXPECT_GT(sumAt(brightest, y), sumAt(far, y)) << "row " << y;
}

TEST(Backdrop, IsTheSameEveryRun) {
    EXPECT_EQ(app::makeBackdrop(), app::makeBackdrop());
}

// The backdrop is part of how the program looks: a faster way of making it
// must give the very same bytes. The digest (64-bit FNV-1a over every row's
// pixels, top row first) is that of the picture the program has always shown.
TEST(Backdrop, KeepsItsExactPixels) {
    const platform::Bitmap backdrop = app::makeBackdrop();
    std::uint64_t digest = 0xcbf29ce484222325u;
    for (int y = 0; y < backdrop.height(); ++y) {
        const auto row = backdrop.scanLine(y);
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(backdrop.width()); ++i) {
            digest ^= row[i];
            digest *= 0x100000001b3u;
        }
    }
    EXPECT_EQ(digest, 0x67c152a7afd47348u);
}

} // namespace
