// Every depth of the depth list, with the alpha threshold and the
// flattening over the canvas colour, checked against a computation written
// here; then the finished images written as an icon file and read back by
// Pillow and by icotool.
#include "editor/core/depth_conversion.h"
#include "editor/core/mask.h"
#include "iconfile/icon_writer.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using editor::core::DepthChoice;
using platform::Bitmap;
using platform::PixelFormat;
using platform::Rgba;

// The working images: opaque colours, partial alpha, alpha 0 (transparent
// in the mask), near-black and black, white, and the 16-bit examples.
const std::vector<Rgba> kPixels = {
    {0, 0, 255, 255},     {0, 0, 255, 128},   {30, 20, 10, 0},    {1, 1, 1, 255},
    {255, 255, 255, 255}, {8, 4, 8, 255},     {0, 0, 0, 255},     {200, 150, 100, 1},
    {50, 100, 200, 255},  {99, 240, 17, 200}, {128, 128, 128, 127}, {0, 255, 255, 255},
};
// Four pixels a row: 24-bit rows then need no padding, which icotool
// (0.32) misreads.
constexpr int kWidth = 4;
// Width times height has to equal the number of entries in kPixels, here 4 * 3 = 12, because
// working() puts entry i at column i % 4 and row i / 4.
constexpr int kHeight = 3;
// An index into kPixels, so it means column 2 of row 0. Its entry has alpha 0, which keeps the
// alpha and the mask of the alpha32 image in agreement at this pixel.
constexpr int kClearPixel = 2; // transparent in the working mask

// The three kinds of source that expectedPixel tells apart: alpha that counts, no alpha channel,
// and an alpha channel that is 0 in every pixel and so says nothing.
enum class Working { alpha32, opaque24, zeroAlpha32 };

struct Images {
    Bitmap colour;
    Bitmap mask;
};

// Builds the same picture afresh on each call, which lets a test compare an image with a second,
// untouched one.
Images working(Working kind) {
    Images images{Bitmap(kWidth, kHeight,
                         kind == Working::opaque24 ? PixelFormat::pf24bit : PixelFormat::pf32bit),
                  editor::core::makeMask(kWidth, kHeight)};
    for (std::size_t i = 0; i < kPixels.size(); ++i) {
        Rgba p = kPixels[i];
        if (kind != Working::alpha32)
            p.alpha = 0;
        // Under the mask the two kinds without alpha hold black, while alpha32 keeps a colour
        // there, so a conversion that lets hidden colour through can be noticed.
        if (static_cast<int>(i) == kClearPixel)
            p = kind == Working::alpha32 ? Rgba{30, 20, 10, 0} : Rgba{};
        images.colour.setPixel(static_cast<int>(i) % kWidth, static_cast<int>(i) / kWidth, p);
    }
    // The mask has one byte per pixel, so the column is the byte's index in the row.
    images.mask.scanLine(kClearPixel / kWidth)[kClearPixel % kWidth] = editor::core::kTransparent;
    return images;
}

// Finds the entry with the smallest squared distance over red, green and blue. The strict
// comparison keeps the lowest index when two entries are equally near. The palette must have
// entries, since the result is used as an index straight away.
int nearest(const std::vector<platform::PaletteEntry>& palette, Rgba c) {
    int best = 0;
    // A negative value means that nothing has been measured yet, so the first entry is taken
    // whatever its distance.
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = palette[i].red - c.red, dg = palette[i].green - c.green,
                   db = palette[i].blue - c.blue;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// What one pixel should be after the conversion. The test compares word only at 16 bits and the
// alpha of colour only at 32 bits; at other depths these stay unread.
struct Expected {
    Rgba colour;       // as the finished pixel reads (palette colour for 1-8 bits)
    std::uint16_t word = 0; // the stored 5-6-5 word at 16 bits
    std::uint8_t mask = 0;
};

Expected expectedPixel(const Images& before, int x, int y, int bits, int threshold,
                       platform::ColorRef canvas) {
    // Works from the image as it was before the conversion. The steps are ordered: 32 bits is
    // settled first and returns, then the threshold and the canvas are applied, and only then is
    // the colour reduced to the depth. Reducing first would mix palette colours with the canvas
    // and give other results.
    const Rgba s = before.colour.pixel(x, y);
    const bool is32 = before.colour.pixelFormat() == PixelFormat::pf32bit;
    // Asked of the whole image, not of this pixel: alpha 0 means clear in an image that has alpha
    // elsewhere, and means nothing in one that has none.
    const bool anyAlpha = before.colour.hasAlpha();
    Expected e;
    e.mask = editor::core::maskAt(before.mask, x, y);
    // Rgba is filled in the order blue, green, red, alpha. The alpha stays 0 for the depths below
    // 32 bits, where the mask alone carries transparency.
    Rgba c{s.blue, s.green, s.red, 0};
    if (bits == 32) {
        // An image with alpha keeps it and the mask follows it; one whose
        // alpha is 0 everywhere (drawn through its mask) takes it from the mask.
        if (is32 && anyAlpha)
            e.mask = s.alpha == 0 ? 255 : 0;
        // With alpha in the image, a pixel of alpha 1 keeps its 1 and its mask is 0, while alpha 0
        // gives mask 255. Without it, mask 255 becomes alpha 0 and any other mask value alpha 255.
        c.alpha = is32 && anyAlpha ? s.alpha : (e.mask == 255 ? 0 : 255);
        e.colour = c;
        return e;
    }
    // A threshold of -1 turns this step off: the colours then go on unmixed and the mask stays as
    // it was.
    if (is32 && threshold != -1 && anyAlpha) {
        // The comparison is strict. At threshold 255 only fully opaque pixels stay. At threshold 0
        // nothing is cut, so even a pixel of alpha 0 is flattened, becomes the canvas colour and
        // turns opaque in the mask.
        if (s.alpha < threshold) {
            c = Rgba{};
            e.mask = 255;
        } else {
            // Each of the two terms is cut to a whole number by itself. The first is at most
            // s.alpha and the second at most 255 - s.alpha, so the sum fits a byte.
            const auto mix = [&](int v, int bg) {
                return static_cast<std::uint8_t>(v * s.alpha / 255 + bg * (255 - s.alpha) / 255);
            };
            c = Rgba{mix(s.blue, platform::blueOf(canvas)), mix(s.green, platform::greenOf(canvas)),
                     mix(s.red, platform::redOf(canvas)), 0};
            e.mask = 0;
        }
    }
    switch (bits) {
    case 1:
        // Only exact black stays black. The near-black pixel (1, 1, 1) turns white, as any bit set
        // in any channel is enough.
        e.colour = (c.blue | c.green | c.red) ? Rgba{255, 255, 255, 0} : Rgba{};
        break;
    case 4:
    case 8: {
        const auto& palette = bits == 4 ? platform::systemPalette16() : platform::halftonePalette();
        // Picked after the flattening, so the entry is the one nearest to the mixed colour.
        const auto& entry = palette[static_cast<std::size_t>(nearest(palette, c))];
        e.colour = Rgba{entry.blue, entry.green, entry.red, 0};
        break;
    }
    case 16:
        // Blue takes the low five bits, green the six in the middle and red the top five. The low
        // bits of each channel are cut off, not rounded.
        e.word = static_cast<std::uint16_t>((c.blue >> 3) + ((c.green >> 2) << 5) + ((c.red >> 3) << 11));
        e.colour = c;
        break;
    default:
        e.colour = c;
    }
    return e;
}

// One conversion to test. The item is an index into kDepthItemBits, not a bit count. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores and must be
// unique within its suite.
struct DepthCase {
    std::string name;
    Working working;
    int item;
    int threshold;
    platform::ColorRef canvas;
};
// GoogleTest finds this by the argument's type and prints the name in messages in place of the
// object's bytes.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class FinishDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(FinishDepthTest, ConvertsAsTheDepthPageSays) {
    const DepthCase& c = GetParam();
    // Kept unchanged because FinishImages writes into the images it is given, while expectedPixel
    // needs the pixels from before.
    const Images before = working(c.working);
    Images images = before;
    editor::core::FinishImages(images.colour, images.mask, DepthChoice{c.item, c.threshold, c.canvas});
    const int bits = editor::core::kDepthItemBits[static_cast<std::size_t>(c.item)];
    // A wrong format ends the test here, since the reads below depend on how the rows are laid
    // out.
    ASSERT_EQ(images.colour.bitsPerPixel(), bits);
    ASSERT_EQ(images.mask.pixelFormat(), PixelFormat::pf8bit);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const Expected e = expectedPixel(before, x, y, bits, c.threshold, c.canvas);
            EXPECT_EQ(editor::core::maskAt(images.mask, x, y), e.mask);
            // The stored word is compared at 16 bits, since a colour widened back to 8 bits
            // depends on how the widening is done. Each pixel takes two bytes, the low one first.
            if (bits == 16) {
                const auto row = images.colour.scanLine(y);
                EXPECT_EQ(row[2 * x] | row[2 * x + 1] << 8, e.word);
            } else {
                const Rgba got = images.colour.pixel(x, y);
                EXPECT_EQ(got.colour(), e.colour.colour());
                if (bits == 32) {
                    EXPECT_EQ(got.alpha, e.colour.alpha);
                }
            }
        }
}

// Crosses three working images, six depths and four threshold settings into 72 cases, with names
// such as Alpha32To24BitsThreshold0Blue.
std::vector<DepthCase> depthCases() {
    std::vector<DepthCase> cases;
    const struct {
        const char* name;
        Working working;
    } workings[] = {{"Alpha32", Working::alpha32},
                    {"Opaque24", Working::opaque24},
                    {"ZeroAlpha32", Working::zeroAlpha32}};
    const struct {
        const char* name;
        int threshold;
        // Blue is the one canvas here whose channels differ, so exchanging red and blue in the
        // mixing would show only with it.
        platform::ColorRef canvas;
    } thresholds[] = {{"Threshold255White", 255, platform::rgb(255, 255, 255)},
                      {"Threshold128White", 128, platform::rgb(255, 255, 255)},
                      {"Threshold0Blue", 0, platform::rgb(0, 0, 255)},
                      {"ThresholdOff", -1, platform::rgb(255, 255, 255)}};
    for (const auto& w : workings)
        for (int item = 0; item < 6; ++item)
            for (const auto& t : thresholds)
                cases.push_back({std::string(w.name) + "To" +
                                     std::to_string(editor::core::kDepthItemBits[item]) + "Bits" +
                                     t.name,
                                 w.working, item, t.threshold, t.canvas});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Depths, FinishDepthTest, ::testing::ValuesIn(depthCases()),
                         [](const ::testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

TEST(DepthExamplesTest, TheDepthPagesOwnExamples) {
    // Pure red at alpha 128 on white, threshold 128: half-way to white.
    Bitmap colour(1, 1, PixelFormat::pf32bit);
    colour.setPixel(0, 0, Rgba{0, 0, 255, 128});
    Bitmap mask = editor::core::makeMask(1, 1);
    // Item 4 is 24 bits. Alpha 128 is not below the threshold of 128, so the pixel is mixed: blue
    // and green give 0 + 255 * 127 / 255 = 127, and red gives 128 + 127 = 255.
    editor::core::FinishImages(colour, mask, DepthChoice{4, 128, platform::rgb(255, 255, 255)});
    EXPECT_EQ(colour.pixel(0, 0), (Rgba{127, 127, 255, 0}));
    // White and (8, 4, 8) at 16 bits.
    Bitmap pair(2, 1, PixelFormat::pf24bit);
    pair.setPixel(0, 0, Rgba{255, 255, 255, 0});
    pair.setPixel(1, 0, Rgba{8, 4, 8, 0});
    Bitmap pairMask = editor::core::makeMask(2, 1);
    // Item 3 is 16 bits. A 24-bit source has no alpha, so neither the threshold nor the canvas
    // plays a part and the colours are only cut down.
    editor::core::FinishImages(pair, pairMask, DepthChoice{3, 255, 0});
    const auto row = pair.scanLine(0);
    EXPECT_EQ(row[0] | row[1] << 8, 0xFFFF);
    // Blue 8 >> 3 is 1, green 4 >> 2 is 1 and red 8 >> 3 is 1, so the word is 1 + 32 + 2048 =
    // 0x0821.
    EXPECT_EQ(row[2] | row[3] << 8, 0x0821);
}

TEST(DepthListTest, ItemsAndVisibility) {
    EXPECT_EQ(editor::core::kDepthItemTexts[0], "1 位  ( 2    色)");
    EXPECT_EQ(editor::core::kDepthItemTexts[1], "4 位 ( 16   色)");
    EXPECT_EQ(editor::core::kDepthItemTexts[2], "8 位 ( 256  色)");
    EXPECT_EQ(editor::core::kDepthItemTexts[3], "16位 ( 真色彩)");
    EXPECT_EQ(editor::core::kDepthItemTexts[4], "24位 ( 真色彩)");
    EXPECT_EQ(editor::core::kDepthItemTexts[5], "32位 ( 真色彩)");
    // Formats that are not in the list, such as 15 bits, give no item instead of a near one.
    EXPECT_EQ(editor::core::depthItemFor(Bitmap(1, 1, PixelFormat::pf16bit)), 3);
    EXPECT_EQ(editor::core::depthItemFor(Bitmap(1, 1, PixelFormat::pf15bit)), std::nullopt);
    EXPECT_EQ(editor::core::depthItemFor(Bitmap(1, 1, PixelFormat::pfDevice)), std::nullopt);
    const Bitmap w32(1, 1, PixelFormat::pf32bit);
    // The alpha controls show for a 32-bit working image unless the target is item 5, 32 bits
    // again. Having no item chosen counts as showing them.
    EXPECT_TRUE(editor::core::alphaControlsVisible(w32, 4));
    EXPECT_TRUE(editor::core::alphaControlsVisible(w32, std::nullopt));
    EXPECT_FALSE(editor::core::alphaControlsVisible(w32, 5));
    EXPECT_FALSE(editor::core::alphaControlsVisible(Bitmap(1, 1, PixelFormat::pf24bit), 0));
}

TEST(DepthPreviewTest, WorksOnCopiesAndDrawsTheMaskOfAtwentyFourBitImage) {
    const Images before = working(Working::opaque24);
    const auto converted = editor::core::previewDepth(before.colour, before.mask, DepthChoice{5, 255, 0});
    EXPECT_EQ(converted.colour().pixelFormat(), PixelFormat::pf32bit);
    // FinishImages differs here: its 32-bit result for such an image takes alpha 0 or 255 from the
    // mask.
    EXPECT_FALSE(converted.colour().hasAlpha()); // drawn through the mask
    // A default choice stands for no conversion, and the preview then shows the working colours.
    const auto none = editor::core::previewDepth(before.colour, before.mask, DepthChoice{});
    EXPECT_EQ(none.colour(), before.colour);
    // Built anew, so it would differ from before if the preview had written into its input.
    const Images after = working(Working::opaque24);
    EXPECT_EQ(before.colour, after.colour);
}

// The finished images as an icon file, read by readers we did not write.
class FinishedIconFileTest : public ::testing::TestWithParam<DepthCase> {};

// Both readers take a 32-bit image's transparency from its alpha bytes
// (Pillow because the directory entry gives the real bit count) and every
// other depth's from the mask.
Rgba expectationOf(const Images& finished, int x, int y) {
    // Taken from the finished images and not from expectedPixel, so these tests judge the writing
    // of the file, while FinishDepthTest judges the conversion.
    Rgba p = finished.colour.pixel(x, y);
    if (finished.colour.pixelFormat() != PixelFormat::pf32bit)
        p.alpha = editor::core::maskAt(finished.mask, x, y) == 255 ? 0 : 255;
    return p;
}

void expectPicture(const std::optional<test_support::PillowPicture>& picture, const Images& finished,
                   int tolerance, const char* reader) {
    // A failed ASSERT leaves only this function. The calling test goes on, so a failure with
    // Pillow does not keep icotool from being tried.
    ASSERT_TRUE(picture) << reader << " could not read the file";
    ASSERT_EQ(picture->width, kWidth);
    ASSERT_EQ(picture->height, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba want = expectationOf(finished, x, y);
            const Rgba got = picture->at(x, y);
            // The alpha must match exactly even where the colours are given a tolerance.
            EXPECT_EQ(got.alpha, want.alpha) << reader << " " << x << "," << y;
            if (want.alpha == 0)
                continue; // the colour of a clear pixel is the reader's own business
            EXPECT_NEAR(got.red, want.red, tolerance) << reader << " " << x << "," << y;
            EXPECT_NEAR(got.green, want.green, tolerance) << reader << " " << x << "," << y;
            EXPECT_NEAR(got.blue, want.blue, tolerance) << reader << " " << x << "," << y;
        }
}

TEST_P(FinishedIconFileTest, ReadersSeeTheExpectedPixels) {
    // Pillow is needed for both halves, as it also reads the PNG that icotool extracts.
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow is not installed";
    const DepthCase& c = GetParam();
    Images images = working(c.working);
    editor::core::FinishImages(images.colour, images.mask, DepthChoice{c.item, c.threshold, c.canvas});
    test_support::TempDir folder("morvane-depth");
    const auto file = folder.path("finished.ico");
    ASSERT_TRUE(iconfile::SaveBitmapsAsIcon(images.colour, images.mask, file.string()).ok());
    const int bits = editor::core::kDepthItemBits[static_cast<std::size_t>(c.item)];
    // 5 and 6 bits widen to 8 in more than one way.
    const int tolerance = bits == 16 ? 7 : 0;
    expectPicture(test_support::readWithPillow(file), images, tolerance, "Pillow");

    // Placed after the Pillow comparison, which therefore runs on machines without icotool too.
    if (!test_support::hasProgram("icotool"))
        GTEST_SKIP() << "icotool is not installed";
    if (bits == 16)
        return; // icotool (0.32) reads no images with bit fields

    const auto listing = test_support::shellOutput("icotool -l " + test_support::shellQuoted(file));
    ASSERT_TRUE(listing);
    EXPECT_NE(listing->find("--bit-depth=" + std::to_string(bits)), std::string::npos) << *listing;
    // The file holds a single image, so one output name is enough.
    const auto png = folder.path("finished.png");
    ASSERT_TRUE(test_support::run("icotool -x -o " + test_support::shellQuoted(png) + " " +
                                  test_support::shellQuoted(file)));
    expectPicture(test_support::readWithPillow(png), images, tolerance, "icotool");
}

// Two cases for each depth, 12 in all. The threshold of 255 has no effect on the 24-bit source,
// which has no alpha to compare with it.
std::vector<DepthCase> fileCases() {
    std::vector<DepthCase> cases;
    for (int item = 0; item < 6; ++item) {
        const std::string bits = std::to_string(editor::core::kDepthItemBits[item]);
        cases.push_back({"Alpha32To" + bits + "Threshold128", Working::alpha32, item, 128,
                         platform::rgb(255, 255, 255)});
        cases.push_back({"Opaque24To" + bits, Working::opaque24, item, 255, platform::rgb(255, 255, 255)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Depths, FinishedIconFileTest, ::testing::ValuesIn(fileCases()),
                         [](const ::testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

} // namespace
