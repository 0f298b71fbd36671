#pragma once
// Helpers for checking our codecs against readers we did not write: Pillow
// (Debian's /usr/bin/python3) and ImageMagick (/usr/bin/convert).

#include "platform/core/colour.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace codec_test {

inline constexpr const char* kPython = "/usr/bin/python3";
inline constexpr const char* kConvert = "/usr/bin/convert";

bool hasPillow();
bool hasConvert();

// A private folder that is removed with everything in it.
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
// Runs a shell command; true when it exits with 0.
bool run(const std::string& command);
std::string shellQuoted(const std::filesystem::path& path);

// A picture as Pillow sees it: its mode and every pixel as red, green,
// blue, alpha (convert("RGBA")), top row first.
struct PillowPicture {
    std::string mode;
    int width = 0;
    int height = 0;
    std::vector<platform::Rgba> pixels;
    bool hasAlpha() const { return mode.find('A') != std::string::npos; }
    platform::Rgba at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};
std::optional<PillowPicture> readWithPillow(const std::filesystem::path& file);

std::string scriptPath(const std::string& name);

} // namespace codec_test
