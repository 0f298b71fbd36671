// The key colour and its similarity: which pixels turn transparent, and
// what the transparency step makes of the working images.
#include "editor/core/mask.h"
#include "editor/core/transparent_colour.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using platform::Rgba;

// A pixel matches when every channel differs from the key by less than the similarity. At 2, {31,
// 19, 11} matches rgb(10, 20, 30) because each channel is off by 1; the differences are not added
// up. At 255 a difference of 254 still matches and one of 255 does not. The pixel is written blue
// first and the key red first, so {30, 20, 10} and rgb(10, 20, 30) are the same colour.
TEST(KeyColourTest, SimilarityAdmitsOneUnitPerStep) {
    struct Row {
        const char* name;
        Rgba pixel;
        platform::ColorRef key;
        int similarity;
        bool matches;
    };
    const Row rows[] = {
        {"ExactAtOne", {30, 20, 10, 0}, platform::rgb(10, 20, 30), 1, true},
        {"OffByOneAtOne", {30, 20, 11, 0}, platform::rgb(10, 20, 30), 1, false},
        {"OffByOneAtTwo", {31, 19, 11, 0}, platform::rgb(10, 20, 30), 2, true},
        {"OffByTwoAtTwo", {32, 20, 10, 0}, platform::rgb(10, 20, 30), 2, false},
        {"BlueComparesWithBits16To23", {30, 20, 10, 0}, platform::rgb(30, 20, 10), 1, false},
        {"BelowTheKeyCountsToo", {0, 0, 0, 0}, platform::rgb(4, 4, 4), 5, true},
        {"AlphaIsNotCompared", {30, 20, 10, 77}, platform::rgb(10, 20, 30), 1, true},
        {"At255BlackKeyAllBut255", {254, 254, 254, 0}, platform::rgb(0, 0, 0), 255, true},
        {"At255ADifferenceOf255Stays", {0, 255, 0, 0}, platform::rgb(0, 0, 0), 255, false},
        {"At255WhiteKeyAndBlack", {0, 0, 0, 0}, platform::rgb(255, 255, 255), 255, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(editor::core::ColourMatchesKey(row.pixel, row.key, row.similarity), row.matches)
            << row.name;
}

struct StepCase {
    const char* name;
    PixelFormat format;
    editor::core::TransparencyChoice choice;
};

// With the key 9, 9, 9 a similarity of 1 takes the first pixel alone, and 4 takes the first three,
// whose largest difference is 3. Around 128 no channel can differ by more than 128, so 255 takes
// all six. The switched-off case also has 255, to show that the switch comes first.
TEST(ApplyTransparentColourTest, TwoLevelMaskFromTheResizedPicture) {
    const StepCase cases[] = {
        {"Off32", PixelFormat::pf32bit, {false, platform::rgb(9, 9, 9), 255}},
        {"KeyAtOne32", PixelFormat::pf32bit, {true, platform::rgb(9, 9, 9), 1}},
        {"KeyAtFour24", PixelFormat::pf24bit, {true, platform::rgb(9, 9, 9), 4}},
        {"Everything32", PixelFormat::pf32bit, {true, platform::rgb(128, 128, 128), 255}},
    };
    // The picture the size page left, with alpha of its own that the step
    // replaces.
    Bitmap picture(6, 1, PixelFormat::pf32bit);
    const Rgba pixels[6] = {{9, 9, 9, 0},   {9, 9, 10, 128}, {12, 6, 9, 255},
                            {0, 0, 0, 40},  {200, 9, 9, 1},  {255, 255, 255, 255}};
    for (int x = 0; x < 6; ++x)
        picture.setPixel(x, 0, pixels[x]);
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The step must keep the depth of the colour image it is given while replacing its size,
        // here 1x1 by 6x1; the mask may start out empty.
        Bitmap colour(1, 1, c.format);
        Bitmap mask;
        editor::core::ApplyTransparentColour(picture, c.choice, colour, mask);
        ASSERT_EQ(colour.pixelFormat(), c.format);
        ASSERT_EQ(colour.width(), 6);
        ASSERT_EQ(mask.pixelFormat(), PixelFormat::pf8bit);
        for (int x = 0; x < 6; ++x) {
            const bool keyed = c.choice.enabled &&
                               editor::core::ColourMatchesKey(pixels[x], c.choice.keyColour,
                                                              c.choice.similarity);
            // The picture's own alpha, such as 40 or 128, must not come through: 32-bit pixels end
            // at 0 or 255, and 24-bit ones read as 0.
            const std::uint8_t alpha = c.format == PixelFormat::pf32bit ? (keyed ? 0 : 255) : 0;
            const Rgba want = keyed ? Rgba{} : Rgba{pixels[x].blue, pixels[x].green, pixels[x].red, alpha};
            EXPECT_EQ(colour.pixel(x, 0), want) << x;
            EXPECT_EQ(editor::core::maskAt(mask, x, 0), keyed ? 255 : 0) << x;
        }
    }
}

} // namespace
