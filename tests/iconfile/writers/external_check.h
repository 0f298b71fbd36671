#pragma once
// Temporary folders, whole-file helpers and readers we did not write
// (Pillow from Debian's /usr/bin/python3, icotool) for the icon tests.

#include "platform/core/colour.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace icon_test {

// A private folder removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path(const std::string& name) const { return root_ / name; }

private:
    std::filesystem::path root_;
};

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);
bool run(const std::string& command); // true when the shell command exits with 0
std::string shellQuoted(const std::filesystem::path& path);

bool hasPillow();
bool hasIcotool();

// Every pixel as Pillow sees it after convert("RGBA"), top row first.
struct PillowPicture {
    std::string mode;
    int width = 0;
    int height = 0;
    std::vector<platform::Rgba> pixels;
    platform::Rgba at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};
std::optional<PillowPicture> readWithPillow(const std::filesystem::path& file);

} // namespace icon_test
