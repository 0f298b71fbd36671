// The scan for alpha that decides whether a picture brings its own mask:
// one alpha byte anywhere, first or last pixel, odd or even width, is found;
// colour bytes never count.
#include "editor/core/picture_alpha.h"

#include <gtest/gtest.h>

namespace {

TEST(AnyAlphaTest, FindsOneAlphaByteWhereverItIs) {
    struct Row {
        int width, height, x, y;
        std::uint8_t alpha;
        bool found;
    };
    const Row rows[] = {
        {5, 3, 0, 0, 1, true},    {5, 3, 4, 2, 200, true}, // first pixel; last pixel of an odd row
        {6, 3, 5, 1, 255, true},  {1, 1, 0, 0, 7, true},   // last of an even row; one pixel
        {7, 4, 3, 3, 0, false},                            // only colour
    };
    for (const Row& r : rows) {
        platform::Bitmap picture(r.width, r.height, platform::PixelFormat::pf32bit);
        picture.fill(platform::rgb(255, 255, 255));
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                picture.scanLine(y)[4 * static_cast<std::size_t>(x) + 3] = 0;
        picture.scanLine(r.y)[4 * static_cast<std::size_t>(r.x) + 3] = r.alpha;
        EXPECT_EQ(editor::core::anyAlpha(picture), r.found) << r.width << " " << r.x << "," << r.y;
    }
    EXPECT_FALSE(editor::core::anyAlpha(platform::Bitmap(4, 4, platform::PixelFormat::pf24bit)));
}

} // namespace
