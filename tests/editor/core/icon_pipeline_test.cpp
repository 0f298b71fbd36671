// The command line's pipeline gives the bytes the editor's own steps give
// (prepare, preview, build, transparency, finish), for pictures with and
// without alpha, every way of resizing and a few depths; and the modify
// road keeps the icon's own mask.
#include "editor/core/icon_pipeline.h"
#include "editor/core/mask.h"
#include "editor/core/source_picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using editor::core::IconSettings;
using editor::core::SizeChoice;
using platform::Bitmap;
using platform::PixelFormat;
using platform::Rgba;

// Both none and zero give alpha 0 in picture(). The table pairs none with a 24-bit picture and
// zero with 32-bit ones, where the alpha bytes exist but are all 0.
enum class Alpha { none, zero, soft };

Bitmap picture(int width, int height, PixelFormat format, Alpha alpha) {
    Bitmap p(width, height, format);
    // The fixed seed makes the pixels the same on every run, so a failing case can be repeated.
    // The unsigned arithmetic wraps by design.
    std::uint32_t state = 99;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The remainder runs from 0 to 8 and picks the kind of alpha: 0 to 2 give 0, 3 and 4 a
            // pseudo-random byte, 5 to 8 give 255. Along row 0, x = 0 gives 0, x = 1 gives 7 and x
            // = 3 gives 21 % 9 = 3, so clear, solid and partial pixels lie close together.
            const int ring = (x * 7 + y * 3) % 9;
            const std::uint8_t a = alpha == Alpha::soft
                                       ? (ring < 3 ? 0 : ring < 5 ? static_cast<std::uint8_t>(state >> 24) : 255)
                                       : 0;
            // Rgba takes blue first, then green, red and alpha. The casts wrap in wide pictures:
            // green at x = 52 is 260, stored as 4.
            p.setPixel(x, y,
                       Rgba{static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(x * 5),
                            static_cast<std::uint8_t>(y * 3), a});
        }
    return p;
}

// Takes the picture by value, so the steps work on their own copy and the caller's source stays as
// it was. Each step works on what the one before left in images, so the order matters.
editor::core::FinishedIcon editorSteps(Bitmap source, const IconSettings& settings) {
    editor::core::WorkingImages images;
    images.SourceBitmap = std::move(source);
    const int iconMode =
        editor::core::prepareSourcePicture(images, settings.automaticRecognition).IconMode;
    editor::core::BuildPreviewBitmap(images, settings.canvasColour);
    editor::core::BuildWorkingImages(images, settings.size);
    // Only mode 0 gets its mask from the transparent colour. For any other mode the mask left by
    // BuildWorkingImages goes on to the finishing step.
    if (iconMode == 0) {
        // The colour bitmap is both the input and an output of the next call, so the input is a
        // separate copy that can't change while it is read.
        const Bitmap image2 = images.ColorBitmap;
        editor::core::ApplyTransparentColour(image2, settings.transparency, images.ColorBitmap,
                                             images.MaskBitmap);
    }
    // The depth choice carries a canvas colour of its own. It is filled from the settings here, on
    // a copy because settings is const.
    editor::core::DepthChoice depth = settings.depth;
    depth.canvasColour = settings.canvasColour;
    editor::core::FinishImages(images.ColorBitmap, images.MaskBitmap, depth);
    return {platform::IconImage(images.ColorBitmap, images.MaskBitmap), iconMode};
}

// One row of the table. The field item is an index into kDepthItemBits, not a number of bits, and
// keyed switches the transparent colour on.
struct PipelineCase {
    std::string name;
    int width;
    int height;
    PixelFormat format;
    Alpha alpha;
    bool recognition;
    SizeChoice size;
    bool keyed;
    int item;
};
// GoogleTest finds this by its name and argument types and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const PipelineCase& c, std::ostream* os) { *os << c.name; }

class IconPipelineTest : public ::testing::TestWithParam<PipelineCase> {};

TEST_P(IconPipelineTest, GivesWhatTheEditorGives) {
    const PipelineCase& c = GetParam();
    IconSettings settings;
    settings.automaticRecognition = c.recognition;
    settings.canvasColour = platform::rgb(30, 200, 90);
    settings.size = c.size;
    settings.transparency = {c.keyed, platform::rgb(0, 0, 0), 120};
    settings.depth.item = c.item;
    settings.depth.alphaThreshold = 128;
    const Bitmap source = picture(c.width, c.height, c.format, c.alpha);
    const auto made = editor::core::makeIconImage(source, settings);
    // This stops the test before made is dereferenced below if no image came back.
    ASSERT_TRUE(made);
    const auto expected = editorSteps(source, settings);
    EXPECT_EQ(made->IconMode, expected.IconMode);
    EXPECT_EQ(made->image.colour(), expected.image.colour());
    EXPECT_EQ(made->image.mask(), expected.image.mask());
    // Equal results from both roads could still be wrong in the same way, so the width and the
    // depth are also checked against the case itself.
    EXPECT_EQ(made->image.colour().width(), c.size.width);
    EXPECT_EQ(made->image.colour().bitsPerPixel(), editor::core::kDepthItemBits[static_cast<std::size_t>(c.item)]);
}

// The two helpers differ only in the fourth field. Both set the third to true and leave the
// offsets at 0; PlacedUnscaled is the one case that sets the third to false and gives offsets.
SizeChoice smooth(int w, int h) { return SizeChoice{w, h, true, true, 0, 0}; }
SizeChoice rough(int w, int h) { return SizeChoice{w, h, true, false, 0, 0}; }

// The lambda turns each case's name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores. The sizes cover mixed scaling too: 300 x 20 to 64 x 64
// shrinks across and enlarges down.
INSTANTIATE_TEST_SUITE_P(
    Roads, IconPipelineTest,
    ::testing::Values(
        PipelineCase{"SoftAlphaShrunkSmooth", 1000, 200, PixelFormat::pf32bit, Alpha::soft, true, smooth(256, 200), false, 5},
        PipelineCase{"SoftAlphaShrunkRough", 47, 33, PixelFormat::pf32bit, Alpha::soft, true, rough(32, 32), false, 5},
        PipelineCase{"SoftAlphaFlattenedTo8", 600, 400, PixelFormat::pf32bit, Alpha::soft, true, smooth(48, 48), false, 2},
        PipelineCase{"SoftAlphaRecognitionOff", 300, 300, PixelFormat::pf32bit, Alpha::soft, false, smooth(64, 64), true, 4},
        PipelineCase{"ZeroAlphaKeyed", 300, 200, PixelFormat::pf32bit, Alpha::zero, true, smooth(256, 200), true, 5},
        PipelineCase{"ZeroAlphaTo1Bit", 90, 90, PixelFormat::pf32bit, Alpha::zero, true, rough(16, 16), true, 0},
        PipelineCase{"TwentyFourBits", 640, 480, PixelFormat::pf24bit, Alpha::none, true, smooth(32, 32), true, 3},
        PipelineCase{"SameSize", 32, 32, PixelFormat::pf32bit, Alpha::soft, true, smooth(32, 32), false, 5},
        PipelineCase{"EnlargedOneWay", 300, 20, PixelFormat::pf32bit, Alpha::soft, true, smooth(64, 64), false, 5},
        PipelineCase{"PlacedUnscaled", 300, 200, PixelFormat::pf32bit, Alpha::soft, true,
                     SizeChoice{48, 48, false, true, -100, -50}, false, 5}),
    [](const ::testing::TestParamInfo<PipelineCase>& info) { return info.param.name; });

TEST(IconPipelineTest, ModifyRoadKeepsTheIconsMask) {
    Bitmap colour(16, 16, PixelFormat::pf24bit);
    colour.fill(platform::rgb(200, 10, 10));
    Bitmap mask = editor::core::makeMask(16, 16);
    // Only row 0 becomes transparent. The other rows keep makeMask's default, which the last check
    // expects to read as 0.
    for (int x = 0; x < 16; ++x)
        mask.scanLine(0)[static_cast<std::size_t>(x)] = editor::core::kTransparent;
    IconSettings settings;
    // The size equals the icon's own, so no pixels are blended and the checks below can ask for
    // exact colours.
    settings.size = smooth(16, 16);
    settings.depth.item = 5;
    const auto made = editor::core::remakeIconImage(colour, mask, settings);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->IconMode, 1);
    // Under the transparent mask row the colour is cleared to zero along with the alpha, so the
    // red fill must not survive there.
    EXPECT_EQ(made->image.colour().pixel(3, 0), (Rgba{}));
    // The fill rgb(200, 10, 10) reads back with blue first, and the opaque pixel has alpha 255
    // although the source had no alpha channel.
    EXPECT_EQ(made->image.colour().pixel(3, 1), (Rgba{10, 10, 200, 255}));
    EXPECT_EQ(editor::core::maskAt(made->image.mask(), 3, 0), 255);
    EXPECT_EQ(editor::core::maskAt(made->image.mask(), 3, 1), 0);
}

TEST(IconPipelineTest, NothingForAnEmptyPictureOrSize) {
    EXPECT_FALSE(editor::core::makeIconImage(Bitmap(), IconSettings{}));
    IconSettings zero;
    // Only the height is zero and the picture passed with it is a valid one, so an empty result
    // here comes from the size alone.
    zero.size = smooth(16, 0);
    EXPECT_FALSE(editor::core::makeIconImage(picture(8, 8, PixelFormat::pf24bit, Alpha::none), zero));
}

} // namespace
