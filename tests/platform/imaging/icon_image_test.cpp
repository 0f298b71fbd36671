// An icon image holds only a mask that follows the mask rule: 8 bits, the
// colour's width and height.
#include "platform/core/imaging/icon_image.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform;

TEST(IconImageTest, TakesOnlyAnEightBitMaskOfTheColoursSize) {
    struct Case {
        const char* name;
        int width, height;
        PixelFormat format;
        bool fits;
    };
    // Each misfit differs from the fitting 5 x 3, 8-bit mask in one property, so a failure points
    // to the check that is missing.
    const Case cases[] = {
        {.name = "fits", .width = 5, .height = 3, .format = PixelFormat::pf8bit, .fits = true},
        {.name = "wider", .width = 6, .height = 3, .format = PixelFormat::pf8bit, .fits = false},
        {.name = "shorter", .width = 5, .height = 2, .format = PixelFormat::pf8bit, .fits = false},
        {.name = "1 bit", .width = 5, .height = 3, .format = PixelFormat::pf1bit, .fits = false},
        {.name = "32 bits", .width = 5, .height = 3, .format = PixelFormat::pf32bit, .fits = false},
    };
    Bitmap colour(5, 3, PixelFormat::pf24bit);
    // Marks the last pixel so that the later comparison covers pixel content as well as size.
    colour.setPixel(4, 2, Rgba{1, 2, 3, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap mask(c.width, c.height, c.format);
        EXPECT_EQ(IconImage::maskFits(colour, mask), c.fits);
        if (!c.fits) {
            // The constructor must agree with maskFits: what that refuses throws here, and is not
            // cropped or converted.
            EXPECT_THROW(IconImage(colour, mask), std::invalid_argument);
            continue;
        }
        // One transparent pixel makes the mask differ from a freshly made one, so losing its
        // content would be noticed.
        mask.setIndex(1, 1, IconImage::kTransparent);
        const IconImage image(colour, mask);
        EXPECT_EQ(image.colour(), colour);
        EXPECT_EQ(image.mask(), mask);
    }
}

} // namespace
