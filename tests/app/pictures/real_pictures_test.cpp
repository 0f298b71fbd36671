// Pictures that nobody here made (from Debian packages, tests/data/pictures)
// each become an icon, and Pillow, reading the icon file we wrote, sees the
// picture as Pillow itself reads and reduces it.
#include "tests/app/pictures/picture_fixture.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"

#include <cstdlib>
#include <sstream>

namespace {

using namespace picture_test;

struct RealCase {
    const char* file;
    int width, height; // of the icon
    bool flatten;      // drawn over the near-white background first
    int tolerance;     // per channel: 0 where nothing is averaged
};

class RealPictures : public PictureImport, public testing::WithParamInterface<RealCase> {};

TEST_P(RealPictures, BecomeIconsThatPillowSeesAsThePicture) {
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow is missing";
    const RealCase& c = GetParam();
    const std::string path = std::string(MORVANE_SOURCE_DIR) + "/tests/data/pictures/" + c.file;
    window->pictureEditor = app::pictureAsIcon; // finished as it came
    scriptGifChoice(0);
    importNamed(path);
    ASSERT_TRUE(host.messages().empty()) << host.messages()[0];

    const std::string expectedFile = source("expected.png");
    const std::string script =
        std::string(MORVANE_SOURCE_DIR) + "/tests/app/pictures/expected_picture.py";
    ASSERT_TRUE(test_support::run(std::string(test_support::kPython) + " " +
                                  test_support::shellQuoted(script) + " " +
                                  test_support::shellQuoted(path) + " " + std::to_string(c.width) +
                                  " " + std::to_string(c.height) + " " + (c.flatten ? "1 " : "0 ") +
                                  test_support::shellQuoted(expectedFile)));
    const auto expected = test_support::readWithPillow(expectedFile);
    const auto icon = test_support::readWithPillow(current());
    ASSERT_TRUE(expected && icon);
    ASSERT_EQ(icon->width, c.width);
    ASSERT_EQ(icon->height, c.height);
    int worst = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const platform::Rgba a = icon->at(x, y), b = expected->at(x, y);
            ASSERT_EQ(a.alpha, 255) << c.file << " at " << x << ", " << y;
            worst = std::max({worst, std::abs(a.red - b.red), std::abs(a.green - b.green),
                              std::abs(a.blue - b.blue)});
        }
    EXPECT_LE(worst, c.tolerance) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Debian, RealPictures,
                         testing::Values(RealCase{"pilrc.bmp", 48, 48, false, 0},
                                         RealCase{"spinner.gif", 16, 16, false, 0},
                                         RealCase{"stripe.jpg", 256, 58, false, 2},
                                         RealCase{"node.gif", 256, 256, false, 2},
                                         RealCase{"installer_logo.png", 180, 256, true, 2}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// Clip-art metafiles from a Debian package become icons whose picture,
// as Pillow reads the icon, is the drawing LibreOffice makes of the same
// file (tests/data/pictures/drawn, made by make_drawn_references.sh),
// within what two renderers' edges and our 256-pixel reduction differ by.
class DrawnPictures : public PictureImport, public testing::WithParamInterface<const char*> {};

TEST_P(DrawnPictures, BecomeIconsThatShowWhatLibreOfficeDraws) {
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow is missing";
    const std::string name = GetParam();
    const std::string data = std::string(MORVANE_SOURCE_DIR) + "/tests/data/pictures/";
    window->pictureEditor = app::pictureAsIcon;
    importNamed(data + name + ".wmf");
    ASSERT_TRUE(host.messages().empty()) << host.messages()[0];

    const std::string script =
        std::string(MORVANE_SOURCE_DIR) + "/tests/app/pictures/compare_drawing.py";
    const auto output = test_support::shellOutput(
        std::string(test_support::kPython) + " " + test_support::shellQuoted(script) + " " +
        test_support::shellQuoted(current()) + " " +
        test_support::shellQuoted(data + "drawn/" + name + ".png"));
    ASSERT_TRUE(output);
    std::istringstream numbers(*output);
    double drawn = 0, meanDifference = 0, farApart = 0;
    ASSERT_TRUE(numbers >> drawn >> meanDifference >> farApart) << *output;
    EXPECT_GT(drawn, 0.2) << "hardly anything drawn";
    EXPECT_LT(meanDifference, 14.0); // ours measure 2.6 to 7.1; another picture 87
    EXPECT_LT(farApart, 0.07); // ours 0.004 to 0.034; turned over 0.52
}

INSTANTIATE_TEST_SUITE_P(LibreOfficeExamples, DrawnPictures,
                         testing::Values("beef", "burger", "chicken", "fish", "vegetable"));

} // namespace
