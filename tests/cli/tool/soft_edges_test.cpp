// Soft edges through create: a real application icon with partial alpha
// made into small sizes looks, over black and over white, like Pillow's
// premultiplied area average of it, and keeps as many soft pixels.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/reference_tools.h"

#include "iconfile/icon_loading.h"
#include "iconfile/ico_reader.h"
#include "platform/core/imaging/icon.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;

// The Adwaita theme's 256 x 256 waste basket: shading and a soft outline.
const fs::path kSoftIcon = "/usr/share/icons/Adwaita/256x256/places/user-trash.png";

Pixels drawnOver(const platform::IconHandle& icon, int side, std::uint32_t rgb) {
    platform::Bitmap target(side, side, platform::PixelFormat::pf24bit);
    target.fill(platform::rgb(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF));
    platform::drawIconEx(target, 0, 0, icon);
    Pixels look;
    look.mode = "RGB";
    look.width = look.height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const platform::Rgba p = target.pixel(x, y);
            look.rgba.insert(look.rgba.end(), {p.red, p.green, p.blue, 255});
        }
    return look;
}

int softPixels(const Pixels& picture) {
    int soft = 0;
    for (std::size_t p = 3; p < picture.rgba.size(); p += 4)
        soft += picture.rgba[p] != 0 && picture.rgba[p] != 255;
    return soft;
}

class SoftEdges : public CliTest {};

TEST_F(SoftEdges, SmallSizesLookLikeThePremultipliedAreaAverage) {
    if (!fs::exists(kSoftIcon) || !hasPillow())
        GTEST_SKIP() << "the Adwaita icon theme or Pillow is not installed";
    const std::vector<int> sides = {16, 32, 48};
    const CliRun made = run({"create", path("trash.ico").string(), kSoftIcon.string(), "--sizes", "16,32,48"});
    ASSERT_EQ(made.status, 0) << made.err;
    const Bytes file = readFile(path("trash.ico"));
    auto directory = iconfile::readIcoDirectory(file);
    ASSERT_TRUE(directory);
    ASSERT_EQ(directory->entries.size(), sides.size());
    for (std::size_t k = 0; k < sides.size(); ++k) {
        auto image = iconfile::loadIcoImage(file, *directory, k);
        ASSERT_TRUE(image);
        const int side = image->info.width;
        SCOPED_TRACE(side);
        const fs::path reference = path("box" + std::to_string(side) + ".png");
        ASSERT_TRUE(test_support::run(std::string(test_support::kPython) + " " +
                                      shellQuoted(std::string(MORVANE_CLI_TEST_DIR) + "/box_average.py") +
                                      " " + shellQuoted(kSoftIcon) + " " + std::to_string(side) + " " +
                                      shellQuoted(reference)));
        const auto box = readWithPillow(reference);
        ASSERT_TRUE(box);
        for (const std::uint32_t rgb : {0x000000u, 0xFFFFFFu})
            EXPECT_TRUE(samePixels(drawnOver(image->icon, side, rgb), overBackground(*box, rgb), 3))
                << "over #" << std::hex << rgb;
        // The image keeps the soft pixels of the average (one in ten may
        // round to fully clear or fully opaque either way).
        const auto info = platform::getIconInfo(image->icon);
        ASSERT_TRUE(info && info->colour);
        Pixels alpha;
        alpha.width = alpha.height = side;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const platform::Rgba p = info->colour->pixel(x, y);
                alpha.rgba.insert(alpha.rgba.end(), {p.red, p.green, p.blue, p.alpha});
            }
        const int want = softPixels(*box);
        EXPECT_GT(want, side); // the picture has soft edges to keep
        EXPECT_NEAR(softPixels(alpha), want, want / 10 + 1);
    }
}

} // namespace
} // namespace clitest
