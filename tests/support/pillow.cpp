/*
 * Has a Python script decode a picture and turns its standard output, a text line followed by raw
 * pixels, into a PillowPicture. A failed command or malformed output gives nullopt.
 */
#include "tests/support/pillow.h"

#include "tests/support/shell.h"

#include <sstream>

namespace test_support {

std::optional<PillowPicture> readWithPillow(const std::filesystem::path& file) {
    const std::string script = std::string(MORVANE_TEST_SUPPORT_DIR) + "/pillow_rgba.py";
    const auto output = shellOutput(std::string(kPython) + " " + shellQuoted(script) + " " +
                                    shellQuoted(file) + " 2>/dev/null");
    if (!output)
        return std::nullopt;
    // "mode width height\n" and then the RGBA bytes.
    const std::size_t newline = output->find('\n');
    if (newline == std::string::npos)
        return std::nullopt;
    std::istringstream head(output->substr(0, newline));
    PillowPicture picture;
    head >> picture.mode >> picture.width >> picture.height;
    // Negative sizes must be refused before the cast below, which would turn them into huge
    // counts.
    if (!head || picture.width < 0 || picture.height < 0)
        return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
    // The length must match exactly, so at() can index any pixel inside the picture: 2 x 3 needs
    // 24 bytes.
    if (output->size() - newline - 1 != count * 4)
        return std::nullopt;
    picture.rgba.assign(output->begin() + static_cast<std::ptrdiff_t>(newline) + 1, output->end());
    return picture;
}

} // namespace test_support
