#pragma once
// A picture as Pillow (Debian's python) reads it, to check our files with a
// reader we did not write.

#include "platform/core/imaging/colour.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Pillow's mode for the file, and every pixel after convert("RGBA"), top
// row first: red, green, blue and alpha bytes.
struct PillowPicture {
    std::string mode;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool hasAlpha() const { return mode.find('A') != std::string::npos; }
    platform::Rgba at(int x, int y) const {
        const std::size_t i = 4 * (static_cast<std::size_t>(y) * width + x);
        return platform::Rgba{rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]};
    }
};

// nullopt when Pillow cannot read the file (or is missing).
std::optional<PillowPicture> readWithPillow(const std::filesystem::path& file);

} // namespace test_support
