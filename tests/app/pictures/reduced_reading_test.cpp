// The editor's picture made while the picture is read: for a PNG exactly
// what reducing the whole decoded picture gives, for a JPEG what reducing
// the picture read at libjpeg's reduced scale gives, close to reducing the
// full-size picture; and the import hands the editor that picture.
#include "tests/app/pictures/picture_fixture.h"
#include "tests/support/shell.h"

#include "app/picture_conversion.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/codecs/png/png_codec.h"

#include <cmath>
#include <filesystem>

namespace {

using namespace picture_test;
using platform::Bitmap;
using platform::PictureFormat;
using platform::PixelFormat;

// The worst and the mean difference of one channel between two pictures of
// the same size, and whether the alpha bytes are the same.
struct Difference {
    int worst = 0;
    double mean = 0;
    bool sameAlpha = true;
};

Difference differenceOf(const Bitmap& a, const Bitmap& b) {
    Difference d;
    long long total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const platform::Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int change : {p.blue - q.blue, p.green - q.green, p.red - q.red}) {
                d.worst = std::max(d.worst, std::abs(change));
                total += std::abs(change);
            }
            d.sameAlpha = d.sameAlpha && p.alpha == q.alpha;
        }
    d.mean = static_cast<double>(total) / (3.0 * a.width() * a.height());
    return d;
}

void expectSame(const Bitmap& made, const Bitmap& expected) {
    ASSERT_EQ(made.pixelFormat(), PixelFormat::pf32bit);
    ASSERT_EQ(made.width(), expected.width());
    ASSERT_EQ(made.height(), expected.height());
    for (int y = 0; y < made.height(); ++y)
        for (int x = 0; x < made.width(); ++x)
            ASSERT_EQ(made.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
}

// A PNG of colour type 6 whose alpha changes across it.
test_support::Bytes softPng(int width, int height) {
    Bitmap picture(width, height, PixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, platform::Rgba{static_cast<std::uint8_t>(x * 7),
                                                  static_cast<std::uint8_t>(y * 3),
                                                  static_cast<std::uint8_t>(x ^ y),
                                                  static_cast<std::uint8_t>((x + 2 * y) % 256)});
    return *platform::encodePng(picture);
}

struct PngCase {
    const char* name;
    std::string file;       // a file of a Debian package, or "" for soft
    bool interlace = false; // an interlaced copy written by ImageMagick
};

class ReducedPng : public PictureImport, public testing::WithParamInterface<PngCase> {};

TEST_P(ReducedPng, IsTheReductionOfTheWholePicture) {
    const PngCase& c = GetParam();
    test_support::Bytes bytes;
    if (c.file.empty()) {
        bytes = softPng(700, 333);
    } else {
        if (!std::filesystem::exists(c.file))
            GTEST_SKIP() << c.file << " is missing";
        bytes = *platform::files::readFile(c.file);
    }
    if (c.interlace) {
        if (!std::filesystem::exists("/usr/bin/convert"))
            GTEST_SKIP() << "ImageMagick is missing";
        writeBytes(source("plain.png"), bytes);
        ASSERT_TRUE(test_support::run("/usr/bin/convert " + test_support::shellQuoted(source("plain.png")) +
                                      " -interlace PNG " + test_support::shellQuoted(source("interlaced.png"))));
        bytes = *platform::files::readFile(source("interlaced.png"));
        ASSERT_EQ(bytes[28], 1) << "ImageMagick did not interlace the file";
    }
    const app::DecodedPicture whole = app::convertedPicture(bytes, PictureFormat::png);
    ASSERT_TRUE(whole.outcome.ok()) << whole.outcome.detail;
    const app::DecodedPicture made = app::editorPictureOf(bytes, PictureFormat::png);
    ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
    expectSame(made.bitmap, app::editorPicture(whole.bitmap));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ReducedPng,
    testing::Values(PngCase{"soft_alpha", ""}, PngCase{"soft_alpha_interlaced", "", true},
                    PngCase{"installer_logo", std::string(MORVANE_SOURCE_DIR) +
                                                  "/tests/data/pictures/installer_logo.png"},
                    PngCase{"installer_logo_interlaced",
                            std::string(MORVANE_SOURCE_DIR) + "/tests/data/pictures/installer_logo.png",
                            true},
                    PngCase{"arc_wallpaper",
                            "/usr/share/backgrounds/mate/abstract/Arc-Colors-Transparent-Wallpaper.png"},
                    PngCase{"stripes", "/usr/share/backgrounds/mate/desktop/Stripes.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// A cut PNG ends as an unreadable picture, as the whole-picture reading does.
TEST_F(PictureImport, CutPngIsDamagedWhenReadInRows) {
    test_support::Bytes bytes = softPng(300, 300);
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(app::convertedPicture(bytes, PictureFormat::png).outcome.ok());
    EXPECT_EQ(app::editorPictureOf(bytes, PictureFormat::png).outcome.failure,
              app::PictureFailure::damaged);
}

const char* const kPhotos[] = {"nature/LadyBird.jpg", "nature/FreshFlower.jpg",
                               "nature/Storm.jpg",    "desktop/GreenTraditional.jpg",
                               "abstract/Elephants_5640x3172.jpg"};

// Each photograph of the desktop backgrounds: the editor's picture is the
// reduction of the picture read at the reduced scale, which comes close to
// the reduction of the full-size picture (libjpeg's block averaging where
// the full reading averages the pixels themselves).
TEST(ReducedJpeg, IsTheReductionOfThePictureReadSmaller) {
    int found = 0;
    for (const char* name : kPhotos) {
        const std::string file = std::string("/usr/share/backgrounds/mate/") + name;
        if (!std::filesystem::exists(file))
            continue;
        ++found;
        SCOPED_TRACE(file);
        const auto bytes = *platform::files::readFile(file);
        const auto size = platform::readJpegSize(bytes);
        ASSERT_TRUE(size.ok());
        const auto target = app::editorSizeFor(size->width, size->height);
        const app::DecodedPicture made = app::editorPictureOf(bytes, PictureFormat::jpeg);
        ASSERT_TRUE(made.outcome.ok()) << made.outcome.detail;
        const auto smaller =
            platform::decodeJpegFor(bytes, static_cast<int>(target.width), static_cast<int>(target.height));
        ASSERT_TRUE(smaller.ok());
        EXPECT_LT(smaller->width(), static_cast<int>(size->width));
        expectSame(made.bitmap, app::editorPicture(*smaller));

        const auto full = platform::decodeJpeg(bytes);
        ASSERT_TRUE(full.ok());
        const Difference d = differenceOf(made.bitmap, app::editorPicture(*full));
        std::printf("%s (%llu x %llu, read at %d x %d): worst %d, mean %.3f\n", name,
                    static_cast<unsigned long long>(size->width),
                    static_cast<unsigned long long>(size->height), smaller->width(),
                    smaller->height(), d.worst, d.mean);
        EXPECT_TRUE(d.sameAlpha);
        // Measured: worst 3 to 25 at the sharpest edges, mean below 1.
        EXPECT_LE(d.worst, 40);
        EXPECT_LT(d.mean, 2.0);
    }
    if (found == 0)
        GTEST_SKIP() << "no photographs of mate-backgrounds";
}

// The import hands the editor the picture made while reading; a JPEG too
// small to read reduced is read whole.
TEST_F(PictureImport, EditorGetsThePictureMadeWhileReading) {
    const std::string photo = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
    if (!std::filesystem::exists(photo))
        GTEST_SKIP() << photo << " is missing (mate-backgrounds)";
    const auto bytes = *platform::files::readFile(photo);
    importNamed(photo);
    ASSERT_TRUE(host.messages().empty()) << host.messages()[0];
    const auto smaller = platform::decodeJpegFor(bytes, 256, 256);
    ASSERT_TRUE(smaller.ok());
    expectSame(editorPicture, app::editorPicture(*smaller));

    const std::string stripe = std::string(MORVANE_SOURCE_DIR) + "/tests/data/pictures/stripe.jpg";
    const auto stripeBytes = *platform::files::readFile(stripe);
    importNamed(stripe);
    const auto whole = platform::decodeJpeg(stripeBytes);
    ASSERT_TRUE(whole.ok());
    expectSame(editorPicture, app::editorPicture(*whole));
}

} // namespace
