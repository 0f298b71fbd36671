/*
 * Gives the tests a second opinion on icon files by running icotool and wrestool through the
 * shell, and compares the decoded pictures. The extracting functions create the folder they are
 * given, quote each path for the shell and return what was written there. A command that fails
 * yields an empty result, which callers have to check. The pixel functions work on four bytes per
 * pixel, row after row, with alpha last.
 */
#include "tests/cli/tool/reference_tools.h"

#include <array>
#include <cstdlib>

namespace clitest {

namespace fs = std::filesystem;

std::string icotoolList(const fs::path& ico) {
    return shellOutput("icotool -l " + shellQuoted(ico.string()) + " 2>/dev/null").value_or("");
}

std::optional<fs::path> icotoolExtract(const fs::path& ico, int index, const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path png = folder / ("icotool_" + std::to_string(index) + ".png");
    // Callers count images from 0 and icotool from 1, so index 0 asks for image 1 but is saved as
    // icotool_0.png.
    if (!shellOutput("icotool -x -i " + std::to_string(index + 1) + " -o " +
                     shellQuoted(png.string()) + " " + shellQuoted(ico.string()) + " 2>/dev/null"))
        return std::nullopt;
    if (!fs::exists(png))
        return std::nullopt;
    return png;
}

std::vector<Bytes> wrestoolIcons(const fs::path& exe, const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<Bytes> icons;
    if (!shellOutput("wrestool -x --raw --type=3 -o " + shellQuoted(folder.string() + "/") + " " +
                     shellQuoted(exe.string()) + " 2>/dev/null"))
        return icons;
    // Directory order is unspecified, so callers cannot match icons by position.
    for (const auto& entry : fs::directory_iterator(folder))
        icons.push_back(readFile(entry.path()));
    return icons;
}

testing::AssertionResult samePixels(const Pixels& actual, const Pixels& expected, int tolerance) {
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure()
               << "size " << actual.width << "x" << actual.height << ", expected " << expected.width
               << "x" << expected.height;
    for (std::size_t p = 0; p + 3 < actual.rgba.size(); p += 4) {
        // The colour of a pixel that is fully transparent in both pictures cannot be seen, so it
        // may differ.
        if (actual.rgba[p + 3] == 0 && expected.rgba[p + 3] == 0)
            continue;
        for (std::size_t c = 0; c < 4; ++c) {
            const int difference = std::abs(int{actual.rgba[p + c]} - int{expected.rgba[p + c]});
            if (difference > tolerance) {
                const std::size_t pixel = p / 4;
                return testing::AssertionFailure()
                       << "pixel (" << pixel % actual.width << ", " << pixel / actual.width
                       << ") channel " << c << " is " << int{actual.rgba[p + c]} << ", expected "
                       << int{expected.rgba[p + c]};
            }
        }
    }
    return testing::AssertionSuccess();
}

Pixels overBackground(const Pixels& picture, std::uint32_t rgb) {
    Pixels result = picture;
    const std::array<int, 3> background{int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF),
                                        int(rgb & 0xFF)};
    for (std::size_t p = 0; p + 3 < result.rgba.size(); p += 4) {
        const int alpha = picture.rgba[p + 3];
        // Adding 127 rounds to the nearest value: 200 at alpha 127 over black is 25400 / 255,
        // which gives 100 instead of 99.
        for (std::size_t c = 0; c < 3; ++c)
            result.rgba[p + c] = static_cast<std::uint8_t>(
                (picture.rgba[p + c] * alpha + background[c] * (255 - alpha) + 127) / 255);
        result.rgba[p + 3] = 255;
    }
    return result;
}

} // namespace clitest
